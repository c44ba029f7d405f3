/*
 * Holds one coupon as plain values, each exposed under its own name through Qt's meta-object
 * system, so a field can be read or written by its name string. A field and its property line
 * therefore have to be renamed together. The list type shares its records by pointer, so a change
 * made through one list shows in another list holding the same record.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One coupon of the user. Amounts are yuan; `begin_date` and `end_date` are "yyyy/MM/dd".
class YHJModel
{
    Q_GADGET
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(int seller_id MEMBER seller_id)
    Q_PROPERTY(int user_id MEMBER user_id)
    Q_PROPERTY(int user_type MEMBER user_type)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(double meet_amount MEMBER meet_amount)
    Q_PROPERTY(QString promo_code MEMBER promo_code)
    Q_PROPERTY(QString begin_date MEMBER begin_date)
    Q_PROPERTY(QString end_date MEMBER end_date)
    Q_PROPERTY(QString create_date MEMBER create_date)
    Q_PROPERTY(QString use_date MEMBER use_date)
    Q_PROPERTY(int is_use MEMBER is_use)
    Q_PROPERTY(int overdue MEMBER overdue)
    Q_PROPERTY(QString goods_scope MEMBER goods_scope)
    Q_PROPERTY(QString seller_scope MEMBER seller_scope)

public:
    // The initialisers make a number nobody fills read as 0 instead of an indeterminate value.
    int Id = 0;
    int seller_id = 0;
    int user_id = 0;
    int user_type = 0;
    int type = 0;
    double amount = 0;
    double meet_amount = 0;
    QString promo_code;
    QString begin_date;
    QString end_date;
    QString create_date;
    QString use_date;
    int is_use = 0;
    int overdue = 0;
    QString goods_scope;
    QString seller_scope;
};

using YHJModelList = QList<std::shared_ptr<YHJModel>>;
