// Pocket money: the account and its statement from the ledger's pocket-money rows, and the
// read report, always for the seller of the credentials.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonObject>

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

// Usable (settled rows), not yet exchanged (frozen rows), gathered in all and used, in yuan.
Reply pocketAccount(Context &c)
{
    const QString base = c.baseUrl();
    // The feast's address has a second parameter: its "&" reaches the client as "&amp;".
    const QJsonArray links{pocketLink(QStringLiteral("私房钱排行"), base + QStringLiteral("/pocket_ranking.html")),
                           pocketLink(QStringLiteral("饕餮盛宴"), base + QStringLiteral("/pocket_feast.html?from=pocket&day=1")),
                           pocketLink(QStringLiteral("什么是私房钱？"), base + QStringLiteral("/pocket_help.html"))};
    return Reply::ok(QJsonObject{
        {QStringLiteral("usableVirtual"), yuanJson(pocketSum(c, QStringLiteral("state = 'done'")))},
        {QStringLiteral("frozenVirtual"), yuanJson(pocketSum(c, QStringLiteral("state = 'frozen'")))},
        {QStringLiteral("cumulativeVirtual"), yuanJson(pocketSum(c, QStringLiteral("fen > 0")))},
        {QStringLiteral("usedVirtual"), yuanJson(-pocketSum(c, QStringLiteral("fen < 0")))},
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

} // namespace

void registerPocketMoney(Dispatcher &d)
{
    const QString service = QStringLiteral("VirtualService");
    const QString main = QStringLiteral("VirtualMain");
    d.add(service, main, QStringLiteral("get_virtual_water"), Access::Seller, pocketAccount);
    d.add(service, main, QStringLiteral("get_virtual_water_bill"), Access::Seller, pocketStatement);
    d.add(service, main, QStringLiteral("set_read_water"), Access::Seller, pocketRead);
}

} // namespace Sandbox::Handlers
