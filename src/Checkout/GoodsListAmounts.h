#pragma once

#include "Checkout/Models/SubProductInfo.h"
#include "Common/Money.h"

#include <QList>
#include <QString>
#include <optional>

class HBCountModel;

// The amounts of the cashier's goods-list mode: the goods total, freight, the deductions
// (coupon, red packet, balance, pocket money, gold tickets) and what is left to pay, all exact.
// The balance and the pocket money take what is still to pay when they are switched on, so
// whichever comes first takes as much as it can.
class GoodsListAmounts
{
public:
    GoodsListAmounts() = default;
    GoodsListAmounts(QList<SubProductInfo> lines, bool fromScoreMall);

    // The account amounts of the red-packet reply (absent until it came).
    struct Account
    {
        Money use_amount; // red packets usable
        Money new_balance;
        Money CashDough; // pocket money held
        int gold_count = 0;
    };
    static Account accountOf(const HBCountModel &record);

    QList<SubProductInfo> lines;
    bool IsFromScoreMall = false;
    std::optional<Account> hb;

    Money yfMoney; // freight; 0 is free
    Money yhMoney; // coupon
    Money hbMoney; // red packet
    Money yeMoney; // balance
    Money doughMoney; // pocket money
    Money totalGoldenMoney;

    Money getGoodsSumoney() const;
    Money deductions() const;
    // Goods and freight less the deductions, never below 0.
    Money getSumoney() const;
    bool isPayGreate() const;
    Money getMaxCashDough() const;
    bool isAllDough() const;
    bool HasSpecilGoods() const;
    // The last line's points kind; 1 pays in points only.
    int BuyType() const;

    void balanceSwitched(bool on);
    // Switching the pocket money on: true when the account holds less than the lines that must
    // be paid wholly with pocket money cost (the order cannot be submitted then).
    bool pocketSwitched(bool on);
    void hbSwitch(bool on);
    // The pocket money shown in the field once switched on: what the account holds for lines
    // paid wholly with it, else the amount used.
    Money pocketFieldAmount() const;

    struct Typed
    {
        Money amount;
        QString toast; // empty when the entry was kept
    };
    Typed balanceTyped(Money typed);
    Typed pocketTyped(Money typed);
    // Adds up the chosen gold tickets, taking no more than is left after the other deductions.
    void goldenMoneyUser(const QList<Money> &tickets);

    // "实付人民币：12.30元" and its points forms.
    QString RealPayMoney() const;
    // The goods total of the payment summary.
    QString summoneyText() const;
    // The price text of a goods row.
    static QString priceText(const SubProductInfo &line, bool fromScoreMall);

private:
    Money available(Money Account::*field) const;
};
