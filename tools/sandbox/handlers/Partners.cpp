// Partners and promotion material: the two levels of partners with what they brought in, the
// seller's own promoter, the partner-invitation share records and the sharing material with its
// share counts.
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

// Rows of one partner page: the server decides the page size.
constexpr int kPartnerPage = 3;

// Takes the direct level only: accounts whose up_seller_id is this seller, guests left out. The
// ids come back in ascending order, and partnerPage depends on that for its cursor. A seller
// without partners gives an empty list.
QList<qint64> partnersOf(Store &store, qint64 seller)
{
    QList<qint64> ids;
    for (const QVariantMap &row : store.all(QStringLiteral("SELECT id FROM accounts WHERE up_seller_id = ? "
                                                           "AND is_guest = 0 ORDER BY id"),
                                            { seller }))
        ids << row.value(QStringLiteral("id")).toLongLong();
    return ids;
}

// Runs partnersOf once for each close partner and joins the results, so the ids are grouped by
// close partner and not ascending overall. If seller 1 has partners 5 and 8, 5 has 9 and 8 has 6,
// the list is 9, 6. closePartners uses it for a count and for sums, where order does not matter;
// partnerPage could not page over it.
QList<qint64> secondLevelOf(Store &store, qint64 seller)
{
    QList<qint64> ids;
    for (qint64 close : partnersOf(store, seller))
        ids << partnersOf(store, close);
    return ids;
}

// Fen and points that `from` sellers brought `seller`.
std::pair<qint64, qint64> contributions(Store &store, qint64 seller, const QList<qint64> &from)
{
    // Sums stay in whole fen here; closePartners converts them to yuan only when it builds the
    // reply, so adding up loses nothing to rounding.
    qint64 fen = 0;
    qint64 points = 0;
    for (qint64 id : from) {
        // COALESCE turns the null SUM of a partner without contributions into 0. With one partner
        // at 1200 fen and 30 points and another without rows, the result is 1200 and 30.
        const QVariantMap row = store.one(QStringLiteral("SELECT COALESCE(SUM(commis), 0) AS fen, COALESCE(SUM(integral), 0) "
                                                         "AS points FROM partner_contributions WHERE seller_id = ? "
                                                         "AND from_seller_id = ?"),
                                          { seller, id });
        fen += row.value(QStringLiteral("fen")).toLongLong();
        points += row.value(QStringLiteral("points")).toLongLong();
    }
    return { fen, points };
}

// One partner row as both partner lists show it, seen from `viewer`.
QJsonObject partnerRow(Store &store, qint64 viewer, qint64 id)
{
    // A missing seller or shop row gives an empty map rather than an error, and the numeric fields
    // taken from it, such as level and rank, then read 0.
    const QVariantMap account = store.one(QStringLiteral("SELECT * FROM accounts WHERE id = ?"), { id });
    const QVariantMap seller = store.one(QStringLiteral("SELECT * FROM sellers WHERE seller_id = ?"), { id });
    const QVariantMap shop = store.one(QStringLiteral("SELECT * FROM shops WHERE seller_id = ?"), { id });
    // Counts only contributions this partner brought to the viewer, so the same partner can show a
    // different flag to another viewer. A single withdrawn row is enough to set is_Withdrawal to 1
    // below.
    const qint64 withdrawn = store.value(QStringLiteral("SELECT COUNT(*) FROM partner_contributions WHERE seller_id = ? "
                                                       "AND from_seller_id = ? AND is_withdrawal = 1"),
                                         { viewer, id })
                                 .toLongLong();
    // downNums counts the direct partners of the seller in this row, not of the viewer. It costs
    // one more query on top of the four above, so the work for a list grows with the number of
    // rows built.
    return QJsonObject {
        { QStringLiteral("downNums"), partnersOf(store, id).size() },
        { QStringLiteral("shopName"), textOf(shop.value(QStringLiteral("zshop_name"))) },
        { QStringLiteral("reg_time"), serverDateText(account.value(QStringLiteral("created_at"))) },
        { QStringLiteral("seller_id"), id },
        { QStringLiteral("seller_name"), textOf(seller.value(QStringLiteral("seller_name"))) },
        { QStringLiteral("mobile"), textOf(account.value(QStringLiteral("mobile"))) },
        { QStringLiteral("logo_url"), textOf(seller.value(QStringLiteral("logo_url"))) },
        { QStringLiteral("level"), seller.value(QStringLiteral("level")).toLongLong() },
        { QStringLiteral("leveldis"), textOf(seller.value(QStringLiteral("leveldis"))) },
        { QStringLiteral("is_Withdrawal"), withdrawn > 0 ? 1 : 0 },
        { QStringLiteral("rank"), seller.value(QStringLiteral("rank")).toLongLong() },
    };
}

