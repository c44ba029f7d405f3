// Messages: the message centre's categories, single and newest messages, and the recent-login
// check that tells a device another one has logged in since.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/handlers/Common.h"
#include "sandbox/Values.h"

#include <QCryptographicHash>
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
    // A category other than 3 holds just the type of its own number, so 5 gives {5}. The list is
    // never empty, which scopeOf needs for its IN (...).
    return category == 3 ? QList<int>{1, 2, 3} : QList<int>{category};
}

// The message body as the client stores it: a JSON text.
QString bodyText(const QVariantMap &row)
{
    // The "message" member is itself a text and often JSON, so it is escaped once more inside this
    // text, and a client has to parse it a second time to get at its members.
    const QJsonObject body{{QStringLiteral("title"), textOf(row.value(QStringLiteral("title")))},
                           {QStringLiteral("type"), numberJson(row.value(QStringLiteral("type")))},
                           {QStringLiteral("desc"), textOf(row.value(QStringLiteral("desc")))},
                           {QStringLiteral("timestamp"), textOf(row.value(QStringLiteral("timestamp")))},
                           {QStringLiteral("icon"), textOf(row.value(QStringLiteral("icon")))},
                           {QStringLiteral("message"), textOf(row.value(QStringLiteral("message")))}};
    return QString::fromUtf8(jsonText(body));
}

// Reports the seller's newest login by id. Nothing is compared here: the reply carries the "sn" of
// that login, and the device can tell from it whether the login was its own. A seller without
// logins gets an empty object, with no "content".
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

// A category's message group: its id is the group base plus the category's type; a seller's
// unread messages of a group are those newer than the last one that seller read.
constexpr qint64 kGroupBase = 710000;

// A condition together with the values for its marks, in the same order. The two must travel
// together; a query that adds marks of its own has to add their values on the matching side.
struct CategoryScope
{
    QString where;
    QVariantList args;
};

CategoryScope scopeOf(int category, qint64 seller)
{
    // The seller goes in first because its mark precedes the types in the condition. For category
    // 3 and seller 42 the condition ends in "type IN (?,?,?)" and the values are 42, 1, 2, 3.
    CategoryScope scope;
    scope.args << seller;
    QStringList marks;
    for (int t : typesOfCategory(category)) {
        scope.args << t;
        marks << QStringLiteral("?");
    }
    // Receiver 0 stands for everyone, so messages to all sellers belong to each seller's
    // categories. Only question marks are put into the text; the types themselves are bound.
    scope.where = QStringLiteral("(receiver = 0 OR receiver = ?) AND type IN (%1)").arg(marks.join(QLatin1Char(',')));
    return scope;
}

// Gives 0 for a category the seller hasn't read yet, so each message with a gid above 0 counts as
// unread.
qint64 readUpTo(Context &c, int category)
{
    return c.store()
        .value(QStringLiteral("SELECT COALESCE(MAX(read_upto), 0) FROM message_group_reads WHERE seller_id = ? AND category = ?"),
               {c.sellerId(), category})
        .toLongLong();
}

// One entry for each category, in the seeded order: the newest message as preview, the unread
// count, the group id for ReadMsg and the page address. A category without messages is listed too,
// with a count of 0.
Reply messageList(Context &c)
{
    QJsonArray categories;
    const QList<QVariantMap> rows = c.store().all(QStringLiteral("SELECT * FROM message_categories ORDER BY sort_order, type"));
    for (const QVariantMap &category : rows) {
        const int type = category.value(QStringLiteral("type")).toInt();
        const CategoryScope scope = scopeOf(type, c.sellerId());
        // The same order as categoryMessages, so the preview is the first message on the
        // category's page.
        const QVariantMap latest = c.store().one(
            QStringLiteral("SELECT * FROM messages WHERE %1 ORDER BY timestamp DESC, gid DESC LIMIT 1").arg(scope.where), scope.args);
        // The read mark is added to a copy at the end, since "gid > ?" follows the scope's own
        // marks.
        QVariantList unreadArgs = scope.args;
        unreadArgs << readUpTo(c, type);
        const qint64 unread
            = c.store().value(QStringLiteral("SELECT COUNT(*) FROM messages WHERE %1 AND gid > ?").arg(scope.where), unreadArgs).toLongLong();
        // The group id goes out as a text, "710003" for category 3, and readMessages turns it back
        // into the category. The link gets this seller's page key, so the reply is good for this
        // seller alone.
        categories.append(QJsonObject{{QStringLiteral("type"), type},
                                      {QStringLiteral("Name"), textOf(category.value(QStringLiteral("Name")))},
                                      {QStringLiteral("img_url"), textOf(category.value(QStringLiteral("img_url")))},
                                      {QStringLiteral("link_url"),
                                       messagePageAddress(c.store(), textOf(category.value(QStringLiteral("link_url"))), c.sellerId())},
                                      {QStringLiteral("title"), textOf(latest.value(QStringLiteral("title")))},
                                      {QStringLiteral("Rdate"), textOf(latest.value(QStringLiteral("timestamp")))},
                                      {QStringLiteral("gid"), QString::number(kGroupBase + type)},
                                      {QStringLiteral("mcount"), unread}});
    }
    return Reply::ok(categories);
}

