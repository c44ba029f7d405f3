// Addresses: a seller's delivery addresses (list, add, change, delete by the owner only) and the
// delivery address of a won prize.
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

QJsonValue addressAreaName(Store &store, const QVariant &id)
{
    const QVariant name = store.value(QStringLiteral("SELECT area_name FROM address_areas WHERE area_id = ?"), { id });
    return name.isValid() && !name.isNull() ? QJsonValue(name.toString()) : QJsonValue(QJsonValue::Null);
}

// Turns one addresses row into the object the client reads. The column is_default goes out as
// "default", and the three region names are looked up row by row, so a list of 4 addresses costs
// 12 further queries.
QJsonObject addressJson(Store &store, const QVariantMap &row)
{
    // The column name must match the table exactly: QVariantMap::value gives an invalid QVariant
    // for an unknown key and raises no error.
    auto text = [&row](const char *column) { return textOf(row.value(QString::fromLatin1(column))); };
    auto number = [&row](const char *column) { return numberJson(row.value(QString::fromLatin1(column))); };
    return QJsonObject {
        { QStringLiteral("id"), number("id") },
        { QStringLiteral("accept_name"), text("accept_name") },
        { QStringLiteral("zip"), text("zip") },
        { QStringLiteral("telphone"), text("telphone") },
        { QStringLiteral("country"), number("country") },
        { QStringLiteral("province"), number("province") },
        { QStringLiteral("province_name"), addressAreaName(store, row.value(QStringLiteral("province"))) },
        { QStringLiteral("city"), number("city") },
        { QStringLiteral("city_name"), addressAreaName(store, row.value(QStringLiteral("city"))) },
        { QStringLiteral("area"), number("area") },
        { QStringLiteral("area_name"), addressAreaName(store, row.value(QStringLiteral("area"))) },
        { QStringLiteral("address"), text("address") },
        { QStringLiteral("mobile"), text("mobile") },
        { QStringLiteral("default"), number("is_default") },
        { QStringLiteral("card_no"), text("card_no") },
    };
}

// The "Address" parameter: an object, or the same as a JSON text.
QJsonObject addressParameter(const Context &c)
{
    const QJsonValue value = c.params().value(QStringLiteral("Address"));
    // The object form wins. Text that does not parse as a JSON object, or a parameter that is
    // absent, becomes an empty object, which addressProblem then refuses for its missing
    // accept_name.
    if (value.isObject())
        return value.toObject();
    return QJsonDocument::fromJson(value.toString().toUtf8()).object();
}

QVariant addressRegion(const QJsonObject &address, const char *key)
{
    const auto id = integerValue(address.value(QLatin1StringView(key)));
    return id ? QVariant(*id) : QVariant();
}

// Why an address object cannot be stored, or the empty text.
QString addressProblem(const QJsonObject &address)
{
    // The first failed test decides the message. Trimming serves this test only, so a name of
    // blanks is refused while addressValues keeps the surrounding blanks of a real one.
    if (textValue(address.value(QStringLiteral("accept_name"))).trimmed().isEmpty())
        return QStringLiteral("收件人不能为空");
    if (!isPhoneNumber(textValue(address.value(QStringLiteral("mobile")))))
        return QStringLiteral("手机号码格式不正确");
    // Only the form of the three ids is tested here. An id that address_areas does not hold is
    // stored all the same and is listed with a null name.
    for (const char *key : { "province", "city", "area" }) {
        if (!integerValue(address.value(QLatin1StringView(key))))
            return QStringLiteral("请选择所在地区");
    }
    return QString();
}

// The order of this list is a contract with the column order of both the INSERT and the UPDATE.
// Callers also count on two positions: index 8 is the default flag and index 9 is card_no, which
// addressUpdate cuts off with mid(0, 9). Moving an entry means changing all of these together.
QVariantList addressValues(const QJsonObject &address)
{
    auto text = [&address](const char *key) { return textValue(address.value(QLatin1StringView(key))); };
    return { text("accept_name"), text("zip"), text("telphone"), addressRegion(address, "province"),
             addressRegion(address, "city"), addressRegion(address, "area"), text("address"), text("mobile"),
             integerValue(address.value(QStringLiteral("default"))).value_or(0) == 1 ? 1 : 0, text("card_no") };
}

