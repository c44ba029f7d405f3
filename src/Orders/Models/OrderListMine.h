/*
 * Holds the details of one order, with its goods lines and payment parts as lists of shared
 * records. The fields are public and carry no checks, and the properties expose the same members
 * by name, so both ways read and write one value. Several names also occur in OrderInfo, but some
 * have another type here, so code that moves values between the two must convert them.
 */
#pragma once

#include "Orders/Models/OrderSInfo.h"
#include "Orders/Models/PayInfo.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

// One order as the order-detail request returns it. The whole numbers and doubles are
// required; `goodsInfos` and `payInfo` are filled from "goods" and "pay".
class OrderListMine
{
    // The properties are read and written through the static meta-object; there are no change
    // signals, so a view has to be refreshed by whoever changes a field.
    Q_GADGET
    Q_PROPERTY(QString order_no MEMBER order_no)
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(int pay_status MEMBER pay_status)
    Q_PROPERTY(int distribution_status MEMBER distribution_status)
    Q_PROPERTY(QString create_time MEMBER create_time)
    Q_PROPERTY(int user_id MEMBER user_id)
    Q_PROPERTY(QString true_name MEMBER true_name)
    Q_PROPERTY(QString telephone MEMBER telephone)
    Q_PROPERTY(QString postscript MEMBER postscript)
    Q_PROPERTY(QString accept_name MEMBER accept_name)
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(double payable_freight MEMBER payable_freight)
    Q_PROPERTY(double zorder_profits MEMBER zorder_profits)
    Q_PROPERTY(double order_amount MEMBER order_amount)
    Q_PROPERTY(double payable_amount MEMBER payable_amount)
    Q_PROPERTY(QString is_handle MEMBER is_handle)
    Q_PROPERTY(QString freight_name MEMBER freight_name)
    Q_PROPERTY(QString freight_code MEMBER freight_code)
    Q_PROPERTY(QString delivery_code MEMBER delivery_code)
    Q_PROPERTY(QString zshoplogo MEMBER zshoplogo)
    Q_PROPERTY(QString sellername MEMBER sellername)
    Q_PROPERTY(QString sellerid MEMBER sellerid)
    Q_PROPERTY(QString invoice_title MEMBER invoice_title)
    Q_PROPERTY(int invoice MEMBER invoice)
    Q_PROPERTY(QString zinvoice_type MEMBER zinvoice_type)
    Q_PROPERTY(QString zpay_orderid MEMBER zpay_orderid)
    Q_PROPERTY(QString province MEMBER province)
    Q_PROPERTY(QString city MEMBER city)
    Q_PROPERTY(QString area MEMBER area)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(QList<std::shared_ptr<OrderSInfo>> goodsInfos MEMBER goodsInfos)
    Q_PROPERTY(QList<std::shared_ptr<PayInfo>> payInfo MEMBER payInfo)
    Q_PROPERTY(int zusertype MEMBER zusertype)
    Q_PROPERTY(QString receivetel MEMBER receivetel)
    Q_PROPERTY(QString buyertel MEMBER buyertel)
    Q_PROPERTY(QVariant stages_free MEMBER stages_free)
    Q_PROPERTY(QVariant cashback_amount MEMBER cashback_amount)
    Q_PROPERTY(QVariantList vendor MEMBER vendor)
    Q_PROPERTY(QVariant zgoods_cost_amount MEMBER zgoods_cost_amount)
    Q_PROPERTY(QVariant tax_amount MEMBER tax_amount)

public:
    // Texts start null: isNull() tells an unassigned text from an assigned empty one, while
    // isEmpty() is true for both.
    QString order_no;
    int status = 0;
    int pay_status = 0;
    int distribution_status = 0;
    QString create_time;
    int user_id = 0;
    QString true_name;
    QString telephone;
    QString postscript;
    QString accept_name;
    QString mobile;
    QString address;
    // This and zorder_profits are doubles here but QVariants in OrderInfo, so a value that was not
    // set reads as 0 instead of invalid.
    double payable_freight = 0;
    double zorder_profits = 0;
    double order_amount = 0;
    double payable_amount = 0;
    QString is_handle;
    QString freight_name;
    QString freight_code;
    QString delivery_code;
    QString zshoplogo;
    QString sellername;
    // A text, while user_id is an int, so the two need a conversion before they can be compared.
    QString sellerid;
    QString invoice_title;
    // A number beside the text zinvoice_type; the class does not keep the two in step.
    int invoice = 0;
    QString zinvoice_type;
    QString zpay_orderid;
    QString province;
    QString city;
    QString area;
    QString note;
    // A copied order shares these goods lines and the payment parts below with the original, so a
    // change made through one shows in the other.
    QList<std::shared_ptr<OrderSInfo>> goodsInfos;
    QList<std::shared_ptr<PayInfo>> payInfo;
    int zusertype = 0;
    QString receivetel;
    QString buyertel;
    QVariant stages_free;
    QVariant cashback_amount;
    // The elements are QVariants of no fixed type, so a reader has to check each one before
    // converting it.
    QVariantList vendor;
    QVariant zgoods_cost_amount;
    // The import tax of a cross-border order (absent: none).
    QVariant tax_amount;
};

using OrderListMineList = QList<std::shared_ptr<OrderListMine>>;
