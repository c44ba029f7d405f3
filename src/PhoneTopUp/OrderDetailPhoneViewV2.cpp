/*
 * Loads one top-up order and draws it as a receipt in a scroll view above a strip of buttons. A
 * successful reply replaces the three stored containers, and build() then discards the former
 * content and lays everything out again from them. The two content steps pass a running y
 * downwards: the first returns where the second starts, and the second returns the height of the
 * whole scroll content. The order's state picks the progress picture and the buttons, while
 * paying, buying again and customer service go through OrderActions.
 */
#include "PhoneTopUp/OrderDetailPhoneViewV2.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "GoodsDetail/GoodsDetailDashedLine.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/ScrollView.h"
#include "Network/X_Net.h"
#include "Orders/OrderActions.h"
#include "PhoneTopUp/PhoneTopUpOrderRules.h"
#include "PhoneTopUp/PhoneTopUpViews.h"
#include "PhoneTopUp/TelephoneFeeRules.h"

#include <QUrl>

namespace {

const QColor phoneDetailGrey(240, 240, 240);
const QColor phoneDetailBand(247, 247, 247);
const QColor phoneDetailLine(221, 221, 221);
const QColor phoneDetailDash(223, 223, 223);
const QColor phoneDetailAccent(251, 61, 0);
const QColor phoneDetailButtonGrey(153, 153, 153);

// Draws a full-width line at y and leaves the spacing to the caller, who must advance its own y.
// The explicit show() is needed because Qt keeps a child hidden when it is added to a parent that
// is already visible.
void phoneDetailSolid(double y, double width, QWidget *parent)
{
    auto *line = new Kit::View(QRectF(0, y, width, 1), parent);
    line->setBackgroundColor(phoneDetailLine);
    line->show();
}

// imaginaryLine: the mall's dashed line (1 pt, dashes of 3 with gaps of 1) along the top of its frame.
void phoneDetailDashed(double y, double width, QWidget *parent)
{
    auto *line = new GoodsDetailDashedLine(QRectF(0, y, width, 1), phoneDetailDash);
    // The line is made without a parent and attached here. Qt's setParent() hides a widget, so
    // show() has to come after it.
    line->setParent(parent);
    line->show();
}

} // namespace

OrderDetailPhoneViewV2::OrderDetailPhoneViewV2(const QRectF &frame, qint64 showType, const QString &number)
    : ShareView(frame, showType)
    , orderNo(number)
{
    actions = new OrderActions(this);
    setTitleName(QStringLiteral("订单详情"));
    setIsBackBtn(true);
    setBackgroundColor(phoneDetailGrey);
    // The notification's content is not looked at, so a "cancelOrder" posted for another order
    // reloads this screen as well.
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("cancelOrder"),
                                                         [this](const Kit::Notification &) { getData(); });
    getData();
}

// The request is asynchronous: content already on screen stays until the reply arrives. On the
// first load, started by the constructor, neither the scroll view nor the footer exists before
// then.
void OrderDetailPhoneViewV2::getData()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &reply, bool, bool) {
        ++loadCount;
        // No reply, or an empty one, builds nothing.
        if (ShareMethod::isEmpty(reply))
            return;
        // A reply that is not a map turns into an empty map here, has no "Code" and so is treated
        // as a refusal.
        const QVariantMap map = reply.toMap();
        if (map.value(QStringLiteral("Code")).toString() == u"0000") {
            // A part missing from a successful reply becomes empty instead of keeping its former
            // value, so the three containers do not mix two replies.
            const QVariantMap data = map.value(QStringLiteral("Data")).toMap();
            orderInfoDict = data.value(QStringLiteral("orderInfo")).toMap();
            goodDict = data.value(QStringLiteral("_good")).toMap();
            payInfoArray = data.value(QStringLiteral("payInfo")).toList();
        }
        // A refusal is drawn too, from what the last success stored, or from empty containers if
        // there was none.
        build();
    };
    net->RequestData(187, { { QStringLiteral("VexoRechargeAction"), QStringLiteral("get_vexorecharge_orderdetail") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("orderNo"), orderNo } });
}