// Takes the flag from the seller's other addresses, sparing the row just written. Both callers run
// it inside their own transaction, so the new default and the loss of the old one take effect
// together.
void addressClearOtherDefaults(Context &c, qint64 seller, qint64 keep)
{
    c.store().exec(QStringLiteral("UPDATE addresses SET is_default = 0 WHERE user_id = ? AND id <> ?"), { seller, keep });
}

// "getuser_address": the seller's addresses in the order they were added.
Reply addressList(Context &c)
{
    const qint64 seller = c.integer(QStringLiteral("user_id")).value_or(c.sellerId());
    QJsonArray rows;
    // addressAdd numbers a row above the highest id present, so sorting by id gives the order of
    // adding.
    for (const QVariantMap &row :
         c.store().all(QStringLiteral("SELECT * FROM addresses WHERE user_id = ? ORDER BY id"), { seller }))
        rows.append(addressJson(c.store(), row));
    // A seller without addresses gets an empty array, not null.
    return Reply::ok(rows);
}

// "adduser_address": stores a new address for the seller of the credentials; "Data" its id.
Reply addressAdd(Context &c)
{
    const QJsonObject address = addressParameter(c);
    // The refusal comes before transaction(), so this early return leaves no transaction open.
    if (const QString problem = addressProblem(address); !problem.isEmpty())
        return Reply::fail(QStringLiteral("1001"), problem, QJsonValue(QJsonValue::Null));
    const QVariantList values = addressValues(address);
    c.store().transaction();
    // The outer MAX with two arguments picks the larger value, the inner one is the aggregate. On
    // an empty table COALESCE gives 0, so the id is the larger of 180100 and 1, that is 180100;
    // with 180100 as the highest id the next is 180101.
    const qint64 id = c.store().value(QStringLiteral("SELECT MAX(180100, COALESCE(MAX(id), 0) + 1) FROM addresses")).toLongLong();
    c.store().exec(QStringLiteral("INSERT INTO addresses (id, user_id, accept_name, zip, telphone, province, city, area,"
                                  " address, mobile, is_default, card_no) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   QVariantList { id, c.sellerId() } + values);
    // Runs after the INSERT because the id to spare must be known. An address without the flag
    // leaves the present default alone.
    if (values.at(8).toInt() == 1)
        addressClearOtherDefaults(c, c.sellerId(), id);
    c.store().commit();
    return Reply::ok(id);
}

// "updateuser_address": changes one of the seller's own addresses ("Address"."id").
Reply addressUpdate(Context &c)
{
    const QJsonObject address = addressParameter(c);
    // A missing id becomes 0, which lies below every id that addressAdd gives out, so it ends in
    // the 1002 reply.
    const qint64 id = integerValue(address.value(QStringLiteral("id"))).value_or(0);
    // This is the ownership check for the whole method, since the UPDATE below selects by id
    // alone. Another seller's address and an unknown id get the same answer, and both are refused
    // before the fields are looked at.
    if (c.store().value(QStringLiteral("SELECT COUNT(*) FROM addresses WHERE id = ? AND user_id = ?"), { id, c.sellerId() })
            .toLongLong() == 0)
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("地址不存在"), QJsonValue(QJsonValue::Null));
    if (const QString problem = addressProblem(address); !problem.isEmpty())
        return Reply::fail(QStringLiteral("1001"), problem, QJsonValue(QJsonValue::Null));
    const QVariantList values = addressValues(address);
    c.store().transaction();
    // Without "card_no" (the management list's pick) the stored number stays, as "set_seller"
    // changes only what it is sent.
    const bool cardSent = address.contains(QStringLiteral("card_no"));
    // The %1 becomes either a placeholder or the column's own name, and "card_no = card_no" keeps
    // the stored value. The bound values must follow suit: 10 values and the id when the card
    // number was sent, 9 and the id when it was not.
    c.store().exec(QStringLiteral("UPDATE addresses SET accept_name = ?, zip = ?, telphone = ?, province = ?, city = ?,"
                                  " area = ?, address = ?, mobile = ?, is_default = ?, card_no = %1 WHERE id = ?")
                       .arg(cardSent ? QStringLiteral("?") : QStringLiteral("card_no")),
                   (cardSent ? values : values.mid(0, 9)) + QVariantList { id });
    if (values.at(8).toInt() == 1)
        addressClearOtherDefaults(c, c.sellerId(), id);
    c.store().commit();
    return Reply::ok(id);
}

// "deluser_address": deletes one of the seller's own addresses.
Reply addressDelete(Context &c)
{
    // Owner and id are tested in the DELETE itself, so the count of removed rows tells success
    // from a foreign or unknown id without a separate query. Nothing here picks a new default when
    // the default address goes.
    const int removed = c.store().exec(QStringLiteral("DELETE FROM addresses WHERE id = ? AND user_id = ?"),
                                       { c.integer(QStringLiteral("id")).value_or(0), c.sellerId() });
    if (removed == 0)
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("地址不存在"), QJsonValue(QJsonValue::Null));
    return Reply::ok();
}

