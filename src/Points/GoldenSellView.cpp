/*
 * Builds the buyer's payment page of a gold-ticket trade, loads the trade into it and acts on its
 * two payment buttons. The constructor lays out the widgets and then sends request 168, whose
 * reply goes through fill() into the labels and into orderId. That field joins the halves of the
 * page: buttonAction() does nothing while it is invalid, and afterwards hands it to
 * ConfirmOrderView or, through getCancelData(), to request 169. Both replies count as a success
 * only when "Message" is "成功"; another non-empty message is shown as a toast. The notice strip is
 * stopped in back() and after a successful cancel.
 */
#include "Points/GoldenSellView.h"

#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Points/ConfirmOrderView.h"
#include "Points/GoldNoticeStrip.h"
#include "Points/GoldPageParts.h"
#include "Points/GoldPlateRules.h"
#include "Points/GoldenCardView.h"
#include "Points/GoldenHelpView.h"

namespace {


} // namespace

GoldenSellView::GoldenSellView(const QRectF &frame, qint64 showType, std::shared_ptr<GoldPlateModel> ticket,
                               const QString &descString)
    : ShareView(frame, showType)
    , model(std::move(ticket))
    , decString(descString)
{
    setTitleName(QStringLiteral("交易(买家)"));
    setIsBackBtn(true);
    setBackgroundColor(Kit::RGBColor(240, 240, 240));
    // The widgets must exist before the request goes out, because fill() writes to the labels and
    // the card without checking them for null.
    createView();
    getReferData();
}

// Stacks the page from top to bottom, each block placed from the bottom of the one above, so
// changing one height moves everything below it. The blocks inside mainScrollView use its
// coordinates, not the page's.
void GoldenSellView::createView()
{
    const double W = Kit::Screen::width();
    notice = new GoldNoticeStrip(QRectF(0, 60, W, 30), decString, 2, this);
    // The notice strip takes 60 to 90, so the scroll view starts at 90 and gives up the same 90 of
    // the screen height.
    mainScrollView = new Kit::ScrollView(QRectF(0, 90, W, Kit::Screen::height() - 90), this);
    mainScrollView->setShowsVerticalScrollIndicator(false);
    goldenBGImageView = new GoldenCardView(QRectF(10, 10, W - 20, 95), mainScrollView);

    // Three rows of 40 make the height of 120; the rows sit at 0, 40 and 80, and a further row
    // needs a taller block.
    auto *upper = new Kit::View(QRectF(0, goldenBGImageView->frame().bottom() + 10, W, 120), mainScrollView);
    upper->setBackgroundColor(Qt::white);
    GoldPageParts::caption(QRectF(10, 0, 120, 40), QStringLiteral("交易金额(元)"), 14, upper);
    JYLabel = GoldPageParts::value(QRectF(W - 200, 0, 180, 40), 14, Kit::RGBColor(51, 51, 51), upper);
    GoldPageParts::line(40, upper);
    GoldPageParts::caption(QRectF(10, 40, 120, 40), QStringLiteral("交易对象(卖家)"), 14, upper);
    JYDXPhoneLabel = GoldPageParts::value(QRectF(W - 200, 40, 180, 40), 14, Kit::RGBColor(51, 51, 51), upper);
    GoldPageParts::line(80, upper);
    // This row has no caption of its own: it continues the seller row above, with the nickname and
    // number under the phone.
    JYDXLabel = GoldPageParts::value(QRectF(W - 200, 80, 180, 40), 14, Kit::RGBColor(51, 51, 51), upper);

    auto *lower = new Kit::View(QRectF(0, upper->frame().bottom() + 10, W, 120), mainScrollView);
    lower->setBackgroundColor(Qt::white);
    GoldPageParts::caption(QRectF(10, 0, 120, 40), QStringLiteral("交易金额(元)"), 14, lower);
    JYMoneyLabel = GoldPageParts::value(QRectF(W - 100, 0, 80, 40), 14, Qt::red, lower);
    GoldPageParts::caption(QRectF(10, 40, 120, 40), QStringLiteral("+手续费(元)"), 12, lower);
    SXMoneyLabel = GoldPageParts::value(QRectF(W - 100, 40, 80, 40), 12, Qt::red, lower);
    GoldPageParts::line(80, lower);
    GoldPageParts::caption(QRectF(10, 80, 120, 40), QStringLiteral("应付款(元)"), 16, lower);
    YFMoneyLabel = GoldPageParts::value(QRectF(W - 100, 80, 80, 40), 16, Qt::red, lower);
    // These three read "0.00" until fill() replaces them; the labels of the upper block stay
    // without text until then.
    for (Kit::Label *amount : {JYMoneyLabel, SXMoneyLabel, YFMoneyLabel})
        amount->setText(QStringLiteral("0.00"));

    JYButton = new Kit::Button(QRectF(20, lower->frame().bottom() + 40, W - 40, 35), mainScrollView);
    JYButton->setBackgroundColor(Qt::red);
    JYButton->setCornerRadius(5);
    JYButton->setTitle(QStringLiteral("确认支付"));
    JYButton->setTitleColor(Qt::white);
    // Both buttons share buttonAction(), which tells them apart by the pointer passed here.
    JYButton->addTarget(this, [this] { buttonAction(JYButton); });
    QXButton = new Kit::Button(QRectF(20, JYButton->frame().bottom() + 10, W - 40, 35), mainScrollView);
    QXButton->setBackgroundColor(Kit::RGBColor(200, 200, 200));
    QXButton->setCornerRadius(5);
    QXButton->setTitle(QStringLiteral("取消支付"));
    QXButton->setTitleColor(Qt::white);
    QXButton->addTarget(this, [this] { buttonAction(QXButton); });

    const double helpY = QXButton->frame().bottom() + 30;
    auto *icon = new Kit::ImageView(QRectF(W / 2 - 40, helpY + 2, 15, 15), mainScrollView);
    icon->setImageNamed(QStringLiteral("ico_smssfq"));
    helpButton = new Kit::Button(QRectF(W / 2 - 20, helpY, 100, 20), mainScrollView);
    helpButton->setBackgroundColor(Qt::transparent);
    helpButton->setTitle(QStringLiteral("有疑问点我"));
    helpButton->setTitleColor(Qt::red);
    helpButton->titleLabel()->setFont(Kit::systemFont(12));
    helpButton->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    helpButton->addTarget(this, [this] { bottomTapAction(); });
    // Set last, since the content height follows from the help button, the lowest widget, plus a
    // margin of 20.
    mainScrollView->setContentSize(QSizeF(W, helpButton->frame().bottom() + 20));
}

