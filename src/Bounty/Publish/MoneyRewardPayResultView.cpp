/*
 * Shows a payment's outcome as one of three states: paid, waiting or not paid. The pay client's
 * codes alone settle the last one; a claimed success starts a PaidCheck, which asks through
 * askTask and has CreatUI rebuild the page body. askTask looks for the draft's task in the
 * publisher's own list, page by page. The buttons act on the same shared draft: one records the
 * outcome in it and opens the task summary, one drops it and closes the publishing pages, and the
 * retry opens the payment page with the same order.
 */
#include "Bounty/Publish/MoneyRewardPayResultView.h"

#include "App/CodeAwareNet.h"
#include "Bounty/Hall/Models/TaskAnnouncementModel.h"
#include "Bounty/Hall/PagedTaskList.h"
#include "Bounty/Hall/TaskAnnouncementRules.h"
#include "Bounty/Publish/BountyPayResultRules.h"
#include "Checkout/PayDetailRules.h"
#include "Common/PaidCheck.h"
#include "Bounty/Publish/MoneyRewardPayView.h"
#include "Bounty/Publish/MoneyRewardSubmitStepThree.h"
#include "Bounty/Publish/PublishDraft.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"

namespace {

// Pages of the own task list looked through for the paid task.
constexpr qint64 maxTaskPages = 5;

const QColor resultAccent(255, 61, 0);
const QColor resultLightGrey(200, 200, 200);

Kit::Button *resultButton(QWidget *page, const QString &title, double top, double height, const QColor &background)
{
    const double W = Kit::Screen::width();
    auto *button = new Kit::Button(QRectF(W / 4, top, W / 2, height), page);
    button->setBackgroundColor(background);
    button->setCornerRadius(3);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->titleLabel()->setFont(Kit::systemFont(12));
    return button;
}

} // namespace

MoneyRewardPayResultView::MoneyRewardPayResultView(const QRectF &frame, Money money, int state, int payType,
                                                   const QVariant &orderNo)
    : ShareView(frame, 1)
    , PayType(payType)
    , PayState(state)
    , AllPrice(money)
    , OrderNo(orderNo)
{
    setBackgroundColor(QColor(240, 240, 240));
    // The check must exist before the first CreatUI, which reads it through shownPaid. It starts
    // only after that build, because askTask can answer before it returns, and a rebuild should
    // then replace a finished body.
    if (IsPay()) {
        paidCheck = new PaidCheck(this, [this](std::function<void(bool)> heard) { askTask(1, std::move(heard)); },
                                  [this] { CreatUI(); });
    }
    CreatUI();
    if (paidCheck)
        paidCheck->start();
}

// Without a check this is false, so an outcome the client did not call paid cannot show as paid.
bool MoneyRewardPayResultView::shownPaid() const
{
    return paidCheck && paidCheck->isPaid();
}

// Together with shownPaid this gives the three states; both false means not paid. The check is
// created only in the constructor, so changing PayType or PayState to a paid pair later would
// leave the page waiting with no check behind it.
bool MoneyRewardPayResultView::shownWaiting() const
{
    return IsPay() && !shownPaid();
}

// Each path either calls heard or hands it on to the next page's request, so the check gets its
// answer. False means only that no payment was confirmed: it also covers a missing task id, a
// failed request and a task not found.
void MoneyRewardPayResultView::askTask(qint64 page, std::function<void(bool)> heard)
{
    const auto draft = PublishDraft::current();
    const QString taskId = draft ? draft->t_id.trimmed() : QString();
    if (taskId.isEmpty()) {
        heard(false);
        return;
    }
    // The publisher's own tasks, newest first, page by page until the task turns up.
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net, page, taskId, heard](const QVariant &reply, bool, bool networkError) {
        if (!net->loadVerdict(networkError).answered) {
            heard(false);
            return;
        }
        const QVariantList rows = reply.toMap().value(QStringLiteral("Data")).toList();
        for (const QVariant &row : rows) {
            const auto task = TaskAnnouncementModel::fromJson(row);
            // Ids are compared as text, so a numeric 12 in the reply matches "12" in the draft.
            if (task && task->id.toString() == taskId) {
                // Finding the task ends the search even when it is not paid yet; later pages are
                // not asked.
                heard(task->pay_status.toString() == u"1");
                return;
            }
        }
        // A page with fewer rows than asked for is the last one. A full page leads to the next
        // request until page 5, so a task further back than that counts as not confirmed.
        if (rows.size() < TaskAnnouncementRules::pageSize || page >= maxTaskPages) {
            heard(false);
            return;
        }
        askTask(page + 1, heard);
    };
    net->RequestData(173, PagedTaskListBase::params(QStringLiteral("get_reward_task_list_for_seller"), QStringLiteral("state"), 0,
                                                    page, TaskAnnouncementRules::pageSize));
}

