/*
 * Builds the header and footer views that frame one order's rows, placing everything by computed
 * coordinates. State text, colours and button titles come from OrderStateTable; this code measures
 * the texts and lays them out. The views are created without a parent, so whoever asks for one
 * must take ownership. A null order gives a plain strip of the usual size, which keeps the table's
 * layout intact.
 */
#include "Orders/OrderSectionViews.h"

#include "Kit/AttributedText.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Orders/OrderStateTable.h"

#include <QUrl>

#include <cmath>

namespace {

const QColor orderSectionLine(221, 221, 221);

Kit::Label *orderSectionLabel(const QRectF &frame, QWidget *parent, const QString &text,
                              double size, const QColor &color = Qt::black)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(Kit::systemFont(size));
    label->setTextColor(color);
    label->setText(text);
    // Qt keeps a child hidden when it is added to a parent already on screen, until show() is
    // called; the views and buttons below do the same.
    label->show();
    return label;
}

// Rounds up so that the frame is not a fraction narrower than its text: 52.3 becomes 53.
double orderSectionTextWidth(const QString &text, double size)
{
    return std::ceil(Kit::Label::textSize(text, Kit::systemFont(size), QSizeF(1000, 40)).width());
}

Kit::View *orderSectionLineView(const QRectF &frame, QWidget *parent,
                                const QColor &color = orderSectionLine)
{
    auto *line = new Kit::View(frame, parent);
    line->setBackgroundColor(color);
    line->show();
    return line;
}

} // namespace