void GoldenSellView::getReferData()
{
    auto *net = new X_Net(this);
    // The two flags of the callback are ignored; the outcome is read from the reply's "Message"
    // alone.
    net->completion = [this](const QVariant &data, bool, bool) {
        const QVariantMap reply = data.toMap();
        if (reply.value(QStringLiteral("Message")).toString() == u"成功") {
            const QVariant body = reply.value(QStringLiteral("Data"));
            // A success whose "Data" is no object leaves the page as it was: orderId stays
            // invalid, so both buttons remain without effect.
            if (body.typeId() == QMetaType::QVariantMap)
                fill(body.toMap());
            return;
        }
        const QString message = reply.value(QStringLiteral("Message")).toString();
        if (!message.isEmpty())
            Kit::Toast::show(message);
    };
    // Without a ticket model the request still goes out, with an invalid value as "goldStampId".
    net->RequestData(168, { { QStringLiteral("GoldStampAction"), QStringLiteral("get_goldsporder_buyerinfo") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("goldStampId"), model ? model->goldID : QVariant() } });
}

void GoldenSellView::fill(const QVariantMap &data)
{
    // A missing "goldstamp" or "order_detl" becomes an empty map here, so the lookups below yield
    // invalid values and the method still runs to its end.
    const QVariantMap ticket = data.value(QStringLiteral("goldstamp")).toMap();
    const QVariantMap order = data.value(QStringLiteral("order_detl")).toMap();
    goldenBGImageView->fill(ticket.value(QStringLiteral("goldSpId")), ticket.value(QStringLiteral("amount")),
                            GoldPlateRules::textOf(ticket, "beginDt"), GoldPlateRules::textOf(ticket, "endDt"));
    // The price appears twice, in the upper block and as the first line of the payment sum, so it
    // is formatted once for both.
    const QString price = GoldPlateRules::moneyText(order.value(QStringLiteral("pay_amount")));
    JYLabel->setText(price);
    JYMoneyLabel->setText(price);
    JYDXPhoneLabel->setText(GoldPlateRules::textOf(order, "mobile"));
    // The two-argument arg() replaces both places in one pass, so a "%2" inside a nickname is not
    // taken for a place marker. Nickname "Ann" with id 7 gives "Ann(No.7)".
    JYDXLabel->setText(QStringLiteral("%1(No.%2)").arg(GoldPlateRules::textOf(order, "trade_nickname"),
                                                      GoldPlateRules::textOf(order, "tradeId")));
    SXMoneyLabel->setText(GoldPlateRules::moneyText(order.value(QStringLiteral("charge"))));
    // The payable amount is the reply's own "real_amount"; it is not added up from the price and
    // the fee.
    YFMoneyLabel->setText(GoldPlateRules::moneyText(order.value(QStringLiteral("real_amount"))));
    // A JSON null can arrive as a variant that is valid yet null, and buttonAction() tests only
    // isValid(). Filtering both cases here keeps such a value from opening the buttons.
    const QVariant id = order.value(QStringLiteral("orderId"));
    if (id.isValid() && !id.isNull())
        orderId = id;
}

void GoldenSellView::buttonAction(Kit::Button *sender)
{
    if (!orderId.isValid())
        return; // nothing to pay or cancel before the trade has loaded
    // Any sender other than JYButton takes the cancel branch, so a third button would need a case
    // of its own.
    if (sender == JYButton)
        ShareView::open<ConfirmOrderView>(Kit::Screen::bounds(), qint64(1), orderId);
    else
        getCancelData();
}

void GoldenSellView::getCancelData()
{
    // The callback takes done by value, because the reply may come after this lambda has returned.
    m_cancelling.run([this](OneAction::Done done) {
        auto *net = new X_Net(this);
        net->completion = [this, done](const QVariant &data, bool, bool) {
            // Called before the reply is examined, so success and failure both report the end of
            // the action.
            done();
            const QVariantMap reply = data.toMap();
            if (reply.value(QStringLiteral("Message")).toString() == u"成功") {
                // This exit does not pass through back(), so it has to stop the strip itself. The
                // notification is posted before the page is removed, and nothing touches the page
                // after removal.
                notice->stop();
                Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefershGoldPlateView"));
                removeFromSuperview();
                return;
            }
            const QString message = reply.value(QStringLiteral("Message")).toString();
            if (!message.isEmpty())
                Kit::Toast::show(message);
        };
        net->RequestData(169, { { QStringLiteral("GoldStampAction"), QStringLiteral("cancle_goldsporder") },
                                { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                                { QStringLiteral("goldstampOrderId"), orderId } });
    });
}

void GoldenSellView::bottomTapAction()
{
    ShareView::open<GoldenHelpView>(Kit::Screen::bounds(), qint64(1));
}

void GoldenSellView::back()
{
    notice->stop();
    ShareView::back();
}
