/*
 * Holds one customer as a plain value type whose fields are exposed through Qt properties, so that
 * code working from the meta-object can fill them by name. Lists share the records through
 * shared_ptr, so a change made through one list shows in the others that hold the same record.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One customer of the seller's shop. Amounts are yuan.
class CustomInfo
{
    // Each property is bound to the field by name, so both must be renamed together. The class
    // info ties customId to the JSON key "id".
    Q_GADGET
    Q_CLASSINFO("json:customId", "id")
    Q_PROPERTY(int customId MEMBER customId)
    Q_PROPERTY(QString username MEMBER username)
    Q_PROPERTY(QString head_ico MEMBER head_ico)
    Q_PROPERTY(int order_count MEMBER order_count)
    Q_PROPERTY(double order_amount MEMBER order_amount)
    Q_PROPERTY(double zorder_profits MEMBER zorder_profits)
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString province MEMBER province)
    Q_PROPERTY(QString city MEMBER city)
    Q_PROPERTY(QString area MEMBER area)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(QString note MEMBER note)

public:
    int customId = 0;
    QString username;
    QString head_ico;
    int order_count = 0;
    double order_amount = 0;
    double zorder_profits = 0;
    QString mobile;
    QString province;
    QString city;
    QString area;
    QString address;
    QString note;
};

using CustomInfoList = QList<std::shared_ptr<CustomInfo>>;
