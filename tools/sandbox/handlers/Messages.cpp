// Messages: the message centre's categories, single and newest messages, and the recent-login
// check that tells a device another one has logged in since.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <algorithm>

namespace Sandbox::Handlers {

namespace {

// Categories gather message types: the system category takes types 1 to 3.
QList<int> typesOfCategory(int category)
{
    return category == 3 ? QList<int>{1, 2, 3} : QList<int>{category};
}

// The message body as the client stores it: a JSON text.
QString bodyText(const QVariantMap &row)
{
    const QJsonObject body{{QStringLiteral("title"), textOf(row.value(QStringLiteral("title")))},
                           {QStringLiteral("type"), numberJson(row.value(QStringLiteral("type")))},
                           {QStringLiteral("desc"), textOf(row.value(QStringLiteral("desc")))},
                           {QStringLiteral("timestamp"), textOf(row.value(QStringLiteral("timestamp")))},
                           {QStringLiteral("icon"), textOf(row.value(QStringLiteral("icon")))},
                           {QStringLiteral("message"), textOf(row.value(QStringLiteral("message")))}};
    return QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact));
}

Reply recentLogin(Context &c)
{
    const QVariantMap last = c.store().one(
        QStringLiteral("SELECT sn, platform, logged_in_at FROM logins WHERE seller_id = ? ORDER BY id DESC LIMIT 1"),
        {c.sellerId()});
    if (last.isEmpty())
        return Reply::ok(QJsonObject());
    return Reply::ok(QJsonObject{{QStringLiteral("content"),
                                  QJsonObject{{QStringLiteral("sn"), textOf(last.value(QStringLiteral("sn")))},
                                              {QStringLiteral("platform"), textOf(last.value(QStringLiteral("platform")))},
                                              {QStringLiteral("time"), textOf(last.value(QStringLiteral("logged_in_at")))}}}});
}

Reply messageList(Context &c)
{
    QJsonArray categories;
    const QList<QVariantMap> rows = c.store().all(QStringLiteral("SELECT * FROM message_categories ORDER BY sort_order, type"));
    for (const QVariantMap &category : rows) {
        const int type = category.value(QStringLiteral("type")).toInt();
        const QList<int> types = typesOfCategory(type);
        QVariantList args{c.sellerId()};
        QStringList marks;
        for (int t : types) {
            args << t;
            marks << QStringLiteral("?");
        }
        const QString where = QStringLiteral("(receiver = 0 OR receiver = ?) AND type IN (%1)").arg(marks.join(QLatin1Char(',')));
        const QVariantMap latest = c.store().one(
            QStringLiteral("SELECT * FROM messages WHERE %1 ORDER BY timestamp DESC, gid DESC LIMIT 1").arg(where), args);
        const qint64 count = c.store().value(QStringLiteral("SELECT COUNT(*) FROM messages WHERE %1").arg(where), args).toLongLong();
        categories.append(QJsonObject{{QStringLiteral("type"), type},
                                      {QStringLiteral("Name"), textOf(category.value(QStringLiteral("Name")))},
                                      {QStringLiteral("img_url"), textOf(category.value(QStringLiteral("img_url")))},
                                      {QStringLiteral("link_url"), textOf(category.value(QStringLiteral("link_url")))},
                                      {QStringLiteral("title"), textOf(latest.value(QStringLiteral("title")))},
                                      {QStringLiteral("Rdate"), textOf(latest.value(QStringLiteral("timestamp")))},
                                      {QStringLiteral("gid"), latest.isEmpty() ? QJsonValue(QString()) : numberJson(latest.value(QStringLiteral("gid")))},
                                      {QStringLiteral("mcount"), count}});
    }
    return Reply::ok(categories);
}

// One message by "gid", or the newest "number" messages of the seller.
Reply messageInfo(Context &c)
{
    if (c.has(QStringLiteral("gid"))) {
        const QVariantMap row = c.store().one(
            QStringLiteral("SELECT * FROM messages WHERE gid = ? AND (receiver = 0 OR receiver = ?)"),
            {c.integer(QStringLiteral("gid")).value_or(-1), c.sellerId()});
        if (row.isEmpty())
            return Reply::fail(QStringLiteral("6001"), QStringLiteral("消息不存在"), QJsonObject());
        // The client asked by id: the answer carries only the message.
        return Reply::ok(QJsonObject{{QStringLiteral("message"), bodyText(row)}});
    }
    const qint64 number = std::clamp<qint64>(c.integer(QStringLiteral("number")).value_or(20), 1, 100);
    QJsonArray items;
    const QList<QVariantMap> rows = c.store().all(
        QStringLiteral("SELECT * FROM messages WHERE receiver = 0 OR receiver = ? ORDER BY timestamp DESC, gid DESC LIMIT ?"),
        {c.sellerId(), number});
    for (const QVariantMap &row : rows) {
        items.append(QJsonObject{{QStringLiteral("gid"), numberJson(row.value(QStringLiteral("gid")))},
                                 {QStringLiteral("receiver"), row.value(QStringLiteral("receiver")).toLongLong() == 0
                                                                  ? c.sellerId()
                                                                  : row.value(QStringLiteral("receiver")).toLongLong()},
                                 {QStringLiteral("sn"), textOf(row.value(QStringLiteral("sn")))},
                                 {QStringLiteral("message"), bodyText(row)}});
    }
    return Reply::ok(items);
}

} // namespace

QJsonObject pushMessage(Store &store, const QJsonObject &request, const QDateTime &now, QString *refused)
{
    const qint64 seller = request.value(QStringLiteral("seller")).toInteger(-1);
    const int type = request.value(QStringLiteral("type")).toInt(1);
    if (seller < 0) {
        *refused = QStringLiteral("a seller id (0 for everyone)");
        return {};
    }
    if (seller != 0 && store.value(QStringLiteral("SELECT COUNT(*) FROM sellers WHERE seller_id = ?"), {seller}).toInt() == 0) {
        *refused = QStringLiteral("no such seller");
        return {};
    }
    const QString title = request.value(QStringLiteral("title")).toString(QStringLiteral("新消息"));
    const QString desc = request.value(QStringLiteral("desc")).toString(title);
    const QString message = request.value(QStringLiteral("message"))
                                .toString(QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("title"), title},
                                                                                      {QStringLiteral("content"), desc}})
                                                                .toJson(QJsonDocument::Compact)));
    const qint64 gid = store.value(QStringLiteral("SELECT COALESCE(MAX(gid), 5000) + 1 FROM messages")).toLongLong();
    const QString timestamp = now.toTimeZone(QTimeZone(8 * 3600)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    store.exec(QStringLiteral("INSERT INTO messages (gid, receiver, type, title, \"desc\", timestamp, icon, message) "
                              "VALUES (?, ?, ?, ?, ?, ?, '', ?)"),
               {gid, seller, type, title, desc, timestamp, message});
    return QJsonObject{{QStringLiteral("extras"), QJsonObject{{QStringLiteral("Msg_id"), QString::number(gid)},
                                                              {QStringLiteral("Typeid"), type}}},
                       {QStringLiteral("title"), title}};
}

void registerMessages(Dispatcher &d)
{
    const QString service = QStringLiteral("IcatMessage");
    const QString method = QStringLiteral("IchatMain");
    d.add(service, method, QStringLiteral("RecentLogin"), Access::Seller, recentLogin);
    d.add(service, method, QStringLiteral("GetMessageList"), Access::Seller, messageList);
    d.add(service, method, QStringLiteral("GetMessageInfo"), Access::Seller, messageInfo);
}

} // namespace Sandbox::Handlers
