// The discovery page: its gift-show entries with the caller's likes, the notice above them and
// the daily price report's address (one action for both pages), and the likes and shares of
// entries, each by the seller of the credentials.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Sandbox::Handlers {

namespace {

// "typeid" goes out as a number when it is one, else as the text the seed holds.
QJsonValue discoveryTypeId(const QVariant &value)
{
    // A missing type goes out as JSON null. Without this test a null value would turn into empty
    // text, fail the conversion below and go out as "".
    if (value.isNull())
        return QJsonValue();
    bool ok = false;
    // Reading through text treats a stored integer and stored digits alike: 12 and "12" both give
    // the number 12, while "a12" leaves ok false and goes out unchanged. Empty text and numbers
    // too large for 64 bits also stay text.
    const qint64 number = value.toString().toLongLong(&ok);
    return ok ? QJsonValue(number) : QJsonValue(value.toString());
}

// The goods record of a goods entry as JSON text: the seed's own text (which may be no JSON
// at all), else the summary of the goods it refers to.
QString discoveryGoodsShow(Store &store, const QVariantMap &row)
{
    // Only null moves on to the referenced goods. A seed text that is present but empty counts as
    // the entry's own answer and is returned as it is.
    if (!row.value(QStringLiteral("good_show")).isNull())
        return row.value(QStringLiteral("good_show")).toString();
    // An entry with neither its own text nor a reference is no goods entry as far as this field
    // goes, and gets empty text.
    if (row.value(QStringLiteral("goods_ref")).isNull())
        return QString();
    const QVariantMap goods = store.one(QStringLiteral("SELECT * FROM goods WHERE good_id = ?"),
                                        { row.value(QStringLiteral("goods_ref")) });
    // A reference that matches no goods row gives the same empty text as no reference, so the
    // entry itself still appears in the list.
    if (goods.isEmpty())
        return QString();
    return QString::fromUtf8(jsonText(goodsSummary(goods)));
}

// Builds one of the page's lists ("goods" or "articles") as the given seller sees it. Likes are
// counted from discovery_likes while reading and not kept on the entry, so a row added by giftLike
// shows up at the next read without any other update.
QJsonArray discoveryList(Context &c, qint64 sellerId, const char *list)
{
    Store &s = c.store();
    QJsonArray items;
    // The seller is bound before the list name because the "mine" subquery stands ahead of the
    // WHERE clause in the text. Ordering by Id after position keeps entries that share a position
    // in a stable order.
    const auto rows = s.all(QStringLiteral("SELECT e.*, (SELECT COUNT(*) FROM discovery_likes l WHERE l.gift_id = e.Id) AS likes, "
                                           "(SELECT COUNT(*) FROM discovery_likes l WHERE l.gift_id = e.Id AND l.seller_id = ?) AS mine "
                                           "FROM discovery_entries e WHERE e.list = ? ORDER BY e.position, e.Id"),
                            { sellerId, QString::fromLatin1(list) });
    for (const QVariantMap &row : rows) {
        // "like_times" carries the count over all sellers, while "isLike" reduces this seller's
        // own count to 0 or 1.
        QJsonObject item { { QStringLiteral("Id"), numberJson(row.value(QStringLiteral("Id"))) },
                           { QStringLiteral("typeid"), discoveryTypeId(row.value(QStringLiteral("typeid"))) },
                           { QStringLiteral("type"), numberJson(row.value(QStringLiteral("type"))) },
                           { QStringLiteral("name"), textOf(row.value(QStringLiteral("name"))) },
                           { QStringLiteral("desc"), textOf(row.value(QStringLiteral("desc"))) },
                           { QStringLiteral("imgurl"), textOf(row.value(QStringLiteral("imgurl"))) },
                           { QStringLiteral("link_url"), textOf(row.value(QStringLiteral("link_url"))) },
                           { QStringLiteral("good_id"), textOf(row.value(QStringLiteral("good_id"))) },
                           { QStringLiteral("good_show"), discoveryGoodsShow(s, row) },
                           { QStringLiteral("has_store"), numberJson(row.value(QStringLiteral("has_store"))) },
                           { QStringLiteral("like_times"), numberJson(row.value(QStringLiteral("likes"))) },
                           { QStringLiteral("isLike"), row.value(QStringLiteral("mine")).toInt() > 0 ? 1 : 0 },
                           { QStringLiteral("create_time"), serverDateText(row.value(QStringLiteral("create_time"))) } };
        // Optional columns are left out of the item when null, unlike the fields above, which are
        // present in each item.
        if (!row.value(QStringLiteral("img_type")).isNull())
            item.insert(QStringLiteral("img_type"), numberJson(row.value(QStringLiteral("img_type"))));
        // These two follow the same rule as img_type: the key is there only when the seed has a
        // value for it.
        for (const char *key : { "negative_imgurl", "share_imgurl" }) {
            if (!row.value(QString::fromLatin1(key)).isNull())
                item.insert(QString::fromLatin1(key), row.value(QString::fromLatin1(key)).toString());
        }
        // Only articles carry this key, and they carry it even when the column is null. Goods
        // entries lack it altogether.
        if (QLatin1String(list) == QLatin1String("articles"))
            item.insert(QStringLiteral("shareUrl"), textOf(row.value(QStringLiteral("shareUrl"))));
        items.append(item);
    }
    return items;
}

// Guests see the feed too: the likes and the notice are those of the seller the request names.
Reply giftShow(Context &c)
{
    Store &s = c.store();
    // The seller comes from the request's parameters and not from the credentials. Without a
    // readable number it is 0, the id under which the common notice is stored.
    const qint64 sellerId = c.integer(QStringLiteral("seller_id")).value_or(0);
    // The seller's own notice wins. A missing row and a null notice look the same here, and both
    // fall back to the row of seller 0.
    QVariant notice = s.value(QStringLiteral("SELECT notice FROM discovery_notices WHERE seller_id = ?"), { sellerId });
    if (notice.isNull())
        notice = s.value(QStringLiteral("SELECT notice FROM discovery_notices WHERE seller_id = 0"));
    // With no notice at all the field is an empty object, so its key is present in the reply
    // either way.
    const QJsonValue noticeShow = notice.isNull() ? QJsonValue(QJsonObject()) : jsonFromText(notice);
    return Reply::ok(QJsonObject { { QStringLiteral("goods"), discoveryList(c, sellerId, "goods") },
                                   { QStringLiteral("articles"), discoveryList(c, sellerId, "articles") },
                                   { QStringLiteral("noticeShow"), noticeShow },
                                   { QStringLiteral("PriceReportUrl"), QStringLiteral("{base}/price_report.html") } });
}

// The selected Id comes back null when there is no such row. Both actions below ask this before
// writing, which keeps likes and shares from being stored for entries that do not exist.
bool discoveryEntryExists(Context &c, qint64 giftId)
{
    return !c.store().value(QStringLiteral("SELECT Id FROM discovery_entries WHERE Id = ?"), { giftId }).isNull();
}

// Adds one like for the seller of the credentials and answers with the new total. An unknown entry
// and a repeated like are refused with different codes, and nothing is written for either.
Reply giftLike(Context &c)
{
    const auto giftId = c.integer(QStringLiteral("gift_id"));
    // The order matters: the id is dereferenced only after the left side has shown that it holds a
    // value.
    if (!giftId || !discoveryEntryExists(c, *giftId))
        return Reply::fail(QStringLiteral("3001"), QStringLiteral("该内容不存在"));
    Store &s = c.store();
    // A seller may have one row per entry. Since the totals are plain row counts, a second row
    // would count the same seller twice.
    if (!s.value(QStringLiteral("SELECT gift_id FROM discovery_likes WHERE gift_id = ? AND seller_id = ?"),
                 { *giftId, c.sellerId() }).isNull())
        return Reply::fail(QStringLiteral("3002"), QStringLiteral("您已经点过赞了"));
    s.exec(QStringLiteral("INSERT INTO discovery_likes (gift_id, seller_id) VALUES (?, ?)"), { *giftId, c.sellerId() });
    // Counted after the insert, so the answer includes the caller's like: an entry with 4 likes
    // before answers 5.
    const qint64 count = s.value(QStringLiteral("SELECT COUNT(*) FROM discovery_likes WHERE gift_id = ?"), { *giftId }).toLongLong();
    return Reply::ok(QJsonObject { { QStringLiteral("like_times"), count } });
}

// Unlike a like, a share may be repeated: each call adds a row with its own time, and the reply
// carries no count.
Reply giftShare(Context &c)
{
    const auto giftId = c.integer(QStringLiteral("gift_id"));
    if (!giftId || !discoveryEntryExists(c, *giftId))
        return Reply::fail(QStringLiteral("3001"), QStringLiteral("该内容不存在"));
    c.store().exec(QStringLiteral("INSERT INTO discovery_shares (gift_id, seller_id, shared_at) VALUES (?, ?, ?)"),
                   { *giftId, c.sellerId(), c.beijingText() });
    return Reply::ok();
}

} // namespace

// The page is public because it takes its seller from the parameters. Liking and sharing write
// rows under c.sellerId(), so they ask for a seller's credentials.
void registerDiscovery(Dispatcher &d)
{
    const QString activity = QStringLiteral("ActivityService");
    const QString main = QStringLiteral("ActivityMain");
    d.add(activity, main, QStringLiteral("get_seller_giftshow"), Access::Public, giftShow);
    d.add(activity, main, QStringLiteral("seller_gift_like"), Access::Seller, giftLike);
    d.add(activity, main, QStringLiteral("seller_gift_share"), Access::Seller, giftShare);
}

} // namespace Sandbox::Handlers