// Runs once for each non-empty reply. The scroll view must exist before the content steps, which
// use it as the parent of their rows.
void OrderDetailPhoneViewV2::build()
{
    // A reload replaces the content: nothing of the former reply stays underneath.
    delete mainScrollView;
    // Both pointers are QPointers, null before the first build, and deleting null does nothing.
    // The plain pointers to labels, pictures and buttons inside these two views dangle from here
    // until the steps below assign them again, so nothing may use them in between.
    delete footerView;
    const double W = frame().width();
    const double top = topImageView->frame().bottom();
    // The 60 taken off is the height of the footer strip. With a frame 667 high and top at 64,
    // room is 543.
    const double room = frame().height() - 60 - top;
    mainScrollView = new Kit::ScrollView(QRectF(10, top, W - 20, room), this);
    mainScrollView->setBackgroundColor(Qt::white);
    mainScrollView->setBorderWidth(1);
    mainScrollView->setBorderColor(phoneDetailLine);
    mainScrollView->setShowsVerticalScrollIndicator(false);
    mainScrollView->show();
    const double content = createSecondView(createFirstView(W - 20), W - 20);
    mainScrollView->setContentSize(QSizeF(W - 20, content));
    // Short content shrinks the white card to fit, with 10 to spare below; longer content keeps
    // the full room and scrolls. With room 543, content of 499 gives a card 509 high, while 549
    // leaves it at 543.
    if (content + 10 < room)
        mainScrollView->setFrame(QRectF(10, top, W - 20, content + 10));
    createFooterView();
}

// Returns the y just below the receipt's head. The fixed steps add up to 214 and the progress
// picture adds cw / 14, so a width of 350 gives 214 + 25 = 239.
double OrderDetailPhoneViewV2::createFirstView(double cw)
{
    QWidget *card = mainScrollView;
    auto *logo = new Kit::ImageView(QRectF(10, 10, 30, 30), card);
    logo->setImageNamed(QStringLiteral("ico_tvm"));
    logo->show();
    PhoneTopUpViews::label(QRectF(45, 15, 100, 20), card, QStringLiteral("RECEIPT"));
    double y = 50;
    phoneDetailSolid(y, cw, card);
    const QVariant state = orderInfoDict.value(QStringLiteral("state"));
    // The picture's height follows the width at 14 to 1, and everything below it moves along.
    const double pictureHeight = cw / 14;
    stateImageView = new Kit::ImageView(QRectF(0, y + 10, cw, pictureHeight), card);
    stateImageView->setImageNamed(PhoneTopUpOrderRules::stateImage(state));
    stateImageView->show();
    y += 20 + pictureHeight;
    phoneDetailDashed(y, cw, card);
    phoneDetailSolid(y + 3, cw, card);
    y += 8;
    PhoneTopUpViews::label(QRectF(10, y, cw * 0.65, 30), card,
                     QStringLiteral("订单号: %1").arg(orderInfoDict.value(QStringLiteral("order_no")).toString()));
    // The number takes 65% of the width and the state the rest, less a right margin of 10: at 350
    // wide, the state runs from 227.5 to 340.
    PhoneTopUpViews::label(QRectF(cw * 0.65, y, cw * 0.35 - 10, 30), card,
                     orderInfoDict.value(QStringLiteral("statedesc")).toString(), 13, phoneDetailAccent, Qt::AlignRight);
    y += 32;
    phoneDetailDashed(y, cw, card);
    y += 6;
    const QString created = ShareMethod::stringFromInterval(orderInfoDict.value(QStringLiteral("create_time")).toString());
    PhoneTopUpViews::label(QRectF(10, y, cw - 20, 22), card, QStringLiteral("下单日期: %1").arg(created));
    y += 22;
    PhoneTopUpViews::label(QRectF(10, y, cw - 20, 22), card,
                     QStringLiteral("手机号码: %1").arg(orderInfoDict.value(QStringLiteral("mobile")).toString()));
    y += 22;
    orderAffiliationLabel = PhoneTopUpViews::label(QRectF(10, y, cw - 20, 22), card,
                                             PhoneTopUpOrderRules::areaText(orderInfoDict.value(QStringLiteral("mobileservice"))));
    y += 22;
    orderMoneyLabel = PhoneTopUpViews::label(QRectF(10, y, cw - 20, 22), card,
                                       PhoneTopUpOrderRules::faceText(goodDict.value(QStringLiteral("goods_price"))));
    y += 28;
    phoneDetailSolid(y, cw, card);
    phoneDetailSolid(y + 3, cw, card);
    return y + 4;
}

