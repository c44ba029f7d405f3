#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// A chat partner: id, display name and avatar. Every field is optional.
class ChatInfo
{
    Q_GADGET
    Q_PROPERTY(QString sellerid MEMBER sellerid)
    Q_PROPERTY(QString nick_name MEMBER nick_name)
    Q_PROPERTY(QString zlogo_url MEMBER zlogo_url)

public:
    QString sellerid;
    QString nick_name;
    QString zlogo_url;
};

using ChatInfoList = QList<std::shared_ptr<ChatInfo>>;
