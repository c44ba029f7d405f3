/*
 * Lays out one order summary on a white card and fills it from an OrderInfo. The constructor
 * builds empty labels with fixed frames; setOderDetailCell() then sets the texts and resizes only
 * the note, so one cell can be refilled for another order.
 */
#include "Messages/OederDetailPushCell.h"

#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Messages/OrderMessageListRules.h"
#include "Messages/labelAdaptHeight.h"
#include "Orders/Models/OrderInfo.h"

OederDetailPushCell::OederDetailPushCell(const QString &reuseIdentifier)
    : Kit::TableViewCell(Kit::TableViewCellStyle::Default, reuseIdentifier)
{
    const double W = Kit::Screen::width();
    bgView = new Kit::View(QRectF(10, 5, W - 20, 150));
    bgView->setBackgroundColor(Qt::white);
    contentView()->addSubview(bgView);
    auto label = [this](const QRectF &frame, double size) {
        auto *l = new Kit::Label(frame);
        l->setFont(Kit::systemFont(size));
        bgView->addSubview(l);
        return l;
    };
    time = label(QRectF(10, 5, 120, 20), 13);
    // Frames are relative to bgView, which is W - 20 wide: this label ends at W - 80 + 50 = W -
    // 30, 10 points short of the card's edge.
    state = label(QRectF(W - 80, 5, 50, 20), 13);
    buyer = label(QRectF(10, 30, 150, 20), 15);
    TEL = label(QRectF(160, 30, W - 190, 20), 15);
    money = label(QRectF(10, 55, W - 40, 20), 15);
    desc = label(QRectF(10, 80, W - 40, 20), 16);
    desc->setNumberOfLines(0);
}

QString OederDetailPushCell::GetHBUseDate(const QString &createTime)
{
    return OrderMessageListRules::dayOfServerDate(createTime);
}

void OederDetailPushCell::setOderDetailCell(const OrderInfo &order)
{
    time->setText(GetHBUseDate(order.create_time));
    TEL->setText(order.mobile);
    state->setText(QString::number(order.status));
    money->setText(OrderMessageListRules::amountText(order.order_amount));
    buyer->setText(order.true_name);
    // The note keeps its top left corner at (10, 80) and takes the size measured for its text.
    const QSizeF size = labelAdaptHeight::getLabelsize(order.postscript);
    desc->setFrame(QRectF(desc->frame().topLeft(), size));
    desc->setText(order.postscript);
}
