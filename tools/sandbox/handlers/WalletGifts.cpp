// The gift account: its figures, the withdrawal quota packs (listed and received) and the gift
// statement, all for the seller of the credentials. The gift statement is the ledger's rows of
// the account "giving"; a received pack adds its quota to the wallet's "limit" in fen.
#include "sandbox/handlers/Handlers.h"
#include "sandbox/handlers/WalletMoney.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonObject>

namespace Sandbox::Handlers {

namespace {

constexpr int giftPageSize = 10;

// "offset_id": a page number from 1; anything below 1 is page 1.
QString giftPageClause(Context &c)
{
    const qint64 page = std::max<qint64>(1, c.integer(QStringLiteral("offset_id")).value_or(1));
    return QStringLiteral(" LIMIT %1 OFFSET %2").arg(giftPageSize).arg((page - 1) * giftPageSize);
}

// A stored time, seeded in Beijing "yyyy-MM-dd HH:mm:ss" or written by the sandbox as ISO text.
QDateTime giftMoment(const QVariant &text)
{
    if (const auto seeded = beijingMoment(text))
        return *seeded;
    return QDateTime::fromString(text.toString(), Qt::ISODate);
}

QJsonValue giftDate(const QVariant &text)
{
    const QDateTime moment = giftMoment(text);
    return moment.isValid() ? QJsonValue(QStringLiteral("/Date(%1)/").arg(moment.toMSecsSinceEpoch())) : QJsonValue();
}

Reply giving(Context &c)
{
    const QVariantMap wallet = c.store().one(QStringLiteral("SELECT * FROM wallets WHERE seller_id = ?"), {c.sellerId()});
    if (wallet.isEmpty())
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("钱包不存在"));
    const QVariantMap flows = c.store().one(
        // What came in (not what came back from a cancel or a refused withdrawal) and what of it
        // left since: the two differ by the gift account's figure.
        QStringLiteral("SELECT COALESCE(SUM(CASE WHEN fen > 0 AND kind NOT IN ('refund', 'withdrawal_refused')"
                       " THEN fen ELSE 0 END), 0) AS got, COALESCE(SUM(fen), 0) AS held"
                       " FROM money_flows WHERE seller_id = ? AND account = 'giving'"),
        {c.sellerId()});
    const qint64 packs = c.store()
                             .value(QStringLiteral("SELECT COUNT(*) FROM limit_packs WHERE seller_id = ?"), {c.sellerId()})
                             .toLongLong();
    // No row, or a row without text: the notice is null.
    const QVariant text = c.store().value(QStringLiteral("SELECT giving_text FROM gift_accounts WHERE seller_id = ?"),
                                          {c.sellerId()});
    return Reply::ok(QJsonObject{
        {QStringLiteral("giving_amount"), yuanJson(wallet.value(QStringLiteral("giving_amount")).toLongLong())},
        {QStringLiteral("used_limit"), yuanJson(wallet.value(QStringLiteral("limit_amount")).toLongLong())},
        {QStringLiteral("used_amount"), yuanJson(flows.value(QStringLiteral("got")).toLongLong()
                                                 - flows.value(QStringLiteral("held")).toLongLong())},
        {QStringLiteral("cumulative_amount"), yuanJson(flows.value(QStringLiteral("got")).toLongLong())},
        {QStringLiteral("limit_count"), packs},
        {QStringLiteral("giving_text"), text.isNull() ? QJsonValue() : QJsonValue(text.toString())}});
}

Reply limitPacks(Context &c)
{
    QJsonArray list;
    for (const QVariantMap &row : c.store().all(QStringLiteral("SELECT * FROM limit_packs WHERE seller_id = ?"
                                                               " ORDER BY position, lid")
                                                    + giftPageClause(c),
                                                {c.sellerId()})) {
        QJsonObject pack{{QStringLiteral("lid"), row.value(QStringLiteral("lid")).toLongLong()},
                         {QStringLiteral("state"), row.value(QStringLiteral("state")).toInt()},
                         {QStringLiteral("amount"), yuanJson(row.value(QStringLiteral("amount")).toLongLong())},
                         {QStringLiteral("note"), textOf(row.value(QStringLiteral("note")))},
                         {QStringLiteral("end_date"), giftDate(row.value(QStringLiteral("end_date")))}};
        // A pack the back office filed under no month comes without one.
        if (!row.value(QStringLiteral("month")).isNull())
            pack.insert(QStringLiteral("month"), row.value(QStringLiteral("month")).toInt());
        list.append(pack);
    }
    return Reply::ok(list);
}

// A pack of the caller's in state 0 whose last day has not passed goes to state 1 and its quota
// to the wallet, in one transaction; anything else changes nothing.
Reply receiveLimit(Context &c)
{
    const std::optional<qint64> lid = c.integer(QStringLiteral("lid"));
    const QVariantMap pack = lid ? c.store().one(QStringLiteral("SELECT * FROM limit_packs WHERE lid = ? AND seller_id = ?"),
                                                 {*lid, c.sellerId()})
                                 : QVariantMap();
    if (pack.isEmpty())
        return Reply::fail(QStringLiteral("0"), QStringLiteral("额度包不存在"));
    if (pack.value(QStringLiteral("state")).toInt() != 0)
        return Reply::fail(QStringLiteral("0"), QStringLiteral("该额度包已领取"));
    const QDateTime end = giftMoment(pack.value(QStringLiteral("end_date")));
    if (!end.isValid() || c.now() > end)
        return Reply::fail(QStringLiteral("0"), QStringLiteral("该额度包已过期"));
    Store &store = c.store();
    store.transaction();
    try {
        if (store.exec(QStringLiteral("UPDATE limit_packs SET state = 1, received_at = ? WHERE lid = ? AND state = 0"),
                       {c.now().toString(Qt::ISODate), *lid})
            != 1) {
            store.rollback();
            return Reply::fail(QStringLiteral("0"), QStringLiteral("该额度包已领取"));
        }
        MoneyMove quota;
        quota.sellerId = c.sellerId();
        quota.account = QStringLiteral("limit");
        quota.fen = pack.value(QStringLiteral("amount")).toLongLong();
        quota.kind = QStringLiteral("limit_pack");
        moveMoney(store, c.now(), {quota});
        store.commit();
    } catch (...) {
        store.rollback();
        throw;
    }
    return Reply::ok(QString(), QStringLiteral("领取成功"));
}

// The gift statement: the ledger's "giving" rows, newest first; the month is the one the back
// office set, else the Beijing month of the row.
Reply givingWater(Context &c)
{
    QJsonArray list;
    for (const QVariantMap &row : c.store().all(QStringLiteral("SELECT * FROM money_flows WHERE seller_id = ?"
                                                               " AND account = 'giving' ORDER BY created_at DESC, id DESC")
                                                    + giftPageClause(c),
                                                {c.sellerId()})) {
        const QVariant listMonth = row.value(QStringLiteral("list_month"));
        const QDateTime moment = giftMoment(row.value(QStringLiteral("created_at")));
        const int month = !listMonth.isNull() ? listMonth.toInt()
                                              : (moment.isValid() ? moment.toOffsetFromUtc(8 * 3600).date().month() : 0);
        const QVariant orderNo = row.value(QStringLiteral("order_no"));
        list.append(QJsonObject{{QStringLiteral("Id"), row.value(QStringLiteral("id")).toLongLong()},
                                {QStringLiteral("amount"), yuanJson(row.value(QStringLiteral("fen")).toLongLong())},
                                {QStringLiteral("create_date"), giftDate(row.value(QStringLiteral("created_at")))},
                                {QStringLiteral("red_id"), QJsonValue()},
                                {QStringLiteral("txt"), textOf(row.value(QStringLiteral("note")))},
                                {QStringLiteral("orderno"), orderNo.isNull() ? QJsonValue() : QJsonValue(orderNo.toString())},
                                {QStringLiteral("month"), month}});
    }
    return Reply::ok(list);
}

} // namespace

void registerWalletGifts(Dispatcher &d)
{
    const QString activity = QStringLiteral("ActivityService");
    const QString main = QStringLiteral("ActivityMain");
    d.add(activity, main, QStringLiteral("get_giving"), Access::Seller, giving);
    d.add(activity, main, QStringLiteral("get_limit"), Access::Seller, limitPacks);
    d.add(activity, main, QStringLiteral("receive_limit"), Access::Seller, refusingGuest(receiveLimit));
    d.add(activity, main, QStringLiteral("get_giving_water"), Access::Seller, givingWater);
}

} // namespace Sandbox::Handlers
