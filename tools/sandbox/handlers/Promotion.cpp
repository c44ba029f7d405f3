// Promotion: the reports of finished tasks (wealth and share tasks live in ShareTasks.cpp).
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

// Adds one task_reports row per call, with the four request values kept in the type they came in;
// a value left out of the request becomes an invalid QVariant. Seller and Beijing time come from
// the context rather than the request, and the reply carries no data.
Reply taskFinished(Context &c)
{
    c.store().insert(QStringLiteral("INSERT INTO task_reports (seller_id, t_type, n_task_id, share_type, share_true, "
                                    "reported_at) VALUES (?, ?, ?, ?, ?, ?)"),
                     {c.sellerId(), c.params().value(QStringLiteral("t_type")).toVariant(),
                      c.params().value(QStringLiteral("n_task_id")).toVariant(),
                      c.params().value(QStringLiteral("share_type")).toVariant(),
                      c.params().value(QStringLiteral("share_true")).toVariant(), c.beijingText()});
    return Reply::ok();
}

// ---- Down-line merchants: search, shop details and positions, remarks, registration ----

bool isDownLineOf(Store &store, qint64 seller, qint64 merchant)
{
    // The gate for handlers that take a merchant id from the request. An id of 0, which callers
    // use for a missing one, stops at the first test without a query; guest accounts do not count
    // as down-line.
    return merchant > 0
        && store.value(QStringLiteral("SELECT COUNT(*) FROM accounts WHERE id = ? AND up_seller_id = ? AND is_guest = 0"),
                       { merchant, seller })
               .toLongLong()
        > 0;
}

// Keeps "not filled in" apart from "filled in with nothing": SQL NULL becomes JSON null, while an
// empty text stays a string. A key absent from the row also gives an invalid, hence null,
// QVariant.
QJsonValue textOrNull(const QVariant &value)
{
    return value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(textOf(value));
}

// 63 "search_down_machs": the caller's down-line whose name or phone holds the key (bound, so
// quotes and emoji are only text).
Reply searchDownMerchants(Context &c)
{
    Store &store = c.store();
    const QString key = c.text(QStringLiteral("searchkey")).trimmed();
    QJsonArray rows;
    // A blank key answers an empty "downList" as a success. Without this test instr would find the
    // empty key in any name or phone and the whole down-line would be listed.
    if (!key.isEmpty()) {
        // The left joins keep a merchant that has no sellers or shops row yet. Its name test is
        // then NULL, so it can be found by phone only, and its level, rank, score and prestige
        // come out as 0. The key is bound twice, once for each instr.
        for (const QVariantMap &row : store.all(
                 QStringLiteral("SELECT a.id, a.mobile, a.is_pass, a.created_at, s.seller_name, s.logo_url, s.level, "
                                "s.rank, s.score, s.prestige, h.zshop_name FROM accounts a "
                                "LEFT JOIN sellers s ON s.seller_id = a.id LEFT JOIN shops h ON h.seller_id = a.id "
                                "WHERE a.up_seller_id = ? AND a.is_guest = 0 AND (instr(s.seller_name, ?) > 0 "
                                "OR instr(a.mobile, ?) > 0) ORDER BY a.id"),
                 { c.sellerId(), key, key })) {
            rows.append(QJsonObject {
                { QStringLiteral("logo_url"), textOf(row.value(QStringLiteral("logo_url"))) },
                { QStringLiteral("seller_name"), textOf(row.value(QStringLiteral("seller_name"))) },
                { QStringLiteral("shopName"), textOf(row.value(QStringLiteral("zshop_name"))) },
                { QStringLiteral("level"), row.value(QStringLiteral("level")).toLongLong() },
                { QStringLiteral("mobile"), textOf(row.value(QStringLiteral("mobile"))) },
                { QStringLiteral("seller_id"), row.value(QStringLiteral("id")).toLongLong() },
                { QStringLiteral("rank"), row.value(QStringLiteral("rank")).toLongLong() },
                { QStringLiteral("reg_time"), serverDateText(row.value(QStringLiteral("created_at"))) },
                { QStringLiteral("score"), row.value(QStringLiteral("score")).toLongLong() },
                { QStringLiteral("prestige"), row.value(QStringLiteral("prestige")).toLongLong() },
                { QStringLiteral("isPass"), row.value(QStringLiteral("is_pass")).toLongLong() },
            });
        }
    }
    return Reply::ok(QJsonObject { { QStringLiteral("downList"), rows } });
}

} // namespace

