#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One goods line of an order. `goods_id`, `real_price` and `goods_nums` are required.
class OrderSInfo
{
    Q_GADGET
    Q_PROPERTY(int goods_id MEMBER goods_id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString img MEMBER img)
    Q_PROPERTY(QString goods_array MEMBER goods_array)
    Q_PROPERTY(double real_price MEMBER real_price)
    Q_PROPERTY(int goods_nums MEMBER goods_nums)
    Q_PROPERTY(QVariant vendor_id MEMBER vendor_id)
    Q_PROPERTY(QVariant products_id MEMBER products_id)
    Q_PROPERTY(QVariant is_addcart MEMBER is_addcart)
    Q_PROPERTY(QVariant is_virtual MEMBER is_virtual)

public:
    int goods_id = 0;
    QString name;
    QString img;
    QString goods_array;
    double real_price = 0;
    int goods_nums = 0;
    QVariant vendor_id;
    QVariant products_id;
    QVariant is_addcart;
    QVariant is_virtual;

    // The specification text: the "value" entry of `goods_array` read as a JSON object; the
    // empty text when there is none.
    QString getSpec() const;
};

using OrderSInfoList = QList<std::shared_ptr<OrderSInfo>>;
