/*
 * Runs the push settings page: a table of six rows and, below it, a panel with two hour wheels
 * that is hidden at first. `m_dataArray` holds the row texts, and a row's position decides which
 * controls it shows. The 设置 button or a tap on the last row brings up the panel; confirming turns
 * the wheels' rows into a new window text, puts it in the last place and reloads the table. The
 * wheels and the confirm step both read `timeArray`, so a wheel's row number is also an index into
 * that list.
 */
#include "Messages/PushSettingView.h"

#include "Common/ShareSwitch.h"
#include "Kit/ImageView.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Switch.h"
#include "Messages/PushSettingRules.h"

namespace {
// Registration and dequeuing must use the same identifier, or the table would not find the cell
// factory.
const QString kPushSettingCell = QStringLiteral("PushSettingView");
}

PushSettingView::PushSettingView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
    , timeArray(PushSettingRules::timeArray())
{
    // The row texts are in place before the table gets its data source, which counts and reads
    // them.
    for (const QString &text : PushSettingRules::rows(PushSettingRules::startWindowText()))
        m_dataArray.append(text);
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setIsBackBtn(true);
    setTitleName(QStringLiteral("推送设置"));

    const double top = topImageView->frame().bottom();
    // Six rows of 40 points need 240 of these 280; the panel begins right below the table.
    PSTableView = new Kit::TableView(QRectF(0, top, W, 280), Kit::TableViewStyle::Grouped, this);
    PSTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::SingleLine);
    PSTableView->setShowsVerticalScrollIndicator(false);
    // Registered before the data source is set, because `cellForRowAtIndexPath` uses the dequeued
    // cell without a null check and relies on this factory to supply one.
    PSTableView->registerCellFactory(kPushSettingCell, [this](const QString &id) { return makeCell(id); });
    PSTableView->setDataSource(this);
    PSTableView->setDelegate(this);
    PSTableView->show();

    const double panelTop = PSTableView->frame().bottom();
    bView = new Kit::View(QRectF(0, panelTop, W, H - panelTop), this);
    bView->setBackgroundColor(QColor(240, 240, 240));
    bView->setHidden(true);

    auto panelButton = [this](const QRectF &frame, const QString &title, int tag) {
        auto *button = new Kit::Button(frame);
        button->setTitle(title);
        button->setTitleColor(Qt::red);
        button->titleLabel()->setFont(Kit::systemFont(14));
        button->setBackgroundColor(Qt::white);
        button->setTag(tag);
        // The button is captured so that one handler serves both; `BtnClicked` tells them apart by
        // tag.
        button->addTarget(this, [this, button] { BtnClicked(button); });
        bView->addSubview(button);
        return button;
    };
    cancelBtn = panelButton(QRectF(20, 0, 60, 24), QStringLiteral("取消"), 6000);
    okBtn = panelButton(QRectF(W - 80, 0, 60, 24), QStringLiteral("确定"), 6001);

    // The buttons end at 24, so the wheels start at 30 and reach down to 182 within the panel.
    pickerView = new Kit::PickerView(QRectF(0, 30, W, 152));
    pickerView->setBackgroundColor(Qt::white);
    pickerView->setFont(Kit::systemFont(14));
    pickerView->setDataSource(this);
    pickerView->setDelegate(this);
    bView->addSubview(pickerView);
    pickerView->reloadAllComponents();
}

// Builds every control that any row kind may need, since a cell can be reused for another kind.
// `cellForRowAtIndexPath` then finds them by tag and hides what the row doesn't use.
Kit::TableViewCell *PushSettingView::makeCell(const QString &identifier)
{
    const double W = Kit::Screen::width();
    auto *cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default, identifier);
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    Kit::View *content = cell->contentView();

    auto *title = new Kit::Label(QRectF(15, 5, 100, 30));
    title->setTextColor(Qt::black);
    title->setFont(Kit::systemFont(20));
    title->setTag(kTitleTag);
    content->addSubview(title);

    auto *window = new Kit::Label(QRectF(15, 5, W - 20, 30));
    window->setTextColor(Qt::blue);
    window->setFont(Kit::systemFont(14));
    window->setTag(kWindowTextTag);
    content->addSubview(window);

    auto *set = new Kit::Button(QRectF(W - 65, 10, 50, 20));
    set->setTitle(QStringLiteral("设置"));
    set->setTitleColor(QColor(0, 122, 255));
    set->setHidden(true);
    set->setTag(kSetButtonTag);
    set->addTarget(this, [this] { ShowTimePicker(); });
    content->addSubview(set);

    // Sits in the same right-hand corner as the 设置 button, so at most one of the two may be
    // visible in a row.
    auto *toggle = new ShareSwitch(QRectF(W - 65, 5, 60, 20));
    toggle->setOn(true);
    toggle->setTag(kSwitchTag);
    connect(toggle, &Kit::Switch::valueChanged, this, [this](bool on) { switchAction(on); });
    content->addSubview(toggle);
    return cell;
}

