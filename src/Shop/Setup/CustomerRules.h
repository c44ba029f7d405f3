#pragma once

#include "Shop/Setup/Models/CustomInfo.h"

#include <QString>

// The texts of a shop customer in the customer list and on the customer's page, and the sorts
// of the list. Amounts are the records' yuan values read exactly into fen.
class CustomerRules
{
public:
    // The sort buttons in order: 默认排序, 交易金额, 交易次数.
    enum class Sort { ById, ByAmount, ByCount };

    // "￥12.30"; a value that is no amount shows as ￥0.00.
    static QString amountText(double yuan);

    // List row: "name   mobile", "共N笔交易   ￥amount", "总利润：￥profit"; a missing name or
    // mobile reads as the empty text.
    static QString titleLine(const CustomInfo &info);
    static QString tradeLine(const CustomInfo &info);
    static QString profitLine(const CustomInfo &info);
    // The avatar address, or the empty text when the customer has none (then "xx_defult").
    static QString avatarUrl(const CustomInfo &info);

    // Customer page: the remark line, the contact block and the order summary.
    static QString remarkText(const QString &note);
    static QString contactText(const CustomInfo &info);
    static QString summaryText(const CustomInfo &info);

    // Sorts the rows in place: by id from the highest, by amount or by order count from the
    // smallest. Amounts compare exactly; rows that compare equal keep their order, so a
    // repeated tap changes nothing.
    static void sort(CustomInfoList &rows, Sort sort);
};
