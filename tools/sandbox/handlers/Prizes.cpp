// My prizes: the won-prize list by page and filter, the share texts of a prize's activity, the
// delivery address of a goods prize, and the shipping of a goods prize (a control call).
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

constexpr int prizePageSize = 10;

// The same state number reads differently by type. Type 1 is a prize that gets shipped: state 1
// waits for an address, 2 waits for shipping and 0 has been shipped. For other types the states
// speak of a payout. State 0 is the finished one in both, which the list filter and shipPrize rely
// on, and an unknown state reads as being processed.
QString prizeStateText(qint64 type, qint64 state)
{
    if (type == 1) {
        switch (state) {
        case 0: return QStringLiteral("已发货");
        case 1: return QStringLiteral("待填地址");
        case 2: return QStringLiteral("待发货");
        default: return QStringLiteral("处理中");
        }
    }
    switch (state) {
    case 0: return QStringLiteral("已发放");
    case 1: return QStringLiteral("待领取");
    case 2: return QStringLiteral("发放中");
    default: return QStringLiteral("处理中");
    }
}

// Joins the region names from province down to area with the typed address, without separators.
// The row holds region ids, so each name is looked up in the store, and a region that is NULL or 0
// adds nothing.
QString prizeAddressText(Store &store, const QVariantMap &row)
{
    QString text;
    for (const char *column : { "province", "city", "area" }) {
        const QVariant id = row.value(QLatin1StringView(column));
        if (!id.isNull() && id.toLongLong() != 0) // 0: no region chosen
            text += regionName(store, id.toString());
    }
    return text + textOf(row.value(QStringLiteral("address")));
}

// Turns a prize row into the list's JSON. It needs the store as well as the row because the
// address is put together from region names.
QJsonObject prizeJson(Store &store, const QVariantMap &row)
{
    const qint64 type = row.value(QStringLiteral("type")).toLongLong();
    const qint64 state = row.value(QStringLiteral("state")).toLongLong();
    // Stored in hundredths for both kinds. A goods prize with 300 is sent as 3 pieces, and the
    // integer division drops a remainder, so 250 gives 2. Other types treat the number as fen,
    // where 300 stands for 3 yuan.
    const qint64 value = row.value(QStringLiteral("value")).toLongLong();
    // The time of addressing decides whether an address counts as given. Until it is set, the
    // receiver, mobile and address are sent as empty strings, whatever their columns hold.
    const bool addressed = !textOf(row.value(QStringLiteral("addressed_at"))).isEmpty();
    return QJsonObject {
        { QStringLiteral("draw_id"), row.value(QStringLiteral("draw_id")).toLongLong() },
        { QStringLiteral("name"), textOf(row.value(QStringLiteral("prize_name"))) },
        { QStringLiteral("img"), textOf(row.value(QStringLiteral("img"))) },
        { QStringLiteral("type"), type },
        // Goods count whole pieces; cash is yuan.
        { QStringLiteral("value"), type == 1 ? QJsonValue(value / 100) : yuanJson(value) },
        { QStringLiteral("datetime"), serverDateText(row.value(QStringLiteral("won_at"))) },
        { QStringLiteral("state"), state },
        { QStringLiteral("state_txt"), prizeStateText(type, state) },
        { QStringLiteral("source"), textOf(row.value(QStringLiteral("source"))) },
        { QStringLiteral("source_ico"), textOf(row.value(QStringLiteral("source_ico"))) },
        { QStringLiteral("delivery_code"), textOf(row.value(QStringLiteral("delivery_code"))) },
        { QStringLiteral("company_code"), textOf(row.value(QStringLiteral("company_code"))) },
        { QStringLiteral("receive"), addressed ? textOf(row.value(QStringLiteral("name"))) : QString() },
        { QStringLiteral("mobile"), addressed ? textOf(row.value(QStringLiteral("mobile"))) : QString() },
        { QStringLiteral("address"), addressed ? prizeAddressText(store, row) : QString() },
        { QStringLiteral("activity_id"), row.value(QStringLiteral("activity_id")).toLongLong() },
    };
}

// "get_prize": page "offset_id" (from 1) of the seller's prizes, newest first; "state" 1 the
// finished ones (state 0), 2 the unfinished ones, anything else all.
Reply prizeList(Context &c)
{
    // The "user_id" sent must be the signed-in seller's. A missing one counts as -1 and is
    // compared in the same way. The query below uses the session's id.
    if (c.integer(QStringLiteral("user_id")).value_or(-1) != c.sellerId())
        return Reply::fail(QStringLiteral("2001"), QStringLiteral("用户不匹配"), QJsonValue(QJsonValue::Null));
    const qint64 page = qMax<qint64>(1, c.integer(QStringLiteral("offset_id")).value_or(1));
    // A missing "state" becomes 0, which matches neither filter and so lists all prizes.
    const qint64 filter = c.integer(QStringLiteral("state")).value_or(0);
    // The filter adds fixed text without placeholders, so the same arguments fit all three forms
    // of the query.
    QString where = QStringLiteral("user_id = ?");
    if (filter == 1)
        where += QStringLiteral(" AND state = 0");
    else if (filter == 2)
        where += QStringLiteral(" AND state <> 0");
    // Prizes won at the same moment are ordered by draw_id, which keeps pages from overlapping.
    // Page 3 skips the first 20 prizes.
    const auto rows = c.store().all(QStringLiteral("SELECT * FROM prizes WHERE ") + where
                                        + QStringLiteral(" ORDER BY won_at DESC, draw_id DESC LIMIT ? OFFSET ?"),
                                    { c.sellerId(), prizePageSize, (page - 1) * prizePageSize });
    QJsonArray list;
    for (const QVariantMap &row : rows)
        list.append(prizeJson(c.store(), row));
    return Reply::ok(list);
}

