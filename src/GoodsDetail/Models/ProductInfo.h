/*
 * Declares the record for one product, pairing each member with a meta property so that it can be
 * reached by name. SpecSheetState reads its stock, price and limit members for the checks and
 * copies its postage and vendor members into a PostageModel. Products are passed as shared
 * pointers, so a bought count written to one is seen by every holder.
 */
#pragma once

#include "GoodsDetail/Models/SpeInfo.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One product: one combination of spec values with its own stock, limit, prices, postage and
// vendor. Values are kept as the reply gives them.
class ProductInfo
{
    Q_GADGET
    Q_CLASSINFO("json:productid", "id")
    Q_PROPERTY(QString productid MEMBER productid)
    Q_PROPERTY(QString products_no MEMBER products_no)
    Q_PROPERTY(QList<std::shared_ptr<SpeInfo>> spec_array MEMBER spec_array)
    Q_PROPERTY(QString spec_string MEMBER spec_string)
    Q_PROPERTY(QString store_nums MEMBER store_nums)
    Q_PROPERTY(QString sell_price MEMBER sell_price)
    Q_PROPERTY(QString market_price MEMBER market_price)
    Q_PROPERTY(QString cost_price MEMBER cost_price)
    Q_PROPERTY(QString weight MEMBER weight)
    Q_PROPERTY(QString ztag_price_min MEMBER ztag_price_min)
    Q_PROPERTY(QString ztag_price_max MEMBER ztag_price_max)
    Q_PROPERTY(QString ishop_goods MEMBER ishop_goods)
    Q_PROPERTY(QString ishop_goodsReference MEMBER ishop_goodsReference)
    Q_PROPERTY(QString EntityState MEMBER EntityState)
    Q_PROPERTY(QString EntityKey MEMBER EntityKey)
    Q_PROPERTY(QVariant zmoney MEMBER zmoney)
    Q_PROPERTY(QVariant zmoney_integral MEMBER zmoney_integral)
    Q_PROPERTY(QVariant zintegral MEMBER zintegral)
    Q_PROPERTY(QVariant zintegral_money MEMBER zintegral_money)
    Q_PROPERTY(int xgnum MEMBER xgnum)
    Q_PROPERTY(int buyCount MEMBER buyCount)
    Q_PROPERTY(QVariant virtual_amount MEMBER virtual_amount)
    Q_PROPERTY(QVariant gold_price MEMBER gold_price)
    Q_PROPERTY(QString sales_service MEMBER sales_service)
    Q_PROPERTY(QString prompt MEMBER prompt)
    Q_PROPERTY(QVariant rate_price MEMBER rate_price)
    Q_PROPERTY(QVariant postage_amount MEMBER postage_amount)
    Q_PROPERTY(QVariant free_amount MEMBER free_amount)
    Q_PROPERTY(QString postage_desc MEMBER postage_desc)
    Q_PROPERTY(QString vendor_name MEMBER vendor_name)
    Q_PROPERTY(QString vendor_logo MEMBER vendor_logo)
    Q_PROPERTY(QVariant vendor_id MEMBER vendor_id)

public:
    // The class info above pairs this member with the key "id". It goes out as products_id.
    QString productid;
    QString products_no;
    QList<std::shared_ptr<SpeInfo>> spec_array;
    QString spec_string;
    // Read as a whole number by the stock checks; below 1, or without a product, the choice is
    // sold out.
    QString store_nums;
    QString sell_price;
    QString market_price;
    // The unit price when the goods has no spec groups; otherwise the price table decides.
    QString cost_price;
    QString weight;
    QString ztag_price_min;
    QString ztag_price_max;
    QString ishop_goods;
    QString ishop_goodsReference;
    QString EntityState;
    QString EntityKey;
    QVariant zmoney;
    QVariant zmoney_integral;
    QVariant zintegral;
    QVariant zintegral_money;
    // The per-buyer limit. With xgnum 5 and buyCount 3, a quantity of 4 falls back to 2.
    int xgnum = 0;
    // Pieces already bought, written by the sheet for a limited goods before the default choice; 0
    // when the answer gives no count.
    int buyCount = 0;
    QVariant virtual_amount;
    QVariant gold_price;
    QString sales_service;
    QString prompt;
    QVariant rate_price;
    QVariant postage_amount;
    QVariant free_amount;
    QString postage_desc;
    QString vendor_name;
    QString vendor_logo;
    QVariant vendor_id;
};

using ProductInfoList = QList<std::shared_ptr<ProductInfo>>;
