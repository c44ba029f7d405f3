/*
 * Describes one buyable combination of spec values, as listed in the spec reply. Once it is
 * chosen, GoodsDetailModel::applyProduct copies its price, promotions and vendor fields into the
 * goods record, and GoodsDetailSizeBackModel keeps the product itself and builds the "已选" text
 * from its spec values. Fields left out of the reply stay invalid or empty.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "GoodsDetail/Models/GoodsDetailPromotionModel.h"
#include "GoodsDetail/Models/GoodsDetailSpecModel.h"

// One product of a goods (one combination of spec values) with its prices, stock, limit, postage and vendor.
class GoodsDetailProductsModel
{
    // The gadget macro gives the class runtime properties without making it a QObject, so it stays
    // copyable.
    Q_GADGET
    Q_PROPERTY(QVariant id MEMBER id)
    Q_PROPERTY(QVariant goods_id MEMBER goods_id)
    Q_PROPERTY(QString products_no MEMBER products_no)
    Q_PROPERTY(QString spec_array MEMBER spec_array)
    Q_PROPERTY(QVariant cost_price MEMBER cost_price)
    Q_PROPERTY(QVariant sell_price MEMBER sell_price)
    Q_PROPERTY(QVariant market_price MEMBER market_price)
    Q_PROPERTY(QVariant store_nums MEMBER store_nums)
    Q_PROPERTY(QVariant ztag_price_min MEMBER ztag_price_min)
    Q_PROPERTY(QVariant ztag_price_max MEMBER ztag_price_max)
    Q_PROPERTY(QVariant weight MEMBER weight)
    Q_PROPERTY(QVariant vendor_id MEMBER vendor_id)
    Q_PROPERTY(QVariant is_del MEMBER is_del)
    Q_PROPERTY(QVariant zmoney MEMBER zmoney)
    Q_PROPERTY(QVariant zmoney_integral MEMBER zmoney_integral)
    Q_PROPERTY(QVariant zintegral MEMBER zintegral)
    Q_PROPERTY(QVariant zintegral_money MEMBER zintegral_money)
    Q_PROPERTY(QVariant xgnum MEMBER xgnum)
    Q_PROPERTY(QVariant virtual_amount MEMBER virtual_amount)
    Q_PROPERTY(QVariant shops_price MEMBER shops_price)
    Q_PROPERTY(QVariant franchisee_price MEMBER franchisee_price)
    Q_PROPERTY(QString sales_service MEMBER sales_service)
    Q_PROPERTY(QString prompt MEMBER prompt)
    Q_PROPERTY(QVariant rate_price MEMBER rate_price)
    Q_PROPERTY(QVariant gold_price MEMBER gold_price)
    Q_PROPERTY(QVariant postage_amount MEMBER postage_amount)
    Q_PROPERTY(QVariant free_amount MEMBER free_amount)
    Q_PROPERTY(QString postage_desc MEMBER postage_desc)
    Q_PROPERTY(QString vendor_name MEMBER vendor_name)
    Q_PROPERTY(QString vendor_logo MEMBER vendor_logo)
    Q_PROPERTY(GoodsDetailPromotionModelList promotion MEMBER promotion)

public:
    QVariant id;
    QVariant goods_id;
    QString products_no;
    // JSON text, expected to be a list of objects; GetSizeSpecModel skips other elements and
    // returns nothing for any other shape.
    QString spec_array;
    // This, not sell_price, is what applyProduct copies into the goods' minPrice.
    QVariant cost_price;
    QVariant sell_price;
    QVariant market_price;
    QVariant store_nums;
    QVariant ztag_price_min;
    QVariant ztag_price_max;
    QVariant weight;
    // Goes to the first vendor's Id, together with the name, logo, postage, prompt and after-sales
    // texts below. They are copied even when empty, so a product lacking them blanks the vendor's
    // old ones.
    QVariant vendor_id;
    QVariant is_del;
    QVariant zmoney;
    QVariant zmoney_integral;
    QVariant zintegral;
    QVariant zintegral_money;
    QVariant xgnum;
    QVariant virtual_amount;
    QVariant shops_price;
    QVariant franchisee_price;
    QString sales_service;
    QString prompt;
    QVariant rate_price;
    QVariant gold_price;
    QVariant postage_amount;
    QVariant free_amount;
    // Stored under another name in the vendor record: post_text.
    QString postage_desc;
    QString vendor_name;
    QString vendor_logo;
    // Replaces the goods' whole promotion list on a choice, with the elements shared between both
    // records; an empty list clears it.
    GoodsDetailPromotionModelList promotion;

    // The spec values parsed from `spec_array` on each call; empty for a blank or unreadable text.
    GoodsDetailSpecModelList GetSizeSpecModel() const;
    // Forwards to the reader in GoodsDetailModel, so both accept the same texts.
    static QVariant toArrayOrNSDictionary(const QByteArray &data);
};

using GoodsDetailProductsModelList = QList<std::shared_ptr<GoodsDetailProductsModel>>;