// "get_share_prize": the share texts of an activity the seller has won in.
Reply prizeShare(Context &c)
{
    const qint64 activity = c.integer(QStringLiteral("activity_id")).value_or(-1);
    // One row is enough to show that the seller has won in this activity, hence LIMIT 1 even if
    // there are several prizes. The row found also supplies the logo.
    const QVariantMap prize = c.store().one(QStringLiteral("SELECT * FROM prizes WHERE user_id = ? AND activity_id = ? LIMIT 1"),
                                            { c.sellerId(), activity });
    if (prize.isEmpty())
        return Reply::fail(QStringLiteral("2001"), QStringLiteral("奖品不存在"), QJsonValue(QJsonValue::Null));
    // "{base}" goes into the reply as literal text, as do the "@" marks in "txt"; nothing is
    // filled in for them here. Only the activity and the seller id are inserted, and being numbers
    // they cannot bring in placeholders of their own.
    return Reply::ok(QJsonObject {
        { QStringLiteral("url"), QStringLiteral("{base}/share.html?activity_id=%1#from=prize#seller_id=%2").arg(activity).arg(c.sellerId()) },
        { QStringLiteral("title"), QStringLiteral("我在商城中奖啦") },
        { QStringLiteral("logo"), textOf(prize.value(QStringLiteral("img"))) },
        { QStringLiteral("txt"), QStringLiteral("我抽中了@，快来一起抽@吧！") },
    });
}

// "get_prize_address": the delivery address of one of the seller's prizes; "Data" empty until
// one is given.
Reply prizeAddressOf(Context &c)
{
    // The seller is part of the condition, so another seller's draw_id finds nothing and gets the
    // same answer as an unknown one.
    const QVariantMap prize = c.store().one(QStringLiteral("SELECT * FROM prizes WHERE draw_id = ? AND user_id = ?"),
                                            { c.integer(QStringLiteral("draw_id")).value_or(0), c.sellerId() });
    // The activity has to match as well. A missing "activity_id" becomes -1 while a NULL column
    // reads as 0, so two absent values do not pass as equal.
    if (prize.isEmpty() || prize.value(QStringLiteral("activity_id")).toLongLong()
                               != c.integer(QStringLiteral("activity_id")).value_or(-1))
        return Reply::fail(QStringLiteral("2001"), QStringLiteral("奖品不存在"), QJsonValue(QJsonValue::Null));
    // Sent as an empty string and not as an object with empty fields, so a client has to expect
    // either type in a successful reply.
    if (textOf(prize.value(QStringLiteral("addressed_at"))).isEmpty())
        return Reply::ok(QString());
    return Reply::ok(QJsonObject {
        { QStringLiteral("receive"), textOf(prize.value(QStringLiteral("name"))) },
        { QStringLiteral("mobile"), textOf(prize.value(QStringLiteral("mobile"))) },
        { QStringLiteral("address"), prizeAddressText(c.store(), prize) },
    });
}

} // namespace

// Moves a goods prize from waiting to shipped and starts its parcel history. The result is empty
// on success and otherwise the reason for refusing. All checks come before the first write, so a
// refused call changes nothing. The prize is found by draw_id alone, without a seller.
QString shipPrize(Store &store, qint64 drawId, const QString &companyCode, const QString &deliveryCode,
                  const QDateTime &at)
{
    const QVariantMap prize = store.one(QStringLiteral("SELECT * FROM prizes WHERE draw_id = ?"), { drawId });
    if (prize.isEmpty())
        return QStringLiteral("no such prize");
    // Only type 1 in state 2 may be shipped. As shipping sets state 0, a second call for the same
    // prize stops here and adds no second parcel event.
    if (prize.value(QStringLiteral("type")).toLongLong() != 1 || prize.value(QStringLiteral("state")).toLongLong() != 2)
        return QStringLiteral("the prize is not waiting to ship");
    if (companyCode.isEmpty() || deliveryCode.isEmpty())
        return QStringLiteral("company_code and delivery_code are required");
    // The state and both codes change in one statement, so the prize does not become shipped
    // without the codes needed to follow it.
    store.exec(QStringLiteral("UPDATE prizes SET state = 0, company_code = ?, delivery_code = ? WHERE draw_id = ?"),
               { companyCode, deliveryCode, drawId });
    // A code that is not among the carriers gives an empty name; the event text then shows the
    // code itself, and shipping goes ahead.
    const QString carrier = store.value(QStringLiteral("SELECT name FROM parcel_carriers WHERE code = ?"), { companyCode }).toString();
    addParcelEvent(store, companyCode, deliveryCode, at,
                   QStringLiteral("商家已发货，%1已揽收，运单号 %2").arg(carrier.isEmpty() ? companyCode : carrier, deliveryCode));
    return {};
}

// The list and the two per-prize calls belong to different services, though all three are open to
// sellers only. shipPrize gets no entry here because it is called directly with a store and not
// through a request.
void registerPrizes(Dispatcher &d)
{
    d.add(QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"), QStringLiteral("get_prize"), Access::Seller,
          prizeList);
    const QString service = QStringLiteral("AddressService");
    const QString method = QStringLiteral("MainAddress");
    d.add(service, method, QStringLiteral("get_share_prize"), Access::Seller, prizeShare);
    d.add(service, method, QStringLiteral("get_prize_address"), Access::Seller, prizeAddressOf);
}

} // namespace Sandbox::Handlers
