#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

// An item the server places on a page: a banner, the notice image, an entrance icon or its
// background, a section title and every tile of a home floor. Every field is optional; numbers
// stay QVariant so that a missing value is told apart from 0. Keys without a field are dropped.
class FirstPageAdsModel
{
    Q_GADGET
    Q_PROPERTY(QVariant Id MEMBER Id)
    Q_PROPERTY(QString img_url MEMBER img_url)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(QString url_address MEMBER url_address)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString Integral MEMBER Integral)
    Q_PROPERTY(QVariant order_no MEMBER order_no)
    Q_PROPERTY(QVariant type MEMBER type)
    Q_PROPERTY(QString share_url MEMBER share_url)
    Q_PROPERTY(QVariant goods_id MEMBER goods_id)
    Q_PROPERTY(QVariant position MEMBER position)
    Q_PROPERTY(QString share_img MEMBER share_img)
    Q_PROPERTY(QVariant p_type MEMBER p_type)
    Q_PROPERTY(QString begin_time MEMBER begin_time)
    Q_PROPERTY(QString end_time MEMBER end_time)
    Q_PROPERTY(QString font_color MEMBER font_color)
    Q_PROPERTY(QString app_version MEMBER app_version)
    Q_PROPERTY(QVariant sid MEMBER sid)
    Q_PROPERTY(QString title_img MEMBER title_img)
    Q_PROPERTY(QString bottom_img MEMBER bottom_img)

public:
    QVariant Id;
    QString img_url;
    QString note;
    QString url_address;
    QString title;
    QString Integral;
    QVariant order_no;
    QVariant type;
    QString share_url;
    QVariant goods_id;
    QVariant position;
    QString share_img;
    QVariant p_type;
    QString begin_time;
    QString end_time;
    QString font_color;
    QString app_version;
    QVariant sid;
    QString title_img;
    QString bottom_img;

    // One item from a JSON object; null when the value is no object.
    static std::shared_ptr<FirstPageAdsModel> fromJson(const QVariant &object);
    // The items of a JSON list in order; elements that are no object are skipped, and a value
    // that is no list gives none.
    static QList<std::shared_ptr<FirstPageAdsModel>> listFromJson(const QVariant &list);
    // Sets one field by its key; keys without a field are ignored.
    void setValue(const QVariant &value, const QString &key);
    // The 32-bit tag of a button showing the item: the whole value of `Id`, 0 without one.
    int tagValue() const;
    // Whether `Id` is a number equal to the tag (an item without `Id` matches nothing).
    bool matchesTag(int tag) const;
};

using FirstPageAdsModelList = QList<std::shared_ptr<FirstPageAdsModel>>;
