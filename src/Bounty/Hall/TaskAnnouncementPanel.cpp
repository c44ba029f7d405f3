/*
 * Builds a strip with a participation block, a reward block and a row of buttons for one task, and
 * offers the label and line helpers that the detail page uses too. The task's state decides the
 * height, whether the remaining figures are coloured, and which buttons show. All values are read
 * in the constructor, so a panel does not follow later changes in its task. No action is attached
 * here: the buttons carry tags that contain the list position, and the static lookup leads from a
 * widget back to its panel.
 */
#include "Bounty/Hall/TaskAnnouncementPanel.h"

#include "Bounty/Hall/Models/TaskAnnouncementModel.h"
#include "Bounty/Hall/Models/TaskFigures.h"
#include "Bounty/Hall/ProgressView.h"
#include "Bounty/Hall/TaskAnnouncementRules.h"
#include "Common/Community/ShareMethod.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

namespace {

const QColor panelGrey(0xAA, 0xAA, 0xAA);
const QColor panelAccent(0xFB, 0x3D, 0x00);

ProgressView *panelBar(const QRectF &frame, int kind, double total, double part, QWidget *parent)
{
    auto *view = new ProgressView(frame, kind, parent);
    view->setCornerRadius(5);
    view->setClipsToBounds(true);
    // The total comes before the part, the order both callers below keep.
    view->setProgress(total, part);
    view->show();
    return view;
}

Kit::Button *panelButton(const QRectF &frame, const QColor &border, int tag, QWidget *parent)
{
    auto *button = new Kit::Button(frame, parent);
    button->setBorderWidth(1);
    button->setBorderColor(border);
    button->setCornerRadius(5);
    button->setClipsToBounds(true);
    button->titleLabel()->setFont(Kit::systemFont(13));
    button->setTag(tag);
    button->show();
    return button;
}

} // namespace

Kit::Label *TaskAnnouncementPanel::label(const QRectF &frame, const QString &text, double points, QWidget *parent,
                                         Qt::Alignment alignment, const QColor &colour)
{
    auto *view = new Kit::Label(frame, parent);
    view->setText(text);
    view->setFont(Kit::systemFont(points));
    view->setTextColor(colour);
    view->setTextAlignment(alignment);
    view->show();
    return view;
}

Kit::View *TaskAnnouncementPanel::line(const QRectF &frame, const QColor &colour, QWidget *parent)
{
    auto *view = new Kit::View(frame, parent);
    view->setBackgroundColor(colour);
    view->show();
    return view;
}

// Sets the whole sentence in grey first, and for a highlighted state replaces it with a version in
// which the figure has its own colour. The figure must appear in the sentence exactly as passed,
// so callers build the sentence from the same string.
Kit::Label *TaskAnnouncementPanel::figureLine(const QRectF &frame, const QString &figure, const QString &whole, bool highlight,
                                              const QColor &colour, QWidget *parent)
{
    auto *view = label(frame, whole, 12, parent, Qt::AlignRight, panelGrey);
    if (highlight)
        view->setAttributedText(ShareMethod::SetStrColorWithKeyWord(figure, whole, colour, Kit::systemFont(12)));
    return view;
}

// Starts with the widget itself and climbs through its parents to the nearest panel. The result is
// null if the widget is null or no panel lies above it.
TaskAnnouncementPanel *TaskAnnouncementPanel::of(QWidget *piece)
{
    for (QWidget *w = piece; w; w = w->parentWidget())
        if (auto *panel = qobject_cast<TaskAnnouncementPanel *>(w))
            return panel;
    return nullptr;
}