// Starts at the y the first step returned and adds 210 plus 25 for each deduction. From 239 with
// two deductions it returns 499, which build() uses as the content height.
double OrderDetailPhoneViewV2::createSecondView(double y, double cw)
{
    QWidget *card = mainScrollView;
    auto *vexo = new Kit::ImageView(QRectF(10, y + 10, 25, 25), card);
    vexo->setImageNamed(QStringLiteral("ico_vexo"));
    vexo->show();
    PhoneTopUpViews::label(QRectF(45, y + 10, 150, 25), card, QStringLiteral("话费充值"), 15);
    y += 45;
    auto *band = new Kit::View(QRectF(0, y, cw, 95), card);
    band->setBackgroundColor(phoneDetailBand);
    band->show();
    auto *picture = new Kit::ImageView(QRectF(10, 10, 75, 75), band);
    const QString img = goodDict.value(QStringLiteral("img")).toString();
    if (!img.isEmpty())
        picture->setImageWithURL(QUrl(img), QStringLiteral("image_BountyMissions_none"));
    picture->show();
    // The name starts 10 right of the picture (10 + 75 + 10) and is cw - 185 wide, so it ends at
    // cw - 90, exactly where the price column begins.
    auto *name = PhoneTopUpViews::label(QRectF(95, 10, cw - 185, 36), band, goodDict.value(QStringLiteral("name")).toString());
    name->setNumberOfLines(2);
    PhoneTopUpViews::label(QRectF(cw - 90, 10, 80, 20), band,
                     TelephoneFeeRules::yuanText(goodDict.value(QStringLiteral("goods_price"))), 13, Qt::black, Qt::AlignRight);
    auto *mobile = PhoneTopUpViews::label(QRectF(95, 50, cw - 185, 36), band,
                                    QStringLiteral("手机号码: %1").arg(orderInfoDict.value(QStringLiteral("mobile")).toString()),
                                    13, phoneDetailButtonGrey);
    mobile->setNumberOfLines(2);
    PhoneTopUpViews::label(QRectF(cw - 90, 50, 80, 20), band,
                     QStringLiteral("x%1").arg(goodDict.value(QStringLiteral("goods_nums")).toInt()), 13,
                     phoneDetailButtonGrey, Qt::AlignRight);
    y += 95;
    phoneDetailSolid(y, cw, card);
    PhoneTopUpViews::label(QRectF(10, y + 5, cw / 2, 25), card, QStringLiteral("商品金额:"));
    PhoneTopUpViews::label(QRectF(cw / 2, y + 5, cw / 2 - 10, 25), card,
                     TelephoneFeeRules::yuanText(orderInfoDict.value(QStringLiteral("payable_amount"))), 13, Qt::black,
                     Qt::AlignRight);
    y += 30;
    // The rules split the payment entries into deduction rows, drawn here in the order given, and
    // the payment method shown beside the amount paid. Without deductions the loop adds no height.
    const PhoneTopUpOrderRules::PayLines lines = PhoneTopUpOrderRules::payLines(payInfoArray);
    for (const auto &line : lines.deductions) {
        PhoneTopUpViews::label(QRectF(10, y, cw / 2, 25), card, line.first);
        PhoneTopUpViews::label(QRectF(cw / 2, y, cw / 2 - 10, 25), card, line.second, 13, Qt::black, Qt::AlignRight);
        y += 25;
    }
    phoneDetailDashed(y + 5, cw, card);
    y += 10;
    paymentMethodLabel = PhoneTopUpViews::label(QRectF(10, y, cw / 2, 30), card, lines.method);
    const QString paid = TelephoneFeeRules::yuanText(orderInfoDict.value(QStringLiteral("order_amount")));
    // The amount is measured in the same 17 pt font it is drawn in, so its caption can sit
    // directly to its left. With cw 350 and a width of 62, the amount spans 278 to 340 and the
    // caption ends at 276.
    const double paidWidth = Kit::Label::textSize(paid, Kit::systemFont(17), QSizeF(1000, 40)).width() + 2;
    PhoneTopUpViews::label(QRectF(cw - 10 - paidWidth, y, paidWidth, 30), card, paid, 17, Qt::red);
    PhoneTopUpViews::label(QRectF(cw - 10 - paidWidth - 60, y, 58, 30), card, QStringLiteral("实付款:"), 13, Qt::black,
                     Qt::AlignRight);
    return y + 30;
}

