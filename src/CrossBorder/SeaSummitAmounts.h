#pragma once

#include "Checkout/Models/SubProductInfo.h"
#include "Common/Models/HBCountModel.h"
#include "Common/Money.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The amounts of the cross-border order confirmation: goods, customs tax (charged only above
// 50.00), postage, the balance, pocket-money and coupon deductions with their caps, and the amount
// to pay with the texts of its rows. Exact amounts throughout; the page only shows what this holds.
class SeaSummitAmounts
{
public:
    // `buyType` 1 is a points-only order (no balance).
    SeaSummitAmounts(QList<SubProductInfo> lines, int buyType = 0, bool fromScoreMall = false);

    const QList<SubProductInfo> &lines() const { return m_lines; }
    int buyType() const { return m_buyType; }
    bool fromScoreMall() const { return m_fromScoreMall; }

    // G: Σ real_price × goods_nums.
    Money goodsAmount() const;
    // T: Σ Rate_Amount × goods_nums, exact.
    Money orderTax() const;
    // The tax added to the order: T above 50.00, else nothing.
    Money taxCharged() const { return m_tax; }
    QString taxText() const;
    // M: what the lines accept in pocket money, tax of those lines included.
    Money maxCashDough() const;
    bool isAllDough() const;
    bool hasSpecialGoods() const;
    // The goods-amount line of the summary.
    QString goodsAmountText() const;

    // The postage reply's "Data": a number above 0 is charged, anything else is free postage.
    void applyPostage(const QVariant &data);
    Money postage() const { return m_postage; }
    QString postageText() const;

    // The coupon-count reply's "Data"; nothing when the reply says no count (the label keeps its
    // first text).
    static std::optional<QString> couponCountText(const QVariant &data);

    // The account amounts; nothing when the reply failed or was empty.
    void applyAccount(const std::optional<HBCountModel> &account);
    bool accountArrived() const { return m_account.has_value(); }
    Money balanceUsable() const;
    Money pocketAvailable() const;
    QString balanceText() const;
    // Nothing: the label keeps its first text.
    std::optional<QString> pocketText() const;
    QString goldText() const;
    bool goldTextRed() const;
    bool balanceSwitchShown() const;
    bool pocketSwitchShown() const;
    bool pocketFieldEnabled() const { return !m_pocketForced; }

    // The switches take from what is left to pay when turned on; off frees their amount only.
    void setBalanceOn(bool on);
    bool balanceOn() const { return m_balanceOn; }
    void setPocketOn(bool on);
    bool pocketOn() const { return m_pocketOn; }
    // What the pocket-money field shows after the switch.
    QString pocketFieldText() const;
    // "私房钱不足": an all-pocket-money order the account cannot cover.
    bool pocketShort() const;

    // End of typing in a deduction field: the amount used, capped; the toast when capped.
    struct Typed
    {
        Money amount;
        QString toast;
        bool capped = false;
    };
    Typed typeBalance(const QString &text);
    Typed typePocketMoney(const QString &text);

    void chooseCoupon(int couponId, Money amount);
    int couponId() const { return m_couponId; }

    Money balanceUsed() const { return m_balance; }
    Money pocketUsed() const { return m_pocket; }
    Money couponUsed() const { return m_coupon; }
    // Gold tickets: the page offers no way to choose any.
    Money goldUsed() const { return Money(); }

    // P: never below 0.
    Money amountToPay() const;
    // The deductions come to more than goods, postage and tax.
    bool isPayGreater() const { return rawAmountToPay().isNegative(); }
    // The amount-to-pay line.
    QString realPayText() const;
    // The pocket-money tip and where its red amount starts and how long it is.
    static QString doughTip(Money amount);

private:
    Money rawAmountToPay() const;
    static Money typedAmount(const QString &text);

    QList<SubProductInfo> m_lines;
    int m_buyType = 0;
    bool m_fromScoreMall = false;
    Money m_tax;
    Money m_postage;
    std::optional<HBCountModel> m_account;
    bool m_balanceOn = false;
    bool m_pocketOn = false;
    bool m_pocketForced = false;
    Money m_balance;
    Money m_pocket;
    Money m_coupon;
    int m_couponId = 0;
};
