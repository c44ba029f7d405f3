#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One row of the message centre: a server category (system, order or account messages, or one
// of another type) or the local customer-service row. Every field is optional.
class MyMessageModel
{
    Q_GADGET
    Q_PROPERTY(QString img_url MEMBER img_url)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString Rdate MEMBER Rdate)
    Q_PROPERTY(QString gid MEMBER gid)
    Q_PROPERTY(QVariant type MEMBER type)
    Q_PROPERTY(QVariant mcount MEMBER mcount)
    Q_PROPERTY(QString link_url MEMBER link_url)

public:
    QString img_url; // the icon's picture name
    QString Name;
    QString title; // the latest message
    QString Rdate; // its time
    QString gid; // the message group, sent back when it is marked read
    QVariant type; // 3 system, 4 order, 5 account; absent on the customer-service row
    QVariant mcount; // the unread count of the badge
    QString link_url; // the category's message page
};

using MyMessageModelList = QList<std::shared_ptr<MyMessageModel>>;
