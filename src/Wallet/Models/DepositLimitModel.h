#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One withdrawal quota pack; every field optional, the numbers as the server sent them.
class DepositLimitModel
{
    Q_GADGET
    Q_PROPERTY(QString end_date MEMBER end_date)
    Q_PROPERTY(QVariant state MEMBER state)
    Q_PROPERTY(QVariant amount MEMBER amount)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(QVariant month MEMBER month)
    Q_PROPERTY(QVariant lid MEMBER lid)

public:
    QString end_date; // the last day it can be received, as the server's date text
    QVariant state;   // 0 to receive, 1 received, 2 used
    QVariant amount;  // the quota in yuan
    QString note;
    QVariant month;   // the month 1 to 12 it is listed under
    QVariant lid;     // sent back to receive it
};

using DepositLimitModelList = QList<std::shared_ptr<DepositLimitModel>>;
