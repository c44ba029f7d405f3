#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// What one message of a category page points to. Every field is optional.
class MyMessageListModel
{
    Q_GADGET
    Q_PROPERTY(QVariant stype MEMBER stype)
    Q_PROPERTY(QString link_url MEMBER link_url)
    Q_PROPERTY(QVariant goods_id MEMBER goods_id)
    Q_PROPERTY(QString order_no MEMBER order_no)

public:
    QVariant stype; // 1 a web page, 2 a goods, 3 an order, 4 the wallet
    QString link_url; // stype 1
    QVariant goods_id; // stype 2
    QString order_no; // stype 3
};