// The rows after `downId`, one page of them.
QJsonArray partnerPage(Store &store, qint64 viewer, const QList<qint64> &ids, qint64 downId)
{
    QJsonArray rows;
    for (qint64 id : ids) {
        // The cursor is the last id the client has, and it is skipped along with everything before
        // it. With ids 4, 7, 9, 12, 15 and downId 7 the page is 9, 12, 15; asking again with 15
        // gives an empty array. This works only while the ids ascend.
        if (id <= downId)
            continue;
        // Checked before the append, so a page never exceeds kPartnerPage and partnerRow runs no
        // queries for a row that would not be sent.
        if (rows.size() == kPartnerPage)
            break;
        rows.append(partnerRow(store, viewer, id));
    }
    return rows;
}

// The down-line merchant keys of a close-partner row: certification state (-1 without an
// application), certified flag, shop type (null without one) and the caller's remark of it.
QJsonArray withMerchantFields(Store &store, qint64 viewer, QJsonArray rows)
{
    // Keeps "no remark" apart from an empty remark. A missing remark row counts as null too,
    // because looking up a key in an empty map gives an invalid QVariant, whose isNull is true.
    const auto orNull = [](const QVariant &value) {
        return value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(textOf(value));
    };
    for (QJsonValueRef ref : rows) {
        // toObject gives a copy, so the inserts below change only that copy until it is assigned
        // back through the reference at the end of the loop.
        QJsonObject row = ref.toObject();
        // Reads back the id that partnerRow wrote under "seller_id"; rows passed in must carry
        // that key, or every lookup below would run for id 0.
        const qint64 id = row.value(QStringLiteral("seller_id")).toInteger();
        const QVariantMap cert = store.one(QStringLiteral("SELECT status, online_offline FROM certifications "
                                                          "WHERE seller_id = ? AND kind = 'shop'"),
                                           { id });
        // Remarks belong to the pair of viewer and partner, so what another seller noted about the
        // same partner does not appear here.
        const QVariantMap remark = store.one(QStringLiteral("SELECT remarks_name, remarks_note FROM extension_remarks "
                                                            "WHERE seller_id = ? AND c_seller_id = ?"),
                                             { viewer, id });
        // The test is on the row and not on the value: -1 means there is no shop certification at
        // all, while a stored status of 0 is sent as 0.
        row.insert(QStringLiteral("state"), cert.isEmpty() ? -1 : cert.value(QStringLiteral("status")).toLongLong());
        row.insert(QStringLiteral("isPass"),
                   store.value(QStringLiteral("SELECT is_pass FROM accounts WHERE id = ?"), { id }).toLongLong());
        // Null in two cases: no certification row, or a row whose online_offline was left empty.
        // Both reach the client as a JSON null, not as 0.
        const QVariant kind = cert.value(QStringLiteral("online_offline"));
        row.insert(QStringLiteral("online_offline"), kind.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(kind.toLongLong()));
        row.insert(QStringLiteral("remarks_name"), orNull(remark.value(QStringLiteral("remarks_name"))));
        row.insert(QStringLiteral("remarks_note"), orNull(remark.value(QStringLiteral("remarks_note"))));
        // Writes the extended copy back into the array; without this the added keys would be lost.
        // The array itself was taken by value, so the caller's rows stay as they were.
        ref = row;
    }
    return rows;
}

