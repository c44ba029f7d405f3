#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// The counters of red packets, coupons, balance, gold tickets and pocket money. A field that
// the reply does not hold keeps 0 or nothing.
class HBCountModel
{
    Q_GADGET
    Q_PROPERTY(double sum_amount MEMBER sum_amount)
    Q_PROPERTY(double use_amount MEMBER use_amount)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(int no_open MEMBER no_open)
    Q_PROPERTY(double account_balance MEMBER account_balance)
    Q_PROPERTY(double new_balance MEMBER new_balance)
    Q_PROPERTY(int coupons_count MEMBER coupons_count)
    Q_PROPERTY(int gold_count MEMBER gold_count)
    Q_PROPERTY(int open_num MEMBER open_num)
    Q_PROPERTY(int overdue_num MEMBER overdue_num)
    Q_PROPERTY(double virtual_amount MEMBER virtual_amount)
    Q_PROPERTY(QString vendor_id MEMBER vendor_id)

public:
    double sum_amount = 0;
    double use_amount = 0;
    int count = 0;
    int no_open = 0;
    double account_balance = 0;
    double new_balance = 0;
    int coupons_count = 0;
    int gold_count = 0;
    int open_num = 0;
    int overdue_num = 0;
    double virtual_amount = 0;
    QString vendor_id;

    // The pocket-money amount.
    double CashDough() const { return virtual_amount; }
};

using HBCountModelList = QList<std::shared_ptr<HBCountModel>>;
