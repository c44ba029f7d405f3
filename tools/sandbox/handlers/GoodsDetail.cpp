// Goods detail: the goods opener's summary of a goods by its number, the goods page's record,
// products and specs, the share price and the web detail.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/HttpRequest.h"
#include "sandbox/HttpResponse.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"
#include "sandbox/handlers/ProductTerms.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <QUrlQuery>

#include <cmath>

namespace Sandbox::Handlers {

namespace {

// "good_type" 0 answers a mall goods summary, 1 a points goods summary, under "good_model".
// Each request is kept in goods_views.
Reply goodShowModel(Context &c)
{
    // Stored before the goods is looked up, so requests for unknown goods are kept as well. Both
    // ids are stored as the request sent them, with no check or conversion.
    c.store().insert(QStringLiteral("INSERT INTO goods_views (seller_id, good_id, created_at) VALUES (?, ?, ?)"),
                     {c.params().value(QStringLiteral("seller_id")).toVariant(),
                      c.params().value(QStringLiteral("good_id")).toVariant(), c.beijingText()});
    // The parameter is read as text because the goods is sought by its number, unlike the integer
    // ids used by the actions below.
    const QVariantMap goods = goodsByNumber(c.store(), c.text(QStringLiteral("good_id")));
    if (goods.isEmpty())
        return Reply::fail(QStringLiteral("3001"), QStringLiteral("商品不存在或已下架"), QJsonValue(QJsonValue::Null));
    return Reply::ok(QJsonObject{{QStringLiteral("good_type"), numberJson(goods.value(QStringLiteral("good_type")))},
                                 {QStringLiteral("good_model"), goodsSummary(goods)}});
}

// The pieces the seller has bought of a goods (of one spec when "products_id" is given), as a
// plain text number: the purchase-limit count the buy panel asks for synchronously.
Reply quotaNum(Context &c)
{
    // The loading form names the goods "goodid" and the buyer "seller_id"; the confirm form
    // "goods_id" and "user_id". Both answer alike: the buyer is the seller of the credentials.
    QString goods = c.text(QStringLiteral("goods_id"));
    // Only an empty "goods_id" gives way to "goodid". If both names are sent, the confirm form's
    // value wins.
    if (goods.isEmpty())
        goods = c.text(QStringLiteral("goodid"));
    const QString product = c.text(QStringLiteral("products_id"));
    // The spec is bound twice. When it is empty the first comparison is true and all specs are
    // summed; otherwise only the pieces of that spec count. COALESCE turns the null sum of no rows
    // into 0.
    const QVariant count = c.store().value(
        QStringLiteral("SELECT COALESCE(SUM(nums), 0) FROM bought_pieces WHERE user_id = ? AND goods_id = ?"
                       " AND (? = '' OR products_id = ?)"),
        {c.sellerId(), goods, product, product});
    // The count is the whole body of the reply, without the usual JSON around it.
    return Reply::plainText(QString::number(count.toLongLong()));
}

// Keeps a price that is not set apart from a price of zero: null stays null, while 0 fen goes out
// as an amount.
QJsonValue detailMoney(const QVariant &fen)
{
    return fen.isNull() ? QJsonValue(QJsonValue::Null) : yuanJson(fen.toLongLong());
}


// Text that is missing, is not JSON or is not an array gives an empty list, so a bad seed value
// costs the pictures and not the whole reply.
QJsonArray detailJsonList(const QVariant &text)
{
    return QJsonDocument::fromJson(textOf(text).toUtf8()).array();
}

// Promotions of the goods as a whole are stored under product 0, which goodsInfo asks for.
// goodsSellerInfo passes each product's id to get only the ones that belong to it.
QJsonArray detailPromotions(Store &store, qint64 goodId, qint64 productId)
{
    QJsonArray out;
    for (const QVariantMap &row : store.all(
             QStringLiteral("SELECT * FROM goods_promotions WHERE good_id = ? AND products_id = ? ORDER BY id"),
             { goodId, productId })) {
        out.append(QJsonObject { { QStringLiteral("img_url"), textOf(row.value(QStringLiteral("img_url"))) },
                                 { QStringLiteral("amount"), detailMoney(row.value(QStringLiteral("amount"))) },
                                 { QStringLiteral("type"), numberJson(row.value(QStringLiteral("type"))) },
                                 { QStringLiteral("name"), textOf(row.value(QStringLiteral("name"))) } });
    }
    return out;
}

// Expects a row that was found: goodsInfo tests for an empty one first, so that an unknown vendor
// leaves the list empty and does not add a blank entry.
QJsonObject detailVendor(const QVariantMap &row)
{
    return QJsonObject { { QStringLiteral("Id"), numberJson(row.value(QStringLiteral("Id"))) },
                         { QStringLiteral("name"), textOf(row.value(QStringLiteral("name"))) },
                         { QStringLiteral("sales_service"), textOf(row.value(QStringLiteral("sales_service"))) },
                         { QStringLiteral("prompt"), textOf(row.value(QStringLiteral("prompt"))) },
                         { QStringLiteral("logo"), textOf(row.value(QStringLiteral("logo"))) },
                         { QStringLiteral("post_text"), textOf(row.value(QStringLiteral("post_text"))) } };
}

// The goods page's record of a goods: its own row, or for goods seeded without one (the list
// and home goods) the plain goods row's name, prices and picture.
QVariantMap goodsDetailRow(Context &c, qint64 goodId)
{
    // A goods with its own row is answered from that row alone. Nulls in it are not filled from
    // the plain goods row.
    const QVariantMap row = c.store().one(QStringLiteral("SELECT * FROM goods_details WHERE good_id = ?"), { goodId });
    if (!row.isEmpty())
        return row;
    const QVariantMap goods = c.store().one(QStringLiteral("SELECT * FROM goods WHERE good_id = ?"), { goodId });
    // An empty map tells the callers that the goods exists in neither table, and they answer it
    // with a refusal.
    if (goods.isEmpty())
        return {};
    const QString picture = goods.value(QStringLiteral("img_url")).toString();
    // Columns not named here read as null later and go out as empty or null fields. The single
    // picture is wrapped as the text of a JSON array because goodsInfo parses pImage as a list.
    // Both price fields get the one selling price.
    return { { QStringLiteral("good_id"), goodId },
             { QStringLiteral("pName"), goods.value(QStringLiteral("good_name")) },
             { QStringLiteral("minPrice"), goods.value(QStringLiteral("sell_price")) },
             { QStringLiteral("price"), goods.value(QStringLiteral("sell_price")) },
             { QStringLiteral("market_price"), goods.value(QStringLiteral("market_price")) },
             { QStringLiteral("pImage"), picture.isEmpty()
                   ? QString()
                   : QString::fromUtf8(jsonText(QJsonArray { picture })) } };
}

// "get_goods_info": the goods record under "Data"."product", with its vendor, the coupons
// (claimed ones with state 1 for this seller) and the goods' own promotions.
Reply goodsInfo(Context &c)
{
    // A missing or unreadable id becomes 0 and takes the ordinary path to "not found", unless a
    // goods has that id.
    const qint64 goodId = c.integer(QStringLiteral("goods_id")).value_or(0);
    const QVariantMap row = goodsDetailRow(c, goodId);
    if (row.isEmpty())
        return Reply::fail(QStringLiteral("3001"), QStringLiteral("商品不存在或已下架"), QJsonValue(QJsonValue::Null));
    // These helpers hold a reference to the row above and must not outlive it. Each one settles
    // how a null column goes out for its kind of field.
    auto text = [&row](const char *column) { return textOf(row.value(QString::fromLatin1(column))); };
    auto number = [&row](const char *column) { return numberJson(row.value(QString::fromLatin1(column))); };
    auto money = [&row](const char *column) { return detailMoney(row.value(QString::fromLatin1(column))); };
    QJsonArray vendors;
    const QVariantMap vendor = c.store().one(QStringLiteral("SELECT * FROM goods_vendors WHERE Id = ?"),
                                             { row.value(QStringLiteral("vendor_id")) });
    if (!vendor.isEmpty())
        vendors.append(detailVendor(vendor));
    QJsonArray coupons;
    // The seller named in the request comes first and the one of the credentials is the fallback,
    // since the page is public. It only decides which coupons are shown as claimed.
    const qint64 seller = c.integer(QStringLiteral("seller_id")).value_or(c.sellerId());
    // EXISTS yields one row per coupon however many claims there are, where a join could repeat a
    // coupon. The seller is bound first because the subquery stands ahead of the WHERE clause.
    for (const QVariantMap &coupon : c.store().all(
             QStringLiteral("SELECT c.*, EXISTS (SELECT 1 FROM goods_coupon_claims k WHERE k.coupon_id = c.Id"
                            " AND k.seller_id = ?) AS claimed FROM goods_coupons c WHERE c.good_id = ? ORDER BY c.rowid"),
             { seller, goodId })) {
        coupons.append(QJsonObject {
            { QStringLiteral("Id"), numberJson(coupon.value(QStringLiteral("Id"))) },
            { QStringLiteral("amount"), detailMoney(coupon.value(QStringLiteral("amount"))) },
            { QStringLiteral("begin_date"), serverDateText(coupon.value(QStringLiteral("begin_date"))) },
            { QStringLiteral("content"), textOf(coupon.value(QStringLiteral("content"))) },
            { QStringLiteral("end_date"), serverDateText(coupon.value(QStringLiteral("end_date"))) },
            { QStringLiteral("meet_amount"), detailMoney(coupon.value(QStringLiteral("meet_amount"))) },
            { QStringLiteral("promo_code"), textOf(coupon.value(QStringLiteral("promo_code"))) },
            { QStringLiteral("state"), coupon.value(QStringLiteral("claimed")).toInt() ? 1 : 0 } });
    }
    // Some fields, such as "policy", "isjf" and "isxg", are fixed values and do not come from the
    // record. "promotion" holds only the promotions stored for the goods as a whole.
    QJsonObject product {
        { QStringLiteral("pid"), goodId },
        { QStringLiteral("pName"), text("pName") },
        { QStringLiteral("caption"), text("caption") },
        { QStringLiteral("pLabel"), text("pLabel") },
        { QStringLiteral("minPrice"), money("minPrice") },
        { QStringLiteral("price"), money("price") },
        { QStringLiteral("market_price"), money("market_price") },
        { QStringLiteral("pIntro"), text("pIntro") },
        { QStringLiteral("policy"), QString() },
        { QStringLiteral("zis_special_price"), number("zis_special_price") },
        { QStringLiteral("pImage"), detailJsonList(row.value(QStringLiteral("pImage"))) },
        { QStringLiteral("introImage"), detailJsonList(row.value(QStringLiteral("introImage"))) },
        { QStringLiteral("special_begin"), serverDateText(row.value(QStringLiteral("special_begin"))) },
        { QStringLiteral("special_end"), serverDateText(row.value(QStringLiteral("special_end"))) },
        { QStringLiteral("p_number"), number("p_number") },
        { QStringLiteral("b_number"), number("b_number") },
        { QStringLiteral("isjf"), 0 },
        { QStringLiteral("isxg"), 0 },
        { QStringLiteral("stage"), text("stage") },
        { QStringLiteral("isqg"), number("isqg") },
        { QStringLiteral("b_begin"), serverDateText(row.value(QStringLiteral("b_begin"))) },
        { QStringLiteral("b_end"), serverDateText(row.value(QStringLiteral("b_end"))) },
        { QStringLiteral("stage_remark"), text("stage_remark") },
        { QStringLiteral("service_img"), text("service_img") },
        { QStringLiteral("minPrice_product"), number("minPrice_product") },
        { QStringLiteral("vendor"), vendors },
        { QStringLiteral("coupon"), coupons },
        { QStringLiteral("promotion"), detailPromotions(c.store(), goodId, 0) },
    };
    return Reply::ok(QJsonObject { { QStringLiteral("product"), product } });
}

// "get_goodseller_info" (the goods page and the buy panel alike): the goods, its spec groups,
// products (each with its vendor's texts and own promotions) and installment rule.
Reply goodsSellerInfo(Context &c)
{
    const qint64 goodId = c.integer(QStringLiteral("goodid")).value_or(0);
    // The goods row is needed in addition to the page's record: it supplies the number, stock and
    // tax rate, while the record supplies only the spec groups and the installment rule.
    const QVariantMap goods = c.store().one(QStringLiteral("SELECT * FROM goods WHERE good_id = ?"), { goodId });
    const QVariantMap detail = goodsDetailRow(c, goodId);
    if (goods.isEmpty() || detail.isEmpty())
        return Reply::fail(QStringLiteral("3001"), QStringLiteral("商品不存在或已下架"), QJsonValue(QJsonValue::Null));
    QJsonArray products;
    // -1 means that no product has been seen yet. With costs of 500 and 300 the minimum goes from
    // -1 to 500 to 300 and the maximum from -1 to 500 and stays there.
    qint64 minFen = -1;
    qint64 maxFen = -1;
    // The left join keeps products that have no vendor, whose vendor texts then read as null.
    // Ordering by id gives the products a fixed order.
    for (const QVariantMap &row : c.store().all(
             QStringLiteral("SELECT p.*, v.name AS vendor_name, v.logo AS vendor_logo, v.post_text AS postage_desc,"
                            " v.prompt AS prompt, v.sales_service AS sales_service FROM goods_products p"
                            " LEFT JOIN goods_vendors v ON v.Id = p.vendor_id WHERE p.goods_id = ? ORDER BY p.id"),
             { goodId })) {
        const qint64 cost = row.value(QStringLiteral("cost_price")).toLongLong();
        // The first cost has to be taken as it is: a plain minimum with -1 would stay at -1 for
        // good.
        minFen = minFen < 0 ? cost : qMin(minFen, cost);
        maxFen = qMax(maxFen, cost);
        auto money = [&row](const char *column) { return detailMoney(row.value(QString::fromLatin1(column))); };
        auto text = [&row](const char *column) { return textOf(row.value(QString::fromLatin1(column))); };
        // The query renames the vendor's columns to the names used in the reply, which lets the
        // same two helpers read product and vendor fields. "buyCount" is a fixed 0.
        products.append(QJsonObject {
            { QStringLiteral("id"), numberJson(row.value(QStringLiteral("id"))) },
            { QStringLiteral("goods_id"), goodId },
            { QStringLiteral("products_no"), text("products_no") },
            { QStringLiteral("spec_array"), text("spec_array") },
            { QStringLiteral("cost_price"), money("cost_price") },
            { QStringLiteral("sell_price"), money("sell_price") },
            { QStringLiteral("market_price"), money("market_price") },
            { QStringLiteral("store_nums"), numberJson(row.value(QStringLiteral("store_nums"))) },
            { QStringLiteral("xgnum"), numberJson(row.value(QStringLiteral("xgnum"))) },
            { QStringLiteral("buyCount"), 0 },
            { QStringLiteral("virtual_amount"), money("virtual_amount") },
            { QStringLiteral("gold_price"), money("gold_price") },
            { QStringLiteral("vendor_id"), numberJson(row.value(QStringLiteral("vendor_id"))) },
            { QStringLiteral("postage_amount"), money("postage_amount") },
            { QStringLiteral("free_amount"), money("free_amount") },
            { QStringLiteral("postage_desc"), text("postage_desc") },
            { QStringLiteral("vendor_name"), text("vendor_name") },
            { QStringLiteral("vendor_logo"), text("vendor_logo") },
            { QStringLiteral("prompt"), text("prompt") },
            { QStringLiteral("sales_service"), text("sales_service") },
            { QStringLiteral("promotion"), detailPromotions(c.store(), goodId, row.value(QStringLiteral("id")).toLongLong()) },
        });
    }
    QJsonObject good { { QStringLiteral("goodid"), goodId },
                       { QStringLiteral("name"), textOf(goods.value(QStringLiteral("good_name"))) },
                       { QStringLiteral("goods_no"), textOf(goods.value(QStringLiteral("good_no"))) },
                       { QStringLiteral("img"), textOf(goods.value(QStringLiteral("img_url"))) },
                       { QStringLiteral("store_nums"), numberJson(goods.value(QStringLiteral("store_nums"))) },
                       { QStringLiteral("sell_price"), detailMoney(goods.value(QStringLiteral("sell_price"))) },
                       { QStringLiteral("market_price"), detailMoney(goods.value(QStringLiteral("market_price"))) } };
    QJsonObject data = good; // the buy panel reads the goods' fields at the top
    data.insert(QStringLiteral("good"), good);
    // A goods without products still has -1 in both limits, and raising them to 0 keeps a negative
    // price out of the reply.
    data.insert(QStringLiteral("min_cost_price"), yuanJson(qMax<qint64>(minFen, 0)));
    data.insert(QStringLiteral("max_cost_price"), yuanJson(qMax<qint64>(maxFen, 0)));
    data.insert(QStringLiteral("show"), textOf(detail.value(QStringLiteral("spec_show"))));
    data.insert(QStringLiteral("products"), products);
    data.insert(QStringLiteral("stage"), textOf(detail.value(QStringLiteral("stage"))));
    // Cross-border goods: the goods' tax rate (a fraction; null for none) and each product's tax
    // per piece.
    const QVariant rate = goods.value(QStringLiteral("rate"));
    // No rate stays null, which differs from a rate of 0. The stored value is read through its
    // text, so it may be held as a number or as digits.
    const QJsonValue rateJson = rate.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(rate.toString().toDouble());
    // The object in data is a copy, so it is taken out, extended and put back. Changing the
    // earlier "good" here would have no effect on the reply.
    QJsonObject goodWithRate = data.value(QStringLiteral("good")).toObject();
    goodWithRate.insert(QStringLiteral("rate"), rateJson);
    data.insert(QStringLiteral("good"), goodWithRate);
    data.insert(QStringLiteral("rate"), rateJson);
    // Elements of the array are copies too, so each extended product must be written back to its
    // place, and the finished array must replace the one already inserted in data.
    for (qsizetype i = 0; i < products.size(); ++i) {
        QJsonObject product = products.at(i).toObject();
        // Looked up again by product id, one query for each product. A product without a tax
        // amount gets null and not 0.
        product.insert(QStringLiteral("rate_price"),
                       detailMoney(c.store().value(QStringLiteral("SELECT rate_amount FROM goods_products WHERE id = ?"),
                                                   { product.value(QStringLiteral("id")).toVariant() })));
        products.replace(i, product);
    }
    data.insert(QStringLiteral("products"), products);
    return Reply::ok(data);
}

// "get_share_price": the goods' share price, or null when it has none.
Reply sharePrice(Context &c)
{
    // A goods without a detail row and one with an empty price column both come back null, and
    // either way the reply is a success.
    const QVariant fen = c.store().value(QStringLiteral("SELECT share_price FROM goods_details WHERE good_id = ?"),
                                         { c.integer(QStringLiteral("goods_id")).value_or(0) });
    return Reply::ok(detailMoney(fen));
}

// "Get_FundShare_Info": the installment plans for an amount. Below 600.00 none is offered;
// from there 3, 6 and 12 periods, each charging its rate once on the amount, and a note.
Reply fundShareInfo(Context &c)
{
    const QJsonValue given = c.params().value(QStringLiteral("Amount"));
    // Through the one money reader: a number by its shortest form, never cast from a double.
    const std::optional<qint64> fen = fenValue(given.isString() ? QJsonValue(given.toString().trimmed()) : given);
    // An amount that cannot be read is refused with an error. One that is merely too small passes
    // and gets an empty list of plans.
    if (!fen || *fen < 0)
        return Reply::fail(QStringLiteral("2001"), QStringLiteral("金额有误"), QJsonValue(QJsonValue::Null));
    QJsonArray plans;
    for (const InstallmentPlan &plan : installmentPlans(*fen)) {
        const qint64 charge = installmentCharge(plan, *fen);
        // What is paid in the end: the amount plus the charge, which is taken once and not per
        // period.
        const qint64 all = *fen + charge;
        // Rounded up to a whole fen so that the payments together cover the sum: 100000 fen in 3
        // periods gives (100000 + 2) / 3 = 33334, and three of those make 100002.
        const qint64 each = (all + plan.periods - 1) / plan.periods;
        // "rate" turns permille into a fraction, so 25 goes out as 0.025. The charge per period is
        // rounded up on its own in the same way, while "allmoney" and "allcharge" are the exact
        // totals.
        plans.append(QJsonObject {
            { QStringLiteral("stage_num"), plan.periods },
            { QStringLiteral("rate"), plan.permille / 1000.0 },
            { QStringLiteral("money"), yuanJson(each) },
            { QStringLiteral("charge"), yuanJson((charge + plan.periods - 1) / plan.periods) },
            { QStringLiteral("allmoney"), yuanJson(all) },
            { QStringLiteral("allcharge"), yuanJson(charge) },
            { QStringLiteral("amount"), yuanJson(*fen) },
            { QStringLiteral("funshareid"), plan.id },
            { QStringLiteral("remark"), QStringLiteral("￥%1 × %2期").arg(yuanText(each)).arg(plan.periods) },
            { QStringLiteral("remark2"), charge == 0 ? QStringLiteral("免手续费")
                                                     : QStringLiteral("含手续费￥%1").arg(yuanText(charge)) } });
    }
    const QJsonObject data { { QStringLiteral("fsmst"), plans },
                             { QStringLiteral("txt"),
                               QJsonObject { { QStringLiteral("text_value"),
                                               QStringLiteral("分期服务由合作金融机构提供，手续费按期数一次计收，"
                                                              "实际以账单为准。") } } } };
    return Reply::ok(data);
}

} // namespace

// Builds the HTTP response itself, without the Reply form used by the actions above. It reads
// goods_details alone and not goodsDetailRow, so goods that exist only in the plain table are
// answered with 404 here.
HttpResponse goodsWebDetail(Store &store, const HttpRequest &request, const QString &base)
{
    // A missing or non-numeric id converts to 0 and is looked up like any other.
    const QUrlQuery query(QString::fromUtf8(request.query));
    const QVariantMap row = store.one(QStringLiteral("SELECT pIntro, introImage FROM goods_details WHERE good_id = ?"),
                                      { query.queryItemValue(QStringLiteral("id")).toLongLong() });
    HttpResponse response;
    response.contentType = "application/json; charset=utf-8";
    // The content type is set before this point, so the 404 is also JSON, with an empty object as
    // its body.
    if (row.isEmpty()) {
        response.status = 404;
        response.body = "{}";
        return response;
    }
    QJsonArray images;
    // Picture addresses are stored with the mark {base}, which is replaced here by the address the
    // caller passed in. Addresses without the mark go out unchanged.
    for (const QJsonValue &image : detailJsonList(row.value(QStringLiteral("introImage"))))
        images.append(image.toString().replace(QStringLiteral("{base}"), base));
    const QJsonObject answer { { QStringLiteral("product"),
                                 QJsonObject { { QStringLiteral("pIntro"), textOf(row.value(QStringLiteral("pIntro"))) },
                                               { QStringLiteral("introImage"), images } } } };
    response.body = jsonText(answer);
    return response;
}

// The quota count is the one action here that needs a seller's credentials, because it sums the
// purchases of c.sellerId(). The others are open to callers without them. The service and method
// names differ between actions and are part of the address under which each is found.
void registerGoodsDetail(Dispatcher &d)
{
    d.add(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"), QStringLiteral("get_goods_info"),
          Access::Public, goodsInfo);
    d.add(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"), QStringLiteral("get_goodseller_info"),
          Access::Public, goodsSellerInfo);
    d.add(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"), QStringLiteral("get_share_price"),
          Access::Public, sharePrice);
    d.add(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"), QStringLiteral("get_good_showmodel"),
          Access::Public, goodShowModel);
    d.add(QStringLiteral("UploadService"), QStringLiteral("UploadSellerFile"), QStringLiteral("get_quota_num"),
          Access::Seller, quotaNum);
    d.add(QStringLiteral("FundSharesService"), QStringLiteral("getMainShowGoods"), QStringLiteral("Get_FundShare_Info"),
          Access::Public, fundShareInfo);
}

} // namespace Sandbox::Handlers
