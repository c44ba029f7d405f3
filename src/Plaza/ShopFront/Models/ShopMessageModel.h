#pragma once

#include <QString>
#include <QVariant>
#include <memory>

// The shop header of a shop front (its "F1" floor): what the header banner and the shop
// information page show. Every field is optional.
class ShopMessageModel
{
    Q_GADGET
    Q_PROPERTY(QVariant Id MEMBER Id)
    Q_PROPERTY(QString logo MEMBER logo)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QVariant goods_num MEMBER goods_num)
    Q_PROPERTY(QString summary MEMBER summary)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(QString website MEMBER website)
    Q_PROPERTY(QString telephone MEMBER telephone)
    Q_PROPERTY(QString bk_img MEMBER bk_img)

public:
    QVariant Id;
    QString logo;
    QString name;
    QVariant goods_num;
    QString summary;
    QString address;
    QString website;
    QString telephone;
    QString bk_img;

    // The record of a JSON object; null for anything else.
    static std::shared_ptr<ShopMessageModel> fromJson(const QVariant &object);
};
