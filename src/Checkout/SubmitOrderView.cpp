#include "Checkout/SubmitOrderView.h"

#include "Checkout/WeChatPayGuard.h"

#include "Checkout/AliPayZhuanZhangView.h"
#include "Checkout/CWPaymentHelper.h"
#include "Checkout/LinLinHuaPayView.h"
#include "Checkout/PayDetailView.h"
#include "Checkout/WeChatPayGuard.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Common/TextFlowView.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/RecordMapper.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"

#include <QPointer>

namespace {

constexpr int cashierAlipay = 7;
constexpr int cashierWeChat = 9;
constexpr int cashierCard = 16;
constexpr int cashierPartner = 17;
constexpr int cashierTransfer = 20;
constexpr int cashierInstallment = 24;

// The selected-state picture of a channel; the normal one adds "01".
QString cashierChannelImage(int paymentId)
{
    switch (paymentId) {
    case cashierAlipay:
        return QStringLiteral("pay_zhifubao");
    case cashierWeChat:
        return QStringLiteral("pay_weixin");
    case cashierCard:
        return QStringLiteral("pay_yinhangka");
    case cashierPartner:
        return QStringLiteral("pay_oohua");
    case cashierTransfer:
        return QStringLiteral("pay_zhifubaozhuanzhang");
    default:
        return QString();
    }
}

} // namespace

SubmitOrderView::SubmitOrderView(const QRectF &frame, int type, const QString &payOrder,
                                 const QString &number, int kind)
    : ShareView(frame, 1)
    , Type(type)
    , payOrderId(payOrder)
    , orderNo(number)
    , orderType(kind)
{
    setTitleName(QStringLiteral("提交订单"));
    auto *backButton = new Kit::Button(QRectF(5, 5, 30, 30), topImageView);
    backButton->setImage(QStringLiteral("ic_menu_back"));
    backButton->addTarget(this, [this] { ViewBack(); });
    if (Type == 1)
        loadPayChannels();
}

void SubmitOrderView::loadPayChannels()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool succ, bool) {
        const QVariantMap reply = data.toMap();
        if (!succ || reply.value(QStringLiteral("Code")).toString() != QLatin1String("0000")
            || !reply.value(QStringLiteral("Data")).canConvert<QVariantMap>())
            return;
        showPayChannels(reply.value(QStringLiteral("Data")).toMap());
    };
    net->RequestData(161, { { QStringLiteral("AliTransferAction"), QStringLiteral("get_paychannel_info") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("ordertype"), orderType } });
}

void SubmitOrderView::showPayChannels(const QVariantMap &data)
{
    if (channelScrollView)
        return;
    const double w = Kit::Screen::width();
    const double top = topImageView->frame().bottom();
    notice = data.value(QStringLiteral("notice")).toString();

    auto *strip = new Kit::View(QRectF(0, top, w, 30), this);
    strip->setBackgroundColor(QColor(255, 243, 209));
    auto *icon = new Kit::ImageView(QRectF(10, 5, 20, 20), strip);
    icon->setImageNamed(QStringLiteral("提示"));
    topLabel = new TextFlowView(QRectF(40, 5, w - 50, 20), notice, strip);
    topLabel->setFont(Kit::systemFont(12));
    auto *noticeTap = new Kit::Control(topLabel->frame(), strip);
    noticeTap->addTarget(this, [this] { ShowMessage(); });
    strip->show();

    channelScrollView = new Kit::ScrollView(QRectF(0, top + 40, w, frame().height() - top - 40), this);
    channelScrollView->setBackgroundColor(Qt::white);
    channelScrollView->setBounces(true);
    channelScrollView->setShowsVerticalScrollIndicator(false);
    channelScrollView->setShowsHorizontalScrollIndicator(false);

    PayTypeArr = Kit::mapRecordList<PayTypeModel>(data.value(QStringLiteral("PayChannels"))).value_or(PayTypeModelList());
    const bool weChat = Platform::WeChatClient::api().isWXAppInstalled();
    double bottom = 0;
    for (int i = 0; i < PayTypeArr.size(); ++i) {
        const PayTypeModel &channel = *PayTypeArr.at(i);
        const int paymentId = channel.payment_id.toInt();
        auto *button = new Kit::Button(QRectF(0, 20 + i * w / 4, w, w / 4));
        button->setTag(paymentId);
        button->setCornerRadius(5);
        button->setAdjustsImageWhenHighlighted(false);
        const QString image = cashierChannelImage(paymentId);
        if (!image.isEmpty()) {
            button->setBackgroundImage(image + QStringLiteral("01"));
            button->setBackgroundImage(image, Kit::ControlState::Selected);
        } else {
            // A channel without a picture of its own: its name tells the row.
            button->setTitle(channel.name);
            button->setTitleColor(QColor(51, 51, 51));
        }
        button->setSelected(channel.isRecommend.toInt() == 1);
        button->addTarget(this, [this, button] { BtnClicked(button); });
        bottom = button->frame().bottom();
        channelButtons << button;
        if (paymentId == cashierWeChat && !weChat)
        {
            button->setParent(this); // made, not shown: its row stays empty
            button->hide();
        }
        else
            channelScrollView->addSubview(button);
    }
    channelScrollView->setContentSize(QSizeF(w, bottom + 50));
    channelScrollView->show();

    // Only a WeChat result of this cashier's own payment is its answer.
    m_weChat = new WeChatPayGuard(this, [this](int errCode) {
        m_running.remove(cashierWeChat);
        openPayDetail(1, errCode);
    });
}

