#pragma once

#include <QString>
#include <QVariantMap>

// The my-income page's figures from the income reply's "Data": every amount read as a number or
// a numeric text, a missing or unreadable one as 0, and the sums added exactly in fen.
namespace MyRevenueRules {

struct Texts
{
    QString usable;            // usable revenue + usable subsidy, or "暂无收入" when that is 0
    QString cumulative;        // cumulative revenue + cumulative subsidy
    QString used;              // used revenue + used subsidy
    QString usableRevenue, settledRevenue, unsettledRevenue;
    QString usableSubsidy, settledSubsidy, unsettledSubsidy;
};

Texts texts(const QVariantMap &data);

} // namespace MyRevenueRules
