#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// A promotion of a goods or of one of its products: icon and text.
class GoodsDetailPromotionModel
{
    Q_GADGET
    Q_PROPERTY(QString img_url MEMBER img_url)
    Q_PROPERTY(QVariant amount MEMBER amount)
    Q_PROPERTY(QVariant type MEMBER type)
    Q_PROPERTY(QString name MEMBER name)

public:
    QString img_url;
    QVariant amount;
    QVariant type;
    QString name;
};

using GoodsDetailPromotionModelList = QList<std::shared_ptr<GoodsDetailPromotionModel>>;
