#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One sales policy of the filter panel; its `Id` goes into "screen_id".
class GoodsDetailSellPolicyModel
{
    Q_GADGET
    Q_PROPERTY(QVariant Id MEMBER Id)
    Q_PROPERTY(QString name MEMBER name)

public:
    QVariant Id;
    QString name;
    QVariant Selected; // not mapped, not used
};

using GoodsDetailSellPolicyModelList = QList<std::shared_ptr<GoodsDetailSellPolicyModel>>;
