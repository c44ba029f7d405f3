#pragma once

#include "Common/Money.h"

#include <QString>
#include <QVariant>

// One checkout line of the cashier's goods list: what is bought, at which price and quantity, and
// which deductions the line allows. Prices are exact amounts.
class SubProductInfo
{
public:
    int product_id = 0;
    int goods_id = 0;
    Money goods_price;
    Money real_price;
    int goods_nums = 0;
    QString spec;
    QString imgURL;
    QString productName;
    bool IsSpecialPrice = false;
    bool isCX = false;
    QVariant integral_type;
    bool IsCashDough = false;
    bool IsAllCashDough = false;
    Money CashDough;
    QVariant zintegral;
    QVariant zintegral_money;
    QVariant zmoney_integral;
    QVariant zmoney;
    QString gouWuCheId;
    QVariant Rate_Amount;

    // real_price × goods_nums.
    Money lineAmount() const { return real_price * goods_nums; }
};