// "set_prize_address": the delivery address of one of the seller's won prizes.
Reply prizeAddress(Context &c)
{
    const qint64 draw = c.integer(QStringLiteral("draw_id")).value_or(0);
    const QVariantMap prize = c.store().one(QStringLiteral("SELECT * FROM prizes WHERE draw_id = ? AND user_id = ?"),
                                            { draw, c.sellerId() });
    // The fallback is -1 and not 0 because toLongLong reads an empty activity_id as 0; with 0, a
    // request that omits the parameter would match such a prize.
    if (prize.isEmpty() || prize.value(QStringLiteral("activity_id")).toLongLong()
                               != c.integer(QStringLiteral("activity_id")).value_or(-1))
        return Reply::fail(QStringLiteral("2001"), QStringLiteral("奖品不存在"), QJsonValue(QJsonValue::Null));
    // Only a goods prize waiting for its address takes one; it then waits to ship.
    if (prize.value(QStringLiteral("type")).toLongLong() != 1 || prize.value(QStringLiteral("state")).toLongLong() != 1)
        return Reply::fail(QStringLiteral("2003"), QStringLiteral("奖品已填写地址"), QJsonValue(QJsonValue::Null));
    // The state was tested first, so a prize that already has its address answers 2003 even if
    // this request is incomplete. Region and street are not required here, unlike in
    // addressProblem.
    if (c.text(QStringLiteral("name")).trimmed().isEmpty() || !isPhoneNumber(c.text(QStringLiteral("mobile"))))
        return Reply::fail(QStringLiteral("2002"), QStringLiteral("收货信息不全"), QJsonValue(QJsonValue::Null));
    auto region = [&c](const char *key) {
        const auto id = c.integer(QLatin1StringView(key));
        return id ? QVariant(*id) : QVariant();
    };
    // The new state is written in the same statement as the address. Once it is 2, the state test
    // above turns away a second request, so the address can be set through this handler only once.
    c.store().exec(QStringLiteral("UPDATE prizes SET name = ?, postcode = ?, province = ?, city = ?, area = ?, address = ?,"
                                  " mobile = ?, card_no = ?, addressed_at = ?, state = 2 WHERE draw_id = ?"),
                   { c.text(QStringLiteral("name")), c.text(QStringLiteral("postcode")), region("province"), region("city"),
                     region("area"), c.text(QStringLiteral("address")), c.text(QStringLiteral("mobile")),
                     c.text(QStringLiteral("card_no")), c.beijingText(), draw });
    return Reply::ok();
}

} // namespace

// The handlers sit in the unnamed namespace, so this table is how the rest of the program reaches
// them. All five share service and method; the action name alone tells them apart.
void registerCartAddresses(Dispatcher &d)
{
    const QString service = QStringLiteral("AddressService");
    const QString method = QStringLiteral("MainAddress");
    d.add(service, method, QStringLiteral("getuser_address"), Access::Seller, addressList);
    d.add(service, method, QStringLiteral("adduser_address"), Access::Seller, addressAdd);
    d.add(service, method, QStringLiteral("updateuser_address"), Access::Seller, addressUpdate);
    d.add(service, method, QStringLiteral("deluser_address"), Access::Seller, addressDelete);
    d.add(service, method, QStringLiteral("set_prize_address"), Access::Seller, prizeAddress);
}

} // namespace Sandbox::Handlers
