/*
 * Holds one won prize as a plain value record whose members are also readable and writable by name
 * through Qt's meta-object system. Lists hold the records by shared pointer, so copying a list
 * shares the records.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One won prize. Every field is optional.
class MyPrizeModel
{
    // A new field needs both a member and a property line; without the line the meta-object does
    // not know it. An unset QVariant stays invalid, which tells a missing value from 0.
    Q_GADGET
    Q_PROPERTY(QVariant draw_id MEMBER draw_id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString img MEMBER img)
    Q_PROPERTY(QVariant type MEMBER type)
    Q_PROPERTY(QVariant value MEMBER value)
    Q_PROPERTY(QString datetime MEMBER datetime)
    Q_PROPERTY(QVariant state MEMBER state)
    Q_PROPERTY(QString state_txt MEMBER state_txt)
    Q_PROPERTY(QString source MEMBER source)
    Q_PROPERTY(QString source_ico MEMBER source_ico)
    Q_PROPERTY(QString delivery_code MEMBER delivery_code)
    Q_PROPERTY(QString company_code MEMBER company_code)
    Q_PROPERTY(QString receive MEMBER receive)
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(QVariant activity_id MEMBER activity_id)

public:
    QVariant draw_id;
    QString name;
    QString img;
    QVariant type;
    QVariant value;
    QString datetime;
    QVariant state;
    QString state_txt;
    QString source;
    QString source_ico;
    QString delivery_code;
    QString company_code;
    QString receive;
    QString mobile;
    QString address;
    QVariant activity_id;
};

using MyPrizeModelList = QList<std::shared_ptr<MyPrizeModel>>;
