/*
 * Draws one order as a table row and lets the user act on it. The constructor builds the labels
 * and two buttons once; fill then writes an order into them, keeps it in info and stores in btn7's
 * m_tag what a press may do. btnAction reads that code and info together and passes the work to
 * OrderActions, so the look, the code and the stored order must change together in fill.
 */
#include "Orders/OrderManagerViewCell.h"

#include "Common/Community/ShareMethod.h"
#include "Common/ShareButton.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Orders/OrderActions.h"
#include "Orders/OrderStateTable.h"

#include <QUrl>

namespace {

const QColor customerRowGrey(116, 116, 116);
const QColor customerRowButtonGrey(204, 204, 204);

Kit::Label *customerRowLabel(const QRectF &frame, QWidget *parent, double size, const QColor &color)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(Kit::systemFont(size));
    label->setTextColor(color);
    label->show();
    return label;
}

ShareButton *customerRowButton(const QRectF &frame, QWidget *parent, int tag)
{
    auto *button = new ShareButton(frame, parent);
    button->setBackgroundColor(QColor(240, 240, 240));
    button->setTitleColor(Qt::white);
    button->titleLabel()->setFont(Kit::systemFont(13));
    button->setTag(tag);
    button->show();
    return button;
}

} // namespace

OrderManagerViewCell::OrderManagerViewCell(Kit::TableViewCellStyle style,
                                           const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    actions = new OrderActions(this);
    // The layout uses the screen width and is fixed here; a later change of the cell's width does
    // not move these views.
    const double W = Kit::Screen::bounds().width();
    QWidget *content = contentView();
    m_imageView = new Kit::ImageView(QRectF(10, 20, 60, 60), content);
    m_imageView->show();
    label1 = customerRowLabel(QRectF(80, 10, W - 90, 25), content, 12, Qt::black);
    label2 = customerRowLabel(QRectF(80, label1->frame().bottom(), W - 90, 15), content, 12,
                              customerRowGrey);
    label4 = customerRowLabel(QRectF(80, label2->frame().bottom(), W - 90, 15), content, 12,
                              customerRowGrey);
    label4->setNumberOfLines(0);
    label5 = customerRowLabel(QRectF(80, label4->frame().bottom(), W - 90, 30), content, 12,
                              customerRowGrey);
    label5->setNumberOfLines(0);
    label6 = customerRowLabel(QRectF(10, label5->frame().bottom(), W - 90, 30), content, 10,
                              customerRowGrey);
    label6->setNumberOfLines(0);
    label7 = customerRowLabel(QRectF(10, label6->frame().bottom(), 60, 20), content, 10, Qt::green);
    label7->setTextAlignment(Qt::AlignCenter);
    label7->setBorderWidth(1);
    label7->setCornerRadius(2);
    label7->setClipsToBounds(true);

    // The buttons start 5 below the address: label5 ends at 95, so they run from 100 to 125,
    // beside label6. Each is 60 wide, with btn7 ending 5 from the right edge and btn8 5 to its
    // left.
    const double buttonTop = label5->frame().bottom() + 5;
    // The tag only marks the button. What a press does is decided by m_tag, which fill sets for
    // each order.
    btn7 = customerRowButton(QRectF(W - 65, buttonTop, 60, 25), content, 2040201);
    btn7->addTarget(this, [this] { btnAction(btn7); });
    btn8 = customerRowButton(QRectF(W - 130, buttonTop, 60, 25), content, 2040202);
    btn8->addTarget(this, [this] { btnAction(btn8); });
    btn8->setHidden(true);
}

