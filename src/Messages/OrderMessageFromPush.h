#pragma once

#include <QString>

class MessageBaseInfo;
class LinkedMessage;
class OrderMessage;
class AccountMessage;

// The flat record a message list hands to its message cards: texts of one stored message.
// `title` is the message body's title (its `messageTitle`); `orderNO` and `state` only come
// from order messages; no list fills `type`.
class OrderMessageFromPush
{
public:
    QString desc;
    QString imgurl;
    QString link;
    QString title;
    QString timestamp;
    QString type;
    QString orderNO;
    QString state;
    QString action;
    QString content;
    bool isRead = false;

    // Market-centre, platform and new-goods messages.
    static OrderMessageFromPush fromMessage(const LinkedMessage &m);
    static OrderMessageFromPush fromMessage(const OrderMessage &m);
    static OrderMessageFromPush fromMessage(const AccountMessage &m);

private:
    static OrderMessageFromPush base(const MessageBaseInfo &m, const QString &messageTitle,
                                     const QString &action, const QString &content);
};