bool MoneyRewardPayResultView::IsPay() const
{
    return BountyPayResultRules::isPay(PayType, PayState);
}

QString MoneyRewardPayResultView::GetPayState() const
{
    return BountyPayResultRules::stateText(PayType, PayState);
}

// Builds the whole body anew from the current state, so it can run again whenever the check
// reports a change. Pointers to the labels and buttons must not be kept across a call.
void MoneyRewardPayResultView::CreatUI()
{
    const double W = Kit::Screen::width();
    // The client said paid and the mall has not yet: neither success nor another payment.
    const bool waiting = shownWaiting();
    const bool paid = shownPaid();
    delete m_body;
    // The old button went with the body. The other pointers are assigned again below, but this one
    // only when the outcome is not paid, so it would otherwise be left dangling.
    payButton = nullptr;
    // Shown when whole, so that all its pieces show with it (also when built again later).
    m_body = new Kit::View(bounds(), this);
    auto *card = new Kit::View(QRectF(0, 60, W, 100), m_body);
    card->setBackgroundColor(Qt::white);
    auto *icon = new Kit::ImageView(QRectF((W - 40) / 2, 15, 40, 40), card);
    icon->setImageNamed(paid ? QStringLiteral("order_ok_big_icon") : QStringLiteral("order_error_big_icon"));
    icon->setObjectName(paid ? QStringLiteral("order_ok_big_icon") : QStringLiteral("order_error_big_icon"));
    stateLabel = new Kit::Label(QRectF(10, 75, W - 20, 40), card);
    stateLabel->setFont(Kit::systemFont(15));
    stateLabel->setTextColor(QColor(116, 116, 116));
    stateLabel->setTextAlignment(Qt::AlignCenter);
    stateLabel->setNumberOfLines(0);
    stateLabel->setText(waiting ? PayDetailRules::processingText() : GetPayState());
    amountLabel = new Kit::Label(QRectF(10, stateLabel->frame().bottom() + 10, W - 20, 24), card);
    amountLabel->setFont(Kit::systemFont(15));
    amountLabel->setTextColor(QColor(116, 116, 116));
    amountLabel->setTextAlignment(Qt::AlignCenter);
    amountLabel->setAttributedText(ShareMethod::SetStrColorWithKeyWord(BountyPayResultRules::amountFigure(AllPrice),
                                                                       BountyPayResultRules::amountText(AllPrice), resultAccent,
                                                                       Kit::systemFont(20)));
    // The amount ends at 75 + 40 + 10 + 24 = 149, so the card grows from its provisional 100 to
    // 169 points. It then ends at 229, and the first button starts at 249.
    card->setFrame(QRectF(0, 60, W, amountLabel->frame().bottom() + 20));

    double top = card->frame().bottom() + 20;
    showButton = resultButton(m_body, QStringLiteral("查看任务"), top, 30, resultLightGrey);
    showButton->addTarget(this, [this] { ShowOrder(); });
    top += 30 + 20;
    homeButton = resultButton(m_body, QStringLiteral("返回赏金任务首页"), top, paid ? 50 : 30, paid ? resultAccent : resultLightGrey);
    homeButton->addTarget(this, [this] { GoBack(); });
    top += homeButton->frame().height() + 20;
    // While waiting there is no retry button, so a second payment of the order cannot be started
    // from this page.
    if (!paid && !waiting) {
        payButton = resultButton(m_body, QStringLiteral("继续支付"), top, 30, resultAccent);
        payButton->addTarget(this, [this] { PayNow(); });
    }
    m_body->show();
}

void MoneyRewardPayResultView::ShowOrder()
{
    const auto task = PublishDraft::ensure();
    // Waiting, the task is not offered for payment again: the mall may still take this one.
    const auto recorded = shownWaiting() ? BountyPayResultRules::recordedWhileWaiting()
                                         : BountyPayResultRules::recordedAfter(shownPaid());
    task->task_state = recorded.taskState;
    task->pay_status = recorded.payStatus;
    // Compared as text, so a stored number 1 and the text "1" both count; an unset value means the
    // task did not come from the list.
    const bool fromList = task->IsFromList.toString() == u"1";
    ShareView::open<MoneyRewardSubmitStepThree>(Kit::Screen::bounds(), !fromList);
}

// The draft is dropped before the refresh is posted, so whoever handles the notification no longer
// finds this task in the Singleton. The steps after the close use shared objects only and touch no
// member of this page.
void MoneyRewardPayResultView::GoBack()
{
    PublishDraft::closeAllPublishingPages();
    Singleton::shareInstance()->MoneyRewardAddModel.reset();
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("TaskRewardListRefresh"));
}

// Passes on the order number and price this page was given, so a retry pays the same order and
// creates none here.
void MoneyRewardPayResultView::PayNow()
{
    ShareView::open<MoneyRewardPayView>(Kit::Screen::bounds(), 1, OrderNo, AllPrice);
}