// "ReadMsg": the group of "gid" read for this seller, up to its newest message.
Reply readMessages(Context &c)
{
    // Without a usable "gid" this is -1, which falls below the group base and is refused like an
    // unknown group.
    const qint64 gid = c.integer(QStringLiteral("gid")).value_or(-1);
    // Undoes the sum made in messageList: 710003 gives category 3.
    const int category = int(gid - kGroupBase);
    if (gid < kGroupBase
        || c.store().value(QStringLiteral("SELECT COUNT(*) FROM message_categories WHERE type = ?"), {category}).toInt() == 0)
        return Reply::fail(QStringLiteral("6002"), QStringLiteral("消息分组不存在"));
    const CategoryScope scope = scopeOf(category, c.sellerId());
    // The highest gid, not the latest timestamp, because unread messages are counted by gid. A
    // group without messages gives 0, and the mark is then stored as 0.
    const qint64 newest
        = c.store().value(QStringLiteral("SELECT COALESCE(MAX(gid), 0) FROM messages WHERE %1").arg(scope.where), scope.args).toLongLong();
    // Later messages get higher gids from pushMessage, so they lie above this mark and count as
    // unread again.
    c.store().exec(QStringLiteral("INSERT OR REPLACE INTO message_group_reads (seller_id, category, read_upto) VALUES (?, ?, ?)"),
                   {c.sellerId(), category, newest});
    return Reply::ok();
}

// "GetMsgInfo": what a message of a category page points to ("Data" as seeded; an empty
// target answers an empty "Data").
Reply messageTarget(Context &c)
{
    // Looks in two places: first among the messages the seller can see in that category, then in
    // the seeded message_targets. A missing "gid" or "type" becomes -1 and goes through the same
    // lookups.
    const qint64 gid = c.integer(QStringLiteral("gid")).value_or(-1);
    const int category = int(c.integer(QStringLiteral("type")).value_or(-1));
    // A message of the seller's own list points where its body says.
    const CategoryScope scope = scopeOf(category, c.sellerId());
    QVariantList args = scope.args;
    // The gid's mark stands before the scope in the query, so its value must come first.
    args.prepend(gid);
    const QVariantMap message = c.store().one(QStringLiteral("SELECT * FROM messages WHERE gid = ? AND %1").arg(scope.where), args);
    // A message that is found settles the answer, even when it points nowhere and the object is
    // empty; message_targets is asked only when there is no such message.
    if (!message.isEmpty())
        return Reply::ok(messageTargetOf(message));
    const QVariantMap row = c.store().one(
        QStringLiteral("SELECT target FROM message_targets WHERE gid = ? AND type = ? AND (receiver = 0 OR receiver = ?)"),
        {gid, category, c.sellerId()});
    if (row.isEmpty())
        return Reply::fail(QStringLiteral("6001"), QStringLiteral("消息不存在"));
    // A seeded target that isn't a JSON object, or can't be parsed, becomes an empty object, so
    // "Data" is an object in either case.
    const QJsonDocument target = QJsonDocument::fromJson(textOf(row.value(QStringLiteral("target"))).toUtf8());
    return Reply::ok(target.isObject() ? QJsonValue(target.object()) : QJsonValue(QJsonObject()));
}

// "get_marketing_mess": the seller's marketing messages, newest first, each "content" the JSON
// text of the message as seeded (some of it deliberately unreadable).
Reply marketingMessages(Context &c)
{
    const qint64 seller = c.integer(QStringLiteral("seller_id")).value_or(c.sellerId());
    QJsonArray items;
    const QList<QVariantMap> rows = c.store().all(
        QStringLiteral("SELECT * FROM marketing_messages WHERE receiver = 0 OR receiver = ? ORDER BY gid DESC"), {seller});
    for (const QVariantMap &row : rows) {
        // The receiver given is the seller asked for, also where the row itself holds 0 for
        // everyone.
        items.append(QJsonObject{{QStringLiteral("gid"), numberJson(row.value(QStringLiteral("gid")))},
                                 {QStringLiteral("receiver"), seller},
                                 {QStringLiteral("createTime"), textOf(row.value(QStringLiteral("createTime")))},
                                 {QStringLiteral("content"), textOf(row.value(QStringLiteral("content")))}});
    }
    return Reply::ok(items);
}

