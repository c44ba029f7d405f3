#pragma once

#include <QString>
#include <QVariant>

// Amount and count texts of the personal centre. Amounts are read exactly (fen), never through
// floating point; a value that is no amount shows as 0.00.
class MineAmountText
{
public:
    // "￥12.50"
    static QString yuan(const QVariant &amount);
    // "12.50"
    static QString plain(const QVariant &amount);
    // The whole number of a count or score ("%d"); 0 for what is no number.
    static qint64 whole(const QVariant &value);
};
