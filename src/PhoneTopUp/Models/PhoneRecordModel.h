#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <memory>

// One top-up order of the records list. Every field is required but `zpay_orderid`; amounts
// are shown through Money.
class PhoneRecordModel
{
    Q_GADGET
    Q_CLASSINFO("required:order_no", "text")
    Q_CLASSINFO("required:state_desc", "text")
    Q_PROPERTY(qint64 orderid MEMBER orderid)
    Q_PROPERTY(QString order_no MEMBER order_no)
    Q_PROPERTY(int state MEMBER state)
    Q_PROPERTY(QString state_desc MEMBER state_desc)
    Q_PROPERTY(QString zpay_orderid MEMBER zpay_orderid)
    Q_PROPERTY(double payable_freight MEMBER payable_freight)
    Q_PROPERTY(double order_amount MEMBER order_amount)
    Q_PROPERTY(double payable_amount MEMBER payable_amount)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(QVariantMap good MEMBER good)
    Q_PROPERTY(QVariantMap vendor MEMBER vendor)

public:
    qint64 orderid = 0;
    QString order_no;
    int state = 0; // 1 unpaid
    QString state_desc;
    QString zpay_orderid; // the pay order; may be missing
    double payable_freight = 0;
    double order_amount = 0; // shown as the card's total
    double payable_amount = 0;
    int type = 0;
    QVariantMap good; // "img", "name", "mobile", "real_price", "goods_nums"
    QVariantMap vendor; // "logo", "name"
};

using PhoneRecordModelList = QList<std::shared_ptr<PhoneRecordModel>>;