void OrderDetailPhoneViewV2::createFooterView()
{
    const double W = frame().width();
    footerView = new Kit::View(QRectF(0, frame().height() - 60, W, 60), this);
    footerView->setBackgroundColor(Qt::white);
    footerView->show();
    kefuButton = PhoneTopUpViews::outlinedButton(QRectF(10, 12.5, 80, 35), footerView, QStringLiteral("联系客服"), Qt::black);
    kefuButton->addTarget(this, [this] { actions->customerService(OrderActions::GuestGate::LoginFirst); });
    const auto buttons = PhoneTopUpOrderRules::buttonsFor(orderInfoDict.value(QStringLiteral("state")));
    // Pay keeps the right edge and cancel sits 10 to its left, so hiding cancel moves nothing.
    // Both depend on the state at build time and change only with the next build.
    payButton = PhoneTopUpViews::outlinedButton(QRectF(W - 90, 12.5, 80, 35), footerView, buttons.payTitle, phoneDetailAccent);
    payButton->addTarget(this, [this] { payButtonAction(); });
    cancelButton = PhoneTopUpViews::outlinedButton(QRectF(W - 180, 12.5, 80, 35), footerView, QStringLiteral("取消订单"),
                                     phoneDetailButtonGrey);
    cancelButton->setHidden(!buttons.cancelShown);
    // The pay order's number is read at the tap, not when the button is made.
    cancelButton->addTarget(this, [this] {
        // Without a pay order there is nothing to cancel.
        const QString payOrderId = orderInfoDict.value(QStringLiteral("zpay_orderid")).toString();
        if (!payOrderId.isEmpty()) {
            actions->askCancel(payOrderId);
            return;
        }
        auto *alert = new Kit::AlertView(QStringLiteral("确定要取消订单吗？"), QString(), nullptr,
                                         QStringLiteral("取消"), { QStringLiteral("确定") });
        alert->show();
    });
}

// The button's title decides the action, so these texts must match the titles PhoneTopUpOrderRules
// gives out. Any other title makes the tap do nothing; changing a title there means changing it
// here too.
void OrderDetailPhoneViewV2::payButtonAction()
{
    const QString title = payButton->title();
    if (title == u"去支付")
        actions->openCashier(orderInfoDict.value(QStringLiteral("zpay_orderid")).toString(), orderNo, 4);
    else if (title == u"再次购买")
        actions->buyAgain({}, true);
}
