#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// A goods summary handed to goods lists, the goods page and the buy panel. `good_id` and
// `sku_nums` are required: a goods dictionary without either makes no record.
class PMInfo
{
    Q_GADGET
    Q_PROPERTY(int good_id MEMBER good_id)
    Q_PROPERTY(QString good_no MEMBER good_no)
    Q_PROPERTY(QString good_store MEMBER good_store)
    Q_PROPERTY(QString sell_price MEMBER sell_price)
    Q_PROPERTY(QString market_price MEMBER market_price)
    Q_PROPERTY(QString shops_price MEMBER shops_price)
    Q_PROPERTY(QString avg_profits MEMBER avg_profits)
    Q_PROPERTY(QString good_name MEMBER good_name)
    Q_PROPERTY(int sku_nums MEMBER sku_nums)
    Q_PROPERTY(QVariant sell_num MEMBER sell_num)
    Q_PROPERTY(QString img_url MEMBER img_url)
    Q_PROPERTY(QVariant onseller MEMBER onseller)
    Q_PROPERTY(QString zbegin_date MEMBER zbegin_date)
    Q_PROPERTY(QString zend_date MEMBER zend_date)
    Q_PROPERTY(QVariant zis_special_price MEMBER zis_special_price)
    Q_PROPERTY(QString goods_bid MEMBER goods_bid)
    Q_PROPERTY(QString xg_begindate MEMBER xg_begindate)
    Q_PROPERTY(QString xg_enddate MEMBER xg_enddate)
    Q_PROPERTY(QVariant is_xg MEMBER is_xg)
    Q_PROPERTY(QVariant is_gold MEMBER is_gold)
    Q_PROPERTY(QVariant cash_back MEMBER cash_back)
    Q_PROPERTY(QVariant is_virtual MEMBER is_virtual)
    Q_PROPERTY(QVariant is_show_price MEMBER is_show_price)
    Q_PROPERTY(QString p_parent_id MEMBER p_parent_id)
    Q_PROPERTY(QVariant parent_id MEMBER parent_id)
    Q_PROPERTY(QVariant is_addcart MEMBER is_addcart)
    Q_PROPERTY(QVariant is_new MEMBER is_new)
    Q_PROPERTY(QString img_str MEMBER img_str)
    Q_PROPERTY(QVariant store_nums MEMBER store_nums)

public:
    int good_id = 0;
    QString good_no;
    QString good_store;
    QString sell_price;
    QString market_price;
    QString shops_price;
    QString avg_profits;
    QString good_name;
    int sku_nums = 0;
    QVariant sell_num;
    QString img_url;
    QVariant onseller;
    QString zbegin_date;
    QString zend_date;
    QVariant zis_special_price;
    QString goods_bid;
    QString xg_begindate;
    QString xg_enddate;
    QVariant is_xg;
    QVariant is_gold;
    QVariant cash_back;
    QVariant is_virtual;
    QVariant is_show_price;
    QString p_parent_id;
    QVariant parent_id;
    QVariant is_addcart;
    QVariant is_new;
    QString img_str;
    QVariant store_nums;

    // Flag tests; a flag holds a value when it is neither missing, null nor a blank text.
    bool ISSpecialPrice() const; // special price: zis_special_price is 1
    bool isCX() const; // promotion: zis_special_price is 2
    bool isXG() const; // purchase limit: is_xg is 1
    bool isCaswDough() const; // pocket money may pay part: is_virtual is 1
    bool isAllCaswDough() const; // pocket money only: is_virtual is 2
};

using PMInfoList = QList<std::shared_ptr<PMInfo>>;
