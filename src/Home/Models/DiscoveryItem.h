#pragma once

#include "Common/Models/PMInfo.h"
#include "Common/Models/ScrollGoodsModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One entry of the discovery feed: a gift-show or article entry with its image, texts, like
// state, share content and, for goods entries, the goods summary.
class DiscoveryItem
{
    Q_GADGET
    Q_CLASSINFO("json:type_id", "typeid")
    Q_CLASSINFO("json:show", "good_show")
    Q_CLASSINFO("json:ShareUrl", "shareUrl")
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString ShareUrl MEMBER ShareUrl)
    Q_PROPERTY(QString good_id MEMBER good_id)
    Q_PROPERTY(QString create_time MEMBER create_time)
    Q_PROPERTY(QString desc MEMBER desc)
    Q_PROPERTY(int img_type MEMBER img_type)
    Q_PROPERTY(QString imgurl MEMBER imgurl)
    Q_PROPERTY(QString link_url MEMBER link_url)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(int type_id MEMBER type_id)
    Q_PROPERTY(QString show MEMBER show)
    Q_PROPERTY(std::shared_ptr<PMInfo> model MEMBER model)
    Q_PROPERTY(std::shared_ptr<ScrollGoodsModel> GoodsModel MEMBER GoodsModel)
    Q_PROPERTY(int like_times MEMBER like_times)
    Q_PROPERTY(int isLike MEMBER isLike)
    Q_PROPERTY(QString share_imgurl MEMBER share_imgurl)
    Q_PROPERTY(int has_store MEMBER has_store)
    Q_PROPERTY(QString negative_imgurl MEMBER negative_imgurl)
    Q_PROPERTY(qint64 show_time MEMBER show_time)
    Q_PROPERTY(QString show_notice MEMBER show_notice)

public:
    int Id = 0;
    QString ShareUrl;
    QString good_id;
    QString create_time;
    QString desc;
    int img_type = 0;
    QString imgurl;
    QString link_url;
    QString name;
    int type = 0;
    int type_id = 0;
    QString show;
    std::shared_ptr<PMInfo> model;
    std::shared_ptr<ScrollGoodsModel> GoodsModel;
    int like_times = 0;
    int isLike = 0;
    QString share_imgurl;
    int has_store = 0;
    QString negative_imgurl;
    qint64 show_time = 0;
    QString show_notice;

    // The image shown: `negative_imgurl` for a goods entry out of stock, else `imgurl`.
    QString displayImage() const;
    // Two entries are equal when their ids, kinds, counts and shown texts are; the share link,
    // goods id and goods records take no part.
    bool isEqual(const DiscoveryItem *other) const;
    // Blank texts are equal to each other; other texts only to the same characters.
    static bool compareString(const QString &text, const QString &target);
};

using DiscoveryItemList = QList<std::shared_ptr<DiscoveryItem>>;
