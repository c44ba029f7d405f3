#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The parameters of an Alipay payment. Its text form is the order string the Alipay client
// takes; the mall server fills and signs the fields, the client only lays them out. A field
// never set (a null text) is left out of the text.
class Order
{
public:
    QString partner;
    QString seller;
    QString tradeNO;
    QString productName;
    QString productDescription;
    QString amount;
    QString notifyURL;
    QString service;
    QString paymentType;
    QString inputCharset;
    QString itBPay;
    QString showUrl;
    QString rsaDate;
    QString appID;
    // Further items, written after the fixed ones in this order.
    QList<QPair<QString, QString>> extraParams;

    // "_input_charset=…&body=…&…": the set fields in the order-string order, values as they
    // stand (no quoting or encoding).
    QString description() const;
};
