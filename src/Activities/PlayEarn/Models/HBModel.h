#pragma once

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One red packet of the user. `amount` is yuan; the dates are server date texts.
class HBModel
{
    Q_GADGET
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(int is_open MEMBER is_open)
    Q_PROPERTY(int user_id MEMBER user_id)
    Q_PROPERTY(int user_type MEMBER user_type)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(QString begin_date MEMBER begin_date)
    Q_PROPERTY(QString end_date MEMBER end_date)
    Q_PROPERTY(QString create_date MEMBER create_date)
    Q_PROPERTY(QString open_date MEMBER open_date)
    Q_PROPERTY(QString name MEMBER name)

public:
    int Id = 0;
    int is_open = 0;
    int user_id = 0;
    int user_type = 0;
    int type = 0;
    double amount = 0;
    QString begin_date;
    QString end_date;
    QString create_date;
    QString open_date;
    QString name;

    // An unopened packet whose end day lies before `today`, both days in the device's zone.
    // A packet is open for the whole of its end day.
    bool isExpired(const QDate &today) const;
    // The same against today on the clock.
    bool isExpired() const;
};

using HBModelList = QList<std::shared_ptr<HBModel>>;
