// Red packets: the packets filed for a seller (listed by state, opened once into the
// red-packet account through the ledger), the red-packet statement from that ledger, and the
// merchant's red-packet hand-out under a phrase with its records and receivers.
#include "sandbox/handlers/RedPackets.h"

#include "sandbox/handlers/Handlers.h"
#include "sandbox/handlers/WalletMoney.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Reply.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

#include <algorithm>

namespace Sandbox::Handlers {

namespace {

// Page length of get_red and get_red_water, and the default "count" of get_share_detail_list.
constexpr int redPageSize = 10;
// Base of the packet ids; grantRedPacket starts 1000 above it, at 951000.
constexpr qint64 firstRedPacketId = 950000;

// Packets and hand-outs keep Beijing "yyyy-MM-dd HH:mm:ss"; ledger rows the sandbox writes an
// ISO text.
std::optional<QDateTime> redMoment(const QVariant &text)
{
    // The Beijing form has to be tried first: an ISO parse takes a text without an offset as the
    // machine's local time, which would shift the moment. NULL or unreadable text ends as nullopt.
    if (const auto seeded = beijingMoment(text))
        return seeded;
    const QDateTime iso = QDateTime::fromString(text.toString(), Qt::ISODate);
    return iso.isValid() ? std::optional<QDateTime>(iso) : std::nullopt;
}

// Writes a moment as milliseconds since the epoch: "2024-01-01 08:00:00" in Beijing is midnight
// UTC and gives "/Date(1704067200000)/". A NULL or unreadable value gives JSON null, which is how
// an unopened packet shows its open_date.
QJsonValue redDate(const QVariant &text)
{
    const auto moment = redMoment(text);
    if (!moment)
        return QJsonValue();
    return QStringLiteral("/Date(%1)/").arg(moment->toMSecsSinceEpoch());
}

// A fixed offset of 8 hours is used, so the day does not depend on the zone of the machine or of
// the given moment.
QDate redBeijingDay(const QDateTime &moment)
{
    return moment.toTimeZone(QTimeZone(8 * 3600)).date();
}

// Expired: unopened and its end day (Beijing) before today's.
bool packetExpired(const QVariantMap &packet, const QDateTime &now)
{
    // An opened packet does not expire, however old it is; this keeps "opened" and "expired" apart
    // for the list and the figures.
    if (!packet.value(QStringLiteral("opened_at")).isNull())
        return false;
    const auto end = redMoment(packet.value(QStringLiteral("end_at")));
    // Days are compared, not times, so the end day counts in full: a packet ending "2024-05-10
    // 09:00:00" can be opened until midnight that night and is expired from May 11. Without a
    // readable end it does not expire.
    return end && redBeijingDay(*end) < redBeijingDay(now);
}

// The open state is derived from opened_at, so there is no separate flag to keep in step. An
// expired packet shows is_open 0 like an unopened one; only the state asked for tells them apart.
QJsonObject packetJson(const QVariantMap &p)
{
    const bool opened = !p.value(QStringLiteral("opened_at")).isNull();
    return QJsonObject{ { QStringLiteral("Id"), p.value(QStringLiteral("id")).toLongLong() },
                        { QStringLiteral("is_open"), opened ? 1 : 0 },
                        { QStringLiteral("user_id"), p.value(QStringLiteral("seller_id")).toLongLong() },
                        { QStringLiteral("user_type"), 0 },
                        { QStringLiteral("type"), p.value(QStringLiteral("type")).toInt() },
                        { QStringLiteral("amount"), yuanJson(p.value(QStringLiteral("fen")).toLongLong()) },
                        { QStringLiteral("begin_date"), redDate(p.value(QStringLiteral("begin_at"))) },
                        { QStringLiteral("end_date"), redDate(p.value(QStringLiteral("end_at"))) },
                        { QStringLiteral("create_date"), redDate(p.value(QStringLiteral("created_at"))) },
                        { QStringLiteral("open_date"), redDate(p.value(QStringLiteral("opened_at"))) },
                        { QStringLiteral("name"), p.value(QStringLiteral("name")).isNull()
                                                      ? QJsonValue()
                                                      : QJsonValue(p.value(QStringLiteral("name")).toString()) } };
}

// 97 "get_red": ten packets of a state below "rid" (0: from the newest).
Reply redPackets(Context &c)
{
    const QString isUse = c.text(QStringLiteral("is_use"));
    // "0" asks for unopened packets still in time, "1" for opened ones and "2" for expired ones.
    // Anything else, a missing value included, is refused.
    if (isUse != u"0" && isUse != u"1" && isUse != u"2")
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("is_use must be 0, 1 or 2"));
    const qint64 rid = c.integer(QStringLiteral("rid")).value_or(0);
    // There is no LIMIT because the state is worked out in code: cutting to ten rows here would
    // count packets of other states and give short pages. With rid 0 the first half of the id test
    // is true and the list starts at the newest.
    const QList<QVariantMap> rows = c.store().all(
        QStringLiteral("SELECT * FROM red_packets WHERE seller_id = ? AND (? = 0 OR id < ?) ORDER BY id DESC"),
        { c.sellerId(), rid, rid });
    QJsonArray list;
    for (const QVariantMap &p : rows) {
        const bool opened = !p.value(QStringLiteral("opened_at")).isNull();
        const bool expired = packetExpired(p, c.now());
        // packetExpired is false for an opened packet, so each packet falls into exactly one of
        // the three states.
        const bool wanted = isUse == u"1" ? opened : isUse == u"0" ? !opened && !expired : expired;
        if (!wanted)
            continue;
        list.append(packetJson(p));
        // Counts only the packets kept, so the scan ends at the tenth match. The last Id of a
        // page, sent as "rid", brings the next one.
        if (list.size() == redPageSize)
            break;
    }
    return Reply::ok(list);
}

// 97 "open_red": the caller's own unopened, unexpired packet, once; its amount into the
// red-packet account.
Reply openRedPacket(Context &c)
{
    Store &store = c.store();
    const qint64 rid = c.integer(QStringLiteral("rid")).value_or(0);
    // Marking the packet, the ledger entry and its note belong together: a failure between them
    // must not leave a packet opened without its money. Each way out below therefore ends in a
    // commit or a rollback.
    store.transaction();
    try {
        // The seller is part of the lookup, so another seller's packet is answered as not
        // existing.
        const QVariantMap p = store.one(QStringLiteral("SELECT * FROM red_packets WHERE id = ? AND seller_id = ?"),
                                        { rid, c.sellerId() });
        if (p.isEmpty()) {
            store.rollback();
            return Reply::fail(QStringLiteral("1002"), QStringLiteral("红包不存在"));
        }
        if (!p.value(QStringLiteral("opened_at")).isNull()) {
            store.rollback();
            return Reply::fail(QStringLiteral("1003"), QStringLiteral("红包已拆开"));
        }
        if (packetExpired(p, c.now())) {
            store.rollback();
            return Reply::fail(QStringLiteral("1004"), QStringLiteral("红包已过期"));
        }
        // The update is the lock: a second opening finds the packet opened.
        if (store.exec(QStringLiteral("UPDATE red_packets SET opened_at = ? WHERE id = ? AND opened_at IS NULL"),
                       { c.beijingText(), rid }) != 1) {
            store.rollback();
            return Reply::fail(QStringLiteral("1003"), QStringLiteral("红包已拆开"));
        }
        const qint64 fen = p.value(QStringLiteral("fen")).toLongLong();
        // Adds the whole amount to the "red" account. It has to come before the next update, which
        // looks for the row written here.
        moveMoney(store, c.now(), { { c.sellerId(), QStringLiteral("red"), fen, QStringLiteral("red_open"),
                                      QStringLiteral("done"), QStringLiteral("0") } });
        // Puts the packet's id and name on the entry just written. That entry is found as the
        // seller's newest 'red' row, so no other 'red' entry for this seller may be written
        // between the two statements.
        store.exec(QStringLiteral("UPDATE money_flows SET red_id = ?, note = ? WHERE id = (SELECT MAX(id) FROM"
                                  " money_flows WHERE seller_id = ? AND account = 'red')"),
                   { rid, QStringLiteral("拆开%1").arg(textOf(p.value(QStringLiteral("name")))), c.sellerId() });
        store.commit();
    } catch (...) {
        // Undoes the opening and passes the exception on, so that the packet can be opened again
        // later.
        store.rollback();
        throw;
    }
    return Reply::ok();
}

// 113 "get_red_water": the red-packet account's ledger rows, ten below "id" (0: the newest).
Reply redStatement(Context &c)
{
    const qint64 id = c.integer(QStringLiteral("id")).value_or(0);
    // Unlike get_red, every row that matches is wanted, so the database can cut the page itself.
    // Only the page size constant is put into the text; the values are bound.
    const QList<QVariantMap> rows = c.store().all(
        QStringLiteral("SELECT * FROM money_flows WHERE seller_id = ? AND account = 'red' AND (? = 0 OR id < ?)"
                       " ORDER BY id DESC LIMIT %1").arg(redPageSize),
        { c.sellerId(), id, id });
    QJsonArray list;
    for (const QVariantMap &row : rows) {
        // Used for "month", which is the Beijing month: a row of "2024-01-31T16:30:00Z" falls on
        // February 1 there and gives 2. An unreadable time gives 0.
        const auto moment = redMoment(row.value(QStringLiteral("created_at")));
        list.append(QJsonObject{
            { QStringLiteral("Id"), row.value(QStringLiteral("id")).toLongLong() },
            { QStringLiteral("amount"), yuanJson(row.value(QStringLiteral("fen")).toLongLong()) },
            { QStringLiteral("create_date"), redDate(row.value(QStringLiteral("created_at"))) },
            { QStringLiteral("red_id"), row.value(QStringLiteral("red_id")).isNull()
                                            ? QJsonValue()
                                            : QJsonValue(row.value(QStringLiteral("red_id")).toLongLong()) },
            { QStringLiteral("txt"), textOf(row.value(QStringLiteral("note"))) },
            { QStringLiteral("orderno"), row.value(QStringLiteral("order_no")).isNull()
                                             ? QJsonValue()
                                             : QJsonValue(row.value(QStringLiteral("order_no")).toString()) },
            { QStringLiteral("month"), moment ? redBeijingDay(*moment).month() : 0 } });
    }
    return Reply::ok(list);
}

// ---- The hand-out (request 179) ----

QVariantMap handOutOf(Context &c)
{
    // Gives an empty map when the seller has no row. Callers then read state as "running" and get
    // 0 or an empty text from the other columns.
    return c.store().one(QStringLiteral("SELECT * FROM red_handouts WHERE seller_id = ?"), { c.sellerId() });
}

// A stored logo may hold "{base}", which is replaced with the server's address on reading, so the
// row stays valid when the address changes. "is_new" is left out, not sent as null, when the
// column is NULL.
QJsonObject receiverJson(const QVariantMap &r, const QString &base)
{
    QJsonObject o{ { QStringLiteral("amount"), yuanJson(r.value(QStringLiteral("fen")).toLongLong()) },
                   { QStringLiteral("logo"), textOf(r.value(QStringLiteral("logo"))).replace(QStringLiteral("{base}"), base) },
                   { QStringLiteral("mobile"), textOf(r.value(QStringLiteral("mobile"))) },
                   { QStringLiteral("time"), textOf(r.value(QStringLiteral("received_at"))) } };
    if (!r.value(QStringLiteral("is_new")).isNull())
        o.insert(QStringLiteral("is_new"), r.value(QStringLiteral("is_new")).toString());
    return o;
}

// Does not test whose share this is: the caller must pass an id taken from the seller's own
// hand-out or checked before, as receiveList and shareReceivers do.
QJsonArray receiversOf(Context &c, qint64 shareId)
{
    QJsonArray list;
    for (const QVariantMap &r : c.store().all(QStringLiteral("SELECT * FROM red_receivers WHERE share_id = ? ORDER BY id"),
                                              { shareId }))
        list.append(receiverJson(r, c.baseUrl()));
    return list;
}

// A seller without a hand-out of their own has a running one without packets.
Reply receiveList(Context &c)
{
    const QVariantMap h = handOutOf(c);
    const QString state = h.isEmpty() ? QStringLiteral("running") : textOf(h.value(QStringLiteral("state")));
    // A hand-out not yet started is a failure with its own code, while a closed one is a success
    // with is_Loading 1 and an end address. Any other state goes on to the list.
    if (state == u"not_started")
        return Reply::fail(QStringLiteral("2222"), QStringLiteral("活动即将开始"));
    if (state == u"closed")
        return Reply::ok(QJsonObject{ { QStringLiteral("is_Loading"), 1 },
                                      { QStringLiteral("endurl"), textOf(h.value(QStringLiteral("endurl")))
                                                                      .replace(QStringLiteral("{base}"), c.baseUrl()) } });
    // 0 means that no phrase has been stored yet, so there is no share to look up and the receiver
    // list stays empty.
    const qint64 shareId = h.value(QStringLiteral("share_id")).toLongLong();
    const QJsonArray receivers = shareId ? receiversOf(c, shareId) : QJsonArray();
    // HasReveiceCount is the length of the list sent with it, so the two always agree; the
    // receive_count column is not read here.
    return Reply::ok(QJsonObject{ { QStringLiteral("is_Loading"), 0 },
                                  { QStringLiteral("Count"), h.value(QStringLiteral("count")).toInt() },
                                  { QStringLiteral("HasReveiceCount"), receivers.size() },
                                  { QStringLiteral("Contents"), textOf(h.value(QStringLiteral("contents"))) },
                                  { QStringLiteral("Data"), receivers } });
}

// The phrase as the client checks it: 4 to 10 characters, each a CJK unified ideograph.
bool phraseAccepted(const QString &phrase)
{
    // size() counts UTF-16 units, which equals characters here because each accepted character
    // takes one unit.
    if (phrase.size() < 4 || phrase.size() > 10)
        return false;
    for (const QChar unit : phrase) {
        // Letters, digits, spaces and punctuation fall outside the range. So do both halves of a
        // surrogate pair, which means ideographs beyond the basic plane are refused.
        if (unit.unicode() < 0x4E00 || unit.unicode() > 0x9FFF)
            return false;
    }
    return true;
}

// Builds the same answer for a new share and a repeated one, so it must depend only on the id and
// the phrase.
QJsonObject shareJson(Context &c, qint64 shareId, const QString &phrase)
{
    const QString logo = c.baseUrl() + QStringLiteral("/images/avatar-default.png");
    const QString link = c.baseUrl() + QStringLiteral("/b_red/receive.html?share_id=%1").arg(shareId);
    return QJsonObject{ { QStringLiteral("logourl"), logo },
                        { QStringLiteral("Url"), link },
                        { QStringLiteral("Title"), QStringLiteral("抢红包啦") },
                        { QStringLiteral("Contents"), QStringLiteral("红包口令：%1").arg(phrase) } };
}

// "add_red": the phrase is stored once; a repeat answers the same share.
Reply addRed(Context &c)
{
    Store &store = c.store();
    // The phrase is not trimmed: a space before or after it makes phraseAccepted refuse it.
    const QString phrase = c.text(QStringLiteral("Contents"));
    if (!phraseAccepted(phrase))
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("红包口令须为4-10个汉字"));
    QVariantMap h = handOutOf(c);
    const QString state = h.isEmpty() ? QStringLiteral("running") : textOf(h.value(QStringLiteral("state")));
    if (state != u"running")
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("活动未在进行中"));
    const QString held = textOf(h.value(QStringLiteral("contents")));
    // 4 is the shortest phrase accepted, so a shorter text means none is held yet. The answer uses
    // the held phrase, not the one just sent: a second call with other words changes nothing.
    if (held.size() >= 4)
        return Reply::ok(shareJson(c, h.value(QStringLiteral("share_id")).toLongLong(), held));
    // The share record and the hand-out that points to it are written together, so no hand-out
    // names a share that was not stored.
    store.transaction();
    qint64 shareId = 0;
    try {
        // Takes the next id but not less than 950300: an empty table gives max(950300, 1) =
        // 950300, and a highest id of 950412 gives 950413.
        shareId = qMax<qint64>(950300, store.value(QStringLiteral("SELECT COALESCE(MAX(share_id), 0) + 1 FROM red_share_records"))
                                           .toLongLong());
        const int count = h.isEmpty() ? 0 : h.value(QStringLiteral("count")).toInt();
        // The amount is 100 fen for each packet, so a count of 20 stores 2000 fen, and a seller
        // without a hand-out stores 0. endtime keeps only the date seven days on, since the first
        // ten characters of the Beijing text are "yyyy-MM-dd".
        store.insert(QStringLiteral("INSERT INTO red_share_records (share_id, seller_id, red_coding, fen, contents, endtime,"
                                    " receive_count, total_count, type, time) VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0, ?)"),
                     { shareId, c.sellerId(), QStringLiteral("HB%1").arg(shareId), qint64(count) * 100, phrase,
                       beijingText(c.now().addDays(7)).left(10), count, c.beijingText() });
        // A seller without a row gets one now, so that the next add_red finds the phrase. An
        // existing row keeps its state and count; only phrase and share change.
        if (h.isEmpty())
            store.insert(QStringLiteral("INSERT INTO red_handouts (seller_id, state, count, contents, share_id)"
                                        " VALUES (?, 'running', 0, ?, ?)"),
                         { c.sellerId(), phrase, shareId });
        else
            store.exec(QStringLiteral("UPDATE red_handouts SET contents = ?, share_id = ? WHERE seller_id = ?"),
                       { phrase, shareId, c.sellerId() });
        store.commit();
    } catch (...) {
        store.rollback();
        throw;
    }
    return Reply::ok(shareJson(c, shareId, phrase));
}