void SubmitOrderView::BtnClicked(Kit::Button *button)
{
    if (goodsListButton(button))
        return;
    switch (button ? button->tag() : 0) {
    case cashierAlipay:
        UserAliPay();
        break;
    case cashierWeChat:
        UserWXPay();
        break;
    case cashierCard:
        payByCard();
        break;
    case cashierPartner:
        PayByZhaoLianFenQi();
        break;
    case cashierInstallment:
        PayByFenQi();
        break;
    case cashierTransfer:
        AliPayZhuanZhang();
        break;
    default:
        break;
    }
}

void SubmitOrderView::UserAliPay() { requestPayFields(cashierAlipay); }
void SubmitOrderView::UserWXPay() { requestPayFields(cashierWeChat); }
void SubmitOrderView::payByCard() { requestPayFields(cashierCard); }
void SubmitOrderView::PayByZhaoLianFenQi() { requestPayFields(cashierPartner); }
void SubmitOrderView::PayByFenQi() { requestPayFields(cashierInstallment); }

void SubmitOrderView::requestPayFields(int paymentId)
{
    if (m_running.contains(paymentId))
        return; // this channel's request or payment runs already
    m_running.insert(paymentId);
    auto *net = new X_Net(this);
    net->completion = [this, paymentId](const QVariant &data, bool succ, bool) {
        const QVariantMap reply = data.toMap();
        if (!succ || reply.isEmpty()) {
            m_running.remove(paymentId);
            return;
        }
        if (reply.value(QStringLiteral("Message")).toString() != QStringLiteral("成功")) {
            m_running.remove(paymentId);
            Kit::Toast::show(reply.value(QStringLiteral("Message")).toString());
            return;
        }
        const auto fields = CWPaymentHelper::jiexiFromDataString(reply.value(QStringLiteral("Data")));
        if (!fields) {
            m_running.remove(paymentId);
            Kit::Toast::show(QStringLiteral("支付信息有误，请稍后再试"));
            return;
        }
        payWithFields(paymentId, *fields);
    };
    net->RequestData(5, { { QStringLiteral("payment_id"), paymentId },
                          { QStringLiteral("pay_orderid"), payOrderId },
                          { QStringLiteral("app_type"), 1 },
                          { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void SubmitOrderView::payWithFields(int paymentId, const QVariantMap &fields)
{
    switch (paymentId) {
    case cashierAlipay:
        CWPaymentHelper::startAlipay(CWPaymentHelper::signedOrderString(fields), this);
        return;
    case cashierWeChat:
        m_weChat->start(CWPaymentHelper::prepayInfoFrom(fields));
        return;
    case cashierCard:
    case cashierPartner:
    case cashierInstallment: {
        // Addresses come as the result element keeps them, "&" still written "&amp;".
        const auto field = [&fields](const char *key) {
            return ShareMethod::unescapedAddress(fields.value(QLatin1String(key)).toString());
        };
        const QRectF bounds = Kit::Screen::bounds();
        const QString title = QStringLiteral("订单支付");
        PayByCard *page = paymentId == cashierCard
            ? new PayByCard(bounds, field("yeepayurl"), field("yeewebbackurl"), field("yeesuccessurl"), QString(),
                            title, true)
            : new LinLinHuaPayView(bounds, field("yeepayurl"), field("yeewebbackurl"), field("yeesuccessurl"),
                                   field("payerrorurl"), title, field("mucfcUrl"), field("mucfcName"), false);
        // The channel stays running while its page is open; a page removed without reporting
        // frees it all the same.
        QPointer<SubmitOrderView> self(this);
        auto reported = std::make_shared<bool>(false);
        page->payBack = [self, reported](const QString &code) {
            *reported = true;
            if (self)
                self->payByCardBack(code);
        };
        connect(page, &QObject::destroyed, this, [this, paymentId, reported] {
            if (!*reported)
                m_running.remove(paymentId);
        });
        page->present(Singleton::getRootView());
        page->loadAndRefreshData();
        return;
    }
    default:
        m_running.remove(paymentId);
        return;
    }
}

void SubmitOrderView::alipayCompleteCallback(const QVariantMap &resultDic)
{
    m_running.remove(cashierAlipay);
    openPayDetail(2, resultDic.value(QStringLiteral("resultStatus")).toString().toInt());
}

void SubmitOrderView::payByCardBack(const QString &code)
{
    m_running.remove(cashierCard);
    m_running.remove(cashierPartner);
    m_running.remove(cashierInstallment);
    openPayDetail(3, code.toInt());
}

void SubmitOrderView::ViewBack()
{
    openPayDetail(2, 6001);
}

void SubmitOrderView::ShowMessage()
{
    auto *alert = new Kit::AlertView(QStringLiteral("友情提示"), notice, nullptr, QStringLiteral("确定"), {});
    alert->show();
}

void SubmitOrderView::openPayDetail(int payType, int payState)
{
    auto *detail = new PayDetailView(Kit::Screen::bounds(), 1);
    detail->setType(phoneType);
    detail->setOrderNo(orderNo);
    detail->setPayType(payType);
    detail->setPayState(payState);
    detail->loadAndRefreshData();
    detail->present(Singleton::getRootView());
}

// Channel 20: the transfer information of the order, then the transfer page.
void SubmitOrderView::AliPayZhuanZhang()
{
    if (m_running.contains(cashierTransfer))
        return; // the information is on its way
    m_running.insert(cashierTransfer);
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool succ, bool) {
        m_running.remove(cashierTransfer);
        auto model = AliPayZhuanZhangView::recordOfReply(data, succ);
        if (!model)
            return;
        auto *page = new AliPayZhuanZhangView(Kit::Screen::bounds(), orderNo, std::move(model));
        page->present(Singleton::getRootView());
    };
    net->RequestData(161, { { QStringLiteral("AliTransferAction"), QStringLiteral("get_alitransfer_info") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("orderNo"), orderNo } });
}
