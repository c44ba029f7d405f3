#include "Messages/MessageLinkFromPush.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Messages/MessageBaseInfo.h"
#include "Network/X_Net.h"

namespace {


QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

MessageLinkFromPush::MessageLinkFromPush(QObject *parent)
    : QObject(parent)
{
}

MessageLinkFromPush::MessageLinkFromPush(const QVariantMap &pushData, QObject *parent)
    : QObject(parent)
{
    const QVariant extras = pushData.value(QStringLiteral("extras"));
    const QVariant id = extras.toMap().value(QStringLiteral("Msg_id"));
    if (!id.isNull())
        m_msgId = id.toString();
    const QVariant title = pushData.value(QStringLiteral("title"));
    if (!title.isNull())
        m_title = title.toString();
}

bool MessageLinkFromPush::storeRecord(const QVariantMap &item, const QString &seller)
{
    const QVariant body = ShareMethod::getArrayOrDic(item.value(QStringLiteral("message")));
    if (body.typeId() != QMetaType::QVariantMap)
        return false;
    const QVariantMap message = body.toMap();
    MessageBaseInfo record;
    record.messgeID = text(item.value(QStringLiteral("gid")));
    record.account = seller;
    record.type = message.value(QStringLiteral("type")).toInt();
    // A record fetched again keeps its read flag: the fetch repeats at every becoming active.
    if (record.messgeID.isEmpty() || record.type == 111
        || MessageBaseInfo::hasMessage(record.messgeID))
        return false;
    record.title = text(message.value(QStringLiteral("title")));
    record.desc = text(message.value(QStringLiteral("desc")));
    record.timestamp = text(message.value(QStringLiteral("timestamp")));
    record.icon = text(message.value(QStringLiteral("icon")));
    record.message = text(message.value(QStringLiteral("message")));
    record.isread = 0;
    return MessageBaseInfo::saveMessage(record);
}

void MessageLinkFromPush::getDataFromSever()
{
    const QString seller = Singleton::shareInstance()->sellerIdText();
    auto *net = new X_Net(this);
    net->showLoading = false;
    net->completion = [this, seller](const QVariant &reply, bool, bool) {
        const QVariantMap map = reply.toMap();
        int stored = 0;
        if (map.value(QStringLiteral("Code")).toString() == u"0000") {
            const QVariantMap data = map.value(QStringLiteral("Data")).toMap();
            if (!ShareMethod::isEmpty(data.value(QStringLiteral("message")))
                && storeRecord(data, seller)) {
                stored = 1;
                ShareMethod::addBadge(1);
            }
        }
        Q_EMIT finished(stored);
    };
    net->RequestData(117,
                     { { QStringLiteral("FAction"), QStringLiteral("GetMessageInfo") },
                       { QStringLiteral("uid"), seller },
                       { QStringLiteral("gid"), m_msgId } });
}

void MessageLinkFromPush::getMessages(bool badge)
{
    const QString seller = Singleton::shareInstance()->sellerIdText();
    auto *net = new X_Net(this);
    net->showLoading = false;
    net->completion = [this, seller, badge](const QVariant &reply, bool, bool) {
        const QVariantMap map = reply.toMap();
        int stored = 0;
        if (map.value(QStringLiteral("Code")).toString() == u"0000") {
            for (const QVariant &item : map.value(QStringLiteral("Data")).toList())
                if (storeRecord(item.toMap(), seller))
                    ++stored;
        }
        if (badge && stored > 0)
            ShareMethod::addBadge(stored);
        Q_EMIT finished(stored);
    };
    net->RequestData(117,
                     { { QStringLiteral("FAction"), QStringLiteral("GetMessageInfo") },
                       { QStringLiteral("uid"), seller },
                       { QStringLiteral("number"), 20 } });
}
