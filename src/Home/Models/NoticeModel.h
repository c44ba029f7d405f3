/*
 * Declares the notice as a plain record whose fields are exposed as Qt properties, so that code
 * working through the meta-object can fill them by name.
 */
#pragma once

#include "Common/Models/ShareInfo.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// The seller's notice sent with the gift-show feed.
class NoticeModel
{
    Q_GADGET
    Q_CLASSINFO("json:TypeID", "typeid")
    Q_PROPERTY(QVariant show_time MEMBER show_time)
    Q_PROPERTY(QString show_notice MEMBER show_notice)
    Q_PROPERTY(QVariant TypeID MEMBER TypeID)
    Q_PROPERTY(QString imgUrl MEMBER imgUrl)
    Q_PROPERTY(QString shareUrl MEMBER shareUrl)
    Q_PROPERTY(QString linkUrl MEMBER linkUrl)
    Q_PROPERTY(bool isShow MEMBER isShow)
    Q_PROPERTY(std::shared_ptr<ShareInfo> shareModel MEMBER shareModel)

public:
    // A QVariant stays invalid until set, which tells a missing value apart from 0.
    QVariant show_time;
    QString show_notice;
    QVariant TypeID;
    QString imgUrl;
    QString shareUrl;
    QString linkUrl;
    bool isShow = false;
    // Null until a share record is assigned, so test it before use.
    std::shared_ptr<ShareInfo> shareModel;
};

using NoticeModelList = QList<std::shared_ptr<NoticeModel>>;