// A null order is drawn from a default OrderInfo, so the labels are still overwritten and a reused
// row does not keep old text; btnAction then finds info null and does nothing.
void OrderManagerViewCell::fill(const std::shared_ptr<OrderInfo> &order)
{
    info = order;
    const OrderInfo empty;
    const OrderInfo &o = order ? *order : empty;
    // An order without goods lines reads as no image, no name, "￥0.00" and 0 pieces.
    const std::shared_ptr<OrderSInfo> line = o.goodsInfos.value(0);
    m_imageView->setImageWithURL(line ? QUrl(line->img) : QUrl());
    label1->setText(line ? line->name : QString());
    // The three values go into one arg call, which replaces the markers in a single pass, so a
    // buyer name containing "%1" is not filled in again.
    label2->setText(
        QStringLiteral("售价：%1   数量：%2  买家:%3")
            .arg(QStringLiteral("￥") + OrderStateTable::yuan(line ? line->real_price : 0.0),
                 QString::number(line ? line->goods_nums : 0), o.true_name));
    label4->setText(QStringLiteral("收货人:%1 电话:%2").arg(o.accept_name, o.receivetel));
    label5->setText(QStringLiteral("地址：%1").arg(o.address));
    label6->setText(QStringLiteral("订单号：%1  \n订单时间:%2")
                        .arg(o.order_no, ShareMethod::stringFromInterval(o.create_time)));
    const bool customers = o.zusertype != 0;
    const QColor kind = customers ? QColor(Qt::green) : QColor(Qt::blue);
    label7->setText(customers ? QStringLiteral("客户订单") : QStringLiteral("我的订单"));
    label7->setTextColor(kind);
    label7->setBorderColor(kind);

    // Every state starts from the plain look: a reused row forgets the former order's.
    btn8->setHidden(true);
    btn7->setUserInteractionEnabled(true);
    btn7->setTitle(QString());
    btn7->setTitleColor(Qt::white);
    btn7->setBackgroundColor(QColor(240, 240, 240));
    btn7->setBorderWidth(0);
    btn7->m_tag = NoAction;
    // Sets the four things that vary between the single-button states; the border, the hidden btn8
    // and the enabled state come from the reset above.
    auto look = [this](const QString &title, const QColor &background, int code) {
        btn7->setTitle(title);
        btn7->setTitleColor(Qt::black);
        btn7->setBackgroundColor(background);
        btn7->m_tag = code;
    };
    // The first matching branch wins. A combination that none covers, such as status 1 with
    // pay_status 1, keeps the reset look: a blank btn7 with NoAction and no btn8.
    if (o.status == 1 && o.pay_status == 0) {
        btn7->setTitle(QStringLiteral("取消订单"));
        btn7->setTitleColor(Qt::red);
        btn7->setBackgroundColor(Qt::white);
        btn7->setBorderWidth(1);
        btn7->setBorderColor(QColor(224, 224, 224));
        btn7->m_tag = Unpaid;
        btn8->setTitle(QStringLiteral("付款"));
        btn8->setBackgroundColor(Qt::red);
        btn8->setHidden(false);
    } else if (o.status == 2 && o.distribution_status == 0) {
        look(QStringLiteral("待发货"), customerRowButtonGrey, Waiting);
    } else if (o.status == 2 && o.distribution_status == 1) {
        // With zusertype 1 the button reads "已发货" and takes no taps; with 0 or any other value it
        // reads "确定签收" and a press confirms receipt. Both carry the Shipped code, so only the
        // disabled interaction keeps the first from confirming.
        if (o.zusertype == 1) {
            // The shop's own store order: the buyer confirms receipt, not the shop.
            look(QStringLiteral("已发货"), customerRowButtonGrey, Shipped);
            btn7->setUserInteractionEnabled(false);
        } else {
            look(QStringLiteral("确定签收"), QColor(157, 205, 104), Shipped);
        }
    } else if (o.status == 5) {
        // A finished order shares the Waiting code with one not yet sent, because btnAction does
        // nothing for it; the title alone tells them apart.
        look(QStringLiteral("已完成"), customerRowButtonGrey, Waiting);
    } else if (o.status == 3 || o.status == 4 || o.status == 6) {
        look(QStringLiteral("已关闭"), customerRowButtonGrey, Closed);
    }
}

// Works on the order of the latest fill, so a reused row acts on what it now shows. btn7 reacts
// only to Shipped and Unpaid, and btn8 pays only while btn7 carries Unpaid.
void OrderManagerViewCell::btnAction(ShareButton *sender)
{
    if (!info)
        return;
    if (sender == btn7) {
        if (btn7->m_tag == Shipped)
            actions->confirmReceipt(info->zpay_orderid);
        else if (btn7->m_tag == Unpaid)
            actions->askCancel(info->zpay_orderid);
        return;
    }
    if (sender == btn8 && btn7->m_tag == Unpaid)
        actions->openCashier(info->zpay_orderid, info->order_no, 0);
}

// Hands the sender to the delegate, if one is set. The cell holds it as a plain pointer, so it
// must be cleared before the delegate is destroyed.
void OrderManagerViewCell::btnClick(QObject *sender)
{
    if (delegate)
        delegate->btnClick(sender);
}
