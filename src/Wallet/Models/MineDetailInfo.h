/*
 * Describes a money-flow entry as values alone, with the time kept as text and the day fields
 * beside it. MineDetailView keeps these entries in a MonthStatement and builds its shown rows from
 * that.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One money-flow entry of the income statement. `money` is yuan.
class MineDetailInfo
{
    // Reply keys differ from three property names: "id" goes to streamId, "typeid" to typeId and
    // "state" to m_state. Since typeid is a C++ keyword, no member could bear that key's name.
    Q_GADGET
    Q_CLASSINFO("json:streamId", "id")
    Q_CLASSINFO("json:typeId", "typeid")
    Q_CLASSINFO("json:m_state", "state")
    Q_PROPERTY(QString ctime MEMBER ctime)
    Q_PROPERTY(QString DateInt MEMBER DateInt)
    Q_PROPERTY(QString DateStr MEMBER DateStr)
    Q_PROPERTY(int datetype MEMBER datetype)
    Q_PROPERTY(int streamId MEMBER streamId)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(QString typetxt MEMBER typetxt)
    Q_PROPERTY(QString txt MEMBER txt)
    Q_PROPERTY(int orderid MEMBER orderid)
    Q_PROPERTY(QString order_no MEMBER order_no)
    Q_PROPERTY(int typeId MEMBER typeId)
    Q_PROPERTY(int m_state MEMBER m_state)
    Q_PROPERTY(QString statetxt MEMBER statetxt)
    Q_PROPERTY(double money MEMBER money)

public:
    QString ctime;
    QString DateInt;
    QString DateStr;
    int datetype = 0;
    int streamId = 0;
    int type = 0;
    QString typetxt;
    QString txt;
    int orderid = 0;
    QString order_no;
    int typeId = 0;
    int m_state = 0;
    QString statetxt;
    double money = 0;
};

using MineDetailInfoList = QList<std::shared_ptr<MineDetailInfo>>;