// 63: the caller's close partners a page at a time with both levels' counts and contributions;
// a seller without partners gets an empty "Data".
Reply closePartners(Context &c)
{
    Store &store = c.store();
    const qint64 seller = c.sellerId();
    const QList<qint64> close = partnersOf(store, seller);
    // Leaves before the second level and the contributions are read. The payload here is a text,
    // not an object with zero counts, so the client meets two shapes of "Data".
    if (close.isEmpty())
        return Reply::ok(QString());
    const QList<qint64> second = secondLevelOf(store, seller);
    // Both sums are what the levels brought the caller: the second level's figure is read from
    // rows with the caller as seller_id, not from what those sellers brought their own close
    // partner.
    const auto [fen1, points1] = contributions(store, seller, close);
    const auto [fen2, points2] = contributions(store, seller, second);
    // Counts and sums cover every partner whichever page is asked for; only downList follows
    // down_id. Without a down_id the cursor is 0 and the list starts at the first partner.
    return Reply::ok(QJsonObject {
        { QStringLiteral("downCount"), close.size() },
        { QStringLiteral("down2Count"), second.size() },
        { QStringLiteral("down1_Commis"), yuanJson(fen1) },
        { QStringLiteral("down1_Integral"), points1 },
        { QStringLiteral("down2_Commis"), yuanJson(fen2) },
        { QStringLiteral("down2_Integral"), points2 },
        { QStringLiteral("downList"),
          withMerchantFields(store, seller, partnerPage(store, seller, close, c.integer(QStringLiteral("down_id")).value_or(0))) },
    });
}

// 62: the partners of one of the caller's close partners; any other seller is refused.
Reply partnersOfPartner(Context &c)
{
    Store &store = c.store();
    const auto partner = c.integer(QStringLiteral("get_down_id"));
    // Missing id and foreign id get the same refusal. Only the direct level passes, so a partner
    // of a partner cannot be opened further. The test for a missing id must come first, since the
    // next one dereferences it.
    if (!partner || !partnersOf(store, c.sellerId()).contains(*partner))
        return Reply::fail(QStringLiteral("1004"), QStringLiteral("不是您的伙伴"), QJsonValue(QJsonValue::Null));
    // The viewer stays the caller, not the partner being opened, so is_Withdrawal tells about
    // contributions to the caller. These rows do not go through withMerchantFields and so lack the
    // certification and remark keys that closePartners sends.
    return Reply::ok(partnerPage(store, c.sellerId(), partnersOf(store, *partner),
                                 c.integer(QStringLiteral("down_id")).value_or(0)));
}

// 155: the caller's own promoter; none gives a null "Data".
Reply promoter(Context &c)
{
    Store &store = c.store();
    // An empty up_seller_id converts to 0, which the check below treats as having no promoter.
    const qint64 up = store.value(QStringLiteral("SELECT up_seller_id FROM accounts WHERE id = ?"), { c.sellerId() })
                          .toLongLong();
    const QVariantMap account = store.one(QStringLiteral("SELECT * FROM accounts WHERE id = ?"), { up });
    // Covers both a seller without a promoter and a promoter id whose account no longer exists, so
    // the fields below are built only from an account that was found.
    if (up <= 0 || account.isEmpty())
        return Reply::ok(QJsonValue(QJsonValue::Null));
    const QVariantMap seller = store.one(QStringLiteral("SELECT * FROM sellers WHERE seller_id = ?"), { up });
    const QVariantMap profile = store.one(QStringLiteral("SELECT * FROM promoter_profiles WHERE seller_id = ?"), { up });
    // The promoter profile is optional: without a row class_num falls back to 1, while a stored
    // value is sent as it is, even when it is 0.
    return Reply::ok(QJsonObject {
        { QStringLiteral("nick_name"), textOf(seller.value(QStringLiteral("seller_name"))) },
        { QStringLiteral("mobile"), textOf(account.value(QStringLiteral("mobile"))) },
        { QStringLiteral("logo"), textOf(seller.value(QStringLiteral("logo_url"))) },
        { QStringLiteral("is_pass"), account.value(QStringLiteral("is_pass")).toLongLong() },
        { QStringLiteral("class_num"), profile.isEmpty() ? 1 : profile.value(QStringLiteral("class_num")).toLongLong() },
        { QStringLiteral("email"), textOf(profile.value(QStringLiteral("email"))) },
    });
}

