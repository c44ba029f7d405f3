/*
 * Carries the goods part of a spec reply as plain fields, which the record mapper fills through
 * the properties declared here; it holds no logic of its own.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// The goods itself in the spec reply; the spec sheet shows its picture.
class GoodsDetailGoodsModel
{
    // A property's name is its runtime key, so renaming one changes what the mapper can find.
    Q_GADGET
    Q_PROPERTY(QVariant goodid MEMBER goodid)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString goods_no MEMBER goods_no)
    Q_PROPERTY(QString img MEMBER img)
    Q_PROPERTY(QString ad_img MEMBER ad_img)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString spec_array MEMBER spec_array)
    Q_PROPERTY(QVariant store_nums MEMBER store_nums)
    Q_PROPERTY(QVariant sell_price MEMBER sell_price)
    Q_PROPERTY(QVariant market_price MEMBER market_price)
    Q_PROPERTY(QVariant cost_price MEMBER cost_price)
    Q_PROPERTY(QVariant seller_id MEMBER seller_id)
    Q_PROPERTY(QVariant rate MEMBER rate)

public:
    QVariant goodid;
    QString name;
    QString goods_no;
    QString img;
    QString ad_img;
    QString content;
    // Kept as raw text here; this class has no parser for it.
    QString spec_array;
    // As a QVariant, a missing number stays invalid and can be told from a real 0.
    QVariant store_nums;
    QVariant sell_price;
    QVariant market_price;
    QVariant cost_price;
    QVariant seller_id;
    QVariant rate;
};

using GoodsDetailGoodsModelList = QList<std::shared_ptr<GoodsDetailGoodsModel>>;