// One message by "gid", or the newest "number" messages of the seller.
Reply messageInfo(Context &c)
{
    // The presence of "gid" decides the form of the answer, not its value: one that isn't a number
    // becomes -1 and is looked up like any other, rather than falling through to the list.
    if (c.has(QStringLiteral("gid"))) {
        const QVariantMap row = c.store().one(
            QStringLiteral("SELECT * FROM messages WHERE gid = ? AND (receiver = 0 OR receiver = ?)"),
            {c.integer(QStringLiteral("gid")).value_or(-1), c.sellerId()});
        if (row.isEmpty())
            return Reply::fail(QStringLiteral("6001"), QStringLiteral("消息不存在"), QJsonObject());
        // The client asked by id: the answer carries only the message.
        return Reply::ok(QJsonObject{{QStringLiteral("message"), bodyText(row)}});
    }
    // Absent gives 20, and the rest is held to 1 to 100: 0 becomes 1 and 500 becomes 100.
    const qint64 number = std::clamp<qint64>(c.integer(QStringLiteral("number")).value_or(20), 1, 100);
    QJsonArray items;
    const QList<QVariantMap> rows = c.store().all(
        QStringLiteral("SELECT * FROM messages WHERE receiver = 0 OR receiver = ? ORDER BY timestamp DESC, gid DESC LIMIT ?"),
        {c.sellerId(), number});
    for (const QVariantMap &row : rows) {
        // A message to everyone is stored with receiver 0 but goes out with the seller's own id,
        // so each item looks addressed to the one who asked.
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

// Also serves the web pages, which call it only once the reader's key has matched the seller. It
// checks no key itself, so a new caller must know whose messages it may show.
QList<QVariantMap> categoryMessages(Store &store, int category, qint64 seller)
{
    const CategoryScope scope = scopeOf(category, seller);
    return store.all(QStringLiteral("SELECT * FROM messages WHERE %1 ORDER BY timestamp DESC, gid DESC").arg(scope.where), scope.args);
}

// Turns a message body into the target object the client follows: stype 1 with a link, 2 with a
// goods id, 3 with an order number, 4 for the wallet. A body that isn't a JSON object yields no
// action and so an empty result, and the category page then draws the message as a plain block
// instead of a link.
QJsonObject messageTargetOf(const QVariantMap &message)
{
    const QJsonObject body = QJsonDocument::fromJson(textOf(message.value(QStringLiteral("message"))).toUtf8()).object();
    // Going through a variant accepts both the text "1" and the number 1; toString on the JSON
    // value alone would give an empty text for a number. The order's id is read the same way.
    const QString action = body.value(QStringLiteral("action")).toVariant().toString();
    // An order without an id has nothing to open, so it falls through to the empty result; the
    // link and goods cases likewise require their value.
    if (action == u"order" && !body.value(QStringLiteral("id")).toVariant().toString().isEmpty())
        return {{QStringLiteral("stype"), 3}, {QStringLiteral("order_no"), body.value(QStringLiteral("id")).toVariant().toString()}};
    if (action == u"wallet")
        return {{QStringLiteral("stype"), 4}};
    if (action == u"1" && !body.value(QStringLiteral("link")).toString().isEmpty())
        return {{QStringLiteral("stype"), 1}, {QStringLiteral("link_url"), body.value(QStringLiteral("link")).toString()}};
    if (action == u"goods") {
        // "entity" is JSON kept as a text inside the body, so it is parsed on its own. Its good_id
        // has to be a JSON number above 0; a text gives 0 and no target.
        const QJsonObject entity = QJsonDocument::fromJson(body.value(QStringLiteral("entity")).toString().toUtf8()).object();
        const qint64 goods = entity.value(QStringLiteral("good_id")).toInteger(0);
        if (goods > 0)
            return {{QStringLiteral("stype"), 2}, {QStringLiteral("goods_id"), goods}};
    }
    return {};
}

// The reader of a seller's message pages, "<seller>.<key>": only the address the message centre
// handed that seller opens that seller's messages. One query item, as the reply's texts carry
// "&" escaped.
QString messagePageKey(Store &store, qint64 seller)
{
    // The key is the first 24 hex digits of a SHA-256 over the setting, a colon and the seller's
    // id. Nothing is stored for each seller: messageWebPage takes the number before the dot, works
    // out the whole text again and compares. Changing the setting therefore ends all addresses
    // handed out before, and changing the format here means changing how the page splits it.
    const QString secret = store.setting(QStringLiteral("message_page_key"));
    const QByteArray key
        = QCryptographicHash::hash((secret + QLatin1Char(':') + QString::number(seller)).toUtf8(), QCryptographicHash::Sha256)
              .toHex()
              .left(24);
    return QString::number(seller) + QLatin1Char('.') + QString::fromLatin1(key);
}

QString messagePageAddress(Store &store, const QString &link, qint64 seller)
{
    // Only web addresses, or those under the {base} placeholder, are given a reader. Any other
    // link, or one that already has a query, is returned unchanged. For seller 42, "{base}/m"
    // becomes "{base}/m?uid=42." followed by the key, with the placeholder still in place.
    const bool web = link.startsWith(QStringLiteral("{base}/")) || link.startsWith(QStringLiteral("http://"))
        || link.startsWith(QStringLiteral("https://"));
    if (!web || link.contains(QLatin1Char('?')))
        return link;
    return link + QStringLiteral("?uid=") + messagePageKey(store, seller);
}

// Stores one message and returns the notification to send for it. On a refusal nothing is stored,
// the result is empty and *refused says why; the pointer is written without a check, so the caller
// must pass a valid one.
QJsonObject pushMessage(Store &store, const QJsonObject &request, const QDateTime &now, QString *refused)
{
    // A seller that is missing or isn't a number becomes -1 and is refused, so a message goes to
    // everyone only when 0 is given outright.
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
    // Each default builds on the one before: with only the title "Sale", the description is "Sale"
    // too and the message is a JSON text holding both. That text has no "action", so the message
    // points nowhere.
    const QString title = request.value(QStringLiteral("title")).toString(QStringLiteral("新消息"));
    const QString desc = request.value(QStringLiteral("desc")).toString(title);
    const QString message = request.value(QStringLiteral("message"))
                                .toString(QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("title"), title},
                                                                                      {QStringLiteral("content"), desc}})
                                                                .toJson(QJsonDocument::Compact)));
    // Numbering starts at 5001 in an empty table and otherwise goes one above the largest. The
    // read marks depend on newer messages having higher gids.
    const qint64 gid = store.value(QStringLiteral("SELECT COALESCE(MAX(gid), 5000) + 1 FROM messages")).toLongLong();
    // Beijing time as a fixed offset of 8 hours. Written from year down to second with leading
    // zeros, the texts sort in order of time, which the ORDER BY timestamp queries need.
    const QString timestamp = now.toTimeZone(QTimeZone(8 * 3600)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // desc is an SQL keyword, so the column's name has to be quoted here.
    store.exec(QStringLiteral("INSERT INTO messages (gid, receiver, type, title, \"desc\", timestamp, icon, message) "
                              "VALUES (?, ?, ?, ?, ?, ?, '', ?)"),
               {gid, seller, type, title, desc, timestamp, message});
    // Msg_id goes out as a text and Typeid as a number.
    return QJsonObject{{QStringLiteral("extras"), QJsonObject{{QStringLiteral("Msg_id"), QString::number(gid)},
                                                              {QStringLiteral("Typeid"), type}}},
                       {QStringLiteral("title"), title}};
}

// Two names are easy to mix up: GetMessageInfo returns messages themselves, while GetMsgInfo
// returns what a message points to.
void registerMessages(Dispatcher &d)
{
    const QString service = QStringLiteral("IcatMessage");
    const QString method = QStringLiteral("IchatMain");
    d.add(service, method, QStringLiteral("RecentLogin"), Access::Seller, recentLogin);
    d.add(service, method, QStringLiteral("GetMessageList"), Access::Seller, messageList);
    d.add(service, method, QStringLiteral("GetMessageInfo"), Access::Seller, messageInfo);
    d.add(service, method, QStringLiteral("ReadMsg"), Access::Seller, readMessages);
    d.add(service, method, QStringLiteral("GetMsgInfo"), Access::Seller, messageTarget);
    // Beside "get_share_url" of the same address service.
    d.add(QStringLiteral("AddressService"), QStringLiteral("MainAddress"), QStringLiteral("get_marketing_mess"), Access::Seller,
          marketingMessages);
}

} // namespace Sandbox::Handlers
