/*
 * Shows the participants of one task in a table below five state buttons. The constructor builds
 * the buttons and the table before the first load, because the reply ends by reloading that table.
 * A button press sets the state and page and calls getTableData, and so does the callback of a
 * review opened from a row. The reply fills dataMutArray, from which the table callbacks take the
 * row count, the cells and the selected record. A counter ties each reply to its request, so that
 * quick tab changes cannot mix their rows.
 */
#include "Bounty/Hall/TaskAnnounJoinView.h"

#include "App/CodeAwareNet.h"
#include "Bounty/Hall/AuditDetailView.h"
#include "Bounty/Hall/TaskAnnouJoinCell.h"
#include "Bounty/Hall/TaskAnnouncementRules.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"

#include <QPointer>
#include <QUrl>

namespace {

const QString ownJoinCellId = QStringLiteral("cellID");

} // namespace

TaskAnnounJoinView::TaskAnnounJoinView(const QRectF &frame, std::shared_ptr<TaskAnnouncementModel> task, QWidget *parent)
    : Kit::View(frame, parent)
    , model(task ? std::move(task) : std::make_shared<TaskAnnouncementModel>())
{
    setBackgroundColor(QColor(QRgb(0xF0F0F0)));
    createButton();
    createTableView();
    getTableData();
}

void TaskAnnounJoinView::createButton()
{
    const double W = Kit::Screen::width();
    buttonView = new Kit::View(QRectF(0, 0, W, 40), this);
    buttonView->setBackgroundColor(Qt::white);
    buttonView->show();
    auto *line = new Kit::View(QRectF(0, 40, W, 1), this);
    line->setBackgroundColor(QColor(QRgb(0xAAAAAA)));
    line->show();
    // The place of a title is its tab index, which BtnClick hands to joinTabState to get the state
    // for the request. A changed order here needs the same change there.
    const QStringList titles { QStringLiteral("全部"), QStringLiteral("待审核"), QStringLiteral("驳回"), QStringLiteral("异常"),
                               QStringLiteral("已完成") };
    for (int i = 0; i < titles.size(); ++i) {
        auto *button = new Kit::Button(QRectF(i * W / 5, 0, W / 5, 40), buttonView);
        button->setTitle(titles.at(i));
        button->titleLabel()->setFont(Kit::systemFont(15));
        button->setTitleColor(Qt::black);
        button->setTitleColor(QColor(0xFF, 0, 0), Kit::ControlState::Selected);
        // BtnClick subtracts firstTabTag again to get the index back.
        button->setTag(TaskAnnouncementRules::firstTabTag + i);
        button->setSelected(i == 0);
        button->addTarget(this, [this, button] { BtnClick(button); });
        button->show();
        btnMutArray.append(button);
    }
    // Centred in the first fifth of the width: at 320 the line is 52 wide, the centre is 32 and x
    // is 6. BtnClick repeats the formula with the tab's offset, which gives 134 for tab 2.
    hView = new Kit::View(QRectF(W / 10 - (W / 10 + 20) / 2, 39, W / 10 + 20, 2), this);
    hView->setBackgroundColor(QColor(0xFF, 0, 0));
    hView->show();
}

void TaskAnnounJoinView::createTableView()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    mainTableView = new Kit::TableView(QRectF(0, 45, W, H - 105), Kit::TableViewStyle::Plain, this);
    mainTableView->setBackgroundColor(Qt::white);
    mainTableView->setShowsVerticalScrollIndicator(false);
    // cellForRowAtIndexPath dequeues with the same identifier and casts to this class without a
    // check, so the two must stay in step.
    mainTableView->registerClass<TaskAnnouJoinCell>(ownJoinCellId);
    mainTableView->setTableFooterView(new Kit::View(QRectF(0, 0, W, 0)));
    mainTableView->setDataSource(this);
    mainTableView->setDelegate(this);
    mainTableView->show();
}

void TaskAnnounJoinView::BtnClick(Kit::Button *button)
{
    const int tab = button->tag() - TaskAnnouncementRules::firstTabTag;
    // A button whose tag lies outside the five tabs changes neither the selection nor the list.
    if (tab < 0 || tab >= btnMutArray.size())
        return;
    for (auto *other : btnMutArray)
        other->setSelected(other == button);
    moneyRewardType = TaskAnnouncementRules::joinTabState(tab);
    // Page 1 makes the reply clear the old rows; with a higher page the new state's rows would be
    // appended to those of the previous tab.
    moneyRewardPage = 1;
    getTableData();
    const double W = Kit::Screen::width();
    // The list may be deleted while the line still moves, hence the guarded pointer.
    QPointer<Kit::View> underline(hView);
    const QRectF target(tab * W / 5 + W / 10 - (W / 10 + 20) / 2, 39, W / 10 + 20, 2);
    Kit::animate(0.1, [underline, target] {
        if (underline)
            underline->setFrame(target);
    });
}