// The base class is initialised before the members, so the height is read while shown still holds
// the task; only then is the pointer moved into task. The caller must pass a non-null task, as it
// is dereferenced at once.
TaskAnnouncementPanel::TaskAnnouncementPanel(std::shared_ptr<TaskAnnouncementModel> shown, int position, QWidget *parent)
    : Kit::View(QRectF(0, 0, Kit::Screen::width(), TaskAnnouncementRules::panelHeight(shown->task_state)), parent)
    , task(std::move(shown))
{
    // From here on the values come through the member, since shown is empty after the move.
    const TaskAnnouncementModel &shownTask = *task;
    using namespace TaskAnnouncementRules;
    const double W = Kit::Screen::width();
    const bool running = highlightsFigures(shownTask.task_state);
    setBackgroundColor(Qt::white);

    label(QRectF(10, 20, 60, 20), QStringLiteral("参与情况"), 13, this, Qt::AlignLeft, panelGrey);
    line(QRectF(70, 0, 1, 50), QColor(QRgb(0xF0F0F0)), this);
    const QString surplus = shownTask.surplus_number.toString();
    surplusLabel = figureLine(QRectF(70, 0, W - 80, 20), surplus, QStringLiteral("剩余任务：%1份").arg(surplus), running,
                              QColor(QRgb(0x0090FF)), this);
    sharesBar = panelBar(QRectF(80, 20, W - 100, 10), 0, double(TaskFigures::count(shownTask.task_number)),
                    double(TaskFigures::count(shownTask.join_count)), this);
    joinLabel = label(QRectF(80, 35, W / 2 - 80, 15), QStringLiteral("已参与：%1人").arg(shownTask.join_count.toString()), 10, this);
    totalSharesLabel = label(QRectF(W / 2 + 20, 35, W / 2 - 30, 15), QStringLiteral("总份数：%1份").arg(shownTask.task_number.toString()),
                                  9, this, Qt::AlignRight);
    line(QRectF(0, 55, W, 1), QColor(QRgb(0xDDDDDD)), this);

    label(QRectF(10, 76, 60, 20), QStringLiteral("奖励情况"), 13, this, Qt::AlignLeft, panelGrey);
    line(QRectF(70, 61, 1, 50), QColor(QRgb(0xF0F0F0)), this);
    const QString remaining = TaskFigures::remaining(shownTask).toString(2);
    remainingLabel = figureLine(QRectF(70, 61, W - 80, 20), remaining, QStringLiteral("剩余赏金：%1元").arg(remaining), running,
                                QColor(QRgb(0xFB4100)), this);
    // Kept as an amount so that the bar receives total and earned sum in the same unit, fen.
    const Money whole = TaskFigures::amount(shownTask.task_amount);
    rewardBar = panelBar(QRectF(80, 86, W - 100, 10), 1, double(whole.fen()), double(TaskFigures::earned(shownTask).fen()), this);
    rewardLabel = label(QRectF(80, 101, W / 2 - 80, 15), TaskAnnouncementModel::rewardText(shownTask.reward_str), 10, this);
    totalAmountLabel = label(QRectF(W / 2 + 20, 101, W / 2 - 30, 15), QStringLiteral("总金额：%1元").arg(shownTask.task_amount.toString()),
                                  10, this, Qt::AlignRight);
    line(QRectF(0, 121, W, 1), QColor(QRgb(0xDDDDDD)), this);

    // Created only in the states that highlight figures. Its right-aligned text ends at W - 110,
    // which leaves 20 points before the main button.
    if (running)
        waitingLabel = label(QRectF(10, 132, W - 120, 20), QStringLiteral("待审批任务(份)：%1").arg(shownTask.receive_count.toString()),
                                  12, this, Qt::AlignRight, panelAccent);

    // Both buttons are created in every state and merely hidden when not wanted, so their pointers
    // can be used without a check.
    const PanelButtons buttons = panelButtons(shownTask.task_state);
    // The tag is the list position plus a base for this kind of button; taking the base away gives
    // the position again.
    cancelButton = panelButton(QRectF(W - 180, 127, 80, 30), QColor(QRgb(0x999999)), position + cancelButtonTagBase, this);
    cancelButton->setTitle(QStringLiteral("取消任务"));
    cancelButton->setTitleColor(QColor(QRgb(0x999999)));
    cancelButton->setHidden(!buttons.cancelShown);
    mainButton = panelButton(QRectF(W - 90, 127, 80, 30), panelAccent, position + mainButtonTagBase, this);
    mainButton->setTitle(buttons.mainTitle);
    // A filled button needs the white title to stand out from its orange background; an unfilled
    // one uses the border's colour.
    mainButton->setTitleColor(buttons.mainFilled ? Qt::white : panelAccent);
    if (buttons.mainFilled)
        mainButton->setBackgroundColor(QColor(QRgb(0xFB4100)));
    mainButton->setHidden(buttons.mainHidden);

    // Created last, so it lies above the labels and bars it overlaps and gets their presses. It
    // covers y 0 to 80 and ends well before the buttons at 127.
    tapArea = new Kit::Button(QRectF(0, 0, W, 80), this);
    tapArea->setTag(position + panelTapTagBase);
    tapArea->setAdjustsImageWhenHighlighted(false);
    tapArea->show();
}
