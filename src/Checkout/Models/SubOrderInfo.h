/*
 * Carries the receiver, the amounts, the invoice details and the ids of one order as plain public
 * fields that are also Qt properties, so generic code can turn the whole object into request data
 * by property name.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// The order header sent when an order is created. Texts never set are left out of the request
// (Kit::recordToMap with UnsetFields::LeftOut); whole numbers and amounts are always written.
class SubOrderInfo
{
    // Each property is bound to the member of the same name, so a new field needs both a member
    // and a property line; without the property it stays invisible to code that walks the
    // meta-object.
    Q_GADGET
    Q_PROPERTY(QVariant user_id MEMBER user_id)
    Q_PROPERTY(QString accept_name MEMBER accept_name)
    Q_PROPERTY(int pay_type MEMBER pay_type)
    Q_PROPERTY(QString postcode MEMBER postcode)
    Q_PROPERTY(QString province MEMBER province)
    Q_PROPERTY(QString city MEMBER city)
    Q_PROPERTY(QString area MEMBER area)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString vendor_id MEMBER vendor_id)
    Q_PROPERTY(QString postscript MEMBER postscript)
    Q_PROPERTY(double payable_amount MEMBER payable_amount)
    Q_PROPERTY(double real_amount MEMBER real_amount)
    Q_PROPERTY(double payable_freight MEMBER payable_freight)
    Q_PROPERTY(double real_freight MEMBER real_freight)
    Q_PROPERTY(double order_amount MEMBER order_amount)
    Q_PROPERTY(double virtual_amount MEMBER virtual_amount)
    Q_PROPERTY(int invoice MEMBER invoice)
    Q_PROPERTY(QString invoice_title MEMBER invoice_title)
    Q_PROPERTY(int distribution MEMBER distribution)
    Q_PROPERTY(double takeself MEMBER takeself)
    Q_PROPERTY(QString invoice_type MEMBER invoice_type)
    Q_PROPERTY(int zseller_id MEMBER zseller_id)
    Q_PROPERTY(int usertype MEMBER usertype)
    Q_PROPERTY(QVariant integral_type MEMBER integral_type)
    Q_PROPERTY(QString card_no MEMBER card_no)
    Q_PROPERTY(QVariant share_id MEMBER share_id)

public:
    QVariant user_id;
    // A default QString is null, which is not the same as an empty text assigned on purpose;
    // isNull tells them apart.
    QString accept_name;
    // A plain int cannot show that it was never set: 0 stands for both cases.
    int pay_type = 0;
    QString postcode;
    QString province;
    QString city;
    QString area;
    QString address;
    QString mobile;
    QString vendor_id;
    QString postscript;
    // Amounts in yuan; filled from exact amounts (Money::toDouble) just before sending.
    double payable_amount = 0;
    double real_amount = 0;
    double payable_freight = 0;
    double real_freight = 0;
    double order_amount = 0;
    double virtual_amount = 0;
    int invoice = 0;
    QString invoice_title;
    int distribution = 0;
    double takeself = 0;
    QString invoice_type;
    int zseller_id = 0;
    int usertype = 0;
    // As a variant this can stay invalid until a value is assigned, unlike the int fields around
    // it.
    QVariant integral_type;
    QString card_no;
    QVariant share_id;
};