// Starts a load with the present state and page. The callback keeps the generation it was started
// with: if load 3 is under way when a tab starts load 4, the reply to 3 finds 4 in m_generation
// and leaves rows and table alone.
void TaskAnnounJoinView::getTableData()
{
    const quint64 generation = ++m_generation;
    ++requests;
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net, generation](const QVariant &reply, bool, bool networkError) {
        // Counted before the generation check, so dropped replies are included.
        ++replies;
        // Only the newest load fills the list: a tab left since is no longer wanted.
        if (generation != m_generation)
            return;
        // The old rows stay until the reply is here. They are also cleared when the load failed,
        // so a failed first page leaves an empty table, with a notice if the verdict has one.
        if (moneyRewardPage == 1)
            dataMutArray.clear();
        const auto verdict = net->loadVerdict(networkError);
        if (verdict.answered) {
            // Entries that give no record are left out, so dataMutArray holds no null pointers;
            // the cell code dereferences its records relying on that.
            for (const QVariant &entry : reply.toMap().value(QStringLiteral("Data")).toList())
                if (auto record = TaskAnnouJoinModel::fromJson(entry))
                    dataMutArray.append(record);
        } else if (verdict.notice) {
            Kit::Toast::show(*verdict.notice);
        }
        mainTableView->reloadData();
    };
    lastParams = { { QStringLiteral("RewardTaskAction"), QStringLiteral("get_join_detail_for_seller") },
                   { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                   { QStringLiteral("state"), moneyRewardType },
                   { QStringLiteral("curPage"), moneyRewardPage },
                   { QStringLiteral("pageSize"), TaskAnnouncementRules::pageSize },
                   { QStringLiteral("t_id"), model->id } };
    net->RequestData(173, lastParams);
}

int TaskAnnounJoinView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(dataMutArray.size());
}

// Cells are reused, so each property that depends on the participant is set on every call,
// including the empty cases. A row outside the data returns the cell unfilled.
Kit::TableViewCell *TaskAnnounJoinView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<TaskAnnouJoinCell *>(tableView->dequeueReusableCellWithIdentifier(ownJoinCellId, indexPath));
    if (indexPath.row < 0 || indexPath.row >= dataMutArray.size())
        return cell;
    const TaskAnnouJoinModel &join = *dataMutArray.at(indexPath.row);
    cell->titleLabel->setText(join.nick_name);
    cell->iconImageView->setImageWithURL(QUrl(join.logo_url), QStringLiteral("ico_my-head"));
    // A row without a badge shows none, also in a cell that showed another participant.
    const QString badge = TaskAnnouncementRules::joinStateImage(join.state);
    cell->stateImageView->setObjectName(badge);
    if (badge.isEmpty())
        cell->stateImageView->setImage(QPixmap());
    else
        cell->stateImageView->setImageNamed(badge);
    const QString joined = QStringLiteral("参与时间：%1").arg(join.open_date);
    // The time label shrinks to its text so that the count can follow it directly. From x 75, a
    // text 180 wide ends at 255 and the count box starts at 260. The order matters, since the
    // count's frame is read from the time label.
    const QSizeF size = Kit::Label::textSize(joined, Kit::systemFont(13), QSizeF(Kit::Screen::width() - 50, 20));
    cell->joinTimeLabel->setText(joined);
    cell->joinTimeLabel->setFrame(QRectF(cell->joinTimeLabel->frame().topLeft(), QSizeF(size.width(), 20)));
    const QString count = TaskAnnouncementRules::joinCountText(join.join_count);
    cell->joinCountLabel->setText(count);
    cell->joinCountLabel->setFrame(QRectF(cell->joinTimeLabel->frame().right() + 5, cell->joinTimeLabel->frame().top(), 60, 20));
    cell->joinCountLabel->setHidden(count.isEmpty());
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    cell->setAccessoryType(Kit::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

double TaskAnnounJoinView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // The 60 point avatar with 10 points above and below.
    return 80;
}

void TaskAnnounJoinView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (indexPath.row < 0 || indexPath.row >= dataMutArray.size())
        return;
    auto *review = ShareView::open<AuditDetailView>(Kit::Screen::bounds(), 1, dataMutArray.at(indexPath.row));
    // The review can outlive this list, which the surrounding page deletes at a tab press. The
    // callback therefore holds a QPointer and reloads only if the list still exists, with the
    // state and page it has by then.
    QPointer<TaskAnnounJoinView> self(this);
    review->BackBlock = [self](int) {
        if (self)
            self->getTableData();
    };
}
