/*
 * Keeps an income entry as plain public members, mirrored by properties for mapping by name. The
 * numbers start at 0, which reads the same as a real 0.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One income entry. `zorder_profits` is yuan.
class IncomeInfo
{
    // The json: entry pairs streamId with the reply key "id"; renaming the property means changing
    // both.
    Q_GADGET
    Q_CLASSINFO("json:streamId", "id")
    Q_PROPERTY(QString create_time MEMBER create_time)
    Q_PROPERTY(QString order_no MEMBER order_no)
    Q_PROPERTY(int datetype MEMBER datetype)
    Q_PROPERTY(int streamId MEMBER streamId)
    Q_PROPERTY(double zorder_profits MEMBER zorder_profits)
    Q_PROPERTY(QString goods_array MEMBER goods_array)
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(QString statetxt MEMBER statetxt)

public:
    QString create_time;
    QString order_no;
    int datetype = 0;
    int streamId = 0;
    double zorder_profits = 0;
    QString goods_array;
    int status = 0;
    QString statetxt;
};

using IncomeInfoList = QList<std::shared_ptr<IncomeInfo>>;
