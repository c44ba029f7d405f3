#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One line of goods on its way to an order: a product, its quantity, prices and the rules that
// govern buying it. Filled from JSON by key name; every field may be missing. Lines are shared:
// the cart, its cells and the checkout groups see one object, so `number` and `Selected` change
// in place.
class MyShoppingCartModel
{
    Q_GADGET
    Q_PROPERTY(QVariant Id MEMBER Id)
    Q_PROPERTY(QVariant userid MEMBER userid)
    Q_PROPERTY(QVariant usertype MEMBER usertype)
    Q_PROPERTY(QVariant goods_id MEMBER goods_id)
    Q_PROPERTY(QVariant products_id MEMBER products_id)
    Q_PROPERTY(QVariant number MEMBER number)
    Q_PROPERTY(QVariant vendor_id MEMBER vendor_id)
    Q_PROPERTY(QString updatetime MEMBER updatetime)
    Q_PROPERTY(QString products_no MEMBER products_no)
    Q_PROPERTY(QVariant zpostage_type MEMBER zpostage_type)
    Q_PROPERTY(QVariant market_price MEMBER market_price)
    Q_PROPERTY(QVariant sell_price MEMBER sell_price)
    Q_PROPERTY(QVariant store_nums MEMBER store_nums)
    Q_PROPERTY(QVariant cost_price MEMBER cost_price)
    Q_PROPERTY(QString spec_array MEMBER spec_array)
    Q_PROPERTY(QVariant zis_special_price MEMBER zis_special_price)
    Q_PROPERTY(QString zbegin_date MEMBER zbegin_date)
    Q_PROPERTY(QString zend_date MEMBER zend_date)
    Q_PROPERTY(QVariant xgnum MEMBER xgnum)
    Q_PROPERTY(QVariant is_xg MEMBER is_xg)
    Q_PROPERTY(QString xg_begindate MEMBER xg_begindate)
    Q_PROPERTY(QString xg_enddate MEMBER xg_enddate)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString img MEMBER img)
    Q_PROPERTY(QString logo MEMBER logo)
    Q_PROPERTY(QString nick_name MEMBER nick_name)
    Q_PROPERTY(QVariant Selected MEMBER Selected)
    Q_PROPERTY(QVariant virtual_amount MEMBER virtual_amount)
    Q_PROPERTY(QVariant product_postage MEMBER product_postage)
    Q_PROPERTY(QVariant Rate_Amount MEMBER Rate_Amount)
    Q_PROPERTY(QVariant is_virtual MEMBER is_virtual)
    Q_PROPERTY(QVariant Integral_Amount MEMBER Integral_Amount)
    Q_PROPERTY(QVariant PayType MEMBER PayType)

public:
    QVariant Id;
    QVariant userid;
    QVariant usertype;
    QVariant goods_id;
    QVariant products_id;
    QVariant number;
    QVariant vendor_id;
    QString updatetime;
    QString products_no;
    QVariant zpostage_type;
    QVariant market_price;
    QVariant sell_price;
    QVariant store_nums;
    QVariant cost_price;
    QString spec_array;
    QVariant zis_special_price;
    QString zbegin_date;
    QString zend_date;
    QVariant xgnum;
    QVariant is_xg;
    QString xg_begindate;
    QString xg_enddate;
    QString name;
    QString img;
    QString logo;
    QString nick_name;
    QVariant Selected;
    QVariant virtual_amount;
    QVariant product_postage;
    QVariant Rate_Amount;
    QVariant is_virtual;
    QVariant Integral_Amount;
    QVariant PayType;

    // Special price: `zis_special_price` present, not null and 1.
    bool Is_special_price() const;
    // Promotion: `zis_special_price` not empty and 2.
    bool isCX() const;
    // Purchase limit: `is_xg` not empty and 1.
    bool isXG() const;
    // Payable with pocket money only: `is_virtual` not empty and 2.
    bool isAllCaswDough() const;
    // The selection mark; missing means not selected.
    bool isSelected() const { return Selected.toBool(); }
};

using MyShoppingCartModelList = QList<std::shared_ptr<MyShoppingCartModel>>;