// 63 "get_shops_details" with a "shops_id": the shop certification of one of the caller's
// down-line merchants, unknown values as null.
Reply downLineShopDetails(Context &c, qint64 shop)
{
    Store &store = c.store();
    // Ownership is tested before the certification is read, so an id outside the caller's
    // down-line gets 1004 whether or not that shop has filed one.
    if (!isDownLineOf(store, c.sellerId(), shop))
        return Reply::fail(QStringLiteral("1004"), QStringLiteral("不是您的商户"), QJsonValue(QJsonValue::Null));
    const QVariantMap row = store.one(QStringLiteral("SELECT * FROM certifications WHERE seller_id = ? AND kind = 'shop'"), { shop });
    // 1005 is kept for the caller's own merchant that has no 'shop' certification. Both refusals
    // pass an explicit JSON null as data.
    if (row.isEmpty())
        return Reply::fail(QStringLiteral("1005"), QStringLiteral("商户尚未提交认证"), QJsonValue(QJsonValue::Null));
    QJsonObject data;
    // Each name serves as column and as JSON key, so the two must stay equal. A misspelt name
    // would not fail: the row has no such key and textOrNull answers null.
    for (const char *key : { "online_shops_name", "online_website", "shops_name", "shops_full_name", "legal_person",
                             "contact_name", "contact_phone", "contact_email", "contact_address", "business_license",
                             "card_photo", "card_photo_back", "shops_address" })
        data.insert(QLatin1String(key), textOrNull(row.value(QLatin1String(key))));
    // Sent as a number and so kept out of the text loop; a NULL column becomes 0 here, not null.
    data.insert(QStringLiteral("online_offline"), row.value(QStringLiteral("online_offline")).toLongLong());
    return Reply::ok(data);
}

namespace {

// 101 "get_shops_address": the shop positions of the caller's down-line merchants.
Reply shopAddresses(Context &c)
{
    QJsonArray rows;
    // The down-line test is part of the join, so one query serves all merchants. A merchant
    // without a 'shop' certification adds no row, and a caller with no matches gets an empty
    // array.
    for (const QVariantMap &row : c.store().all(
             QStringLiteral("SELECT c.shops_name, c.shops_address, c.contact_phone FROM certifications c "
                            "JOIN accounts a ON a.id = c.seller_id WHERE c.kind = 'shop' AND a.up_seller_id = ? "
                            "ORDER BY c.seller_id"),
             { c.sellerId() }))
        rows.append(QJsonObject { { QStringLiteral("shops_name"), textOrNull(row.value(QStringLiteral("shops_name"))) },
                                  { QStringLiteral("shops_address"), textOrNull(row.value(QStringLiteral("shops_address"))) },
                                  { QStringLiteral("contact_phone"), textOrNull(row.value(QStringLiteral("contact_phone"))) } });
    return Reply::ok(rows);
}

// 160 "set_extension_remark": the caller's remark of one of its down-line merchants; the note
// holds at most 200 UTF-16 units.
Reply setRemark(Context &c)
{
    Store &store = c.store();
    // A missing id becomes 0, which isDownLineOf refuses, so it is answered with 1004 like a
    // stranger's id.
    const qint64 merchant = c.integer(QStringLiteral("c_seller_id")).value_or(0);
    const QString note = c.text(QStringLiteral("note"));
    if (!isDownLineOf(store, c.sellerId(), merchant))
        return Reply::fail(QStringLiteral("1004"), QStringLiteral("不是您的商户"));
    // size() counts UTF-16 units, so a character outside the basic plane counts as two: 100 of
    // them fit, 101 make 202 units and are refused.
    if (note.size() > 200)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("备注最多200个字符"));
    // One row is kept per caller and merchant, which relies on a unique key over (seller_id,
    // c_seller_id). A second remark overwrites name, phone, note and time together; nothing is
    // merged with the earlier values.
    store.exec(QStringLiteral("INSERT INTO extension_remarks (seller_id, c_seller_id, remarks_name, remarks_phone, "
                              "remarks_note, updated_at) VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (seller_id, c_seller_id) "
                              "DO UPDATE SET remarks_name = excluded.remarks_name, remarks_phone = excluded.remarks_phone, "
                              "remarks_note = excluded.remarks_note, updated_at = excluded.updated_at"),
               { c.sellerId(), merchant, c.text(QStringLiteral("remarks_name")), c.text(QStringLiteral("remarks_phone")),
                 note, c.beijingText() });
    return Reply::ok();
}

