// Shop set-up and certification: the shop record (one row of "shops" per seller, which the
// overview reads and "set_seller" writes) and the merchant's and the promoter's certification
// records.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace Sandbox::Handlers {

namespace {

// The shop overview of "get_seller": one element with the caller's own shop's texts, its order
// counts and its figures, each computed from what the shop holds: the goods on its shelf, its
// customers, the sellers who are its customers or bought in it, and the amount of its paid orders
// not closed.
Reply shopOverview(Context &c)
{
    const qint64 seller = c.sellerId();
    if (const auto named = c.integer(QStringLiteral("seller_id")); named && *named != seller)
        return Reply::fail(QStringLiteral("1003"), QStringLiteral("无权查看该店铺"));
    const QVariantMap shop
        = c.store().one(QStringLiteral("SELECT * FROM shops WHERE seller_id = ?"), { seller });
    if (shop.isEmpty())
        return Reply::ok(QJsonArray());
    auto count = [&c, seller](const QString &condition) {
        return c.store()
            .value(QStringLiteral("SELECT COUNT(*) FROM order_states WHERE seller_id = ? ") + condition,
                   { seller })
            .toLongLong();
    };
    auto whole = [&shop](const char *column) {
        return shop.value(QString::fromLatin1(column)).toLongLong();
    };
    auto figure = [&c, seller](const QString &sql) {
        return c.store().value(sql, QVariantList(sql.count(u'?'), seller)).toLongLong();
    };
    const qint64 goods = figure(QStringLiteral("SELECT COUNT(*) FROM shelf_goods WHERE seller_id = ?"));
    const qint64 customers = figure(QStringLiteral("SELECT COUNT(DISTINCT custom_id) FROM shop_customers WHERE shop_seller_id = ?"));
    const qint64 visitors = figure(QStringLiteral("SELECT COUNT(*) FROM (SELECT custom_id FROM shop_customers WHERE shop_seller_id = ?"
                                                  " UNION SELECT seller_id FROM orders WHERE shop_seller_id = ?)"));
    const qint64 sales = figure(QStringLiteral("SELECT IFNULL(SUM(order_amount), 0) FROM order_states"
                                               " WHERE shop_seller_id = ? AND state IN (2, 3, 4)"));
    QJsonObject out {
        { QStringLiteral("zshop_name"), textOf(shop.value(QStringLiteral("zshop_name"))) },
        { QStringLiteral("zshoplogo"), textOf(shop.value(QStringLiteral("zshoplogo"))) },
        { QStringLiteral("paper_img"), textOf(shop.value(QStringLiteral("paper_img"))) },
        { QStringLiteral("zannouncement"), textOf(shop.value(QStringLiteral("zannouncement"))) },
        { QStringLiteral("salenum"), yuanText(sales) },
        { QStringLiteral("goodsnum"), goods },
        { QStringLiteral("clientnum"), customers },
        { QStringLiteral("visitors"), visitors },
        { QStringLiteral("is_default"), whole("is_default") },
        { QStringLiteral("profit_type"), whole("profit_type") },
        { QStringLiteral("pricing_strategy"), whole("pricing_strategy") },
        { QStringLiteral("profit_value"),
          shop.value(QStringLiteral("profit_value")).toString().toDouble() },
        { QStringLiteral("allorder"), count(QString()) },
        { QStringLiteral("obligationOrder"), count(QStringLiteral("AND state = 1")) },
        { QStringLiteral("SendgoodsOrder"), count(QStringLiteral("AND state = 2")) },
        { QStringLiteral("consignmentOrder"), count(QStringLiteral("AND state = 3")) },
        { QStringLiteral("accomplishorder"), count(QStringLiteral("AND state = 4")) },
        { QStringLiteral("closeOrder"), count(QStringLiteral("AND state = 5")) },
    };
    return Reply::ok(QJsonArray { out });
}

// ---- Shop settings: the price setting's limits, the sign-board presets and own pictures ----

// "12.5" style amounts are compared in hundredths, never as floating point.
bool percentOver100(const QString &value)
{
    const qsizetype point = value.indexOf(u'.');
    const qint64 whole = value.left(point < 0 ? value.size() : point).toLongLong();
    const QString fraction = point < 0 ? QString() : QString(value.mid(point + 1) + QStringLiteral("00")).left(2);
    return whole * 100 + fraction.toLongLong() > 100 * 100;
}

// The preset sign boards, pictures of data/images/.
QStringList paperPresets()
{
    QStringList names;
    for (int i = 1; i <= 5; ++i)
        names << QStringLiteral("shop_topback_%1.png").arg(i);
    return names;
}

QString presetAddress(const QString &name)
{
    return QStringLiteral("{base}/images/") + name;
}

// "get_paper_img": the addresses of the preset sign boards.
Reply paperImages(Context &)
{
    QJsonArray addresses;
    for (const QString &name : paperPresets())
        addresses.append(presetAddress(name));
    return Reply::ok(addresses);
}

// "set_paper_img": one of the presets, by the name from "shop_topback" on, becomes the shop's
// sign board.
Reply setPaperImage(Context &c)
{
    const qint64 seller = c.sellerId();
    if (isGuest(c.store(), seller))
        return Reply::fail(QStringLiteral("1006"), QStringLiteral("游客账号不能进行此操作，请先登录"));
    const QString name = c.text(QStringLiteral("papername"));
    if (!paperPresets().contains(name))
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("招牌图片不存在"));
    c.store().exec(QStringLiteral("INSERT OR IGNORE INTO shops (seller_id) VALUES (?)"), {seller});
    c.store().exec(QStringLiteral("UPDATE shops SET paper_img = ? WHERE seller_id = ?"),
                   {presetAddress(name), seller});
    return Reply::ok();
}