// "get_share_detail_list": the caller's hand-outs, newest first, by "page" and "count".
Reply shareRecords(Context &c)
{
    // Pages start at 1; lower values are raised to it, because page 0 would give a negative
    // offset.
    const qint64 page = qMax<qint64>(1, c.integer(QStringLiteral("page")).value_or(qint64(1)));
    // Holds the page length between 1 and 50 whatever is asked. Page 3 with a count of 20 skips (3
    // - 1) * 20 = 40 rows.
    const qint64 count = std::clamp<qint64>(c.integer(QStringLiteral("count")).value_or(qint64(redPageSize)), 1, 50);
    QJsonArray list;
    for (const QVariantMap &r : c.store().all(QStringLiteral("SELECT * FROM red_share_records WHERE seller_id = ?"
                                                             " ORDER BY share_id DESC LIMIT ? OFFSET ?"),
                                              { c.sellerId(), count, (page - 1) * count })) {
        list.append(QJsonObject{ { QStringLiteral("amount"), yuanJson(r.value(QStringLiteral("fen")).toLongLong()) },
                                 { QStringLiteral("receive_count"), r.value(QStringLiteral("receive_count")).toInt() },
                                 { QStringLiteral("total_count"), r.value(QStringLiteral("total_count")).toInt() },
                                 { QStringLiteral("share_id"), r.value(QStringLiteral("share_id")).toLongLong() },
                                 { QStringLiteral("type"), r.value(QStringLiteral("type")).toInt() },
                                 { QStringLiteral("time"), textOf(r.value(QStringLiteral("time"))) },
                                 { QStringLiteral("endtime"), textOf(r.value(QStringLiteral("endtime"))) },
                                 { QStringLiteral("red_coding"), textOf(r.value(QStringLiteral("red_coding"))) },
                                 { QStringLiteral("contents"), textOf(r.value(QStringLiteral("contents"))) } });
    }
    return Reply::ok(list);
}

