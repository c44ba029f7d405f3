/*
 * Shows the steps of one wealth task and lets a finished one be claimed by tapping its row.
 * loadAndRefreshData fills steps and reloads the table, whose callbacks draw from steps alone. A
 * claim changes nothing locally: its completion calls loadAndRefreshData again, so the new state
 * appears only with the server's next list. NoviceTaskRules decides both the look of a row and
 * whether its tap claims.
 */
#include "Promotion/NoviceTaskView.h"

#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TableViewCell.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Promotion/Models/WealthTask.h"
#include "Promotion/Models/WealthTaskDetail.h"
#include "Promotion/NoviceTaskRules.h"

namespace {

// Builds the parts that are the same for every step. The tags set here are how
// cellForRowAtIndexPath finds the views again in a reused cell, so a view without its tag would
// never be filled.
Kit::TableViewCell *makeNoviceStepCell(const QString &identifier)
{
    const double w = Kit::Screen::width();
    auto *cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default, identifier);
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    Kit::View *content = cell->contentView();

    auto *name = new Kit::Label(QRectF(5, 5, w, 20));
    name->setTag(NoviceTaskView::NameTag);
    name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    name->setTextColor(Qt::black);
    name->setFont(Kit::systemFont(20));
    content->addSubview(name);

    auto *reward = new Kit::Label(QRectF(5, 25, w, 20));
    reward->setTag(NoviceTaskView::RewardTag);
    reward->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    reward->setTextColor(Kit::RGBColor(0x74, 0x74, 0x74));
    reward->setFont(Kit::systemFont(12));
    content->addSubview(reward);

    // With w = 360 the hint spans 240 to 260 and the state button 270 to 350, so they stand 10
    // apart.
    auto *hint = new Kit::ImageView(QRectF(w - 120, 10, 20, 20));
    hint->setTag(NoviceTaskView::HintTag);
    hint->setImageNamed(QStringLiteral("xx_choose_sj1"));
    content->addSubview(hint);

    // No action of its own: when it takes touches a tap on it does nothing.
    auto *state = new Kit::Button(QRectF(w - 90, 7, 80, 26));
    state->setTag(NoviceTaskView::StateTag);
    state->titleLabel()->setFont(Kit::boldSystemFont(18));
    state->setCornerRadius(5);
    content->addSubview(state);
    return cell;
}

} // namespace

NoviceTaskView::NoviceTaskView(const QRectF &frame, std::shared_ptr<WealthTask> wealthTask)
    : ShareView(frame, 1)
    , task(std::move(wealthTask))
{
    setIsBackBtn(true);
    setTitleName(QStringLiteral("新手任务"));
    const double w = Kit::Screen::width();
    rwTV = new Kit::TableView(QRectF(0, 60, w, height() - 60), Kit::TableViewStyle::Plain);
    rwTV->setTag(TableTag);
    rwTV->setShowsVerticalScrollIndicator(false);
    rwTV->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::SingleLine);
    rwTV->setDataSource(this);
    rwTV->setDelegate(this);
    addSubview(rwTV);
    // Comes last because the completion reloads rwTV, which has to exist by then.
    loadAndRefreshData();
}

void NoviceTaskView::loadAndRefreshData()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        // Whatever the code: the list the reply decodes to, or none.
        steps = WealthTaskDetail::listFromData(data.toMap().value(QStringLiteral("Data")))
                    .value_or(QList<std::shared_ptr<WealthTaskDetail>>());
        rwTV->reloadData();
    };
    // Without a task the request asks for task 0.
    net->RequestData(110, { { QStringLiteral("ActivityAction"), QStringLiteral("get_wealth_detail_task") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("wealthTask_id"), task ? task->Id : 0 } });
}

int NoviceTaskView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(steps.size());
}

double NoviceTaskView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 50;
}

Kit::TableViewCell *NoviceTaskView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("NoviceTaskCell");
    Kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = makeNoviceStepCell(identifier);
    // value() gives an empty pointer for a row outside steps, so the fields below are read only
    // from a real step.
    const auto step = steps.value(indexPath.row);
    if (!step)
        return cell;
    Kit::View *content = cell->contentView();
    if (auto *name = qobject_cast<Kit::Label *>(content->viewWithTag(NameTag)))
        name->setText(step->name);
    if (auto *reward = qobject_cast<Kit::Label *>(content->viewWithTag(RewardTag)))
        reward->setText(step->reward_desc);
    const NoviceTaskRules::RowState state = NoviceTaskRules::rowState(step->is_finished, step->is_closed);
    // Runs on each drawing of such a row, for instance is_finished 0 with is_closed 1, so
    // scrolling it back into view shows the toast again.
    if (!state.known)
        Kit::Toast::show(QStringLiteral("系统错误")); // closed but not finished: the server's data is wrong
    if (auto *button = qobject_cast<Kit::Button *>(content->viewWithTag(StateTag))) {
        button->setTitle(state.title);
        button->setTitleColor(state.titleColor);
        button->setBackgroundColor(state.background);
        // For a claimable step this is false, so a tap on "领取奖励" goes through to the row and
        // didSelectRowAtIndexPath claims it. For a collected reward the button keeps the tap.
        button->setUserInteractionEnabled(state.buttonTakesTouches);
    }
    // Set both ways on every pass, as a reused cell may have shown or hidden the hint for another
    // step.
    if (auto *hint = qobject_cast<Kit::View *>(content->viewWithTag(HintTag)))
        hint->setHidden(!state.hintShown);
    return cell;
}

void NoviceTaskView::didSelectRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    const auto step = steps.value(indexPath.row);
    // Uses the same flags the row was drawn from; steps that are unfinished or already collected
    // ignore the tap.
    if (step && NoviceTaskRules::claims(step->is_finished, step->is_closed))
        claim(step->Id);
}

void NoviceTaskView::claim(int stepId)
{
    auto *net = new X_Net(this);
    // Whatever the answer: the steps again, as the server now has them.
    net->completion = [this](const QVariant &, bool, bool) { loadAndRefreshData(); };
    net->RequestData(111, { { QStringLiteral("ActivityAction"), QStringLiteral("set_wealth_task_closed") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("n_task_id"), stepId } });
}