// "UploadSellerImg": the shop's own logo ("logodata") or sign board ("paperdata"), JPEG as Base64
// text; the picture is kept and becomes the shop's logo or sign.
Reply uploadShopPicture(Context &c)
{
    const qint64 seller = c.sellerId();
    if (isGuest(c.store(), seller))
        return Reply::fail(QStringLiteral("1006"), QStringLiteral("游客账号不能进行此操作，请先登录"));
    const struct {
        const char *dataKey;
        const char *prefix;
        const char *column;
    } kinds[] = { { "logodata", "logo", "zshoplogo" }, { "paperdata", "paper", "paper_img" } };
    struct Picture
    {
        QString column;
        QString prefix;
        UploadedImage image;
    };
    QList<Picture> pictures;
    for (const auto &kind : kinds) {
        const QString base64 = c.text(QString::fromLatin1(kind.dataKey));
        if (base64.isEmpty())
            continue;
        const UploadedImage image = decodeUploadedImage(c, base64);
        if (!image.error.isEmpty())
            return Reply::fail(QStringLiteral("1001"), image.error);
        if (image.mime != "image/jpeg")
            return Reply::fail(QStringLiteral("1001"), QStringLiteral("图片格式不正确"));
        pictures.append({ QString::fromLatin1(kind.column), QString::fromLatin1(kind.prefix), image });
    }
    if (pictures.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("图片数据无效"));
    c.store().exec(QStringLiteral("INSERT OR IGNORE INTO shops (seller_id) VALUES (?)"), {seller});
    QJsonObject out;
    for (const Picture &picture : pictures) {
        const QString url = storeUpload(c, picture.prefix, seller, picture.image);
        c.store().exec(QStringLiteral("UPDATE shops SET %1 = ? WHERE seller_id = ?").arg(picture.column),
                       {url, seller});
        out.insert(picture.column, url);
    }
    return Reply::ok(out);
}

