/*
 * Holds one order of an order list as plain fields that can also be reached by name. Each
 * Q_PROPERTY ties a name to a public member, so a new field needs both the member and its property
 * line to be reachable that way. Numbers start at zero, while QVariant fields start unset.
 * OrderInfoList holds shared pointers, so copying a list does not copy its orders.
 */
#pragma once

#include "Orders/Models/OrderSInfo.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

// One order as the order lists know it. The whole numbers and `order_amount` are required;
// `goodsInfos` is filled from the element's "goods" by the service client.
class OrderInfo
{
    // Gives the class a static meta-object without making it a QObject, so records can still be
    // copied as values.
    Q_GADGET
    Q_PROPERTY(QString order_no MEMBER order_no)
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(QString create_time MEMBER create_time)
    Q_PROPERTY(int user_id MEMBER user_id)
    Q_PROPERTY(QString true_name MEMBER true_name)
    Q_PROPERTY(QString telephone MEMBER telephone)
    Q_PROPERTY(QString postscript MEMBER postscript)
    Q_PROPERTY(QString accept_name MEMBER accept_name)
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(QString freight_name MEMBER freight_name)
    Q_PROPERTY(QString freight_code MEMBER freight_code)
    Q_PROPERTY(QString delivery_code MEMBER delivery_code)
    Q_PROPERTY(int pay_status MEMBER pay_status)
    Q_PROPERTY(int distribution_status MEMBER distribution_status)
    Q_PROPERTY(double order_amount MEMBER order_amount)
    Q_PROPERTY(QString zpay_orderid MEMBER zpay_orderid)
    Q_PROPERTY(QString province MEMBER province)
    Q_PROPERTY(QString city MEMBER city)
    Q_PROPERTY(QString area MEMBER area)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(QList<std::shared_ptr<OrderSInfo>> goodsInfos MEMBER goodsInfos)
    Q_PROPERTY(int zusertype MEMBER zusertype)
    Q_PROPERTY(QString receivetel MEMBER receivetel)
    Q_PROPERTY(QString buyertel MEMBER buyertel)
    Q_PROPERTY(QString is_handle MEMBER is_handle)
    Q_PROPERTY(QVariantList vendor MEMBER vendor)
    Q_PROPERTY(QVariant payable_freight MEMBER payable_freight)
    Q_PROPERTY(QVariant zorder_profits MEMBER zorder_profits)
    Q_PROPERTY(QVariant type MEMBER type)
    Q_PROPERTY(QVariant is_stages MEMBER is_stages)

public:
    QString order_no;
    // Zero is only the starting value and cannot be told from a zero that was assigned.
    int status = 0;
    QString create_time;
    int user_id = 0;
    QString true_name;
    QString telephone;
    QString postscript;
    QString accept_name;
    QString mobile;
    QString address;
    QString freight_name;
    QString freight_code;
    QString delivery_code;
    int pay_status = 0;
    int distribution_status = 0;
    double order_amount = 0;
    QString zpay_orderid;
    QString province;
    QString city;
    QString area;
    QString note;
    // Copying an order copies these pointers, so both orders then share the same goods lines.
    QList<std::shared_ptr<OrderSInfo>> goodsInfos;
    int zusertype = 0;
    QString receivetel;
    QString buyertel;
    // A text, not a bool or a number, so it has to be compared as text.
    QString is_handle;
    QVariantList vendor;
    // Invalid until set, so an absent value differs from 0; order_amount, a plain double, cannot
    // show that difference.
    QVariant payable_freight;
    QVariant zorder_profits;
    QVariant type;
    QVariant is_stages;
};

using OrderInfoList = QList<std::shared_ptr<OrderInfo>>;
