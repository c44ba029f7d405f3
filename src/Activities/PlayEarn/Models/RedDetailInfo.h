/*
 * Holds one statement line as plain data, its members also exposed as gadget properties. The
 * class-info entry pairs Create_date with a JSON key that differs only in case.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One line of the red-packet (or quota-pack) statement. `amount` is yuan.
class RedDetailInfo
{
    Q_GADGET
    Q_CLASSINFO("json:Create_date", "create_date")
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(QString Create_date MEMBER Create_date)
    Q_PROPERTY(int red_id MEMBER red_id)
    Q_PROPERTY(QString txt MEMBER txt)
    Q_PROPERTY(QString orderno MEMBER orderno)
    Q_PROPERTY(int month MEMBER month)
    Q_PROPERTY(QString DateInt MEMBER DateInt)
    Q_PROPERTY(QString DateStr MEMBER DateStr)

public:
    int Id = 0;
    double amount = 0;
    // Server date text; RedDetailRowRules derives the shown day from it and gives an empty day
    // when it yields no millisecond count.
    QString Create_date;
    int red_id = 0;
    QString txt;
    QString orderno;
    int month = 0;
    QString DateInt;
    QString DateStr;
};

using RedDetailInfoList = QList<std::shared_ptr<RedDetailInfo>>;