// Changes the fields of the shop record that the request names: "name", "announcement" (the
// settings pages send both, the unchanged one as it was), "is_default", "profit_type",
// "profit_value" (the put-on-shelf preset) and "pricing_strategy". A seller without a record
// gets one. Nothing is stored unless every named field is acceptable.
Reply setSeller(Context &c)
{
    const qint64 seller = c.sellerId();
    if (isGuest(c.store(), seller))
        return Reply::fail(QStringLiteral("1006"),
                           QStringLiteral("游客账号不能进行此操作，请先登录"));
    if (const auto named = c.integer(QStringLiteral("seller_id")); named && *named != seller)
        return Reply::fail(QStringLiteral("1003"), QStringLiteral("无权修改该店铺"));

    QStringList columns;
    QVariantList values;
    if (c.has(QStringLiteral("name"))) {
        const QString name = c.text(QStringLiteral("name")).trimmed();
        if (name.isEmpty())
            return Reply::fail(QStringLiteral("1001"), QStringLiteral("店铺名称不能为空"));
        if (name.size() > 30)
            return Reply::fail(QStringLiteral("1001"), QStringLiteral("店铺名称不能超过30个字符"));
        columns << QStringLiteral("zshop_name");
        values << name;
    }
    if (c.has(QStringLiteral("announcement"))) {
        const QString announcement = c.text(QStringLiteral("announcement"));
        // The client's notice page allows 50 UTF-16 units; QString counts the same units.
        if (announcement.size() > 50)
            return Reply::fail(QStringLiteral("1001"), QStringLiteral("店铺公告不能超过50个字"));
        columns << QStringLiteral("zannouncement");
        values << announcement;
    }
    // Whole-number settings and the values each may take.
    const struct {
        const char *key;
        QList<qint64> allowed;
    } choices[] = { { "is_default", { 0, 1 } },
                    { "profit_type", { 0, 1, 2 } },
                    { "pricing_strategy", { 0, 1, 2 } } };
    for (const auto &choice : choices) {
        const QString key = QString::fromLatin1(choice.key);
        if (!c.has(key))
            continue;
        const auto value = c.integer(key);
        if (!value || !choice.allowed.contains(*value))
            return Reply::fail(QStringLiteral("1001"), QStringLiteral("参数错误"));
        columns << key;
        values << *value;
    }
    if (c.has(QStringLiteral("profit_value"))) {
        static const QRegularExpression amount(QStringLiteral("^\\d{1,8}(\\.\\d{1,2})?$"));
        const QString value = c.text(QStringLiteral("profit_value")).trimmed();
        if (!c.fen(QStringLiteral("profit_value")) || !amount.match(value).hasMatch())
            return Reply::fail(QStringLiteral("1001"), QStringLiteral("参数错误"));
        // A percent profit above 100 is refused, whichever request brings the type.
        const bool percent = c.has(QStringLiteral("profit_type"))
            ? c.integer(QStringLiteral("profit_type")) == 2
            : c.store().value(QStringLiteral("SELECT profit_type FROM shops WHERE seller_id = ?"), {seller})
                  .toLongLong() == 2;
        if (percent && percentOver100(value))
            return Reply::fail(QStringLiteral("1001"), QStringLiteral("利润百分比不得超过100%"));
        columns << QStringLiteral("profit_value");
        values << value;
    }
    if (columns.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("参数错误"));

    Store &store = c.store();
    store.exec(QStringLiteral("INSERT OR IGNORE INTO shops (seller_id) VALUES (?)"), { seller });
    QStringList assignments;
    for (const QString &column : columns)
        assignments << column + QStringLiteral(" = ?");
    values << seller;
    store.exec(QStringLiteral("UPDATE shops SET %1 WHERE seller_id = ?").arg(assignments.join(u", ")),
               values);
    const QVariantMap shop = store.one(
        QStringLiteral("SELECT zshop_name, zannouncement FROM shops WHERE seller_id = ?"), { seller });
    return Reply::ok(QJsonObject { { QStringLiteral("name"), textOf(shop.value(QStringLiteral("zshop_name"))) },
                                   { QStringLiteral("announcement"),
                                     textOf(shop.value(QStringLiteral("zannouncement"))) } });
}

QJsonObject certification(const QVariantMap &row)
{
    QJsonObject out;
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (it.key() == QLatin1String("seller_id") || it.key() == QLatin1String("kind"))
            continue;
        if (it.key() == QLatin1String("status") || it.key() == QLatin1String("online_offline"))
            out.insert(it.key(), it.value().isNull() ? QJsonValue(QJsonValue::Null) : numberJson(it.value()));
        else
            out.insert(it.key(), textOf(it.value()));
    }
    return out;
}

// The merchant certification; "Data" is null when the seller has none.
Reply shopDetails(Context &c)
{
    // A promoter asks for one of its down-line merchants by "shops_id".
    if (const auto shop = c.integer(QStringLiteral("shops_id")); shop && *shop != c.sellerId())
        return downLineShopDetails(c, *shop);
    const QVariantMap row = c.store().one(
        QStringLiteral("SELECT * FROM certifications WHERE seller_id = ? AND kind = 'shop'"), {c.sellerId()});
    if (row.isEmpty())
        return Reply::ok(QJsonValue(QJsonValue::Null), QStringLiteral("未认证"));
    return Reply::ok(certification(row));
}