// "get_more_share_detail_list": the receivers of one of the caller's own hand-outs.
Reply shareReceivers(Context &c)
{
    // The owner has to be tested here because receiversOf filters by share only. A missing id
    // becomes 0, and an unknown share gets the same answer as another seller's.
    const qint64 shareId = c.integer(QStringLiteral("share_id")).value_or(0);
    const bool own = c.store()
                         .value(QStringLiteral("SELECT COUNT(*) FROM red_share_records WHERE share_id = ? AND seller_id = ?"),
                                { shareId, c.sellerId() })
                         .toInt()
        > 0;
    if (!own)
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("红包记录不存在"));
    return Reply::ok(receiversOf(c, shareId));
}

} // namespace

// Files an unopened packet and returns its id. No money moves here; the ledger entry is made when
// openRedPacket opens it. With days = 3, a packet granted on May 10 can be opened through the
// whole of May 13.
qint64 grantRedPacket(Store &store, const QDateTime &now, qint64 sellerId, qint64 fen, const QString &name, int days)
{
    // The first id granted is 951000 unless the table already holds a higher one; after that it is
    // the highest id plus one.
    const qint64 id = qMax(firstRedPacketId + 1000,
                           store.value(QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM red_packets")).toLongLong());
    store.insert(QStringLiteral("INSERT INTO red_packets (id, seller_id, name, type, fen, begin_at, end_at, created_at)"
                                " VALUES (?, ?, ?, 1, ?, ?, ?, ?)"),
                 { id, sellerId, name, fen, beijingText(now), beijingText(now.addDays(days)), beijingText(now) });
    return id;
}

// Returns false and leaves *figures untouched when the seller has no packets, so callers must test
// the result before reading it.
bool redPacketFigures(Store &store, const QDateTime &now, qint64 sellerId, RedPacketFigures *figures)
{
    const QList<QVariantMap> packets =
        store.all(QStringLiteral("SELECT * FROM red_packets WHERE seller_id = ?"), { sellerId });
    if (packets.isEmpty())
        return false;
    // The sums are gathered in a local value and copied out at the end, so a query that throws
    // leaves the caller's figures as they were.
    RedPacketFigures f;
    for (const QVariantMap &p : packets) {
        ++f.count;
        if (!p.value(QStringLiteral("opened_at")).isNull()) {
            ++f.opened;
            // Only opened packets add to the received amount. Each packet is counted in one
            // branch, so count equals opened + expired + unopened.
            f.received += p.value(QStringLiteral("fen")).toLongLong();
        } else if (packetExpired(p, now)) {
            ++f.expired;
        } else {
            ++f.unopened;
        }
    }
    // The usable amount is the balance of the ledger, not a sum of packets: with packets of 500
    // and 300 fen opened and a later entry of -200, received is 800 and usable 600.
    f.usable = store.value(QStringLiteral("SELECT COALESCE(SUM(fen), 0) FROM money_flows WHERE seller_id = ?"
                                          " AND account = 'red'"),
                           { sellerId })
                   .toLongLong();
    *figures = f;
    return true;
}

// The actions that write, open_red and add_red, are wrapped in refusingGuest; the lists are
// registered directly. A new action that moves money or stores a phrase belongs with the wrapped
// ones.
void registerRedPackets(Dispatcher &d)
{
    const QString activity = QStringLiteral("ActivityService");
    const QString main = QStringLiteral("ActivityMain");
    d.add(activity, main, QStringLiteral("get_red"), Access::Seller, redPackets);
    d.add(activity, main, QStringLiteral("open_red"), Access::Seller, refusingGuest(openRedPacket));
    d.add(activity, main, QStringLiteral("get_red_water"), Access::Seller, redStatement);
    const QString red = QStringLiteral("RedCompetitionService");
    const QString action = QStringLiteral("MainAction");
    d.add(red, action, QStringLiteral("get_receive_list"), Access::Seller, receiveList);
    d.add(red, action, QStringLiteral("add_red"), Access::Seller, refusingGuest(addRed));
    d.add(red, action, QStringLiteral("get_share_detail_list"), Access::Seller, shareRecords);
    d.add(red, action, QStringLiteral("get_more_share_detail_list"), Access::Seller, shareReceivers);
}

} // namespace Sandbox::Handlers
