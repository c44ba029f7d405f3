/*
 * Holds a revenue entry as public members that the property list repeats for access by name. Code
 * that looks a property up by text must use the exact spelling, such as DataStr here against
 * DateStr in SubsidyInfo.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One revenue entry. `zorder_profits` is yuan.
class RevenueInfo
{
    Q_GADGET
    Q_CLASSINFO("json:Id", "id")
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(QString create_time MEMBER create_time)
    Q_PROPERTY(QString DataStr MEMBER DataStr)
    Q_PROPERTY(QString DateInt MEMBER DateInt)
    Q_PROPERTY(int datetype MEMBER datetype)
    Q_PROPERTY(double zorder_profits MEMBER zorder_profits)
    Q_PROPERTY(QString order_no MEMBER order_no)
    Q_PROPERTY(QString goods_array MEMBER goods_array)
    Q_PROPERTY(QString statetxt MEMBER statetxt)

public:
    int Id = 0;
    int status = 0;
    QString create_time;
    QString DataStr;
    // Text despite its name, so ordering compares characters: "9" sorts after "10".
    QString DateInt;
    int datetype = 0;
    double zorder_profits = 0;
    QString order_no;
    QString goods_array;
    QString statetxt;
};

using RevenueInfoList = QList<std::shared_ptr<RevenueInfo>>;
