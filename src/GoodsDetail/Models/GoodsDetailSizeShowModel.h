#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// One spec group of a goods: its id (a number is kept as its decimal text), name and values.
class GoodsDetailSizeShowModel
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QStringList value MEMBER value)

public:
    QString id;
    QString name;
    QStringList value;
};

using GoodsDetailSizeShowModelList = QList<std::shared_ptr<GoodsDetailSizeShowModel>>;