// The promoter certification; an empty "status" says there is none.
Reply promoterAuthInfo(Context &c)
{
    const QVariantMap row = c.store().one(
        QStringLiteral("SELECT * FROM certifications WHERE seller_id = ? AND kind = 'promoter'"), {c.sellerId()});
    if (row.isEmpty())
        return Reply::ok(QJsonObject{{QStringLiteral("status"), QString()}}, QStringLiteral("未认证"));
    return Reply::ok(certification(row));
}

// ---- The shop's customers (GetUserInfo) ----

// The caller's customers (one row of "shop_customers" each), in the order the shop gained
// them, paged by "dataFrom" (page number) and "dataLength"; the counts, amounts and profits are
// summed in fen over the orders each customer placed in the shop. Unknown name, avatar, mobile
// and address parts are sent as null.
Reply shopCustomers(Context &c)
{
    const qint64 seller = c.sellerId();
    const qint64 length = std::clamp<qint64>(c.integer(QStringLiteral("dataLength")).value_or(10), 1, 100);
    const qint64 page = std::max<qint64>(1, c.integer(QStringLiteral("dataFrom")).value_or(1));
    const auto rows = c.store().all(
        QStringLiteral("SELECT k.*, COUNT(o.order_id) AS order_count,"
                       " IFNULL(SUM(o.order_amount), 0) AS order_fen,"
                       " IFNULL(SUM(o.zorder_profits), 0) AS profit_fen"
                       " FROM shop_customers k LEFT JOIN orders o"
                       " ON o.shop_seller_id = k.shop_seller_id AND o.seller_id = k.custom_id"
                       " WHERE k.shop_seller_id = ? GROUP BY k.custom_id ORDER BY k.rowid"
                       " LIMIT ? OFFSET ?"),
        { seller, length, (page - 1) * length });
    auto nullable = [](const QVariantMap &row, const char *column) {
        const QVariant value = row.value(QString::fromLatin1(column));
        return value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(value.toString());
    };
    QJsonArray out;
    for (const QVariantMap &row : rows) {
        out.append(QJsonObject {
            { QStringLiteral("id"), row.value(QStringLiteral("custom_id")).toLongLong() },
            { QStringLiteral("username"), nullable(row, "username") },
            { QStringLiteral("head_ico"), nullable(row, "head_ico") },
            { QStringLiteral("mobile"), nullable(row, "mobile") },
            { QStringLiteral("order_count"), row.value(QStringLiteral("order_count")).toLongLong() },
            { QStringLiteral("order_amount"), yuanJson(row.value(QStringLiteral("order_fen")).toLongLong()) },
            { QStringLiteral("zorder_profits"), yuanJson(row.value(QStringLiteral("profit_fen")).toLongLong()) },
            { QStringLiteral("province"), nullable(row, "province") },
            { QStringLiteral("city"), nullable(row, "city") },
            { QStringLiteral("area"), nullable(row, "area") },
            { QStringLiteral("address"), nullable(row, "address") },
            { QStringLiteral("note"), nullable(row, "note") },
        });
    }
    return Reply::ok(out);
}


// ---- Certification submissions and their SMS codes ----------------------------------------
// A merchant's ("set_shops_auth") or promoter's ("set_extension_auth") submission is stored as
// status 0 (uploaded) with every field the request names; a photo sent as "" keeps the one on
// record. A "verify_code" that is sent must be the last code sent to the account's phone. A
// promoter may certify the shop of a down-line merchant ("shops_id" naming an account whose
// up_seller_id is the sender); any other "shops_id" is refused.

const QString shopsAuthPurpose = QStringLiteral("shops_auth");
const QString extensionAuthPurpose = QStringLiteral("extension_auth");

QString certAccountMobile(Store &store, qint64 sellerId)
{
    return textOf(store.value(QStringLiteral("SELECT mobile FROM accounts WHERE id = ?"), {sellerId}));
}

Reply shopsAuthCode(Context &c)
{
    const QString mobile = c.text(QStringLiteral("mobile")).trimmed();
    if (!isPhoneNumber(mobile))
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("手机号码不正确"));
    issueSmsCode(c, mobile, shopsAuthPurpose);
    return Reply::ok();
}

