#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "GoodsDetail/Models/GoodsDetailGoodsModel.h"
#include "GoodsDetail/Models/GoodsDetailProductsModel.h"
#include "GoodsDetail/Models/GoodsDetailSizeShowModel.h"
#include "GoodsDetail/Models/GoodsDetailStageModel.h"

// A goods' spec groups, products and installment rule: the "Data" of the spec reply.
class GoodsDetailSizeModel
{
    Q_GADGET
    Q_PROPERTY(std::shared_ptr<GoodsDetailGoodsModel> good MEMBER good)
    Q_PROPERTY(QVariant min_cost_price MEMBER min_cost_price)
    Q_PROPERTY(QVariant max_cost_price MEMBER max_cost_price)
    Q_PROPERTY(QString show MEMBER show)
    Q_PROPERTY(GoodsDetailProductsModelList products MEMBER products)
    Q_PROPERTY(QString stage MEMBER stage)

public:
    std::shared_ptr<GoodsDetailGoodsModel> good;
    QVariant min_cost_price;
    QVariant max_cost_price;
    QString show;
    GoodsDetailProductsModelList products;
    QString stage;

    // The record of a spec reply whose "Code" is "0000" and whose "Data" is not empty; null
    // otherwise.
    static std::shared_ptr<GoodsDetailSizeModel> fromReply(const QVariant &reply);

    // Parsed on each call; empty results for blank or unreadable texts, never a failure.
    GoodsDetailSizeShowModelList GetShowModel() const;
    std::shared_ptr<GoodsDetailStageModel> GetStageModel() const;
    static QVariant toArrayOrNSDictionary(const QByteArray &data);
};

using GoodsDetailSizeModelList = QList<std::shared_ptr<GoodsDetailSizeModel>>;
