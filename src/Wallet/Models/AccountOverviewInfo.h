/*
 * Carries one account's balances, counters and state as plain values with no logic of its own. The
 * property list exposes each public member to Qt's meta-object system, so generic code can fill
 * the record by property name while callers read the members directly. Copies of
 * AccountOverviewInfoList share their records through the pointers, so a change made through one
 * copy shows in the others.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// A seller's account overview in record form. The numbers are required; amounts are yuan.
class AccountOverviewInfo
{
    // Q_GADGET gives the class a static meta-object without QObject, so records stay copyable
    // values but have no signals.
    Q_GADGET
    Q_PROPERTY(int userId MEMBER userId)
    Q_PROPERTY(int usertype MEMBER usertype)
    Q_PROPERTY(double can_total_amount MEMBER can_total_amount)
    Q_PROPERTY(double shop_clearing_amount MEMBER shop_clearing_amount)
    Q_PROPERTY(double frozen_amount MEMBER frozen_amount)
    Q_PROPERTY(double clearing_commission MEMBER clearing_commission)
    Q_PROPERTY(double frozen_commission MEMBER frozen_commission)
    Q_PROPERTY(double withdrawal_amount MEMBER withdrawal_amount)
    Q_PROPERTY(double mention_amount MEMBER mention_amount)
    Q_PROPERTY(double recharge_amount MEMBER recharge_amount)
    Q_PROPERTY(int class_num MEMBER class_num)
    Q_PROPERTY(int ranking_num MEMBER ranking_num)
    Q_PROPERTY(int Integral_num MEMBER Integral_num)
    Q_PROPERTY(int prestige_num MEMBER prestige_num)
    Q_PROPERTY(int experience_num MEMBER experience_num)
    Q_PROPERTY(int state MEMBER state)
    Q_PROPERTY(QString updatetime MEMBER updatetime)
    Q_PROPERTY(int old_ranking_num MEMBER old_ranking_num)
    Q_PROPERTY(int EntityState MEMBER EntityState)
    Q_PROPERTY(int EntityKey MEMBER EntityKey)

public:
    int userId = 0;
    int usertype = 0;
    // Binary doubles hold most cent values inexactly: 0.1 + 0.2 does not equal 0.3, so round
    // before comparing amounts.
    double can_total_amount = 0;
    double shop_clearing_amount = 0;
    double frozen_amount = 0;
    double clearing_commission = 0;
    double frozen_commission = 0;
    double withdrawal_amount = 0;
    double mention_amount = 0;
    double recharge_amount = 0;
    int class_num = 0;
    int ranking_num = 0;
    int Integral_num = 0;
    int prestige_num = 0;
    int experience_num = 0;
    int state = 0;
    QString updatetime;
    int old_ranking_num = 0;
    int EntityState = 0;
    int EntityKey = 0;
};

using AccountOverviewInfoList = QList<std::shared_ptr<AccountOverviewInfo>>;
