/*
 * Turns stored column values into the JSON and text that clients receive, and carries the database
 * steps behind SMS codes, accounts, logins and picture uploads. State lives in the store, usually
 * reached through the request's Context, so the functions work together through table rows. An SMS
 * code passes through issueSmsCode, checkSmsCode and takeVerifiedCode in that order, and a picture
 * must pass decodeUploadedImage before storeUpload. The summaries rely on numberJson and textOf to
 * turn nulls from outer joins into 0 and "", so a client finds the same keys whether or not a
 * joined row exists.
 */
#include "sandbox/handlers/Common.h"
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

namespace Sandbox::Handlers {

bool isPhoneNumber(const QString &text)
{
    // Static, so the pattern is compiled once, on the first call. The anchors make the digits the
    // whole text: "+12345678" and "1234 5678" both fail.
    static const QRegularExpression pattern(QStringLiteral("^\\d{8,11}$"));
    return pattern.match(text).hasMatch();
}

QJsonValue numberJson(const QVariant &value)
{
    // A key missing from a row map gives an invalid variant, which also ends here as 0, so clients
    // get a number and not a JSON null.
    if (value.isNull() || !value.isValid())
        return 0;
    // The integer reading is tried first. The text "12" gives 12, while "2.5" fails that
    // conversion and is read as the double 2.5; text that is no number ends as 0.
    bool whole = false;
    const qint64 asInt = value.toLongLong(&whole);
    if (whole)
        return asInt;
    return value.toDouble();
}

QString regionName(Store &store, const QString &regionId)
{
    const QVariant name = store.value(QStringLiteral("SELECT area_name FROM address_areas WHERE area_id = ?"), {regionId});
    return name.isValid() && !name.isNull() ? name.toString() : regionId;
}

QString beijingText(const QDateTime &moment)
{
    // A fixed offset of 28800 seconds, so neither the machine's zone nor daylight saving matters:
    // midnight UTC gives "08:00:00" of the same day.
    return moment.toTimeZone(QTimeZone(8 * 3600)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<QDateTime> beijingMoment(const QVariant &text)
{
    const QString t = textOf(text);
    if (t.isEmpty())
        return std::nullopt;
    // The format is strict: a date without a time is unreadable and gives nothing.
    const QDateTime moment = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!moment.isValid())
        return std::nullopt;
    // The parsed value carries the machine's local zone, so its date and time are rebuilt at
    // UTC+8. Returning it directly would shift the moment on a machine set to another zone.
    return QDateTime(moment.date(), moment.time(), QTimeZone(8 * 3600));
}

QString serverDateText(const QVariant &text)
{
    const auto moment = beijingMoment(text);
    // Milliseconds count from 1970 in UTC, so "1970-01-01 08:00:00" in Beijing gives "/Date(0)/".
    return moment ? QStringLiteral("/Date(%1)/").arg(moment->toMSecsSinceEpoch()) : QString();
}

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

qint64 accountIdByMobile(Store &store, const QString &mobile)
{
    // Null or non-numeric values convert to 0, which createAccount never hands out because its ids
    // start at 2001, so 0 can stand for no account.
    return store.value(QStringLiteral("SELECT id FROM accounts WHERE mobile = ?"), {mobile}).toLongLong();
}

bool isGuest(Store &store, qint64 sellerId)
{
    // A null flag converts to 0 and so counts as no guest.
    return store.value(QStringLiteral("SELECT is_guest FROM accounts WHERE id = ?"), {sellerId}).toInt() == 1;
}

Reply guestRefused()
{
    return Reply::fail(QStringLiteral("1006"), QStringLiteral("游客账号不能进行此操作，请先登录"));
}

Handler refusingGuest(Handler handler)
{
    // The returned closure owns the wrapped handler, so it can outlive this call. The guest test
    // runs at each request, when the seller is known, and a guest's request never reaches the
    // handler, so none of its writes happen.
    return [handler = std::move(handler)](Context &c) {
        return isGuest(c.store(), c.sellerId()) ? guestRefused() : handler(c);
    };
}

QString smsCodeFor(Store &store, const QString &mobile)
{
    const QString fixed = textOf(store.value(QStringLiteral("SELECT sms_code FROM accounts WHERE mobile = ?"), {mobile}));
    // An account whose sms_code is null or empty is treated like an unregistered number and gets
    // the setting's code.
    return fixed.isEmpty() ? store.setting(QStringLiteral("new_phone_sms_code"), QStringLiteral("246810")) : fixed;
}

void issueSmsCode(Context &context, const QString &mobile, const QString &purpose)
{
    // The row starts with verified 0, so sending a code is not enough for takeVerifiedCode. The
    // sent_at format must stay the one checkSmsCode parses, or it would treat the code as expired.
    context.store().exec(QStringLiteral("INSERT OR REPLACE INTO sms_codes (mobile, purpose, code, sent_at, verified) "
                                        "VALUES (?, ?, ?, ?, 0)"),
                         {mobile, purpose, smsCodeFor(context.store(), mobile),
                          context.now().toString(Qt::ISODate)});
}

bool checkSmsCode(Context &context, const QString &mobile, const QString &purpose, const QString &code)
{
    const QVariantMap sent = context.store().one(
        QStringLiteral("SELECT code, sent_at FROM sms_codes WHERE mobile = ? AND purpose = ?"), {mobile, purpose});
    // An empty code is refused before any comparison, so it cannot match a row whose stored code
    // is empty.
    if (sent.isEmpty() || code.isEmpty())
        return false;
    const int minutes = context.store().setting(QStringLiteral("sms_code_minutes"), QStringLiteral("10")).toInt();
    const QDateTime sentAt = QDateTime::fromString(sent.value(QStringLiteral("sent_at")).toString(), Qt::ISODate);
    // The last moment still counts: with 10 minutes, a code sent at 12:00:00 passes at 12:10:00
    // and fails at 12:10:01. An unreadable sent_at is refused like an expired one.
    if (!sentAt.isValid() || sentAt.addSecs(qint64(minutes) * 60) < context.now())
        return false;
    if (!constantTimeEquals(sent.value(QStringLiteral("code")).toString().toUtf8(), code.toUtf8()))
        return false;
    // The row stays, only marked, so that a later step can claim it through takeVerifiedCode. The
    // mark is written after every test has passed.
    context.store().exec(QStringLiteral("UPDATE sms_codes SET verified = 1 WHERE mobile = ? AND purpose = ?"),
                         {mobile, purpose});
    return true;
}

bool takeVerifiedCode(Context &context, const QString &mobile, const QString &purpose)
{
    // One DELETE both tests and consumes the code: the number of removed rows is the answer, so a
    // second call for the same code gets false. The time limit is checkSmsCode's part and is not
    // tested again here.
    return context.store().exec(
               QStringLiteral("DELETE FROM sms_codes WHERE mobile = ? AND purpose = ? AND verified = 1"),
               {mobile, purpose})
        > 0;
}

// Writes three rows that share one id. No transaction is opened here, so a caller that needs all
// of them or none must hold one.
qint64 createAccount(Context &context, const QString &mobile, const QString &passwordMd5,
                     const QString &sellerName, const QString &logoUrl, const QVariant &regionType,
                     qint64 upSellerId, const QString &registerType)
{
    Store &store = context.store();
    // In an empty table MAX(id) + 1 is NULL, which reads as 0, so the first id is 2001. A highest
    // id of 2007 gives 2008, and a highest id of 5 still gives 2001.
    const qint64 id = qMax<qint64>(2001, store.value(QStringLiteral("SELECT MAX(id) + 1 FROM accounts")).toLongLong());
    // The digest is stored in upper case, so a case-sensitive comparison must raise its own side
    // too.
    store.exec(QStringLiteral("INSERT INTO accounts (id, mobile, password_md5, seller_type, is_pass, region_type, "
                              "up_seller_id, register_type, created_at) VALUES (?, ?, ?, 0, 0, ?, ?, ?, ?)"),
               {id, mobile, passwordMd5.toUpper(), regionType, upSellerId, registerType, context.beijingText()});
    // The social number derives from the id: account 2001 gets "S2001".
    store.exec(QStringLiteral("INSERT INTO sellers (seller_id, seller_name, logo_url, leveldis, social_no, groupId, "
                              "ClientServerAccout) VALUES (?, ?, ?, '1', ?, 'kf-group-1', 'kf-service-1')"),
               {id, sellerName, logoUrl, QStringLiteral("S%1").arg(id)});
    store.exec(QStringLiteral("INSERT INTO wallet_holders (seller_id) VALUES (?)"), {id});
    return id;
}

QJsonObject sellerSummary(Context &context, qint64 sellerId)
{
    Store &store = context.store();
    // The inner join makes a sellers row mandatory, while a missing wallet or shop only leaves
    // nulls. The row map keeps one value per column name, so a new column in sellers or wallets
    // must not reuse a name read below.
    const QVariantMap row = store.one(
        QStringLiteral("SELECT a.id, a.mobile, a.seller_type, a.is_pass, s.*, w.*, sh.zshop_name AS shop_name "
                       "FROM accounts a JOIN sellers s ON s.seller_id = a.id "
                       "LEFT JOIN wallets w ON w.seller_id = a.id LEFT JOIN shops sh ON sh.seller_id = a.id "
                       "WHERE a.id = ?"),
        {sellerId});
    if (row.isEmpty())
        return QJsonObject();
    const QString today = context.beijingDay();
    const QString yesterday = context.beijingNow().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    // Days are "yyyy-MM-dd" texts, so sorting them as text also sorts them by date.
    const QVariantMap lastSignIn = store.one(
        QStringLiteral("SELECT day, streak FROM sign_ins WHERE seller_id = ? ORDER BY day DESC LIMIT 1"), {sellerId});
    const QString lastDay = lastSignIn.value(QStringLiteral("day")).toString();
    const bool signedToday = lastDay == today;
    // A streak survives until the end of the day after the last sign-in. With streak 4 last signed
    // on 2024-05-09, the 10th still shows 4 and the 11th shows 0. Without any sign-in lastDay is
    // empty, matches neither day and gives 0.
    const qint64 streak = (signedToday || lastDay == yesterday) ? lastSignIn.value(QStringLiteral("streak")).toLongLong() : 0;

    // Amounts are read as integers and converted by yuanJson; a seller without a wallet row reads
    // as 0.
    auto money = [&row](const char *column) {
        return yuanJson(row.value(QString::fromLatin1(column)).toLongLong());
    };
    QJsonObject data;
    data.insert(QStringLiteral("seller_id"), sellerId);
    data.insert(QStringLiteral("seller_name"), textOf(row.value(QStringLiteral("seller_name"))));
    data.insert(QStringLiteral("shop_name"), textOf(row.value(QStringLiteral("shop_name"))));
    data.insert(QStringLiteral("mobile"), textOf(row.value(QStringLiteral("mobile"))));
    data.insert(QStringLiteral("logo_url"), textOf(row.value(QStringLiteral("logo_url"))));
    data.insert(QStringLiteral("social_no"), textOf(row.value(QStringLiteral("social_no"))));
    data.insert(QStringLiteral("level"), numberJson(row.value(QStringLiteral("level"))));
    data.insert(QStringLiteral("leveldis"), textOf(row.value(QStringLiteral("leveldis"))));
    data.insert(QStringLiteral("rank"), numberJson(row.value(QStringLiteral("rank"))));
    data.insert(QStringLiteral("score"), numberJson(row.value(QStringLiteral("score"))));
    data.insert(QStringLiteral("prestige"), numberJson(row.value(QStringLiteral("prestige"))));
    data.insert(QStringLiteral("experience"), numberJson(row.value(QStringLiteral("experience"))));
    data.insert(QStringLiteral("sign_statu"), signedToday ? 1 : 0);
    data.insert(QStringLiteral("sign_date"), lastDay);
    data.insert(QStringLiteral("sign_time"), streak);
    data.insert(QStringLiteral("allIncome"), money("allIncome"));
    data.insert(QStringLiteral("allCommission"), money("allCommission"));
    data.insert(QStringLiteral("last_earn"), money("last_earn"));
    data.insert(QStringLiteral("last_commission"), money("last_commission"));
    data.insert(QStringLiteral("can_total_amount"), money("can_total_amount"));
    data.insert(QStringLiteral("usableIncome"), money("usableIncome"));
    data.insert(QStringLiteral("usableCommission"), money("usableCommission"));
    // The key differs from its column here: the amount comes from virtual_amount.
    data.insert(QStringLiteral("all_virtual_amount"), money("virtual_amount"));
    data.insert(QStringLiteral("balance_amount"), money("balance_amount"));
    data.insert(QStringLiteral("no_settlement_amount"), money("no_settlement_amount"));
    data.insert(QStringLiteral("gold_amount"), money("gold_amount"));
    const CouponCounts coupons = couponCounts(context, sellerId);
    data.insert(QStringLiteral("coupons_count"), coupons.usable);
    data.insert(QStringLiteral("coupons_failure_count"), coupons.expired);
    data.insert(QStringLiteral("coupons_used_count"), coupons.used);
    data.insert(QStringLiteral("groupId"), textOf(row.value(QStringLiteral("groupId"))));
    data.insert(QStringLiteral("ClientServerAccout"), textOf(row.value(QStringLiteral("ClientServerAccout"))));
    data.insert(QStringLiteral("seller_type"), numberJson(row.value(QStringLiteral("seller_type"))));
    data.insert(QStringLiteral("is_pass"), numberJson(row.value(QStringLiteral("is_pass"))));
    return data;
}

QJsonObject loginData(Store &store, qint64 sellerId)
{
    // Unlike sellerSummary, this keeps an account without a sellers row, whose name is then "". An
    // id with no account still yields every key, with zeros and empty texts.
    const QVariantMap row = store.one(
        QStringLiteral("SELECT a.id, a.mobile, a.seller_type, a.is_pass, s.seller_name FROM accounts a "
                       "LEFT JOIN sellers s ON s.seller_id = a.id WHERE a.id = ?"),
        {sellerId});
    QJsonObject data;
    data.insert(QStringLiteral("id"), sellerId);
    data.insert(QStringLiteral("seller_type"), numberJson(row.value(QStringLiteral("seller_type"))));
    data.insert(QStringLiteral("is_pass"), numberJson(row.value(QStringLiteral("is_pass"))));
    data.insert(QStringLiteral("mobile"), textOf(row.value(QStringLiteral("mobile"))));
    data.insert(QStringLiteral("seller_name"), textOf(row.value(QStringLiteral("seller_name"))));
    return data;
}

QVariantMap goodsByNumber(Store &store, const QString &number)
{
    // Blank input stops here, as it would otherwise match goods whose good_no is empty.
    if (number.trimmed().isEmpty())
        return QVariantMap();
    // The id is compared as text, so "12" finds good_id 12 but "012" does not.
    return store.one(QStringLiteral("SELECT * FROM goods WHERE good_no = ? OR CAST(good_id AS TEXT) = ? LIMIT 1"),
                     {number.trimmed(), number.trimmed()});
}

QJsonObject goodsSummary(const QVariantMap &goods)
{
    QJsonObject out;
    auto text = [&goods](const char *column) { return textOf(goods.value(QString::fromLatin1(column))); };
    auto number = [&goods](const char *column) { return numberJson(goods.value(QString::fromLatin1(column))); };
    auto price = [&goods](const char *column) {
        return yuanText(goods.value(QString::fromLatin1(column)).toLongLong());
    };
    out.insert(QStringLiteral("good_no"), text("good_no"));
    out.insert(QStringLiteral("good_name"), text("good_name"));
    out.insert(QStringLiteral("img_url"), text("img_url"));
    out.insert(QStringLiteral("good_store"), text("good_store"));
    out.insert(QStringLiteral("p_parent_id"), text("p_parent_id"));
    // A row without good_type reads as 0 and takes the mall branch below.
    if (goods.value(QStringLiteral("good_type")).toInt() == 1) {
        // Points goods: the id is a text, the prices are cash, mixed and points prices.
        out.insert(QStringLiteral("good_id"), text("good_id"));
        out.insert(QStringLiteral("zmoney"), yuanJson(goods.value(QStringLiteral("zmoney")).toLongLong()));
        out.insert(QStringLiteral("zmoney_integral"), yuanJson(goods.value(QStringLiteral("zmoney_integral")).toLongLong()));
        out.insert(QStringLiteral("zintegral"), number("zintegral"));
        out.insert(QStringLiteral("zintegral_money"), number("zintegral_money"));
        return out;
    }
    out.insert(QStringLiteral("good_id"), number("good_id"));
    out.insert(QStringLiteral("sell_price"), price("sell_price"));
    out.insert(QStringLiteral("market_price"), price("market_price"));
    out.insert(QStringLiteral("shops_price"), price("shops_price"));
    out.insert(QStringLiteral("avg_profits"), price("avg_profits"));
    // Sent as a number through yuanJson, whereas the four prices above are texts from yuanText.
    out.insert(QStringLiteral("cash_back"), yuanJson(goods.value(QStringLiteral("cash_back")).toLongLong()));
    out.insert(QStringLiteral("sku_nums"), number("sku_nums"));
    out.insert(QStringLiteral("store_nums"), number("store_nums"));
    out.insert(QStringLiteral("sell_num"), number("sell_num"));
    // A constant; no column is read for it.
    out.insert(QStringLiteral("onseller"), 0);
    out.insert(QStringLiteral("zis_special_price"), number("zis_special_price"));
    out.insert(QStringLiteral("zbegin_date"), text("zbegin_date"));
    out.insert(QStringLiteral("zend_date"), text("zend_date"));
    out.insert(QStringLiteral("is_xg"), number("is_xg"));
    out.insert(QStringLiteral("xg_begindate"), text("xg_begindate"));
    out.insert(QStringLiteral("xg_enddate"), text("xg_enddate"));
    out.insert(QStringLiteral("is_gold"), number("is_gold"));
    out.insert(QStringLiteral("is_virtual"), number("is_virtual"));
    out.insert(QStringLiteral("is_show_price"), number("is_show_price"));
    out.insert(QStringLiteral("is_addcart"), number("is_addcart"));
    out.insert(QStringLiteral("is_new"), number("is_new"));
    // crossBorderPage overwrites this with 138 for goods listed in category 138.
    out.insert(QStringLiteral("parent_id"), number("parent_id"));
    out.insert(QStringLiteral("img_str"), text("img_str"));
    return out;
}

void recordLogin(Context &context, qint64 sellerId, const QString &deviceId)
{
    context.store().exec(QStringLiteral("INSERT INTO logins (seller_id, sn, platform, logged_in_at) VALUES (?, ?, ?, ?)"),
                         {sellerId, deviceId, context.platform().isEmpty() ? QStringLiteral("IOS") : context.platform(),
                          context.now().toString(Qt::ISODateWithMs)});
}

QByteArray imageMime(const QByteArray &data)
{
    if (data.startsWith("\xff\xd8\xff"))
        return "image/jpeg";
    // The \x89 escape ends at "P" because that is no hex digit; a letter from A to F there would
    // be drawn into the escape. Data shorter than a signature matches none.
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return "image/png";
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return "image/gif";
    return QByteArray();
}

UploadedImage decodeUploadedImage(Context &context, const QString &base64)
{
    UploadedImage image;
    // Aborting on errors refuses the whole text for one foreign character, such as the colon of a
    // "data:" prefix, where the default decoding would skip it. Characters outside Latin-1 become
    // "?", which is not Base64 either.
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The limit counts decoded bytes, not text: the default 4194304 is 4 MiB, about 5.6 million
    // Base64 characters.
    const qint64 limit = context.store().setting(QStringLiteral("max_upload_bytes"), QStringLiteral("4194304")).toLongLong();
    // The first failing test sets the message. The last test also stores the type it finds, and
    // data is filled only when all pass, so a caller can tell success by an empty error.
    if (!decoded || decoded.decoded.isEmpty())
        image.error = QStringLiteral("图片数据无效");
    else if (decoded.decoded.size() > limit)
        image.error = QStringLiteral("图片太大");
    else if ((image.mime = imageMime(decoded.decoded)).isEmpty())
        image.error = QStringLiteral("图片格式不正确");
    else
        image.data = decoded.decoded;
    return image;
}

QString storeUpload(Context &context, const QString &prefix, qint64 sellerId, const UploadedImage &image)
{
    // Dropping the six characters of "image/" leaves "png" or "gif"; JPEG is set apart to get
    // "jpg". An image refused by decodeUploadedImage may have no type and would give no extension.
    const QString extension = image.mime == "image/jpeg" ? QStringLiteral("jpg") : QString::fromLatin1(image.mime.mid(6));
    // The count spans all sellers: with four rows stored, a PNG from seller 2001 under prefix
    // "logo" becomes "logo-2001-5.png".
    const qint64 number = context.store().value(QStringLiteral("SELECT COUNT(*) FROM uploads")).toLongLong() + 1;
    // The arg calls run one after another, so a prefix must not contain a marker such as "%2".
    const QString name = QStringLiteral("%1-%2-%3.%4").arg(prefix).arg(sellerId).arg(number).arg(extension);
    context.store().exec(QStringLiteral("INSERT INTO uploads (name, seller_id, mime, data, created_at) VALUES (?, ?, ?, ?, ?)"),
                         {name, sellerId, QString::fromLatin1(image.mime), image.data, context.beijingText()});
    // "{base}" goes out literally as a placeholder, while the table holds the bare name.
    return QStringLiteral("{base}/uploads/") + name;
}

} // namespace Sandbox::Handlers
