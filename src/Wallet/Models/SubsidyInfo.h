/*
 * Keeps one subsidy entry, with its payer, payee, order and state, as plain values without checks
 * or conversions. Each member has a property of the same name, so a new field needs both a member
 * and a Q_PROPERTY line to be reachable by name. Codes and their texts are separate fields, and
 * setting one leaves the other as it was.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One subsidy entry. `transaction_amount` is yuan.
class SubsidyInfo
{
    Q_GADGET
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString note_text MEMBER note_text)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(QString orderid MEMBER orderid)
    Q_PROPERTY(int order_type MEMBER order_type)
    Q_PROPERTY(int pay_userid MEMBER pay_userid)
    Q_PROPERTY(int pay_usertype MEMBER pay_usertype)
    Q_PROPERTY(int payee_userid MEMBER payee_userid)
    Q_PROPERTY(int payee_usertype MEMBER payee_usertype)
    Q_PROPERTY(int state MEMBER state)
    Q_PROPERTY(QString statetxt MEMBER statetxt)
    Q_PROPERTY(double transaction_amount MEMBER transaction_amount)
    Q_PROPERTY(QString DateInt MEMBER DateInt)
    Q_PROPERTY(QString DateStr MEMBER DateStr)
    Q_PROPERTY(QString createtime MEMBER createtime)
    Q_PROPERTY(int datetype MEMBER datetype)
    Q_PROPERTY(QString order_type_name MEMBER order_type_name)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString downname MEMBER downname)
    Q_PROPERTY(int downlevel MEMBER downlevel)

public:
    int Id = 0;
    QString note_text;
    int type = 0;
    // A string here, while MineDetailInfo holds its orderid as an int, so the two need converting
    // before they are compared.
    QString orderid;
    int order_type = 0;
    int pay_userid = 0;
    int pay_usertype = 0;
    int payee_userid = 0;
    int payee_usertype = 0;
    int state = 0;
    QString statetxt;
    double transaction_amount = 0;
    QString DateInt;
    QString DateStr;
    QString createtime;
    int datetype = 0;
    QString order_type_name;
    QString name;
    QString downname;
    int downlevel = 0;
};

using SubsidyInfoList = QList<std::shared_ptr<SubsidyInfo>>;
