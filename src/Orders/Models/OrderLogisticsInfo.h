#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// The carrier data a page hands to the logistics tracking page; filled by that page.
class OrderLogisticsInfo
{
    Q_GADGET
    Q_PROPERTY(QString order_no MEMBER order_no)
    Q_PROPERTY(QString delivery_code MEMBER delivery_code)
    Q_PROPERTY(QString freight_name MEMBER freight_name)
    Q_PROPERTY(QString freight_code MEMBER freight_code)
    Q_PROPERTY(QString note MEMBER note)

public:
    QString order_no;
    QString delivery_code;
    QString freight_name;
    QString freight_code;
    QString note;
};

using OrderLogisticsInfoList = QList<std::shared_ptr<OrderLogisticsInfo>>;
