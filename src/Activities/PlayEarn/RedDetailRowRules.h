#pragma once

#include <QString>

class RedDetailInfo;

// The texts of a red-packet or gift statement line.
namespace RedDetailRowRules {

// Whose day a line is booked on: the gift statement writes Beijing's, the red-packet statement
// the device's.
enum class DayZone { Beijing, Device };

// "已拆红包" for order number "0", "已使用红包，订单号:<no>" for another, "" for none.
QString stateText(const QString &orderno);
// The day of a server date text, "yyyy.MM.dd" in the zone given; "" without a millisecond count.
QString GetHBUseDate(const QString &createDate, DayZone zone = DayZone::Beijing);
// "￥%.2f" of the amount, exact in fen.
QString amountText(double amount);

struct Row
{
    QString state;
    QString day;
    QString amount;
    QString use;
};
Row row(const RedDetailInfo &info, DayZone zone = DayZone::Beijing);

} // namespace RedDetailRowRules
