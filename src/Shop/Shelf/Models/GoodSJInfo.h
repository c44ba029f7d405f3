#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// One priced product of a goods put on the shelf, as the put-on-shelf request lists it.
class GoodSJInfo
{
    Q_GADGET
    Q_PROPERTY(QVariant products_id MEMBER products_id)
    Q_PROPERTY(QString products_no MEMBER products_no)
    Q_PROPERTY(double price MEMBER price)

public:
    QVariant products_id;
    QString products_no;
    double price = 0;

    // {"products_id": number, "products_no": text, "price": number}; a product without a number
    // (a null text) leaves "products_no" out rather than sending null.
    QVariantMap toDictionary() const;
};
