#pragma once

#include "Kit/Bundle.h"
#include "Messages/Models/MyMessageModel.h"

#include <QString>
#include <QVariant>

// The message centre's rows and taps, without any widget.
class MessageCentreRules
{
public:
    // What the customer-service row shows: the seller's latest chat message and the unread
    // chat count.
    struct ServiceRow
    {
        QString latestContent;
        QString latestTime;
        int unread = 0;
    };

    struct ListReply
    {
        enum Kind {
            Unchanged, // an empty reply, or a list without rows: the rows stay
            Refused, // "Code" not "0000": the rows stay and `message` shows
            Rows, // `rows` replace the list
        };
        Kind kind = Unchanged;
        QString message;
        MyMessageModelList rows;
    };

    // The reply to "GetMessageList". `systemUnread` is the local unread count of stored push
    // messages of types 1 to 3, which the system row shows whatever the server counts.
    static ListReply readList(const QVariant &reply, int systemUnread, Kit::Bundle::Edition edition,
                              const ServiceRow &service);
    // "<edition>客服"; empty without an edition.
    static QString serviceName(Kit::Bundle::Edition edition);

    // A row's category: an absent type is 0 (the customer-service row).
    static int typeOf(const MyMessageModel &row);
    // The badge's number: the whole value of `mcount` (a text reads by its leading digits);
    // shown only from 1 on.
    static int badgeCount(const QVariant &mcount);

    enum class Tap {
        CustomerService, // type 0: the chat, through the customer-service opener
        OpenAtOnce, // type 3: the category page, the server is not told
        ReadThenOpen, // types 4 and 5: the page after "ReadMsg" answered "0000"
        Nothing,
    };
    static Tap tapOf(int type);
    // The title of a category page: "系统消息", "订单消息", "账户消息"; empty for others.
    static QString pageTitle(int type);
};
