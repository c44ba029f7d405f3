/*
 * Asks the server which payment channels it offers, lists them as tappable rows and carries the
 * tapped one through to a result page. A tap on Alipay, WeChat or card fetches that channel's pay
 * data, and the reply hands it to the matching client. One pay request or payment runs at a time:
 * busy() guards the start, and the request's action ends with its reply or is kept in m_payment
 * until Alipay or the card page answers. Outcomes meet in openResult(), which tells them apart by
 * payType: 1 for WeChat, 2 for Alipay, 3 for card.
 */
#include "Bounty/Publish/MoneyRewardPayView.h"

#include "App/CodeAwareNet.h"
#include "Bounty/Publish/MoneyRewardPayResultView.h"
#include "Checkout/CWPaymentHelper.h"
#include "Checkout/PayByCard.h"
#include "Checkout/WeChatPayGuard.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Platform/WeChatClient.h"

#include <QScopeGuard>
#include <QPointer>

namespace {

// The picture of a channel row; none for a channel the page does not know.
QString channelImage(int paymentId)
{
    switch (paymentId) {
    case 7: return QStringLiteral("pay_zhifubao01");
    case 9: return QStringLiteral("pay_weixin01");
    case 16: return QStringLiteral("pay_yinhangka01");
    case 17: return QStringLiteral("pay_oohua01");
    case 20: return QStringLiteral("pay_zhifubaozhuanzhang01");
    default: return QString();
    }
}

} // namespace

MoneyRewardPayView::MoneyRewardPayView(const QRectF &frame, qint64 showType, const QVariant &order, Money allMoney)
    : ShareView(frame, showType)
    , orderId(order)
    , AllMoney(allMoney)
{
    setTitleName(QStringLiteral("确认支付"));
    setIsBackBtn(true);
    setBackgroundColor(QColor(240, 240, 240));
    // Only a WeChat payment this page started answers here, once.
    m_weChat = new WeChatPayGuard(this, [this](int errCode) { openResult(errCode, 1); });
    // Needs m_weChat to exist: the rows its reply builds lead to busy(), which reads that guard
    // without a null check.
    getPuyTypeData();
}

void MoneyRewardPayView::getPuyTypeData()
{
    ++requests;
    auto *net = new CodeAwareNet(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        ++replies;
        showChannels(data.toMap());
    };
    net->RequestData(172, { { QStringLiteral("AliTransferAction"), QStringLiteral("get_paychannel_info") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("ordertype"), 3 } });
}

void MoneyRewardPayView::showChannels(const QVariantMap &reply)
{
    // Any other message leaves the page without rows and shows no toast.
    if (reply.value(QStringLiteral("Message")).toString() != u"成功")
        return;
    const double W = Kit::Screen::width();
    const double top = 60 + 20;
    const bool weChat = Platform::WeChatClient::api().isWXAppInstalled();
    const QVariantList channels = reply.value(QStringLiteral("Data")).toMap().value(QStringLiteral("PayChannels")).toList();
    for (int i = 0; i < channels.size(); ++i) {
        const int paymentId = channels.at(i).toMap().value(QStringLiteral("payment_id")).toInt();
        // Without the WeChat app its row is left out and the rows below keep their places.
        if (paymentId == weChatId && !weChat) {
            channelRows.append(nullptr);
            continue;
        }
        // Placed by its index in the reply, not by the number of rows built: with W = 400 rows are
        // 100 high, so index 0 sits at 80 and index 2 at 280 even if index 1 was left out.
        auto *row = new Kit::Button(QRectF(0, top + i * W / 4, W, W / 4), this);
        row->setTag(paymentId);
        row->setCornerRadius(5);
        const QString image = channelImage(paymentId);
        if (!image.isEmpty())
            row->setBackgroundImage(image);
        row->setObjectName(QStringLiteral("channel%1").arg(paymentId));
        row->addTarget(this, [this, paymentId] { tapAction(paymentId); });
        row->show();
        channelRows.append(row);
    }
}

// m_requesting covers the request and, through m_payment, Alipay and card; a WeChat payment
// outlives its request's action, so its own guard is asked too.
bool MoneyRewardPayView::busy() const
{
    return m_requesting.isRunning() || m_weChat->isRunning();
}

void MoneyRewardPayView::tapAction(int paymentId)
{
    // Rows of other channels (17, 20) show their pictures and do nothing.
    if (paymentId == alipayId)
        UserAliPay();
    else if (paymentId == weChatId)
        UserWXPay();
    else if (paymentId == cardId)
        payByCard();
}

void MoneyRewardPayView::UserAliPay()
{
    requestPayData(alipayId);
}

