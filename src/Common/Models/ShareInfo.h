#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// The content of a share: title, text, image and link. Every field is optional.
class ShareInfo
{
    Q_GADGET
    Q_PROPERTY(QString shareUrl MEMBER shareUrl)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString imgurl MEMBER imgurl)
    Q_PROPERTY(QString content MEMBER content)

public:
    QString shareUrl;
    QString title;
    QString imgurl;
    QString content;
};

using ShareInfoList = QList<std::shared_ptr<ShareInfo>>;