// 101 "get_sharemitl_url": the invitation poster, its button and the caller's share records.
Reply invitation(Context &c)
{
    // Stays empty for a seller without share records; the reply still carries the poster and its
    // button.
    QJsonArray infos;
    for (const QVariantMap &row : c.store().all(QStringLiteral("SELECT * FROM invite_shares WHERE seller_id = ? "
                                                               "ORDER BY position, id"),
                                                { c.sellerId() })) {
        // Each record is split in two: shareInfo holds what is shared and showInfo how the entry
        // is presented. The two "title" keys come from different columns, title and show_title,
        // and must not be merged.
        infos.append(QJsonObject {
            { QStringLiteral("shareInfo"),
              QJsonObject { { QStringLiteral("shareId"), row.value(QStringLiteral("id")).toLongLong() },
                            { QStringLiteral("url"), textOf(row.value(QStringLiteral("url"))) },
                            { QStringLiteral("logo"), textOf(row.value(QStringLiteral("logo"))) },
                            { QStringLiteral("txt"), textOf(row.value(QStringLiteral("txt"))) },
                            { QStringLiteral("title"), textOf(row.value(QStringLiteral("title"))) },
                            { QStringLiteral("img_url"), textOf(row.value(QStringLiteral("img_url"))) } } },
            { QStringLiteral("showInfo"),
              QJsonObject { { QStringLiteral("title"), textOf(row.value(QStringLiteral("show_title"))) },
                            { QStringLiteral("desc"), textOf(row.value(QStringLiteral("show_desc"))) },
                            { QStringLiteral("detailDesc"), textOf(row.value(QStringLiteral("detail_desc"))) } } },
        });
    }
    // "{base}" is left in the text as it stands; nothing in this function replaces it.
    return Reply::ok(QJsonObject {
        { QStringLiteral("img_url"), QStringLiteral("{base}/pictures/poster/1/750x1100.png") },
        { QStringLiteral("img_btn"), QStringLiteral("{base}/pictures/poster/2/300x45.png") },
        { QStringLiteral("shareInfos"), infos },
    });
}

// Text that is malformed or holds something other than a JSON array gives an empty array, since
// QJsonDocument::array does so for any other document. Callers can loop over the result without
// checking it.
QJsonArray jsonList(const QVariant &text)
{
    return QJsonDocument::fromJson(textOf(text).toUtf8()).array();
}