void MoneyRewardPayView::UserWXPay()
{
    requestPayData(weChatId);
}

void MoneyRewardPayView::payByCard()
{
    requestPayData(cardId);
}

void MoneyRewardPayView::requestPayData(int paymentId)
{
    if (busy())
        return; // one pay order request or payment at a time
    m_requesting.run([&](OneAction::Done done) {
        ++requests;
        auto *net = new CodeAwareNet(this);
        // The reply comes after this method has returned, so paymentId is copied here although the
        // outer lambda takes it by reference.
        net->completion = [this, done, net, paymentId](const QVariant &data, bool, bool networkError) {
            ++replies;
            // The request's action ends with this reply, unless an Alipay or card payment starts:
            // that holds it until the payment answers.
            std::optional<OneAction::Done> held(done);
            // Declared after held, so it is destroyed first and still finds held alive on each
            // return below.
            const auto end = qScopeGuard([&held] {
                if (held)
                    (*held)();
            });
            if (ShareMethod::isEmpty(data)) {
                // Empty data is reported only when the network failed or nothing was replied;
                // otherwise no toast is shown here.
                if (networkError || !net->replied())
                    Kit::Toast::show(QStringLiteral("网络异常"));
                return;
            }
            const QVariantMap reply = data.toMap();
            if (reply.value(QStringLiteral("Message")).toString() != u"成功") {
                const QString message = reply.value(QStringLiteral("Message")).toString();
                Kit::Toast::show(message.isEmpty() ? QStringLiteral("网络异常") : message);
                return;
            }
            const auto fields = CWPaymentHelper::jiexiFromDataString(reply.value(QStringLiteral("Data")));
            if (!fields) {
                Kit::Toast::show(QStringLiteral("支付信息有误，请稍后再试"));
                return;
            }
            if (paymentId == weChatId) {
                // held stays set, so the request's action ends on leaving this lambda; m_weChat
                // answers for the payment from then on.
                m_weChat->start(CWPaymentHelper::prepayInfoFrom(*fields));
            } else if (paymentId == alipayId) {
                // Stored before the client starts, so that its answer finds m_payment in place.
                // Moving from an optional leaves it holding a moved-from value, hence the reset:
                // without it the scope guard would call that leftover.
                m_payment = std::move(held);
                held.reset();
                CWPaymentHelper::startAlipay(CWPaymentHelper::signedOrderString(*fields), this);
            } else {
                m_payment = std::move(held);
                held.reset();
                auto *card = new PayByCard(Kit::Screen::bounds(), fields->value(QStringLiteral("yeepayurl")).toString(),
                                           fields->value(QStringLiteral("yeewebbackurl")).toString(),
                                           fields->value(QStringLiteral("yeesuccessurl")).toString(), QString(),
                                           QStringLiteral("订单支付"), true);
                // The card page may answer after this page is gone; the callback then does
                // nothing.
                QPointer<MoneyRewardPayView> self(this);
                card->payBack = [self](const QString &state) {
                    if (self)
                        self->payByCardBack(state);
                };
                card->present();
                card->loadAndRefreshData();
            }
        };
        net->RequestData(173, { { QStringLiteral("RewardTaskAction"), QStringLiteral("get_reward_task_pay_json") },
                                { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                                { QStringLiteral("pay_id"), orderId },
                                { QStringLiteral("payment_id"), paymentId } });
    });
}

// Takes the action out of m_payment before calling it, so whatever done() sets off finds no
// payment pending. A call with nothing held returns at once.
void MoneyRewardPayView::paymentEnded()
{
    if (!m_payment)
        return;
    const OneAction::Done done = *m_payment;
    m_payment.reset();
    done();
}

void MoneyRewardPayView::alipayCompleteCallback(const QVariantMap &resultDic)
{
    paymentEnded();
    // A missing or non-numeric status becomes 0 through toInt(), as does such a state in
    // payByCardBack().
    openResult(resultDic.value(QStringLiteral("resultStatus")).toString().trimmed().toInt(), 2);
}

void MoneyRewardPayView::payByCardBack(const QString &state)
{
    paymentEnded();
    openResult(state.trimmed().toInt(), 3);
}

void MoneyRewardPayView::openResult(int state, int payType)
{
    ShareView::open<MoneyRewardPayResultView>(Kit::Screen::bounds(), AllMoney, state, payType, orderId);
}

// Opens the result page first and then removes this one; the state goes out with payType 2, as an
// Alipay answer would.
void MoneyRewardPayView::back()
{
    // Leaving is a payment the user cancelled: the result page offers to pay again.
    openResult(6001, 2);
    removeFromSuperview();
}
