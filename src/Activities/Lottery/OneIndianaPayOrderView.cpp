/*
 * Lets the user pay one order: it asks the server for the offered channels, builds a button for
 * each row to be shown, and on a tap fetches the pay fields and starts the WeChat or Alipay client
 * with them. The two clients answer by different paths, the guard's callback and
 * alipayCompleteCallback, but both end in finishPayment and payBack, which hand the result text to
 * the opener and remove the page. m_requesting and m_weChat together keep a second payment from
 * starting while one runs.
 */
#include "Activities/Lottery/OneIndianaPayOrderView.h"

#include "Activities/Lottery/OneIndianaRules.h"
#include "Checkout/CWPaymentHelper.h"
#include "Checkout/Models/PayTypeModel.h"
#include "Checkout/WeChatPayGuard.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/RecordMapper.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Platform/WeChatClient.h"

OneIndianaPayOrderView::OneIndianaPayOrderView(const QRectF &frame, qint64 showType, qint64 orderId)
    : ShareView(frame, showType)
    , OrderId(orderId)
{
    setTitleName(QStringLiteral("确认支付"));
    setIsBackBtn(true);
    setBackgroundColor(Kit::RGBColor(240, 240, 240));
    // WeChat answers every payment through one notification: only this page's payment counts.
    m_weChat = new WeChatPayGuard(this, [this](int errCode) { requestPayAPI(errCode); });
    getPayChannels();
}

void OneIndianaPayOrderView::getPayChannels()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) { showChannels(data); };
    net->RequestData(172, { { QStringLiteral("AliTransferAction"), QStringLiteral("get_paychannel_info") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("ordertype"), 1 } });
}

void OneIndianaPayOrderView::showChannels(const QVariant &reply)
{
    const QVariantMap map = reply.toMap();
    if (map.value(QStringLiteral("Message")).toString() != u"成功")
        return;
    QVariantList ids;
    for (const QVariant &element : map.value(QStringLiteral("Data")).toMap().value(QStringLiteral("PayChannels")).toList()) {
        const auto channel = Kit::mapRecord<PayTypeModel>(element);
        // An element that maps to no model adds an invalid id, which payChannelRows reads as 0 and
        // gives no row.
        ids.append(channel ? channel->payment_id : QVariant());
    }
    const bool weChat = Platform::WeChatClient::api().isWXAppInstalled();
    for (const OneIndianaRules::PayChannelRow &row : OneIndianaRules::payChannelRows(ids, weChat, 60)) {
        auto *button = new Kit::Button(QRectF(0, row.y, Kit::Screen::width(), 100), this);
        button->setTag(row.tag);
        button->setBackgroundImage(row.image);
        button->setAdjustsImageWhenHighlighted(false);
        const int tag = row.tag;
        button->addTarget(this, [this, tag] { tapAction(tag); });
        button->show();
        payRows.append(button);
        // payChannelRows gives out just the tags 2001 and 2003, so anything but 2001 is Alipay. A
        // channel offered twice gets two buttons in payRows, while the slot keeps the first.
        Kit::Button *&slot = row.tag == 2001 ? weChatRow : alipayRow;
        if (!slot)
            slot = button;
    }
}

bool OneIndianaPayOrderView::isPaying() const
{
    // A WeChat payment frees m_requesting when its fields arrive and is then tracked by the guard,
    // while an Alipay payment holds m_requesting until its answer, so both have to be asked.
    return m_requesting.isRunning() || m_weChat->isRunning();
}

void OneIndianaPayOrderView::tapAction(int tag)
{
    if (tag == 2001)
        UserWXPay();
    else if (tag == 2003)
        UserAliPay();
}

void OneIndianaPayOrderView::UserWXPay()
{
    requestPayData(9);
}

void OneIndianaPayOrderView::UserAliPay()
{
    requestPayData(7);
}

void OneIndianaPayOrderView::requestPayData(int paymentId)
{
    // One payment at a time: a second tap while one runs would pay the order twice.
    if (isPaying())
        return;
    m_requesting.run([&](OneAction::Done done) {
        auto *net = new X_Net(this);
        // Runs after the reply, when requestPayData may long have returned, so done and paymentId
        // are captured by value.
        net->completion = [this, done, paymentId](const QVariant &data, bool, bool) {
            const OneIndianaRules::PayFieldsReply reply = OneIndianaRules::readPayFields(data);
            // The request's action ends with this reply, except for an Alipay payment: that holds
            // it until Alipay answers.
            if (reply.kind != OneIndianaRules::PayFieldsReply::Kind::Fields || paymentId == 9)
                done();
            switch (reply.kind) {
            case OneIndianaRules::PayFieldsReply::Kind::Nothing:
                return;
            case OneIndianaRules::PayFieldsReply::Kind::Refused:
                if (!reply.message.isEmpty())
                    Kit::Toast::show(reply.message);
                return;
            case OneIndianaRules::PayFieldsReply::Kind::Unreadable:
                // No client can pay without fields: the payment fails as the client would report it.
                finishPayment(QStringLiteral("-1"));
                return;
            case OneIndianaRules::PayFieldsReply::Kind::Fields:
                break;
            }
            if (paymentId == 9) {
                m_weChat->start(CWPaymentHelper::prepayInfoFrom(reply.fields));
            } else {
                // Stored before the client starts, because alipayCompleteCallback drops an answer
                // that finds m_alipay empty.
                m_alipay = done;
                CWPaymentHelper::startAlipay(CWPaymentHelper::signedOrderString(reply.fields), this);
            }
        };
        net->RequestData(126, { { QStringLiteral("ActivityAction"), QStringLiteral("Get_GoldSpPay_InfoByJson") },
                                { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                                { QStringLiteral("goldwinOrderId"), OrderId },
                                { QStringLiteral("payment_id"), paymentId } });
    });
}

void OneIndianaPayOrderView::alipayCompleteCallback(const QVariantMap &resultDic)
{
    if (!m_alipay)
        return; // no payment of this page
    // The handle is copied out and cleared before the result is passed on, so a repeated answer
    // finds nothing to finish, and the action has ended before payBack removes the page.
    const OneAction::Done done = *m_alipay;
    m_alipay.reset();
    done();
    finishPayment(OneIndianaRules::alipayResult(resultDic.value(QStringLiteral("resultStatus"))));
}

void OneIndianaPayOrderView::requestPayAPI(int errCode)
{
    finishPayment(OneIndianaRules::weChatResult(errCode));
}

void OneIndianaPayOrderView::finishPayment(const std::optional<QString> &result)
{
    // A code outside the tables becomes a null string, which the opener tells apart from "0" and
    // "-1" and answers with no result page.
    payBack(result.value_or(QString()));
}

void OneIndianaPayOrderView::payBack(const QString &result)
{
    // Without a block the page stays; with one, the opener takes over and the page goes at once.
    if (!PayBackBlock)
        return;
    // The copy keeps the callable alive during the call even if the opener replaces PayBackBlock
    // from inside it.
    const auto block = PayBackBlock;
    block(result);
    removeFromSuperview();
}
