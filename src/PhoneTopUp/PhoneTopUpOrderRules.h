#pragma once

#include "PhoneTopUp/Models/PhoneRecordModel.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// What the top-up records and the top-up order detail show for an order, without widgets.
namespace PhoneTopUpOrderRules {

// The pay button's title and whether the cancel button shows, by the order's state: unpaid (1)
// pays or cancels, every other state buys again; without a state the button has no title.
struct Buttons
{
    QString payTitle;
    bool cancelShown = false;
};
Buttons buttonsFor(const QVariant &state);

// The progress picture of a state; empty for none.
QString stateImage(const QVariant &state);

// The records of a list reply's "Data": an element missing a required field (the good and the
// vendor included) is left out; nothing when "Data" is no list.
PhoneRecordModelList recordsFrom(const QVariant &data);

// The payment lines of "payInfo": each deduction as its "%@:" title and "- ¥%.2f" amount, and
// the payment method ("付款方式:%@" of the last shown element; empty for none). An element
// missing a field is left out.
struct PayLines
{
    QList<QPair<QString, QString>> deductions;
    QString method;
};
PayLines payLines(const QVariant &payInfo);

// "归属地区: %@", "归属地区: 无" for an empty region.
QString areaText(const QVariant &mobileservice);
// "充值面额: %@元" with the face value as the server sent it.
QString faceText(const QVariant &goodsPrice);

} // namespace PhoneTopUpOrderRules