// 142: the sharing material by kind, goods entries marked by the caller's shelf, and the caller's
// shop and invitation links.
Reply microArms(Context &c)
{
    Store &store = c.store();
    const qint64 seller = c.sellerId();
    QJsonArray sections;
    QJsonArray items;
    QString kind;
    // Works on the variables above by reference: it files the collected items under the current
    // kind and starts a new list. The empty check keeps the first row, which closes a section
    // before anything was collected, from producing an empty one.
    const auto closeSection = [&] {
        if (!items.isEmpty())
            sections.append(QJsonObject { { QStringLiteral("type_name"), kind }, { QStringLiteral("MicroArm"), items } });
        items = QJsonArray();
    };
    // Sections are cut wherever the kind changes from one row to the next, so rows of a kind have
    // to be adjacent in this order. A kind interrupted by another would come out as two sections
    // of the same name.
    for (const QVariantMap &row : store.all(QStringLiteral("SELECT * FROM micro_arms ORDER BY kind_position, position, armid"))) {
        const QString rowKind = textOf(row.value(QStringLiteral("type_name")));
        if (rowKind != kind) {
            // Must run before kind is replaced, because the section is labelled with the value
            // kind still has. For rows A, A, B the third row files two items under A and only then
            // switches to B.
            closeSection();
            kind = rowKind;
        }
        const qint64 check = row.value(QStringLiteral("is_checkOnsell")).toLongLong();
        QJsonObject item {
            { QStringLiteral("armid"), row.value(QStringLiteral("armid")).toLongLong() },
            { QStringLiteral("type_name"), rowKind },
            { QStringLiteral("share_url"), textOf(row.value(QStringLiteral("share_url"))) },
            { QStringLiteral("desc"), row.value(QStringLiteral("share_desc")).isNull()
                  ? QJsonValue(QJsonValue::Null) : QJsonValue(textOf(row.value(QStringLiteral("share_desc")))) },
            { QStringLiteral("is_checkOnsell"), check },
            { QStringLiteral("share_times"), row.value(QStringLiteral("share_times")).toLongLong() },
        };
        // An entry carries either imgUrls or goodobjList, never both, and is_checkOnsell tells the
        // client which one to read.
        if (check == 0) {
            item.insert(QStringLiteral("imgUrls"), jsonList(row.value(QStringLiteral("img_urls"))));
        } else {
            QJsonArray goods;
            for (const QJsonValue &id : jsonList(row.value(QStringLiteral("goods")))) {
                // The stored list has to hold JSON numbers: toInteger gives 0 for an element
                // written as text, and the shelf lookup would then run for goods 0.
                const qint64 goodsId = id.toInteger();
                // A goods entry is on sale for this caller when the caller's own shelf has a row
                // copied from it. The same material can therefore be marked differently for two
                // sellers.
                const bool onShelf = !store.one(QStringLiteral("SELECT id FROM shelf_goods WHERE seller_id = ? AND copy_good_id = ?"),
                                                { seller, goodsId })
                                          .isEmpty();
                // goodID and onSell go out as texts, unlike the numeric armid and is_checkOnsell
                // of the entry around them.
                goods.append(QJsonObject { { QStringLiteral("goodID"), QString::number(goodsId) },
                                           { QStringLiteral("onSell"), onShelf ? QStringLiteral("1") : QStringLiteral("0") },
                                           { QStringLiteral("imgUrls"),
                                             QStringLiteral("{base}/pictures/goods/%1/300x300.png").arg(goodsId) } });
            }
            item.insert(QStringLiteral("goodobjList"), goods);
        }
        items.append(item);
    }
    // The loop closes a section only when the next kind begins, so the last one has to be closed
    // here or it would be missing from the reply.
    closeSection();
    const QString id = QString::number(seller);
    return Reply::ok(QJsonObject {
        { QStringLiteral("armList"), sections },
        { QStringLiteral("shopurl"), QString(QStringLiteral("{base}/shop.html?seller_id=") + id) },
        { QStringLiteral("shareurl"), QStringLiteral("{base}/share.html?seller_id=%1#from=arms").arg(id) },
        { QStringLiteral("short_shopurl"), QString(QStringLiteral("{base}/s/") + id) },
        { QStringLiteral("short_shareurl"), QString(QStringLiteral("{base}/r/") + id) },
    });
}

// 143: one more save of an item's pictures.
Reply microArmShared(Context &c)
{
    const auto armid = c.integer(QStringLiteral("micro_arms_id"));
    // The increment happens inside the UPDATE, so no count is read first and written back.
    // Anything but exactly one changed row counts as an unknown item, and the missing id is ruled
    // out before it is dereferenced.
    if (!armid || c.store().exec(QStringLiteral("UPDATE micro_arms SET share_times = share_times + 1 WHERE armid = ?"), { *armid }) != 1)
        return Reply::fail(QStringLiteral("1004"), QStringLiteral("素材不存在"));
    return Reply::ok();
}

} // namespace

// The handlers above have internal linkage, so this registration is the way requests reach them.
// All are registered for seller access, and they take the seller from the context rather than from
// a request parameter.
void registerPartners(Dispatcher &d)
{
    const QString login = QStringLiteral("LoginService");
    d.add(login, QStringLiteral("SellerMain"), QStringLiteral("seller_get_1downsellers"), Access::Seller, closePartners);
    d.add(login, QStringLiteral("SellerMain"), QStringLiteral("seller_get_2downsellers"), Access::Seller, partnersOfPartner);
    d.add(login, QStringLiteral("SellerMain"), QStringLiteral("get_expand_info"), Access::Seller, promoter);
    d.add(QStringLiteral("AddressService"), QStringLiteral("MainAddress"), QStringLiteral("get_sharemitl_url"), Access::Seller,
          invitation);
    const QString activity = QStringLiteral("ActivityService");
    d.add(activity, QStringLiteral("ActivityMain"), QStringLiteral("get_micro_arms"), Access::Seller, microArms);
    d.add(activity, QStringLiteral("ActivityMain"), QStringLiteral("share_micro_arms"), Access::Seller, microArmShared);
}

} // namespace Sandbox::Handlers
