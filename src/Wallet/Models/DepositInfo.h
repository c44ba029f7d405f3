#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One cash-out record of the records list. The whole numbers and `amount` are required, so one
// element without them maps the whole reply to nothing; `DateInt` and `DateStr` are set by the list.
class DepositInfo
{
    Q_GADGET
    Q_PROPERTY(int userID MEMBER userID)
    Q_PROPERTY(int datetype MEMBER datetype)
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString mark_im MEMBER mark_im)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(int state MEMBER state)
    Q_PROPERTY(QString createtime MEMBER createtime)
    Q_PROPERTY(QString updatetime MEMBER updatetime)
    Q_PROPERTY(QString account_no MEMBER account_no)
    Q_PROPERTY(int typdid MEMBER typdid)
    Q_PROPERTY(int bank_typeid MEMBER bank_typeid)
    Q_PROPERTY(QString typdidname MEMBER typdidname)
    Q_PROPERTY(QString bankname MEMBER bankname)
    Q_PROPERTY(QString statetxt MEMBER statetxt)
    Q_PROPERTY(QString DateInt MEMBER DateInt)
    Q_PROPERTY(QString DateStr MEMBER DateStr)

public:
    int userID = 0;
    int datetype = 0;
    int Id = 0;
    QString mark_im;
    double amount = 0;
    int state = 0;
    QString createtime;
    QString updatetime;
    QString account_no;
    int typdid = 0;
    int bank_typeid = 0;
    QString typdidname;
    QString bankname;
    QString statetxt;
    QString DateInt;
    QString DateStr;
};

using DepositInfoList = QList<std::shared_ptr<DepositInfo>>;
