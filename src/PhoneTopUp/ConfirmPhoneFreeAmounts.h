#pragma once

#include "Common/Money.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The amounts of the top-up confirmation: the price P, the four deductions with their rooms and
// caps, the row texts and the order's parameters. Exact amounts throughout; the page only shows
// what this class holds. A deduction is worked out again only by its own rule.
class ConfirmPhoneFreeAmounts
{
public:
    // A chosen gold ticket as the chooser hands it back.
    struct GoldTicket
    {
        QVariant goldID;
        Money amount;
        bool operator==(const GoldTicket &) const = default;
    };

    // The confirmation dictionary of the top-up page.
    explicit ConfirmPhoneFreeAmounts(const QVariantMap &dataDict);

    Money price() const { return m_price; }
    Money faceValue() const { return m_face; }

    // Request 12's parameters and the "Data" of its reply.
    QVariantMap accountParams(const QVariant &sellerId) const;
    void applyAccount(const QVariantMap &data);

    Money roomForCoupon() const;
    Money roomForBalance() const;
    Money roomForPocketMoney() const;
    Money roomForGoldTickets() const;
    Money amountToPay() const;

    // Coupon: capped at its room, so the amount to pay never falls below 0.
    void chooseCoupon(int couponId, Money amount);
    int couponId() const { return m_couponId; }
    Money couponUsed() const { return m_coupon; }
    QString couponText() const;

    QString balanceText() const { return m_balanceText; }
    bool balanceOffered() const;
    void setBalanceOn(bool on);
    bool balanceOn() const { return m_balanceOn; }
    void typeBalance(const QString &text);
    Money balanceUsed() const { return m_balance; }

    QString pocketMoneyText() const { return m_pocketText; }
    bool pocketMoneyOffered() const;
    void setPocketMoneyOn(bool on);
    bool pocketMoneyOn() const { return m_pocketOn; }
    void typePocketMoney(const QString &text);
    // Never more than the user holds.
    Money pocketMoneyUsed() const { return m_pocket; }

    QString goldTicketText() const { return m_goldText; }
    bool goldTicketRowActive() const;
    QString goldTicketUsedText() const;
    void setGoldTickets(const QList<GoldTicket> &tickets);
    QList<GoldTicket> goldTickets() const { return m_tickets; }
    Money goldTicketsUsed() const { return m_gold; }
    // The tickets as sent: in chosen order until the amount in use is reached, the last one in
    // part. Works on copies; the chosen tickets stay as they are.
    QList<GoldTicket> goldSplit() const;

    // The leading number of a typed amount (0 for none).
    static Money leadingAmount(const QString &text);

    // Request 185's parameters.
    QVariantMap orderParams(const QVariant &sellerId) const;

private:
    static Money typed(const QString &text, Money room, Money cap);

    QVariantMap m_dict;
    Money m_price;
    Money m_face;
    Money m_pocketCapOfGoods;
    Money m_goldCapOfGoods;

    QString m_couponCountText;
    QString m_balanceText;
    QString m_pocketText;
    QString m_goldText;
    Money m_balanceCap;
    Money m_pocketCap;
    Money m_pocketHeld;
    // The caps hold only once the account arrived: without it no pocket money or ticket counts.
    Money m_goldCap;

    int m_couponId = 0;
    Money m_coupon;
    bool m_balanceOn = false;
    Money m_balance;
    bool m_pocketOn = false;
    Money m_pocket;
    QList<GoldTicket> m_tickets;
    Money m_gold;
};
