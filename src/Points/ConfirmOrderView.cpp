/*
 * Takes a trade from the choice of a payment channel to the mall's confirmation. The constructor
 * asks for the channels, and showChannels makes a button for each one it can offer. A tap fetches
 * the pay data for orderId and starts the matching client. Both clients' outcomes meet in
 * payFinished, which on success has PaidCheck repeat the question through askTrade until tradePaid
 * closes the pages. m_requesting covers the fetching of pay data, while m_weChat and paidCheck
 * hold back new payments in the later stages.
 */
#include "Points/ConfirmOrderView.h"

#include "Checkout/CWPaymentHelper.h"
#include "Checkout/WeChatPayGuard.h"
#include "Checkout/PayDetailRules.h"
#include "Common/Community/ShareMethod.h"
#include "Common/PaidCheck.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Platform/WeChatClient.h"
#include "Points/GoldenSellView.h"

#include <QPointer>

namespace {

// Each tag ties a button to its channel in tapAction; the mall's own payment ids, 9 and 7, are
// separate numbers.
constexpr int confirmWeChatTag = 2001;
constexpr int confirmAlipayTag = 2003;

} // namespace

ConfirmOrderView::ConfirmOrderView(const QRectF &frame, qint64 showType, const QVariant &order)
    : ShareView(frame, showType)
    , orderId(order)
{
    setTitleName(QStringLiteral("确认支付"));
    setIsBackBtn(true);
    setBackgroundColor(Kit::RGBColor(240, 240, 240));
    // WeChat answers with a code and Alipay with a result map; both are reduced here and in
    // alipayCompleteCallback to a paid flag and a text for payFinished.
    m_weChat = new WeChatPayGuard(this, [this](int errCode) { payFinished(errCode == 0, weChatResultText(errCode)); });
    getPuyTypeData();
}

QString ConfirmOrderView::weChatResultText(int errCode)
{
    // 0 must stay the success case, as the constructor's callback tests errCode == 0 for the paid
    // flag. Any code besides 0 and -2, such as -1, reads as a failure.
    switch (errCode) {
    case 0:
        return QStringLiteral("支付成功!");
    case -2:
        return QStringLiteral("用户取消支付！");
    default:
        return QStringLiteral("支付失败！");
    }
}

void ConfirmOrderView::getPuyTypeData()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) { showChannels(data.toMap()); };
    net->RequestData(172, { { QStringLiteral("AliTransferAction"), QStringLiteral("get_paychannel_info") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("ordertype"), 1 } });
}

void ConfirmOrderView::showChannels(const QVariantMap &reply)
{
    // Without this exact message no button is made, so the page stays without channels.
    if (reply.value(QStringLiteral("Message")).toString() != u"成功")
        return;
    const double W = Kit::Screen::width();
    const double T = 60;
    const bool weChat = Platform::WeChatClient::api().isWXAppInstalled();
    for (const QVariant &element : reply.value(QStringLiteral("Data")).toMap().value(QStringLiteral("PayChannels")).toList()) {
        const int paymentId = element.toMap().value(QStringLiteral("payment_id")).toInt();
        Kit::Button **row = nullptr;
        int tag = 0;
        QRectF frame;
        QString image;
        // The null test on the row keeps a channel listed twice from getting a second button, also
        // if getPuyTypeData is called again. WeChat further needs its app installed.
        if (paymentId == 9 && weChat && !weChatRow) {
            row = &weChatRow;
            tag = confirmWeChatTag;
            // With T = 60 WeChat Pay fills 100 to 200 and Alipay 200 to 300. The places are fixed,
            // so Alipay keeps its own even when WeChat Pay is not shown.
            frame = QRectF(0, T + 40, W, 100);
            image = QStringLiteral("pay_weixin01");
        } else if (paymentId == 7 && !alipayRow) {
            row = &alipayRow;
            tag = confirmAlipayTag;
            frame = QRectF(0, T + 140, W, 100);
            image = QStringLiteral("pay_zhifubao01");
        } else {
            continue;
        }
        auto *button = new Kit::Button(frame, this);
        button->setTag(tag);
        button->setBackgroundImage(image);
        button->setAdjustsImageWhenHighlighted(false);
        // The tag is captured by value because the variable ends with this turn of the loop, long
        // before a tap.
        button->addTarget(this, [this, tag] { tapAction(tag); });
        button->show();
        *row = button;
    }
}

void ConfirmOrderView::tapAction(int tag)
{
    if (tag == confirmWeChatTag)
        UserWXPay();
    else if (tag != 2002)
        UserAliPay();
}

