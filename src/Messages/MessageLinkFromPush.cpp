/*
 * Fetches message records with request 117 and stores the new ones locally. getDataFromSever()
 * asks for one id and getMessages() for a batch; both replies pass through recordFromBody(), which
 * builds a record, and storeNew(), which decides whether it is kept. The badge grows only by what
 * was really stored, and finished() is emitted for a failed or empty reply as well, with 0.
 * updatePushDataStata() sends the same kind of request but stores nothing.
 */
#include "Messages/MessageLinkFromPush.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Messages/MessageBaseInfo.h"
#include "Messages/MessageRequestParams.h"
#include "Network/X_Net.h"

namespace {

// The record type that storeNew() turns away.
constexpr int kLoggedInElsewhere = 111;

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

bool succeeded(const QVariantMap &reply)
{
    return reply.value(QStringLiteral("Code")).toString() == u"0000";
}

// The two fetches differ only in the last pair: "gid" with an id asks for one message, "number"
// with a count asks for the newest ones.
QVariantMap messageInfoParams(const QString &seller, const char *key, const QVariant &value)
{
    return MessageRequestParams::build({ { QStringLiteral("FAction"), QStringLiteral("GetMessageInfo") },
                                         { QStringLiteral("uid"), seller },
                                         { QString::fromLatin1(key), value } });
}

} // namespace

MessageLinkFromPush::MessageLinkFromPush(QObject *parent)
    : QObject(parent)
{
}

MessageLinkFromPush::MessageLinkFromPush(const QVariantMap &pushData, QObject *parent)
    : QObject(parent)
{
    // A payload without "extras" yields an empty map here, so the id is simply missing and m_msgId
    // stays empty.
    const QVariant extras = pushData.value(QStringLiteral("extras"));
    const QVariant id = extras.toMap().value(QStringLiteral("Msg_id"));
    // An id the push sends as a number is the same id.
    if (!id.isNull() && id.canConvert<QString>())
        m_msgId = id.toString();
    const QVariant title = pushData.value(QStringLiteral("title"));
    if (!title.isNull())
        m_title = title.toString();
}

std::optional<MessageBaseInfo> MessageLinkFromPush::recordFromBody(const QVariant &bodyText,
                                                                   const QString &messgeID,
                                                                   const QString &account)
{
    const QVariant body = ShareMethod::getArrayOrDic(bodyText);
    // An empty object is refused as well, since it would store a record with no type, text or
    // time. The id and account come from the caller, not from the body, and both are needed: the
    // id is what duplicates are found by, the account is what the seller's lists are read by.
    if (messgeID.isEmpty() || account.isEmpty() || body.typeId() != QMetaType::QVariantMap
        || body.toMap().isEmpty())
        return std::nullopt;
    const QVariantMap message = body.toMap();
    MessageBaseInfo record;
    record.messgeID = messgeID;
    record.account = account;
    // A missing type or one that is no number becomes 0, which lies outside the kinds 1 to 5 that
    // are counted as unread.
    record.type = message.value(QStringLiteral("type")).toInt();
    record.title = text(message.value(QStringLiteral("title")));
    record.desc = text(message.value(QStringLiteral("desc")));
    record.timestamp = text(message.value(QStringLiteral("timestamp")));
    record.icon = text(message.value(QStringLiteral("icon")));
    record.message = text(message.value(QStringLiteral("message")));
    record.isread = 0;
    return record;
}

bool MessageLinkFromPush::storeNew(const MessageBaseInfo &record)
{
    // A record fetched again keeps its read flag, and a cleared one stays cleared: the fetch
    // repeats at every becoming active.
    if (record.type == kLoggedInElsewhere || MessageBaseInfo::hasMessage(record.messgeID)
        || MessageBaseInfo::wasCleared(record.messgeID))
        return false;
    // saveMessage() replaces a row of the same id, so without the tests above a repeated fetch
    // would turn a read message back to unread.
    return MessageBaseInfo::saveMessage(record);
}

bool MessageLinkFromPush::storeItem(const QVariantMap &item)
{
    // The account is the item's receiver, which may differ from the seller now logged in. A
    // missing "gid" or "receiver" becomes an empty text, and recordFromBody() then makes no
    // record.
    const auto record = recordFromBody(item.value(QStringLiteral("message")),
                                       text(item.value(QStringLiteral("gid"))),
                                       text(item.value(QStringLiteral("receiver"))));
    return record && storeNew(*record);
}

void MessageLinkFromPush::getDataFromSever()
{
    // Seller and id are copied before the request and captured by value, so a change of login
    // while it runs cannot put the record under another account.
    const QString seller = Singleton::shareInstance()->sellerIdText();
    const QString id = m_msgId;
    auto *net = new X_Net(this);
    net->showLoading = false;
    net->completion = [this, seller, id](const QVariant &reply, bool, bool) {
        const QVariantMap map = reply.toMap();
        int stored = 0;
        const QVariant data = map.value(QStringLiteral("Data"));
        // A failed request needs no branch of its own: a reply that is no map gives an empty one,
        // its "Code" is not "0000", and the count stays 0.
        if (succeeded(map) && data.typeId() == QMetaType::QVariantMap) {
            // The message is the one the push named: the reply need not repeat its id.
            const auto record
                = recordFromBody(data.toMap().value(QStringLiteral("message")), id, seller);
            // The badge is raised only when the record is new, so opening the same notification
            // twice counts it once.
            if (record && storeNew(*record)) {
                stored = 1;
                ShareMethod::addBadge(1);
            }
        }
        Q_EMIT finished(stored);
    };
    net->RequestData(117, messageInfoParams(seller, "gid", id));
}

void MessageLinkFromPush::getMessages(bool badge)
{
    const QString seller = Singleton::shareInstance()->sellerIdText();
    auto *net = new X_Net(this);
    net->showLoading = false;
    net->completion = [this, badge](const QVariant &reply, bool, bool) {
        const QVariantMap map = reply.toMap();
        int stored = 0;
        const QVariant data = map.value(QStringLiteral("Data"));
        // A batch carries a list in "Data", where the request for one id carries an object.
        if (succeeded(map) && data.typeId() == QMetaType::QVariantList) {
            for (const QVariant &item : data.toList())
                if (item.typeId() == QMetaType::QVariantMap && storeItem(item.toMap()))
                    ++stored;
        }
        // The badge is raised once by the total: of 20 items with 16 already stored and one of
        // type 111, 3 are added and finished(3) follows.
        if (badge && stored > 0)
            ShareMethod::addBadge(stored);
        Q_EMIT finished(stored);
    };
    net->RequestData(117, messageInfoParams(seller, "number", 20));
}

void MessageLinkFromPush::updatePushDataStata(const QString &messageId, QObject *context)
{
    auto *net = new X_Net(context);
    net->RequestData(117, messageInfoParams(Singleton::shareInstance()->sellerIdText(), "gid",
                                            messageId));
}
