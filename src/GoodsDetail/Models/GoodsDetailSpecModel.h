#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// One spec value of a product: the group id, kind, value and group name. `Index` is never read from a reply.
class GoodsDetailSpecModel
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString name MEMBER name)

public:
    QString id;
    QString type;
    QString value;
    QString name;

    int Index = 0;
};

using GoodsDetailSpecModelList = QList<std::shared_ptr<GoodsDetailSpecModel>>;