Reply extensionCheckCode(Context &c)
{
    const QString mobile = certAccountMobile(c.store(), c.sellerId());
    if (mobile.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("账号没有手机号码"));
    issueSmsCode(c, mobile, extensionAuthPurpose);
    return Reply::ok();
}

// The submission of one kind for one account: text fields by request key, photos by request
// key and record column, and the fields a first submission must carry.
struct SubmissionShape
{
    QString kind;
    QString purpose;
    QStringList textFields;
    QList<QPair<QString, QString>> photos; // request key, column
    QStringList required;
};

Reply storeSubmission(Context &c, qint64 owner, const SubmissionShape &shape)
{
    Store &store = c.store();
    const qint64 sender = c.sellerId();
    if (isGuest(store, sender))
        return Reply::fail(QStringLiteral("1006"), QStringLiteral("游客账号不能进行此操作，请先登录"));
    if (c.has(QStringLiteral("verify_code"))
        && !checkSmsCode(c, certAccountMobile(store, sender), shape.purpose, c.text(QStringLiteral("verify_code")).trimmed()))
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("验证码错误"));
    const QVariantMap record = store.one(
        QStringLiteral("SELECT * FROM certifications WHERE seller_id = ? AND kind = ?"), {owner, shape.kind});
    const int status = record.isEmpty() ? -1 : record.value(QStringLiteral("status")).toInt();
    if (status == 0 || status == 1)
        return Reply::fail(QStringLiteral("1003"), QStringLiteral("认证资料审核中，请勿重复提交"));

    QVariantMap values = record;
    for (const QString &key : shape.textFields) {
        if (c.has(key))
            values.insert(key, c.text(key).trimmed());
    }
    const QString cardNo = values.value(QStringLiteral("card_no")).toString();
    if (!cardNo.isEmpty() && cardNo.size() != 15 && cardNo.size() != 18)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("身份证号码不正确"));
    const QString phone = values.value(QStringLiteral("contact_phone")).toString();
    if (!phone.isEmpty() && !isPhoneNumber(phone))
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("联系电话不正确"));
    // Photos are checked first and stored only once the whole submission is accepted; "" keeps
    // the one on record.
    QList<QPair<QString, UploadedImage>> photos; // column, picture
    for (const auto &[key, column] : shape.photos) {
        const QString text = c.text(key);
        if (text.isEmpty())
            continue;
        UploadedImage image = decodeUploadedImage(c, text);
        if (!image.error.isEmpty())
            return Reply::fail(QStringLiteral("1001"), image.error);
        photos.append({column, image});
        values.insert(column, QStringLiteral("(new)"));
    }
    for (const QString &column : shape.required) {
        if (values.value(column).toString().trimmed().isEmpty())
            return Reply::fail(QStringLiteral("1001"), QStringLiteral("所有条目为必填项"));
    }
    for (const auto &[column, image] : std::as_const(photos))
        values.insert(column, storeUpload(c, QStringLiteral("%1-%2").arg(shape.kind, column), owner, image));
    if (c.has(QStringLiteral("online_offline")))
        values.insert(QStringLiteral("online_offline"), c.integer(QStringLiteral("online_offline")).value_or(1));

    QStringList columns{QStringLiteral("seller_id"), QStringLiteral("kind"), QStringLiteral("status"),
                        QStringLiteral("reject_content")};
    QVariantList bound{owner, shape.kind, 0, QVariant()};
    QStringList kept = shape.textFields;
    for (const auto &photo : shape.photos)
        kept << photo.second;
    if (shape.kind == u"shop")
        kept << QStringLiteral("online_offline");
    for (const QString &column : std::as_const(kept)) {
        columns << column;
        bound << values.value(column);
    }
    store.exec(QStringLiteral("INSERT OR REPLACE INTO certifications (%1) VALUES (%2)")
                   .arg(columns.join(u", "), QStringList(columns.size(), QStringLiteral("?")).join(u", ")),
               bound);
    return Reply::ok();
}

