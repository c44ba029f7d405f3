// The home page: its banners and entrance icons, the worth-buy and theme-street floors and the
// guess-you-like goods, paged. Replies carry their lists at the top level beside "Code".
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

// Serves banners, icons and titles alike, since they share one table and differ in the list name.
// A name without rows gives an empty array, so the caller's key still appears in the reply.
QJsonArray homeAds(Store &store, const char *list)
{
    QJsonArray items;
    // Rows with the same position fall back to Id, which keeps their order steady from one request
    // to the next.
    const auto rows = store.all(QStringLiteral("SELECT item FROM home_ads WHERE list = ? ORDER BY position, Id"),
                                { QString::fromLatin1(list) });
    // A row whose text holds no JSON array or object still adds an element, a JSON null, so the
    // array is as long as the row set.
    for (const QVariantMap &row : rows)
        items.append(jsonFromText(row.value(QStringLiteral("item"))));
    return items;
}

// The entrance icons in the shape of the edition's grid cells (a quarter of the screen wide,
// 1.13 or 1.39 times as wide as tall), as the mall draws them for each edition, so that an
// icon fills its cell and no background shows beside it.
QJsonArray entranceIcons(Store &store, const QString &section)
{
    // Picks the cell shape: 167 by 120 is about 1.39 times as wide as tall, 136 by 120 about 1.13.
    // A section other than these two gets the narrower one.
    const bool wide = section == u"LNBSet" || section == u"Q7R2Set";
    const QString shape = wide ? QStringLiteral("/167x120.png") : QStringLiteral("/136x120.png");
    QJsonArray icons;
    for (const QJsonValue &v : homeAds(store, "entrance")) {
        QJsonObject icon = v.toObject();
        // For "LNBSet" an address ending in "/120x120.png" becomes one ending in "/167x120.png";
        // an address without that piece stays as it is. An entry without "img_url" gains an empty
        // one, because the insert runs regardless. The change is made on a copy, and the stored
        // item keeps its square address.
        icon.insert(QStringLiteral("img_url"),
                    icon.value(QStringLiteral("img_url")).toString().replace(QStringLiteral("/120x120.png"), shape));
        icons.append(icon);
    }
    return icons;
}

// Floors of a list as {"type","DATA"}, or, for rows without a type, the row items themselves.
QJsonArray homeFloors(Store &store, const char *reply, const char *list)
{
    QJsonArray floors;
    // Both columns are needed to find a floor: "F1" exists for the reply "worth" as well as for
    // "street", and the list name alone would mix the two pages.
    const auto rows = store.all(
        QStringLiteral("SELECT type, data FROM home_floors WHERE reply = ? AND list = ? ORDER BY position, Id"),
        { QString::fromLatin1(reply), QString::fromLatin1(list) });
    for (const QVariantMap &row : rows) {
        const QJsonValue data = jsonFromText(row.value(QStringLiteral("data")));
        // A NULL type decides the shape row by row, so one list can hold both. A row of type "2"
        // with data [7,8] becomes {"type":"2","DATA":[7,8]}, the type always as text; without a
        // type, [7,8] goes in as one nested element and is not spread out.
        if (row.value(QStringLiteral("type")).isNull())
            floors.append(data);
        else
            floors.append(QJsonObject { { QStringLiteral("type"), row.value(QStringLiteral("type")).toString() },
                                        { QStringLiteral("DATA"), data } });
    }
    return floors;
}

// The entrance list is the one part that depends on the caller's edition; the other three go out
// as stored.
Reply mainPageBanner(Context &c)
{
    Store &s = c.store();
    return topLevelReply({ { QStringLiteral("banner1"), homeAds(s, "banner1") },
                       { QStringLiteral("banner2"), homeAds(s, "banner2") },
                       { QStringLiteral("bkimg"), homeAds(s, "bkimg") },
                       { QStringLiteral("entrance"), entranceIcons(s, c.edition()) } });
}

// Titles come from home_ads and floors from home_floors, so a change to this page can touch two
// tables.
Reply worthBuyList(Context &c)
{
    Store &s = c.store();
    return topLevelReply({ { QStringLiteral("TITLE"), homeAds(s, "TITLE") },
                       { QStringLiteral("F1"), homeFloors(s, "worth", "F1") },
                       { QStringLiteral("F2"), homeFloors(s, "worth", "F2") },
                       { QStringLiteral("F3"), homeFloors(s, "worth", "F3") } });
}