void ConfirmOrderView::UserWXPay()
{
    requestPayData(9);
}

void ConfirmOrderView::UserAliPay()
{
    requestPayData(7);
}

void ConfirmOrderView::requestPayData(int paymentId)
{
    if (m_weChat->isRunning() || (paidCheck && paidCheck->isChecking()))
        return; // a payment is on its way, or the mall is being asked about one
    m_requesting.run([&](OneAction::Done done) {
        auto *net = new X_Net(this);
        net->completion = [this, done, paymentId](const QVariant &data, bool, bool) {
            // Ends the action before any of the returns below, so that a failed or empty reply
            // leaves the buyer free to tap again.
            done();
            if (ShareMethod::isEmpty(data))
                return;
            const QVariantMap reply = data.toMap();
            if (reply.value(QStringLiteral("Message")).toString() != u"成功") {
                const QString message = reply.value(QStringLiteral("Message")).toString();
                if (!message.isEmpty())
                    Kit::Toast::show(message);
                return;
            }
            const auto fields = CWPaymentHelper::jiexiFromDataString(reply.value(QStringLiteral("Data")));
            if (!fields)
                return;
            // The same reply format serves both channels; only the fields drawn from it differ.
            // Alipay gets this page as its delegate and answers through alipayCompleteCallback.
            if (paymentId == 9)
                m_weChat->start(CWPaymentHelper::prepayInfoFrom(*fields));
            else
                CWPaymentHelper::startAlipay(CWPaymentHelper::signedOrderString(*fields), this);
        };
        net->RequestData(170, { { QStringLiteral("GoldStampAction"), QStringLiteral("get_goldsporder_payinfo") },
                                { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                                { QStringLiteral("goldstampOrderId"), orderId },
                                { QStringLiteral("payment_id"), paymentId } });
    });
}

void ConfirmOrderView::alipayCompleteCallback(const QVariantMap &resultDic)
{
    // Compared as trimmed text, so the status matches whether it comes as the number 9000 or as a
    // string with spaces around it.
    const QVariant status = resultDic.value(QStringLiteral("resultStatus"));
    payFinished(status.toString().trimmed() == u"9000", CWPaymentHelper::messageFromResultStatus(status));
}

void ConfirmOrderView::payFinished(bool paid, const QString &text)
{
    // The trade may have changed whatever the client says: my gold tickets asks the mall again.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefershGoldPlateView"));
    // A cancelled or failed payment ends here: no check is started and the page stays open for
    // another try.
    if (!paid) {
        if (!text.isEmpty())
            Kit::Toast::show(text);
        return;
    }
    // The client's word is no payment: the trade is paid when the mall has it completed.
    Kit::Toast::show(PayDetailRules::processingText());
    // A check left from an earlier outcome is dropped first, so two never run side by side; on the
    // first outcome the pointer is null and the delete does nothing.
    delete paidCheck;
    // The success text is held back in the callback for tradePaid, so until the mall agrees the
    // buyer has only seen the processing message.
    paidCheck = new PaidCheck(this, [this](std::function<void(bool)> heard) { askTrade(std::move(heard)); },
                              [this, text] { tradePaid(text); });
    paidCheck->start();
}

void ConfirmOrderView::askTrade(std::function<void(bool)> heard)
{
    auto *net = new X_Net(this);
    net->completion = [heard](const QVariant &data, bool, bool) {
        // A reply that is no map, or lacks a level, turns into empty maps and so into
        // heard(false). The callback is thus answered for every reply, not just for good ones.
        const QVariantMap reply = data.toMap();
        const QVariantMap order = reply.value(QStringLiteral("Data")).toMap().value(QStringLiteral("order_detl")).toMap();
        heard(reply.value(QStringLiteral("Message")).toString() == u"成功"
              && order.value(QStringLiteral("state_desc")).toString() == u"已完成");
    };
    net->RequestData(167, { { QStringLiteral("GoldStampAction"), QStringLiteral("get_goldsporder_info") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("goldstampOrderId"), orderId } });
}

void ConfirmOrderView::tradePaid(const QString &text)
{
    if (!text.isEmpty())
        Kit::Toast::show(text);
    // Posted again because the notice in payFinished went out before the mall had confirmed the
    // trade.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefershGoldPlateView"));
    if (Kit::View *root = ShareMethod::getRootView()) {
        for (QWidget *child : root->subviews()) {
            // The cast gives null for other kinds of view, so only trade pages leave the root
            // view.
            if (auto *trade = qobject_cast<GoldenSellView *>(child))
                trade->removeFromSuperview();
        }
    }
    removeFromSuperview();
}