int PushSettingView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(m_dataArray.size());
}

Kit::TableViewCell *PushSettingView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    Kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kPushSettingCell, indexPath);
    Kit::View *content = cell->contentView();
    // These static casts trust the tags: each one must stay on the control type that `makeCell`
    // gave it, and none may be missing, as the results are used unchecked.
    auto *title = static_cast<Kit::Label *>(content->viewWithTag(kTitleTag));
    auto *window = static_cast<Kit::Label *>(content->viewWithTag(kWindowTextTag));
    auto *set = content->viewWithTag(kSetButtonTag);
    auto *toggle = static_cast<ShareSwitch *>(content->viewWithTag(kSwitchTag));
    const int row = indexPath.row;
    const int last = int(m_dataArray.size()) - 1;
    const QString text = row >= 0 && row <= last ? m_dataArray.at(row).toString() : QString();
    // Each kind shows only its own controls, also when the cell showed another kind before.
    const bool windowText = row == last;
    // With six texts `last` is 5: row 5 shows the window text, row 4 the title and 设置 button, and
    // rows 0 to 3 a title and switch.
    const bool windowRow = row == last - 1;
    title->setHidden(windowText);
    title->setText(windowText ? QString() : text);
    window->setHidden(!windowText);
    window->setText(windowText ? text : QString());
    set->setHidden(!windowRow);
    toggle->setHidden(windowText || windowRow);
    toggle->m_tag = row;
    if (windowRow)
        toggle->setOn(false);
    return cell;
}

double PushSettingView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 40;
}

bool PushSettingView::shouldHighlightRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // Taps still reach the page; the row only shows no highlight.
    return true;
}

void PushSettingView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    // A tap on the window text opens the panel or closes it again, while the 设置 button only opens
    // it.
    if (indexPath.row == m_dataArray.size() - 1)
        bView->setHidden(!bView->isHidden());
}

void PushSettingView::BtnClicked(Kit::Button *button)
{
    // Hidden before the tag is checked, so cancelling closes the panel and leaves the window text
    // untouched.
    bView->setHidden(true);
    if (!button || button->tag() != 6001)
        return;
    const int start = pickerView->selectedRowInComponent(0);
    const int end = pickerView->selectedRowInComponent(1);
    // An index outside the list becomes an empty text instead of an invalid read. Wheel rows 9 and
    // 23 give "每日 09:00~23:00"; 9 and 9 give "全时段提醒".
    const QString s = start >= 0 && start < timeArray.size() ? timeArray.at(start) : QString();
    const QString e = end >= 0 && end < timeArray.size() ? timeArray.at(end) : QString();
    // Replacing the last text keeps the count at six, which the position checks for the window
    // rows depend on.
    m_dataArray.removeLast();
    m_dataArray.append(QVariant(PushSettingRules::windowText(s, e)));
    PSTableView->reloadData();
}

void PushSettingView::switchAction(bool)
{
}

void PushSettingView::ShowTimePicker()
{
    bView->setHidden(false);
}

int PushSettingView::numberOfComponentsInPickerView(Kit::PickerView *)
{
    // Component 0 is the start hour and component 1 the end hour, the order in which `BtnClicked`
    // reads them.
    return 2;
}

int PushSettingView::numberOfRowsInComponent(Kit::PickerView *, int)
{
    return int(timeArray.size());
}

QString PushSettingView::titleForRow(Kit::PickerView *, int row, int)
{
    return row >= 0 && row < timeArray.size() ? timeArray.at(row) : QString();
}

double PushSettingView::widthForComponent(Kit::PickerView *, int)
{
    return Kit::Screen::width() / 2;
}

double PushSettingView::rowHeightForComponent(Kit::PickerView *, int)
{
    return 30;
}
