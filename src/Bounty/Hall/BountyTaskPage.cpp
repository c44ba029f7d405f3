/*
 * Loads one task, keeps it as the model and drives the button that leads on to the next step.
 * getData sends the request, and a usable reply replaces the model and calls the subclass's
 * createUI. createStateButton and buttonAction both take their decision from stateRule, so look
 * and action follow the same rule. Pages opened for submitting or reviewing call back into
 * getData, which starts the cycle again.
 */
#include "Bounty/Hall/BountyTaskPage.h"

#include "App/CodeAwareNet.h"
#include "Bounty/Hall/JoinUserView.h"
#include "Bounty/Hall/MoneyRewardExamineView.h"
#include "Bounty/Hall/MoneyRewardFinishView.h"
#include "Bounty/Hall/MoneyRewardStateView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"

#include <QPointer>

BountyTaskPage::BountyTaskPage(const QRectF &frame, const QString &taskId, const QString &detailId,
                               int joinTypeValue, bool repeatablePage)
    : ShareView(frame, 1) // bounty pages always slide in from the right
    , t_id(taskId)
    , d_id(detailId)
    , joinType(joinTypeValue)
    , m_repeatablePage(repeatablePage)
{
    setIsBackBtn(true);
    setTitleName(QStringLiteral("赏金任务"));
}

void BountyTaskPage::getData()
{
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net](const QVariant &reply, bool, bool networkError) {
        // Counted before the early returns, so failed and empty replies count as well.
        ++replies;
        const auto verdict = net->loadVerdict(networkError);
        if (!verdict.answered) {
            // What is shown stays; the user is told why nothing changed.
            if (verdict.notice)
                Kit::Toast::show(*verdict.notice);
            return;
        }
        const QVariant data = reply.toMap().value(QStringLiteral("Data"));
        if (ShareMethod::isEmpty(data))
            return;
        auto task = MoneyRewardModel::fromJson(data);
        // The new task is parsed into a local first, so a reply that yields none leaves the
        // current model and content as they were.
        if (!task)
            return;
        model = std::move(task);
        createUI();
    };
    ++loads;
    lastParams = { { QStringLiteral("RewardTaskAction"), QStringLiteral("get_task_Info") },
                   { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                   { QStringLiteral("t_id"), t_id },
                   { QStringLiteral("detail_id"), d_id } };
    net->RequestData(173, lastParams);
}

BountyRules::StateButton BountyTaskPage::stateRule() const
{
    // Before the first task arrives this gives a button with no text and no target.
    if (!model)
        return {};
    return BountyRules::stateButton(model->t_type, joinType, model->task_state, model->join_state, m_repeatablePage);
}

void BountyTaskPage::createStateButton()
{
    // A repeated call replaces the earlier button; on the first call the pointer is null and
    // delete does nothing.
    delete stateButton;
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const auto rule = stateRule();
    stateButton = new Kit::Button(QRectF(0, H - 40, W, 40), this);
    stateButton->setTitle(rule.text);
    stateButton->setTitleColor(Qt::white);
    stateButton->setTitleColor(Qt::white, Kit::ControlState::Disabled);
    if (rule.background.isValid())
        stateButton->setBackgroundColor(rule.background);
    stateButton->setEnabled(rule.enabled);
    stateButton->addTarget(this, [this] { buttonAction(); });
    stateButton->show();
    // Raising puts the button only above siblings that exist by now, so content added later would
    // cover it. Call this after the rest is built.
    stateButton->raise();
}

void BountyTaskPage::buttonAction()
{
    if (!model)
        return;
    // The opened page reloads this one through a block that holds it weakly.
    QPointer<BountyTaskPage> self(this);
    const auto reload = [self] {
        if (self)
            self->getData();
    };
    const QRectF bounds = Kit::Screen::bounds();
    // The target is worked out from the current model at the moment of the tap, not stored when
    // the button was drawn.
    switch (stateRule().target) {
    case BountyRules::StateTarget::Submit: {
        auto *page = ShareView::open<MoneyRewardStateView>(bounds, 1, model->d_id, model, 0);
        // The model handed to the block is ignored, and the task is fetched again instead.
        page->MoneyrewardBlock = [reload](std::shared_ptr<MoneyRewardModel>) { reload(); };
        break;
    }
    case BountyRules::StateTarget::Review: {
        auto *page = ShareView::open<MoneyRewardExamineView>(bounds, 1, model->d_id, model);
        page->moneyRewardExamineBlock = reload;
        break;
    }
    case BountyRules::StateTarget::Finished:
        // This page gets no reload block, so closing it does not refresh the task through one.
        ShareView::open<MoneyRewardFinishView>(bounds, 1, model->d_id, model);
        break;
    case BountyRules::StateTarget::Nothing: break;
    }
}

void BountyTaskPage::tapAction()
{
    if (model)
        ShareView::open<JoinUserView>(Kit::Screen::bounds(), 1, model->moneyRewardID);
}
