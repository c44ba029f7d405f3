/*
 * Plain data holder whose properties expose the members by name to the record mapper, with
 * defaults that stand for values not filled in.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One goods on the shelf of the seller's own shop. `zis_special_price` and `isCX` are never
// both set.
class ShopInfo
{
    // The class info ties the JSON key "id" to m_id; the other properties carry no such entry.
    Q_GADGET
    Q_CLASSINFO("json:m_id", "id")
    Q_PROPERTY(int m_id MEMBER m_id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(double sell_price MEMBER sell_price)
    Q_PROPERTY(QString market_price MEMBER market_price)
    Q_PROPERTY(QString min_sell MEMBER min_sell)
    Q_PROPERTY(QString min_market MEMBER min_market)
    Q_PROPERTY(QString img MEMBER img)
    Q_PROPERTY(int store_nums MEMBER store_nums)
    Q_PROPERTY(int copy_good_id MEMBER copy_good_id)
    Q_PROPERTY(double profit MEMBER profit)
    Q_PROPERTY(QString min_profit MEMBER min_profit)
    Q_PROPERTY(int commend_id MEMBER commend_id)
    Q_PROPERTY(QString commend_txt MEMBER commend_txt)
    Q_PROPERTY(QString sku MEMBER sku)
    Q_PROPERTY(int sellnum MEMBER sellnum)
    Q_PROPERTY(QString zbegin_date MEMBER zbegin_date)
    Q_PROPERTY(QString zend_date MEMBER zend_date)
    Q_PROPERTY(bool zis_special_price MEMBER zis_special_price)
    Q_PROPERTY(bool isCX MEMBER isCX)

public:
    int m_id = 0;
    QString name;
    double sell_price = 0;
    // Kept as text, so a missing price stays null and differs from "0", whereas sell_price reads 0
    // in both cases.
    QString market_price;
    QString min_sell;
    QString min_market;
    QString img;
    int store_nums = 0;
    int copy_good_id = 0;
    double profit = 0;
    QString min_profit;
    int commend_id = 0;
    QString commend_txt;
    QString sku;
    int sellnum = 0;
    // Both dates are unparsed text and null until filled; code that compares them has to parse
    // them first.
    QString zbegin_date;
    QString zend_date;
    // Nothing in the class ties the two flags together, so code that sets one must see that the
    // other is false.
    bool zis_special_price = false;
    bool isCX = false;
};

using ShopInfoList = QList<std::shared_ptr<ShopInfo>>;