// 63 "set_machseller_reg": a merchant registered by its promoter with the code sent to its phone.
Reply registerMerchant(Context &c)
{
    Store &store = c.store();
    const QString mobile = c.text(QStringLiteral("mobile")).trimmed();
    const QString password = c.text(QStringLiteral("password"));
    if (!isPhoneNumber(mobile))
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("手机号格式不正确"));
    // The password has to arrive already in the MD5 hex form and goes to createAccount as
    // received.
    if (!isMd5Hex(password))
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("密码格式不正确"));
    // An id of 0 means the phone is free. Format and duplicate tests come before the code is
    // looked at, so a refusal here does not use up the code.
    if (accountIdByMobile(store, mobile) != 0)
        return Reply::fail(QStringLiteral("1004"), QStringLiteral("该手机号已注册"));
    const QString purpose = QStringLiteral("register");
    // The order matters: takeVerifiedCode runs only when checkSmsCode has accepted the code, and
    // both must be given the same phone and purpose. If either fails, no account is created.
    if (!checkSmsCode(c, mobile, purpose, c.text(QStringLiteral("verifycode")).trimmed())
        || !takeVerifiedCode(c, mobile, purpose))
        return Reply::fail(QStringLiteral("1005"), QStringLiteral("验证码错误或已过期"));
    // The caller's id is passed in so that the new account is tied to its promoter.
    const qint64 merchant = createAccount(c, mobile, password, mobile, QString(), 1, c.sellerId(),
                                          c.text(QStringLiteral("download_source")));
    // seller_type is set by a second statement, which needs the id createAccount has just
    // returned.
    store.exec(QStringLiteral("UPDATE accounts SET seller_type = 1 WHERE id = ?"), { merchant });
    // The seller_id in the download link is the promoter's, not that of the merchant just
    // registered.
    return Reply::ok(QJsonObject {
        { QStringLiteral("downUrl"), QStringLiteral("{base}/download.html?seller_id=%1").arg(c.sellerId()) },
        { QStringLiteral("text"), QStringLiteral("您的商户账号已开通，下载App即可开店") },
        { QStringLiteral("title"), QStringLiteral("商户App下载") },
        { QStringLiteral("logo"), QStringLiteral("{base}/images/avatar-default.png") },
    });
}

} // namespace

// Ties each action name to its handler, all with seller access. downLineShopDetails has no route
// here; it stands outside the unnamed namespace so that other source files can call it.
void registerPromotion(Dispatcher &d)
{
    const QString service = QStringLiteral("ActivityService");
    const QString method = QStringLiteral("ActivityMain");
    d.add(service, method, QStringLiteral("set_total_task_finished"), Access::Seller, taskFinished);
    const QString login = QStringLiteral("LoginService");
    d.add(login, QStringLiteral("SellerMain"), QStringLiteral("search_down_machs"), Access::Seller, searchDownMerchants);
    d.add(login, QStringLiteral("SellerMain"), QStringLiteral("set_machseller_reg"), Access::Seller, registerMerchant);
    d.add(QStringLiteral("AddressService"), QStringLiteral("MainAddress"), QStringLiteral("get_shops_address"), Access::Seller,
          shopAddresses);
    // add returns the route it made, and the result element is set on it at once because this
    // action answers under a name of its own.
    d.add(QStringLiteral("UploadService"), QStringLiteral("UploadExtensionFile"), QStringLiteral("set_extension_remark"),
          Access::Seller, setRemark)
        .resultElement = QStringLiteral("uploadExtensionRemarksResult");
}

} // namespace Sandbox::Handlers
