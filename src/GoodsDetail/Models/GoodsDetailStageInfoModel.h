#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// One installment choice of a goods' installment rule: periods and their charges.
class GoodsDetailStageInfoModel
{
    Q_GADGET
    Q_PROPERTY(QVariant stage MEMBER stage)
    Q_PROPERTY(QVariant charges MEMBER charges)

public:
    QVariant stage;
    QVariant charges;
};

using GoodsDetailStageInfoModelList = QList<std::shared_ptr<GoodsDetailStageInfoModel>>;
