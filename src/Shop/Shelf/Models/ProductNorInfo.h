#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One spec of a goods with its cost, sell and market price and suggested retail range, yuan.
// The whole number and the prices are required.
class ProductNorInfo
{
    Q_GADGET
    Q_PROPERTY(int product_id MEMBER product_id)
    Q_PROPERTY(QString product_no MEMBER product_no)
    Q_PROPERTY(QString spec MEMBER spec)
    Q_PROPERTY(double cost_price MEMBER cost_price)
    Q_PROPERTY(double sell_price MEMBER sell_price)
    Q_PROPERTY(double market_price MEMBER market_price)
    Q_PROPERTY(QString good_store MEMBER good_store)
    Q_PROPERTY(double ztag_price_min MEMBER ztag_price_min)
    Q_PROPERTY(double ztag_price_max MEMBER ztag_price_max)

public:
    int product_id = 0;
    QString product_no;
    QString spec;
    double cost_price = 0;
    double sell_price = 0;
    double market_price = 0;
    QString good_store;
    double ztag_price_min = 0;
    double ztag_price_max = 0;
};

using ProductNorInfoList = QList<std::shared_ptr<ProductNorInfo>>;