namespace OrderSectionViews {

// A null order counts as an ordinary one and gives 90. The footer view uses this function too, so
// the table's height and the view's agree.
double footerHeight(const OrderInfo *order)
{
    return order && order->zusertype != 0 ? 140 : 90;
}

QWidget *header(double W, const OrderInfo *order)
{
    auto *header = new Kit::View(QRectF(0, 0, W, headerHeight));
    header->setBackgroundColor(Qt::white);
    orderSectionLineView(QRectF(0, 0, W, 1), header);
    if (!order)
        return header;
    // Takes the first vendor entry. Without one, value(0) is an invalid QVariant whose map is
    // empty, and logo and name are left out while the state text still appears.
    const QVariantMap vendor = order->vendor.value(0).toMap();
    if (!vendor.isEmpty()) {
        auto *logo = new Kit::ImageView(QRectF(10, 10, 21, 21), header);
        logo->setImageWithURL(QUrl(vendor.value(QStringLiteral("logo")).toString()));
        logo->show();
        const QString name = vendor.value(QStringLiteral("name")).toString();
        orderSectionLabel(QRectF(41, 10, orderSectionTextWidth(name, 13), 20), header, name, 13);
    }
    const OrderStateTable::ListState look = OrderStateTable::listState(*order);
    auto *stateLabel
        = orderSectionLabel(QRectF(W - 100, 10, 90, 20), header, look.text, 13, look.textColor);
    stateLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stateLabel->setTag(300);
    return header;
}

QWidget *footer(double W, const OrderInfo *order, int section, const FooterButtons &buttons)
{
    const bool tall = order && order->zusertype != 0;
    auto *footer = new Kit::View(QRectF(0, 0, W, footerHeight(order)));
    footer->setBackgroundColor(Qt::transparent);
    // The panel is shorter than the footer, 128 of 140 or 85 of 90; the transparent rest of 12 or
    // 5 is the gap before the next order.
    auto *panel = new Kit::View(QRectF(0, 0, W, tall ? 128 : 85), footer);
    panel->setBackgroundColor(Qt::white);
    panel->show();
    if (!order)
        return footer;

    // The sums line is laid out from right to left, each label starting from the left edge of the
    // one before. With W 375, a freight 90 wide starts at 275, an amount 60 wide at 210, and the
    // count ends at 210.
    const QString freight
        = QStringLiteral("(含运费%1元)").arg(OrderStateTable::yuan(order->payable_freight));
    const double freightWidth = orderSectionTextWidth(freight, 13);
    auto *freightLabel = orderSectionLabel(QRectF(W - 10 - freightWidth, 10, freightWidth, 20),
                                           panel, freight, 13);
    const QString amount = QStringLiteral("¥") + OrderStateTable::yuan(order->order_amount);
    const double amountWidth = orderSectionTextWidth(amount, 17);
    auto *amountLabel = orderSectionLabel(
        QRectF(freightLabel->frame().left() - 5 - amountWidth, 7, amountWidth, 25), panel, amount,
        17, Qt::red);
    const QString count
        = QStringLiteral("共%1件商品  实付款: ").arg(OrderStateTable::pieces(order->goodsInfos));
    const double countWidth = orderSectionTextWidth(count, 13);
    orderSectionLabel(QRectF(amountLabel->frame().left() - countWidth, 10, countWidth, 20), panel,
                      count, 13);
    orderSectionLineView(QRectF(0, 42, W, 1), panel);

    double buttonTop = 42 + 7;
    // The extra line belongs to zusertype 1, whereas the tall panel applies to every nonzero
    // value. Without the line the buttons stay at 49, just below the rule at 42.
    if (order->zusertype == 1) {
        auto *shopLabel
            = orderSectionLabel(QRectF(10, 52, 50, 20), panel, QStringLiteral("小店订单"), 10);
        orderSectionLineView(QRectF(shopLabel->frame().right(), 52, 1, 20), panel, Qt::black);
        const QString number = QStringLiteral("订单号:%1").arg(order->order_no);
        const double numberWidth = orderSectionTextWidth(number, 10);
        const double numberLeft = shopLabel->frame().right() + 1 + 5;
        orderSectionLabel(QRectF(numberLeft, 54, numberWidth, 20), panel, number, 10);
        const double revenueLeft = numberLeft + numberWidth + 2;
        const QString revenueAmount
            = QStringLiteral("¥") + OrderStateTable::yuan(order->zorder_profits);
        // The revenue label takes what the order number leaves: with W 375 and a number 120 wide
        // it starts at 188 and is 184 wide. A very long number gives width 0 instead of a negative
        // one.
        auto *revenue = new Kit::Label(
            QRectF(revenueLeft, 52, std::max(0.0, W - 3 - revenueLeft), 20), panel);
        Kit::AttributedText text;
        text.append(QStringLiteral("营收订单:"), Kit::systemFont(11), QColor(Qt::black));
        text.append(revenueAmount, Kit::systemFont(11), QColor(Qt::red));
        revenue->setAttributedText(text);
        revenue->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        revenue->setTag(301);
        revenue->show();
        orderSectionLineView(QRectF(0, 82, W, 1), panel);
        // The shop label ends at 72, so the buttons move to 92, ten below the rule at 82. At 30
        // high they end at 122, inside the 128 panel.
        buttonTop = shopLabel->frame().bottom() + 20;
    }

    const OrderStateTable::ListState look = OrderStateTable::listState(*order);
    // Reads buttonTop by reference, so it must be called after the shop line has settled that
    // value.
    auto makeButton = [&](double x, const OrderStateTable::Button &spec, int tag) {
        auto *button = new Kit::Button(QRectF(x, buttonTop, 80, 30), panel);
        button->setTitle(spec.title);
        button->titleLabel()->setFont(Kit::systemFont(13));
        button->setTitleColor(spec.titleColor);
        button->setCornerRadius(5);
        button->setBorderWidth(1);
        button->setBorderColor(spec.borderColor);
        button->setTag(tag);
        button->show();
        // Has to follow show(), which would make a hidden button visible again.
        button->setHidden(spec.hidden);
        return button;
    };
    auto *first = makeButton(buttons.firstX, look.first, section + 1000);
    // The callback is copied into the lambda because `buttons` may be a local of the caller, as in
    // footerOf, and is gone by the time of a click. Without a callback the button gets no target.
    if (buttons.first)
        first->addTarget(buttons.context, [first, act = buttons.first] { act(first); });
    auto *second = makeButton(buttons.secondX, look.second, section + 2000);
    if (buttons.second)
        second->addTarget(buttons.context, [second, act = buttons.second] { act(second); });
    return footer;
}

} // namespace OrderSectionViews
