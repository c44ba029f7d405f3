#pragma once

#include "Common/Models/PMInfo.h"
#include "Common/Models/ScrollGoodsModel.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <memory>

// A play-and-earn item: what the item routers read to open it and what its web page shares.
// Filled field by field by the pages from the activity reply; the picture, the points value and
// the two goods summaries are never filled from a reply.
class PlayAndEarnModel
{
    Q_GADGET
    Q_PROPERTY(QVariant Pid MEMBER Pid)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(QVariant goods_id MEMBER goods_id)
    Q_PROPERTY(QString share_url MEMBER share_url)
    Q_PROPERTY(QVariant type MEMBER type)
    Q_PROPERTY(QString share_img MEMBER share_img)
    Q_PROPERTY(QVariant sid MEMBER sid)
    Q_PROPERTY(QString url_address MEMBER url_address)
    Q_PROPERTY(QString link_url MEMBER link_url)
    Q_PROPERTY(QString img_url MEMBER img_url)
    Q_PROPERTY(QVariant Integral MEMBER Integral)

public:
    QVariant Pid;
    QString title;
    QString note;
    QVariant goods_id;
    QString share_url;
    QVariant type;
    QString share_img;
    QVariant sid;
    QString url_address;
    QString link_url;
    QString img_url;
    QVariant Integral;
    std::shared_ptr<PMInfo> PmModel;
    std::shared_ptr<ScrollGoodsModel> ScoreModel;
};

Q_DECLARE_METATYPE(std::shared_ptr<PlayAndEarnModel>)
