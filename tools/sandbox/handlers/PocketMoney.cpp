// Pocket money: the account and its statement from the ledger's pocket-money rows, the read
// report, and the daily grab event that pays into the ledger, always for the seller of the
// credentials.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"
#include "sandbox/handlers/WalletMoney.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

namespace Sandbox::Handlers {

namespace {

constexpr int pocketPageSize = 10;

qint64 pocketSum(Context &c, const QString &where)
{
    return c.store()
        .value(QStringLiteral("SELECT IFNULL(SUM(fen), 0) FROM money_flows WHERE seller_id = ? AND account = 'virtual' AND ")
                   + where,
               {c.sellerId()})
        .toLongLong();
}

QJsonObject pocketLink(const QString &note, const QString &url)
{
    return QJsonObject{{QStringLiteral("note"), note}, {QStringLiteral("vUrl"), url}};
}

// Usable and not yet exchanged (the wallet's figures), gathered in all (what came in, not what
// came back) and used (what of it left), in yuan; the four add up.
Reply pocketAccount(Context &c)
{
    const QString base = c.baseUrl();
    // The feast's address has a second parameter: its "&" reaches the client as "&amp;".
    const QJsonArray links{pocketLink(QStringLiteral("私房钱排行"), base + QStringLiteral("/pocket_ranking.html")),
                           pocketLink(QStringLiteral("饕餮盛宴"), base + QStringLiteral("/pocket_feast.html?from=pocket&day=1")),
                           pocketLink(QStringLiteral("什么是私房钱？"), base + QStringLiteral("/pocket_help.html"))};
    const QVariantMap wallet = c.store().one(QStringLiteral("SELECT can_virtual_amount, frozen_virtual_amount FROM wallets"
                                                            " WHERE seller_id = ?"), {c.sellerId()});
    const qint64 usable = wallet.value(QStringLiteral("can_virtual_amount")).toLongLong();
    const qint64 frozen = wallet.value(QStringLiteral("frozen_virtual_amount")).toLongLong();
    const qint64 gathered = pocketSum(c, QStringLiteral("fen > 0 AND kind NOT IN ('refund', 'withdrawal_refused')"));
    return Reply::ok(QJsonObject{
        {QStringLiteral("usableVirtual"), yuanJson(usable)},
        {QStringLiteral("frozenVirtual"), yuanJson(frozen)},
        {QStringLiteral("cumulativeVirtual"), yuanJson(gathered)},
        {QStringLiteral("usedVirtual"), yuanJson(gathered - usable - frozen)},
        {QStringLiteral("urlist"), links}});
}

// Ten entries a page by "offset_id" (from 1), newest first.
Reply pocketStatement(Context &c)
{
    const qint64 page = qMax<qint64>(1, c.integer(QStringLiteral("offset_id")).value_or(1));
    const auto rows = c.store().all(
        QStringLiteral("SELECT * FROM money_flows WHERE seller_id = ? AND account = 'virtual'"
                       " ORDER BY created_at DESC, id DESC LIMIT %1 OFFSET %2")
            .arg(pocketPageSize)
            .arg((page - 1) * pocketPageSize),
        {c.sellerId()});
    QJsonArray list;
    for (const QVariantMap &row : rows) {
        const qint64 fen = row.value(QStringLiteral("fen")).toLongLong();
        const QString at = row.value(QStringLiteral("created_at")).toString();
        QString date = serverDateText(at);
        if (date.isEmpty()) {
            const QDateTime written = QDateTime::fromString(at, Qt::ISODate);
            date = written.isValid() ? QStringLiteral("/Date(%1)/").arg(written.toMSecsSinceEpoch()) : QString();
        }
        const bool frozen = row.value(QStringLiteral("state")).toString() == u"frozen";
        list.append(QJsonObject{
            {QStringLiteral("create_date"), date},
            {QStringLiteral("amount"), yuanJson(fen)},
            {QStringLiteral("note"), textOf(row.value(QStringLiteral("note")))},
            {QStringLiteral("type"), fen < 0 ? 2 : 1},
            {QStringLiteral("type_txt"), fen < 0 ? QStringLiteral("已使用") : frozen ? QStringLiteral("未兑换") : QStringLiteral("已获取")},
            {QStringLiteral("activity_type"), 1},
            {QStringLiteral("order_id"), 0}});
    }
    return Reply::ok(QJsonObject{{QStringLiteral("virtualList"), list}});
}

Reply pocketRead(Context &c)
{
    c.store().exec(QStringLiteral("INSERT OR REPLACE INTO pocket_money_reads (seller_id, type, read_at) VALUES (?, ?, ?)"),
                   {c.sellerId(), c.integer(QStringLiteral("type")).value_or(0), c.now().toString(Qt::ISODate)});
    return Reply::ok();
}

// --- The grab event -------------------------------------------------------------------------
// One event a day, 20:00 to 21:00 Beijing time: before it the seller waits (state 5), during it
// grabs once (0, then 1 when paid), after it the day's event is over (6) and the next one is the
// next day's. A grab lasts `grabSeconds`; `grabCoins` coins win.
constexpr int grabSeconds = 10;
constexpr int grabCoins = 5;
constexpr int grabOpensAt = 20;
// The pocket money an event pays, in fen, by seller and day.
constexpr qint64 grabPrizes[] = {88, 128, 166, 200};

// The event's rules as the older grab page shows them; a test may set "pocket_grab_rules".
constexpr const char grabRules[] =
    "1. 每天20:00至21:00开放一场私房钱抢兑，每位用户每场限抢一次；\n"
    "2. 抢兑时间内点击掉落的金币，收集满规定数量即可获得私房钱；\n"
    "3. 私房钱可在购物时抵扣，不可提现；\n"
    "4. 如发现作弊行为，平台有权取消其获得的私房钱。";

struct GrabEvent
{
    QDateTime begin;  // Beijing
    QString day;      // the event's Beijing day, its key
    bool open = false;
    bool over = false;
};

GrabEvent grabEventAt(const QDateTime &beijingNow)
{
    const QDateTime today(beijingNow.date(), QTime(grabOpensAt, 0), QTimeZone(8 * 3600));
    GrabEvent event;
    event.begin = today;
    if (beijingNow >= today.addSecs(3600)) {
        event.over = true;
        event.begin = today.addDays(1);
    } else {
        event.open = beijingNow >= today;
    }
    event.day = today.date().toString(Qt::ISODate);
    return event;
}

bool grabbed(Context &c, const QString &day)
{
    return c.store()
               .value(QStringLiteral("SELECT COUNT(*) FROM pocket_money_grabs WHERE seller_id = ? AND event_day = ?"),
                      {c.sellerId(), day})
               .toInt()
        > 0;
}

QString grabDate(const QDateTime &moment)
{
    return QStringLiteral("/Date(%1)/").arg(moment.toMSecsSinceEpoch());
}

Reply grabLog(Context &c)
{
    const GrabEvent event = grabEventAt(c.beijingNow());
    int isRob = 5;
    if (event.over)
        isRob = 6;
    else if (event.open)
        isRob = grabbed(c, event.day) ? 1 : 0;
    const QVariantMap wallet = c.store().one(QStringLiteral("SELECT balance_amount, virtual_amount FROM wallets WHERE seller_id = ?"),
                                             {c.sellerId()});
    // The latest grabs of every seller for the older page's ticker, amounts in yuan.
    QJsonArray latest;
    const auto grabs = c.store().all(QStringLiteral("SELECT IFNULL(s.seller_name, '') AS name, g.fen FROM pocket_money_grabs g"
                                                    " LEFT JOIN sellers s ON s.seller_id = g.seller_id"
                                                    " ORDER BY g.grabbed_at DESC, g.seller_id LIMIT 20"));
    for (const QVariantMap &row : grabs)
        latest.append(QJsonObject{{QStringLiteral("name"), row.value(QStringLiteral("name")).toString()},
                                  {QStringLiteral("amount"), yuanJson(row.value(QStringLiteral("fen")).toLongLong())}});
    return Reply::ok(QJsonObject{
        {QStringLiteral("log_list"), latest},
        {QStringLiteral("rules"), c.store().setting(QStringLiteral("pocket_grab_rules"), QString::fromUtf8(grabRules))},
        {QStringLiteral("begin_date"), grabDate(event.begin)},
        {QStringLiteral("now_date"), grabDate(c.now())},
        {QStringLiteral("isRob"), isRob},
        {QStringLiteral("valid_time"), grabSeconds},
        {QStringLiteral("valid_num"), grabCoins},
        {QStringLiteral("balance"), yuanJson(wallet.value(QStringLiteral("balance_amount")).toLongLong())},
        {QStringLiteral("virtual_amount"), yuanJson(wallet.value(QStringLiteral("virtual_amount")).toLongLong())}});
}

// The client sends no count: the server pays once per event and seller while the event is open.
Reply grabPay(Context &c)
{
    const GrabEvent event = grabEventAt(c.beijingNow());
    const QJsonObject nothing{{QStringLiteral("isGet"), false}};
    if (!event.open || grabbed(c, event.day))
        return Reply::ok(nothing, QStringLiteral("今天什么都没抢到"));
    const qint64 fen = grabPrizes[(c.sellerId() + event.begin.date().toJulianDay()) % 4];
    c.store().transaction();
    try {
        c.store().exec(QStringLiteral("INSERT INTO pocket_money_grabs (seller_id, event_day, fen, grabbed_at) VALUES (?, ?, ?, ?)"),
                       {c.sellerId(), event.day, fen, c.now().toString(Qt::ISODate)});
        moveMoney(c.store(), c.now(), {{c.sellerId(), QStringLiteral("virtual"), fen, QStringLiteral("grab")}});
        c.store().exec(QStringLiteral("UPDATE money_flows SET note = '私房钱抢兑' WHERE id = (SELECT MAX(id) FROM money_flows)"));
        c.store().commit();
    } catch (...) {
        c.store().rollback();
        throw;
    }
    return Reply::ok(QJsonObject{{QStringLiteral("isGet"), true}, {QStringLiteral("result"), yuanJson(fen)}},
                     QStringLiteral("恭喜您抢到私房钱"));
}

} // namespace

void registerPocketMoney(Dispatcher &d)
{
    const QString service = QStringLiteral("VirtualService");
    const QString main = QStringLiteral("VirtualMain");
    d.add(service, main, QStringLiteral("get_virtual_water"), Access::Seller, pocketAccount);
    d.add(service, main, QStringLiteral("get_virtual_water_bill"), Access::Seller, pocketStatement);
    d.add(service, main, QStringLiteral("set_read_water"), Access::Seller, pocketRead);
    d.add(service, main, QStringLiteral("rob_log"), Access::Seller, grabLog);
    d.add(service, main, QStringLiteral("rob_virtual"), Access::Seller, refusingGuest(grabPay));
}

} // namespace Sandbox::Handlers
