#pragma once

#include "Checkout/Models/MyAllShopChatModel.h"
#include "Common/Money.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The amounts of the order confirmation, computed on the client from the shop groups and the
// account reply: goods, freight per shop, cross-border tax, installment charge, the four
// deductions with their rooms and caps, and the amount to pay. Exact amounts throughout; the page
// only shows what this class holds.
class MySubmitOrderAmounts
{
public:
    // A chosen gold ticket: its id and amount (missing: the ticket counts for nothing and is not
    // sent).
    struct GoldTicket
    {
        QVariant goldID;
        std::optional<Money> amount;
    };

    // Order type 1 ordinary, 2 cross-border, 3 points.
    MySubmitOrderAmounts(MyAllShopChatModelList groups, int orderType);

    // Line and group amounts. A price, postage or tax with more than two decimals is rounded up
    // to the fen when read; a missing one counts as 0.
    static Money readAmount(const QVariant &value);
    static qint64 quantityOf(const MyShoppingCartModel &line);
    Money groupGoodsAmount(int group) const;
    Money goodsAmount() const;
    Money freightAmount() const { return m_freight; }
    Money rateAmount() const { return m_rate; }
    Money orderTotal() const;
    qint64 totalQuantity() const;

    bool isAllDough() const;
    bool checkCanUseCoupons() const;

    // The room left for one deduction: the total less the other three.
    Money roomForCoupon() const;
    Money roomForBalance() const;
    Money roomForPocketMoney() const;
    Money roomForGoldTickets() const;

    // Applies the "Data" of the account reply; the row texts follow.
    void applyAccount(const QVariantMap &data);
    bool accountArrived() const { return m_accountArrived; }
    QString couponText() const { return m_couponText; }
    QString balanceText() const { return m_balanceText; }
    QString pocketMoneyText() const { return m_pocketText; }
    QString goldTicketText() const { return m_goldText; }
    QStringList needVendorIds() const { return m_needVendors; }
    Money canUseBalance() const { return m_canUseBalance; }
    Money canUsePocketMoney() const { return m_canUsePocket; }
    int goldTicketCount() const { return m_goldCount; }

    // Coupon: capped at its room when chosen.
    void chooseCoupon(int couponId, Money amount);
    int couponId() const { return m_couponId; }
    Money couponUsed() const { return m_coupon; }
    // The coupon row shows "无优惠劵可用" for these orders whatever the account said.
    bool couponRowUnavailable() const;

    // Balance and pocket money: switch offered, on/off, a typed amount.
    bool balanceOffered() const;
    void setBalanceOn(bool on);
    bool balanceOn() const { return m_balanceOn; }
    void typeBalance(const QString &text);
    Money balanceUsed() const { return m_balance; }
    bool pocketMoneyOffered() const;
    void setPocketMoneyOn(bool on);
    bool pocketMoneyOn() const { return m_pocketOn; }
    void typePocketMoney(const QString &text);
    Money pocketMoneyUsed() const { return m_pocket; }
    // A keystroke into an amount field: empty, "." or one whole integer.
    static bool acceptsAmountText(const QString &replacement);

    // Gold tickets: the sum of the chosen, capped at their room.
    void setGoldTickets(const QList<GoldTicket> &tickets);
    QList<GoldTicket> goldTickets() const { return m_tickets; }
    Money goldTicketsUsed() const { return m_gold; }
    bool goldTicketRowActive() const;
    // The tickets as sent: the first that overflows the total gets the remainder, later ones 0.
    // Works on copies; the chosen tickets stay as they are.
    QList<GoldTicket> allocatedGoldTickets() const;

    // Installments (first edition only). The plan: number of installments, total charge, and
    // whether the goods refuse installments.
    void setPlan(int stageNum, Money allCharge, bool noCanStage);
    int planStageNum() const { return m_stageNum; }
    Money planCharge() const { return m_planCharge; }
    bool installmentEligible() const;
    // Why an order is not eligible; empty when it is.
    QString installmentRefusal() const;
    void setInstallmentsOn(bool on);
    bool installmentsOn() const { return m_installments; }
    // Goods + freight + tax, without the charge: what the plan chooser is given.
    Money installmentBase() const;

    // Points orders: the pay kind and points of the line.
    int payType() const { return m_payType; }
    QVariant integralAmount() const { return m_integral; }

    // The amount to pay: 0 for an all-pocket-money order, never below 0.
    Money amountToPay() const;
    // Why the order cannot be sent as it stands; empty when it can.
    QString submitRefusal() const;

    const MyAllShopChatModelList &groups() const { return m_groups; }
    int orderType() const { return m_orderType; }

private:
    // Calls f(line) for every line of every group, in order.
    template<class F> void forEachLine(F f) const
    {
        for (const auto &group : std::as_const(m_groups)) {
            if (!group)
                continue;
            for (const auto &line : std::as_const(group->ProductCartInfo)) {
                if (line)
                    f(*line);
            }
        }
    }
    // Σ amount(line) × quantity over every line.
    template<class F> Money sumOverLines(F amount) const
    {
        Money sum;
        forEachLine([&](const MyShoppingCartModel &line) { sum += readAmount(amount(line)) * quantityOf(line); });
        return sum;
    }
    Money rawAmountToPay() const;
    // What pays an all-pocket-money order: its total, never more than the account holds.
    Money allDoughDeduction() const;
    Money computeFreight() const;
    void computeRate();
    static Money typedAmount(const QString &text, Money room, Money cap);

    MyAllShopChatModelList m_groups;
    int m_orderType = 1;
    Money m_freight;
    Money m_rate;

    bool m_accountArrived = false;
    QString m_couponText;
    QString m_balanceText;
    QString m_pocketText;
    QString m_goldText;
    QStringList m_needVendors;
    Money m_canUseBalance;
    // The goods' pocket-money allowance capped at the account's pocket money.
    Money m_canUsePocket;
    Money m_accountPocket;
    int m_goldCount = 0;

    int m_couponId = 0;
    Money m_coupon;
    bool m_balanceOn = false;
    Money m_balance;
    bool m_pocketOn = false;
    Money m_pocket;
    QList<GoldTicket> m_tickets;
    Money m_gold;

    int m_stageNum = 0;
    Money m_planCharge;
    bool m_noCanStage = false;
    bool m_installments = false;

    int m_payType = 0;
    QVariant m_integral;
};