Reply setShopsAuth(Context &c)
{
    const qint64 sender = c.sellerId();
    qint64 owner = sender;
    if (!c.text(QStringLiteral("shops_id")).trimmed().isEmpty()) {
        const auto named = c.integer(QStringLiteral("shops_id"));
        if (!named)
            return Reply::fail(QStringLiteral("1001"), QStringLiteral("参数错误"));
        owner = *named;
    }
    if (owner != sender) {
        const QVariant up = c.store().value(QStringLiteral("SELECT up_seller_id FROM accounts WHERE id = ?"), {owner});
        if (up.isNull() || up.toLongLong() != sender)
            return Reply::fail(QStringLiteral("1003"), QStringLiteral("无权认证该店铺"));
    }
    const SubmissionShape shape{
        QStringLiteral("shop"),
        shopsAuthPurpose,
        {QStringLiteral("shops_name"), QStringLiteral("shops_full_name"), QStringLiteral("legal_person"),
         QStringLiteral("card_no"), QStringLiteral("contact_name"), QStringLiteral("contact_phone"),
         QStringLiteral("contact_email"), QStringLiteral("contact_qq"), QStringLiteral("contact_address"),
         QStringLiteral("shops_address"), QStringLiteral("online_shops_name"), QStringLiteral("online_website"),
         QStringLiteral("note")},
        {{QStringLiteral("photo_data"), QStringLiteral("card_photo")},
         {QStringLiteral("photo_back_data"), QStringLiteral("card_photo_back")},
         {QStringLiteral("business_license_data"), QStringLiteral("business_license")}},
        {QStringLiteral("shops_name"), QStringLiteral("shops_full_name"), QStringLiteral("legal_person"),
         QStringLiteral("card_no"), QStringLiteral("contact_name"), QStringLiteral("contact_phone"),
         QStringLiteral("card_photo"), QStringLiteral("card_photo_back"), QStringLiteral("business_license")}};
    return storeSubmission(c, owner, shape);
}

Reply setExtensionAuth(Context &c)
{
    const SubmissionShape shape{
        QStringLiteral("promoter"),
        extensionAuthPurpose,
        {QStringLiteral("contact_name"), QStringLiteral("contact_phone"), QStringLiteral("contact_email"),
         QStringLiteral("card_no")},
        {{QStringLiteral("photo_data"), QStringLiteral("card_photo")},
         {QStringLiteral("photo_back_data"), QStringLiteral("card_photo_back")}},
        {QStringLiteral("contact_name"), QStringLiteral("contact_phone"), QStringLiteral("card_no"),
         QStringLiteral("card_photo"), QStringLiteral("card_photo_back")}};
    return storeSubmission(c, c.sellerId(), shape);
}
// ---- end of certification submissions ------------------------------------------------------

} // namespace

void registerShop(Dispatcher &d)
{
    d.add(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"),
          QStringLiteral("get_seller"), Access::Seller, shopOverview);
    d.add(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"),
          QStringLiteral("set_seller"), Access::Seller, setSeller);
    d.add(QStringLiteral("UploadService"), QStringLiteral("UploadSellerFile"),
          QStringLiteral("get_paper_img"), Access::Seller, paperImages);
    d.add(QStringLiteral("UploadService"), QStringLiteral("UploadSellerFile"),
          QStringLiteral("set_paper_img"), Access::Seller, setPaperImage);
    d.add(QStringLiteral("UploadService"), QStringLiteral("UploadSellerImg"), QString(), Access::Seller,
          uploadShopPicture);
    d.add(QStringLiteral("LoginService"), QStringLiteral("SellerMain"), QStringLiteral("get_shops_details"),
          Access::Seller, shopDetails);
    d.add(QStringLiteral("UploadService"), QStringLiteral("UploadExtensionFile"), QStringLiteral("get_auth_info"),
          Access::Seller, promoterAuthInfo);
    d.add(QStringLiteral("OrderService"), QStringLiteral("GetUserInfo"), QString(), Access::Seller,
          shopCustomers);
    // Certification submissions and their SMS codes.
    d.add(QStringLiteral("UploadService"), QStringLiteral("UploadSellerFile"), QStringLiteral("set_shops_auth"),
          Access::Seller, setShopsAuth);
    d.add(QStringLiteral("UploadService"), QStringLiteral("UploadExtensionFile"), QStringLiteral("set_extension_auth"),
          Access::Seller, setExtensionAuth);
    d.add(QStringLiteral("LoginService"), QStringLiteral("getShopsAuthCode"), QString(), Access::Seller, shopsAuthCode)
        .ownerMobileKey = QStringLiteral("mobile");
    d.add(QStringLiteral("UploadService"), QStringLiteral("GetCheckCode"), QString(), Access::Seller, extensionCheckCode);
}

} // namespace Sandbox::Handlers
