/*
 * Holds the seller's summary as a plain value whose members are also readable and writable by name
 * through Qt's meta-object system. Numbers that may be absent or arrive in differing types stay in
 * a QVariant, which is invalid until something is set. Being a gadget and not a QObject, it sends
 * no signal when a field changes, so whoever shows it must read it again.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// The logged-in seller's summary; the live one is Singleton's sellerInfo. Money amounts are
// yuan as the server sends them (numbers kept unconverted; compute with Money).
class MineInfo
{
    Q_GADGET
    Q_PROPERTY(QString social_no MEMBER social_no)
    Q_PROPERTY(int sign_statu MEMBER sign_statu)
    Q_PROPERTY(QString sign_date MEMBER sign_date)
    Q_PROPERTY(QVariant sign_time MEMBER sign_time)
    Q_PROPERTY(QVariant score MEMBER score)
    Q_PROPERTY(QVariant prestige MEMBER prestige)
    Q_PROPERTY(QVariant experience MEMBER experience)
    Q_PROPERTY(QVariant allIncome MEMBER allIncome)
    Q_PROPERTY(QVariant allCommission MEMBER allCommission)
    Q_PROPERTY(QVariant last_earn MEMBER last_earn)
    Q_PROPERTY(QVariant last_commission MEMBER last_commission)
    Q_PROPERTY(QVariant can_total_amount MEMBER can_total_amount)
    Q_PROPERTY(QVariant seller_id MEMBER seller_id)
    Q_PROPERTY(QString seller_name MEMBER seller_name)
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString logo_url MEMBER logo_url)
    Q_PROPERTY(QString level MEMBER level)
    Q_PROPERTY(QString leveldis MEMBER leveldis)
    Q_PROPERTY(QVariant rank MEMBER rank)
    Q_PROPERTY(QVariant old_rank MEMBER old_rank)
    Q_PROPERTY(QVariant coupons_count MEMBER coupons_count)
    Q_PROPERTY(QVariant coupons_failure_count MEMBER coupons_failure_count)
    Q_PROPERTY(QVariant coupons_used_count MEMBER coupons_used_count)
    Q_PROPERTY(QString shop_name MEMBER shop_name)
    Q_PROPERTY(QVariant usableIncome MEMBER usableIncome)
    Q_PROPERTY(QVariant usableCommission MEMBER usableCommission)
    Q_PROPERTY(QVariant all_virtual_amount MEMBER all_virtual_amount)
    Q_PROPERTY(QString groupId MEMBER groupId)
    Q_PROPERTY(QString ClientServerAccout MEMBER ClientServerAccout)
    Q_PROPERTY(QVariant balance_amount MEMBER balance_amount)
    Q_PROPERTY(QVariant no_settlement_amount MEMBER no_settlement_amount)
    Q_PROPERTY(QVariant gold_amount MEMBER gold_amount)

public:
    QString social_no;
    // A plain int, so 0 may also mean that nothing was set.
    int sign_statu = 0;
    QString sign_date;
    QVariant sign_time;
    QVariant score;
    QVariant prestige;
    QVariant experience;
    // The amounts may hold a number or a text; Money::fromVariant() reads both and gives nothing
    // for an invalid one, which keeps "absent" apart from 0.
    QVariant allIncome;
    QVariant allCommission;
    QVariant last_earn;
    QVariant last_commission;
    QVariant can_total_amount;
    // Kept as a variant, so convert it to one type before comparing it with another id.
    QVariant seller_id;
    QString seller_name;
    QString mobile;
    QString logo_url;
    QString level;
    QString leveldis;
    QVariant rank;
    QVariant old_rank;
    QVariant coupons_count;
    QVariant coupons_failure_count;
    QVariant coupons_used_count;
    QString shop_name;
    QVariant usableIncome;
    QVariant usableCommission;
    QVariant all_virtual_amount;
    QString groupId;
    // The property carries the same spelling, so renaming one without the other breaks the MEMBER
    // line above.
    QString ClientServerAccout;
    QVariant balance_amount;
    QVariant no_settlement_amount;
    QVariant gold_amount;
};

using MineInfoList = QList<std::shared_ptr<MineInfo>>;