Reply themeStreetList(Context &c)
{
    Store &s = c.store();
    return topLevelReply({ { QStringLiteral("F1TITLE"), homeAds(s, "F1TITLE") },
                       { QStringLiteral("F1"), homeFloors(s, "street", "F1") },
                       { QStringLiteral("F2"), homeFloors(s, "street", "F2") } });
}

// Page "CurPage" (from 1) of "PageSize" goods; a page past the end has an empty "DATA".
Reply guessLikeList(Context &c)
{
    const auto page = c.integer(QStringLiteral("CurPage"));
    const auto size = c.integer(QStringLiteral("PageSize"));
    // Both numbers are tested for presence before they are read. The bounds keep the offset from
    // going negative and limit one reply to 100 goods.
    if (!page || !size || *page < 1 || *size < 1 || *size > 100)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("参数错误"));
    QJsonArray goods;
    // CurPage 3 with PageSize 20 skips (3 - 1) * 20 = 40 rows and returns the 41st to the 60th.
    // The pages fit together because each request sorts the same way, with Id settling equal
    // positions.
    const auto rows = c.store().all(
        QStringLiteral("SELECT * FROM guess_like_goods ORDER BY position, Id LIMIT ? OFFSET ?"),
        { *size, (*page - 1) * *size });
    for (const QVariantMap &row : rows) {
        goods.append(QJsonObject {
            { QStringLiteral("Id"), numberJson(row.value(QStringLiteral("Id"))) },
            { QStringLiteral("goods_id"), numberJson(row.value(QStringLiteral("goods_id"))) },
            { QStringLiteral("name"), textOf(row.value(QStringLiteral("name"))) },
            { QStringLiteral("img"), textOf(row.value(QStringLiteral("img"))) },
            { QStringLiteral("cost_price"), yuanJson(row.value(QStringLiteral("cost_price")).toLongLong()) },
            { QStringLiteral("state"), numberJson(row.value(QStringLiteral("state"))) },
            { QStringLiteral("title"), textOf(row.value(QStringLiteral("title"))) },
            { QStringLiteral("begin_time"), textOf(row.value(QStringLiteral("begin_time"))) },
            { QStringLiteral("end_time"), textOf(row.value(QStringLiteral("end_time"))) },
        });
    }
    // The title list is stored as "GUESS_TITLE" but sent as "TITLE", since the stored name "TITLE"
    // belongs to worthBuyList. It goes out with each page, an empty one included.
    return topLevelReply({ { QStringLiteral("TITLE"), homeAds(c.store(), "GUESS_TITLE") },
                       { QStringLiteral("DATA"), goods } });
}

