/*
 * Declares the record that carries one goods into a buy sheet. SpecSheetState::takeGoods reads it:
 * show yields the price table, and show together with products yields the spec groups. The
 * products are shared, not copied, when the list is copied.
 */
#pragma once

#include "GoodsDetail/Models/ProductInfo.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One goods with all its products, as the spec and buy panels receive it. `products` is
// always a list.
class PutawayInfo
{
    Q_GADGET
    Q_CLASSINFO("json:mcopy_good_id", "copy_good_id")
    Q_PROPERTY(QString goodid MEMBER goodid)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString goods_no MEMBER goods_no)
    Q_PROPERTY(QString img MEMBER img)
    Q_PROPERTY(QString ad_img MEMBER ad_img)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QVariant spec_array MEMBER spec_array)
    Q_PROPERTY(QString store_nums MEMBER store_nums)
    Q_PROPERTY(QString sell_price MEMBER sell_price)
    Q_PROPERTY(QString market_price MEMBER market_price)
    Q_PROPERTY(QString cost_price MEMBER cost_price)
    Q_PROPERTY(QString mcopy_good_id MEMBER mcopy_good_id)
    Q_PROPERTY(QString seller_id MEMBER seller_id)
    Q_PROPERTY(QString seller_name MEMBER seller_name)
    Q_PROPERTY(QString seller_logo MEMBER seller_logo)
    Q_PROPERTY(QString min_cost_price MEMBER min_cost_price)
    Q_PROPERTY(QString max_cost_price MEMBER max_cost_price)
    Q_PROPERTY(QVariant show MEMBER show)
    Q_PROPERTY(QList<std::shared_ptr<ProductInfo>> products MEMBER products)
    Q_PROPERTY(QVariant integral_num MEMBER integral_num)
    Q_PROPERTY(QVariant rate MEMBER rate)

public:
    QString goodid;
    QString name;
    QString goods_no;
    QString img;
    QString ad_img;
    QString content;
    QVariant spec_array;
    // Stock of the goods as a whole. The sheet shows it as in stock or sold out until a choice is
    // priced.
    QString store_nums;
    QString sell_price;
    QString market_price;
    QString cost_price;
    QString mcopy_good_id;
    QString seller_id;
    QString seller_name;
    QString seller_logo;
    QString min_cost_price;
    QString max_cost_price;
    // When this is empty, takeGoods stops and returns false, so no groups, prices or current
    // product are taken from the goods.
    QVariant show;
    // The first entry becomes the current product at loading, before a value is chosen.
    QList<std::shared_ptr<ProductInfo>> products;
    QVariant integral_num;
    QVariant rate;
};

using PutawayInfoList = QList<std::shared_ptr<PutawayInfo>>;
