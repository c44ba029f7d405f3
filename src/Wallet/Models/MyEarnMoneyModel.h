#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// One period of the commission detail list; every field optional, the commissions as the
// server sent them.
class MyEarnMoneyModel
{
    Q_GADGET
    Q_PROPERTY(QString dates MEMBER dates)
    Q_PROPERTY(QVariant sales_com MEMBER sales_com)
    Q_PROPERTY(QVariant invite_com MEMBER invite_com)
    Q_PROPERTY(QString amount MEMBER amount)
    Q_PROPERTY(QString num MEMBER num)

public:
    QString dates;
    QVariant sales_com;
    QVariant invite_com;
    QString amount;
    QString num;
};
