#pragma once

#include "Messages/Models/MyMessageListModel.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

// The links of a message category page and where a message leads, without any widget.
class MessageLinkRules
{
public:
    // A link that names a message: its id and type digits, sent as texts.
    struct MessageRef
    {
        QString gid;
        QString type;
    };
    struct Link
    {
        bool load = true; // false: the page stays as it is
        std::optional<MessageRef> message; // asked for with "GetMsgInfo"
    };
    // Every load, the first included: a link with "gid=" is never loaded; with "type="
    // anywhere in it (also inside "stype=") it names a message.
    static Link classify(const QString &link);

    struct TargetReply
    {
        enum Kind {
            Unchanged, // an empty reply, or "0000" without a target
            Refused, // `message` shows
            Target,
        };
        Kind kind = Unchanged;
        QString message;
        std::shared_ptr<MyMessageListModel> target;
    };
    // A target whose "stype" is no number has no kind.
    static TargetReply readTarget(const QVariant &reply);

    struct Jump
    {
        enum Kind { Nothing, WebPage, Goods, Order, Wallet };
        Kind kind = Nothing;
        QString link; // WebPage
        qint64 goodsId = 0; // Goods
        QString orderNo; // Order
    };
    // What a target opens. A target without the field its kind needs opens nothing: an order
    // message without an order number would otherwise fetch the seller's orders and open one
    // that has nothing to do with it. Only a number is a kind.
    static Jump jumpOf(const MyMessageListModel &target);

    // Parameters of the order look-up: the seller, no state, the number, first page of one.
    static QVariantMap orderLookup(const QVariant &sellerId, const QString &orderNo);
};