// A play-and-earn item by "pid": its fields in "Data" (the addresses as the service escapes
// them), with the goods summary of its goods as "model"; an item without data answers
// without "Data", a closed one with its code.
Reply playEarnInfo(Context &c)
{
    const auto pid = c.integer(QStringLiteral("pid"));
    // A missing "pid" is looked up as -1 and so ends in the same 5001 answer as an unknown item,
    // as long as no row has that Id.
    const QVariantMap row = c.store().one(QStringLiteral("SELECT * FROM play_earn_items WHERE Id = ?"),
                                          { pid.value_or(-1) });
    if (row.isEmpty())
        return Reply::fail(QStringLiteral("5001"), QStringLiteral("活动不存在"));
    // Checked before has_data, so an item that is both closed and without data answers 4001 with
    // its refusal text.
    const QString refusal = textOf(row.value(QStringLiteral("refusal")));
    if (!refusal.isEmpty())
        return Reply::fail(QStringLiteral("4001"), refusal);
    // A NULL has_data converts to 0 and counts as no data.
    if (row.value(QStringLiteral("has_data")).toInt() == 0) {
        Reply reply = Reply::ok(QString(), textOf(row.value(QStringLiteral("message"))));
        // Takes the key out altogether, so the client finds no "Data" instead of an empty one.
        reply.json.remove(QStringLiteral("Data"));
        return reply;
    }
    QJsonObject data {
        { QStringLiteral("id"), numberJson(row.value(QStringLiteral("Id"))) },
        { QStringLiteral("title"), textOf(row.value(QStringLiteral("title"))) },
        { QStringLiteral("note"), textOf(row.value(QStringLiteral("note"))) },
        { QStringLiteral("goods_id"), numberJson(row.value(QStringLiteral("goods_id"))) },
        { QStringLiteral("share_url"), textOf(row.value(QStringLiteral("share_url"))) },
        { QStringLiteral("type"), numberJson(row.value(QStringLiteral("type"))) },
        { QStringLiteral("share_img"), textOf(row.value(QStringLiteral("share_img"))) },
        { QStringLiteral("sid"), numberJson(row.value(QStringLiteral("sid"))) },
        { QStringLiteral("url_address"), textOf(row.value(QStringLiteral("url_address"))) },
        { QStringLiteral("link_url"), textOf(row.value(QStringLiteral("link_url"))) },
    };
    // When the goods row is gone the item is still answered: "goods_id" stays in the data and just
    // "model" is left out.
    const QVariantMap goods = c.store().one(QStringLiteral("SELECT * FROM goods WHERE good_id = ?"),
                                            { row.value(QStringLiteral("goods_id")) });
    if (!goods.isEmpty())
        data.insert(QStringLiteral("model"), goodsSummary(goods));
    return Reply::ok(data);
}

// The goods list of a play-and-earn kind by "pid": {"goods_id"} in "Data".
Reply playEarnInfoType(Context &c)
{
    const auto pid = c.integer(QStringLiteral("pid"));
    // Looks up by the pid column, not by Id as playEarnInfo does; a missing "pid" again becomes
    // -1.
    const QVariantMap row = c.store().one(QStringLiteral("SELECT goods_id FROM play_earn_types WHERE pid = ?"),
                                          { pid.value_or(-1) });
    if (row.isEmpty())
        return Reply::fail(QStringLiteral("5001"), QStringLiteral("活动不存在"));
    return Reply::ok(QJsonObject { { QStringLiteral("goods_id"), numberJson(row.value(QStringLiteral("goods_id"))) } });
}

} // namespace

// The text {"a":1} gives an object and [1,2] an array. Empty, NULL or malformed text parses to a
// document that is neither and ends as JSON null; the parse error is not reported, so callers see
// no difference between these cases.
QJsonValue jsonFromText(const QVariant &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toString().toUtf8());
    if (document.isArray())
        return document.array();
    if (document.isObject())
        return document.object();
    return QJsonValue();
}

Reply topLevelReply(const QJsonObject &lists)
{
    Reply reply = Reply::ok();
    // Removed before the lists are copied in, so a list that is itself named "Data" would survive.
    // Keys are case-sensitive, and guessLikeList's "DATA" is a different key.
    reply.json.remove(QStringLiteral("Data"));
    // Insert replaces an existing key, so a list named "Code" would overwrite the success code.
    for (auto it = lists.begin(); it != lists.end(); ++it)
        reply.json.insert(it.key(), it.value());
    return reply;
}

// The handlers are local to this source file and reach the outside through these entries, all with
// Access::Public. The action text is what tells apart handlers that share a service and method.
void registerHome(Dispatcher &d)
{
    const QString service = QStringLiteral("MainpageService");
    const QString method = QStringLiteral("MainPage");
    d.add(service, method, QStringLiteral("get_main_page_banner"), Access::Public, mainPageBanner);
    d.add(service, method, QStringLiteral("get_worth_buy_list"), Access::Public, worthBuyList);
    d.add(service, method, QStringLiteral("get_theme_street_list"), Access::Public, themeStreetList);
    d.add(service, method, QStringLiteral("get_guess_like_list"), Access::Public, guessLikeList);
    // The play-and-earn lookups sit under ActivityService, although the mall's table also has a
    // PlayEarn service with a method of the same name.
    d.add(QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"),
          QStringLiteral("get_play_earn_info"), Access::Public, playEarnInfo);
    d.add(QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"),
          QStringLiteral("get_play_earn_info_type"), Access::Public, playEarnInfoType);
}

} // namespace Sandbox::Handlers
