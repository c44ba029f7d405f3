#pragma once

#include "Common/Money.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The commission page's and detail list's figures, read exactly in fen: amounts with two
// decimals, the target bars' widths, the sums under the chart and the two shares of a period.
namespace MyEarnMoneyRules {

// An amount of the server (number or text) in fen; anything unreadable is 0.
Money amount(const QVariant &value);
// "%.2f" of an amount.
QString twoDecimals(const QVariant &value);
// "%.f" of a figure: whole, half up.
QString whole(const QVariant &value);
// A number in its own shortest text form ("12.5", not "12.50"); texts stay as they came.
QString numberText(const QVariant &value);

// The fill of a target bar over a track `trackWidth` wide: value ÷ maximum of the track.
// A maximum of 0, missing or below 0 draws an empty fill; a value above the maximum makes the
// fill wider than the track (the track clips it).
double fillWidth(const QVariant &value, const QVariant &maximum, double trackWidth);
// The value text above a bar ends at the fill's end, but is at least 40 wide.
double valueLabelWidth(double fill);

// The line reply's rows: labels and values in chart order, and the two sums.
struct LineData
{
    QStringList labels;
    QStringList sales;
    QStringList invites;
    Money inviteSum;
    Money salesSum;
};
LineData lineData(const QVariantList &rows);

// The shares of invitation and sales commission in a period's income; both 0 when the
// income is 0.
struct Shares
{
    Money income;
    double invite = 0;
    double sales = 0;
};
Shares shares(const QVariant &inviteCom, const QVariant &salesCom);
// "%.2f%%" of a ratio (0.5 → "50.00%").
QString BackPercent(double ratio);

} // namespace MyEarnMoneyRules
