/*
 * Turns a service reply into the records of its request type, or passes it on as it is. handling()
 * sorts a type into one of three ways: no call, pass-through or decoding. decode() then sends
 * decoded types below 97 to decodeOrdersAndGoods(), whose switch picks the decoder, and the others
 * to decodeActivities(). A typical decoder here first tests the reply, where a stop keeps the
 * incoming success flag, then tests Data, where a stop means failure, and then builds its records.
 * The type sets and the switch must be changed together.
 */
#include "Network/ReplyDecoder.h"

#include "Cart/Models/AddressInfo.h"
#include "Cart/Models/AreaInfo.h"
#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "Common/Models/ScrollGoodsModel.h"
#include "GoodsDetail/Models/PutawayInfo.h"
#include "Network/ReplyDecoding.h"
#include "Orders/Models/OrderInfo.h"
#include "Orders/Models/OrderListMine.h"
#include "Promotion/Models/PartnerInfo.h"
#include "Shop/Setup/Models/CustomInfo.h"
#include "Shop/Setup/Models/ShopPreviewInfo.h"
#include "Shop/Shelf/Models/ProductNorInfo.h"
#include "Shop/Shelf/Models/ShopInfo.h"
#include "Wallet/Models/IncomeInfo.h"
#include "Wallet/Models/MineDetailInfo.h"
#include "Wallet/Models/commissionInfo.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <bitset>

using namespace ReplyDecoding;

namespace {

// Both ends of a range belong to it, so { 43, 46 } sets 43, 44, 45 and 46. The 191 bits stand for
// types 0 to 190; set() throws std::out_of_range for a larger number, so a higher type needs a
// wider bitset here, in both sets and in handling().
std::bitset<191> typeSet(std::initializer_list<std::pair<int, int>> ranges)
{
    std::bitset<191> set;
    for (const auto &[first, last] : ranges)
        for (int t = first; t <= last; ++t)
            set.set(size_t(t));
    return set;
}

// Types that have a decoder. The set is built once, on the first call. A type given a case in a
// decoder's switch must be listed here too: handling() otherwise treats it as a pass-through and
// the new case does not run.
const std::bitset<191> &decodedTypes()
{
    static const auto set = typeSet({ { 0, 1 },    { 3, 3 },     { 13, 14 },   { 21, 22 },
                                      { 25, 25 },  { 28, 28 },   { 39, 40 },   { 43, 46 },
                                      { 48, 48 },  { 52, 52 },   { 54, 54 },   { 62, 62 },
                                      { 64, 64 },  { 68, 68 },   { 97, 101 },  { 103, 104 },
                                      { 106, 106 }, { 108, 109 }, { 113, 113 }, { 119, 119 },
                                      { 123, 123 }, { 128, 128 }, { 133, 138 }, { 140, 141 },
                                      { 147, 147 }, { 156, 156 } });
    return set;
}

// Types whose outcome leads to no call. handling() tests this set before decodedTypes(), so a
// number standing in both would not be decoded.
const std::bitset<191> &unhandledTypes()
{
    static const auto set
        = typeSet({ { 27, 27 }, { 102, 102 }, { 116, 116 }, { 118, 118 }, { 178, 178 } });
    return set;
}

// ---- Orders: the order list (type 0), one order in detail (type 1) and the searches (13, 14)

// The seven corrections of an order: missing regions become empty texts, a missing name
// "匿名", missing phones "无". `blankCounts` says whether a text of blanks counts as missing
// (the order list) or only a missing or null value does (the detail and the searches).
template<class Order> void correct(Order &order, bool blankCounts)
{
    // The two tests differ for texts that are present but empty. For "  " the trimmed text is
    // empty, so the order list replaces it; isNull() is false for it, so the detail and the
    // searches keep it. The same goes for "".
    auto missing = [blankCounts](const QString &text) {
        return blankCounts ? text.trimmed().isEmpty() : text.isNull();
    };
    // The replacement is empty but not null, so a later isNull() test no longer takes the region
    // for missing.
    for (QString *region : { &order.province, &order.city, &order.area })
        if (missing(*region))
            *region = QStringLiteral("");
    if (missing(order.true_name))
        order.true_name = QStringLiteral("匿名");
    for (QString *phone : { &order.buyertel, &order.mobile, &order.telephone })
        if (missing(*phone))
            *phone = QStringLiteral("无");
}

// Every entry of a non-empty "pay" list needs all four fields, the name included.
std::optional<PayInfoList> payParts(const QJsonValue &pay)
{
    auto parts = JsonRecordMapper::mapList<PayInfo>(pay);
    if (!parts)
        return std::nullopt;
    // The name is checked on the raw JSON, apart from the mapping. One entry whose name is absent
    // or null voids the whole list, and orders() then leaves payInfo as it was instead of filling
    // in part of the payments.
    for (const QJsonValue &entry : pay.toArray())
        if (absentOrNull(field(entry, QLatin1StringView("name"))))
            return std::nullopt;
    return parts;
}

// Decodes a list of orders into either record type. A reply stopped by gate() gives an empty list
// with the incoming flag; Data that is absent, null, no list or empty gives an empty list and
// failure. Past these tests the result is success, even when each element had to be left out.
// withPayments has an effect for OrderListMine alone.
template<class Order>
Result orders(const QJsonValue &reply, bool succ, bool blankCounts, bool withPayments)
{
    QList<std::shared_ptr<Order>> list;
    if (!gate(reply))
        return result(QVariant::fromValue(list), succ);
    const QJsonValue items = data(reply);
    if (absentOrNull(items) || !items.isArray() || !nonEmpty(items))
        return result(QVariant::fromValue(list), false);
    for (const QJsonValue &element : items.toArray()) {
        // An element that cannot be made into an order is left out; the others are listed.
        auto order = JsonRecordMapper::map<Order>(element);
        if (!order)
            continue;
        correct(*order, blankCounts);
        const QJsonValue goods = field(element, QLatin1StringView("goods"));
        if (nonEmpty(goods)) {
            // Goods that cannot be mapped do not cost the order its place in the list; it only
            // keeps the goodsInfos it had.
            if (auto lines = JsonRecordMapper::mapList<OrderSInfo>(goods))
                order->goodsInfos = *lines;
        }
        // Decided at compile time, so the access to payInfo is not built for OrderInfo, which
        // therefore needs no such field.
        if constexpr (std::is_same_v<Order, OrderListMine>) {
            const QJsonValue pay = field(element, QLatin1StringView("pay"));
            if (withPayments && nonEmpty(pay)) {
                if (auto parts = payParts(pay))
                    order->payInfo = *parts;
            }
        }
        list.append(std::move(order));
    }
    return result(QVariant::fromValue(list), true);
}

// ---- Type 3: the merchant's customers, field by field
Result customers(const QJsonValue &reply, bool succ)
{
    CustomInfoList list;
    if (!gate(reply))
        return result(QVariant::fromValue(list), succ);
    const QJsonValue items = data(reply);
    if (blank(items) || !items.isArray())
        return result(QVariant::fromValue(list), false);
    for (const QJsonObject &element : objects(items)) {
        const Reader r { element };
        auto info = std::make_shared<CustomInfo>();
        info->customId = r.integer("id");
        info->order_count = r.integer("order_count");
        info->order_amount = r.number("order_amount");
        info->zorder_profits = r.number("zorder_profits");
        info->username = r.text("username");
        info->head_ico = r.text("head_ico");
        info->mobile = r.text("mobile");
        info->note = r.text("note");
        info->province = r.text("province");
        info->city = r.text("city");
        info->area = r.text("area");
        info->address = r.text("address");
        list.append(std::move(info));
    }
    // Success is set here whatever flag came in: once Data has proved to be a list, its content
    // decides and not succ.
    return result(QVariant::fromValue(list), true);
}

// ---- Type 21: receiving addresses; region names sent as null become empty texts
Result addresses(const QJsonValue &reply, bool succ)
{
    AddressInfoList list;
    const QJsonValue items = data(reply);
    // This type leaves the success flag alone. Blank Data gives an empty list with the incoming
    // succ, and so does the return at the end with its records, so an empty list here does not by
    // itself mean failure.
    if (blank(reply) || blank(items))
        return result(QVariant::fromValue(list), succ);
    for (const QJsonObject &element : objects(items)) {
        const Reader r { element };
        auto info = std::make_shared<AddressInfo>();
        info->address_id = r.variant("id");
        info->address_default = r.variant("default");
        for (const auto &[key, target] :
             { std::pair { "province_name", &info->province_name },
               std::pair { "city_name", &info->city_name },
               std::pair { "area_name", &info->area_name } }) {
            // Three cases for each name: an absent key leaves the record's own default, a key
            // without a value gives an empty text, and otherwise the text is taken. So
            // "city_name": null gives "", while a reply without that key does not touch city_name.
            if (element.contains(QLatin1StringView(key)))
                *target = r.has(key) ? r.text(key) : QStringLiteral("");
        }
        info->accept_name = r.text("accept_name");
        info->zip = r.text("zip");
        info->telphone = r.text("telphone");
        info->country = r.variant("country");
        info->province = r.variant("province");
        info->city = r.variant("city");
        info->area = r.variant("area");
        info->address = r.text("address");
        info->mobile = r.text("mobile");
        info->card_no = r.text("card_no");
        list.append(std::move(info));
    }
    return result(QVariant::fromValue(list), succ);
}

// ---- Type 25: the goods of the merchant's shop; special-price goods get their dates and flags
Result shopGoods(const QJsonValue &reply, bool succ)
{
    ShopInfoList list;
    if (!gate(reply))
        return result(QVariant::fromValue(list), succ);
    const QJsonValue items = data(reply);
    // There is no nonEmpty() test here, unlike in orders(): an empty list that gets this far gives
    // no records but success.
    if (absentOrNull(items) || !items.isArray())
        return result(QVariant::fromValue(list), false);
    for (const QJsonObject &element : objects(items)) {
        const Reader r { element };
        auto info = std::make_shared<ShopInfo>();
        info->m_id = r.integer("id");
        info->copy_good_id = r.integer("copy_good_id");
        info->store_nums = r.integer("store_nums");
        info->commend_id = r.integer("commend_id");
        info->sellnum = r.integer("sellnum");
        info->sell_price = r.number("sell_price");
        info->profit = r.number("profit");
        info->name = r.text("name");
        info->market_price = r.text("market_price");
        info->min_sell = r.text("min_sell");
        info->min_market = r.text("min_market");
        info->img = r.text("img");
        info->min_profit = r.text("min_profit");
        info->commend_txt = r.text("commend_txt");
        info->sku = r.text("sku");
        // One number feeds two flags. With 1 zis_special_price is set, with 2 isCX, and with
        // another non-zero value, say 3, the dates are filled in but both flags are false. With 0
        // or no value the dates and flags keep the record's defaults.
        const int kind = r.integer("zis_special_price");
        if (r.has("zis_special_price") && kind != 0) {
            info->zbegin_date = ShareMethod::stringFromInterval2(r.text("zbegin_date"));
            info->zend_date = ShareMethod::stringFromInterval2(r.text("zend_date"));
            info->zis_special_price = kind == 1;
            info->isCX = kind == 2;
        }
        list.append(std::move(info));
    }
    return result(QVariant::fromValue(list), true);
}

// ---- Type 46: goods with their products and each product's specs

// A JSON text held in a reply field, parsed; a list or dictionary sent in its place is taken
// as it is.
QVariant parsedText(const QJsonValue &value)
{
    if (value.isArray() || value.isObject())
        return value.toVariant();
    // Neither list, object nor text: a number, a boolean or null gives an invalid QVariant.
    if (!value.isString())
        return QVariant();
    return ShareMethod::getArrayOrDic(value.toString());
}

// Builds one product of type 46. Its spec_array may come as a JSON list or as a text that holds
// one; with anything else the product is still returned, only without specs. The order of the
// entries is kept both in spec_array and in the joined spec_string.
std::shared_ptr<ProductInfo> product(const QJsonObject &element)
{
    const Reader r { element };
    auto info = std::make_shared<ProductInfo>();
    info->productid = r.text("id");
    info->products_no = r.text("products_no");
    QString specText;
    // The entries are read straight from the parsed JSON: a product list can be long.
    const QJsonValue specValue = r.value("spec_array");
    QJsonArray specs;
    if (specValue.isArray()) {
        specs = specValue.toArray();
    } else if (specValue.isString() && !specValue.toString().trimmed().isEmpty()) {
        // A text that does not parse gives a null document, for which isArray() is false, so
        // broken JSON ends like a missing list.
        const QJsonDocument document = QJsonDocument::fromJson(specValue.toString().toUtf8());
        if (document.isArray())
            specs = document.array();
    }
    // as_const keeps the loop on the const iterators; the others would detach the array from the
    // JSON value it shares its storage with.
    for (const QJsonValue &entry : std::as_const(specs)) {
        if (!entry.isObject())
            continue; // an entry that is no object names no spec value
        const QJsonObject map = entry.toObject();
        const Reader e { map };
        auto spec = std::make_shared<SpeInfo>();
        spec->speInfoId = e.integer("id");
        spec->type = e.integer("type");
        spec->name = e.text("name");
        spec->value = e.text("value");
        // No separator is put between the pairs: Colour with Red and Size with L give
        // "Colour:RedSize:L".
        specText += spec->name + u':' + spec->value;
        info->spec_array.append(std::move(spec));
    }
    // Without a single spec the text is still null; the replacement makes spec_string empty but
    // not null.
    info->spec_string = specText.isNull() ? QStringLiteral("") : specText;
    info->store_nums = r.text("store_nums");
    info->market_price = r.text("market_price");
    info->sell_price = r.text("sell_price");
    info->cost_price = r.text("cost_price");
    info->weight = r.text("weight");
    info->ztag_price_min = r.text("ztag_price_min");
    info->ztag_price_max = r.text("ztag_price_max");
    info->ishop_goods = r.text("ishop_goods");
    info->ishop_goodsReference = r.text("ishop_goodsReference");
    info->EntityState = r.text("EntityState");
    info->EntityKey = r.text("EntityKey");
    info->zmoney = r.variant("zmoney");
    info->zmoney_integral = r.variant("zmoney_integral");
    info->zintegral = r.variant("zintegral");
    info->zintegral_money = r.variant("zintegral_money");
    info->postage_amount = r.variant("postage_amount");
    info->postage_desc = r.text("postage_desc");
    info->free_amount = r.variant("free_amount");
    info->vendor_logo = r.text("vendor_logo");
    info->vendor_name = r.text("vendor_name");
    info->sales_service = r.text("sales_service");
    info->prompt = r.text("prompt");
    info->rate_price = r.variant("rate_price");
    info->vendor_id = r.variant("vendor_id");
    info->xgnum = r.integer("xgnum");
    // Assigned only when the reply holds a value, so a blank gold_price or virtual_amount leaves
    // the record's default instead of overwriting it.
    if (!r.blank("gold_price"))
        info->gold_price = r.variant("gold_price");
    if (!r.blank("virtual_amount"))
        info->virtual_amount = r.number("virtual_amount");
    return info;
}

// Decodes one PutawayInfo, not a list. The record is made before the first test, so the early
// returns hand over a record with its defaults and not a null pointer; callers must go by the
// success flag to tell it from a filled one.
Result goodsWithSpecs(const QJsonValue &reply, bool succ)
{
    auto info = std::make_shared<PutawayInfo>();
    if (!gate(reply))
        return result(QVariant::fromValue(info), succ);
    const QJsonValue body = data(reply);
    if (absentOrNull(body) || !body.isObject() || !nonEmpty(body)) {
        Result r = result(QVariant::fromValue(info), false);
        // The failure takes the service's own Message along as toast text, which the plain
        // result() call does not set here.
        r.toast = ReplyValue::text(ReplyValue::scalar(field(reply, QLatin1StringView("Message"))));
        return r;
    }
    const QJsonObject map = body.toObject();
    const Reader d { map };
    const QJsonValue good = d.value("good");
    // A missing or empty "good" is no failure: its fields keep their defaults, while the cost
    // prices, show and the products are still read and the result succeeds.
    if (good.isObject() && nonEmpty(good)) {
        const QJsonObject goodMap = good.toObject();
        const Reader g { goodMap };
        info->goodid = g.text("goodid");
        info->name = g.text("name");
        info->goods_no = g.text("goods_no");
        info->img = g.blank("img") ? QStringLiteral("") : g.text("img");
        info->ad_img = g.text("ad_img");
        info->content = g.text("content");
        info->spec_array = g.variant("spec_array");
        info->store_nums = g.text("store_nums");
        info->sell_price = g.text("sell_price");
        info->market_price = g.text("market_price");
        info->cost_price = g.text("cost_price");
        // The key is copy_good_id although the field has another name; the other keys of this
        // block match their fields.
        info->mcopy_good_id = g.text("copy_good_id");
        info->seller_id = g.text("seller_id");
        info->seller_name = g.text("seller_name");
        info->seller_logo = g.text("seller_logo");
        info->rate = g.variant("rate");
    }
    info->min_cost_price = d.text("min_cost_price");
    info->max_cost_price = d.text("max_cost_price");
    info->integral_num = d.variant("integral_num");
    info->show = parsedText(d.value("show"));
    // The products stand beside "good" in Data, not inside it, so they are read even when "good"
    // is missing.
    for (const QJsonObject &element : objects(d.value("products")))
        info->products.append(product(element));
    return result(QVariant::fromValue(info), true);
}

// ---- Type 52: the seller's own summary; only a "0000" reply with Data succeeds
Result sellerSummary(const QJsonValue &reply)
{
    auto info = std::make_shared<MineInfo>();
    const QJsonValue body = data(reply);
    // The flag of the exchange is not even a parameter here, as the reply alone decides. Each
    // failed test gives a record with its defaults and failure, so the pointer in the result is
    // not null in either case.
    if (absentOrNull(reply) || !codeIsSuccess(reply) || absentOrNull(body)
        || !body.isObject())
        return result(QVariant::fromValue(info), false);
    const QJsonObject map = body.toObject();
    const Reader r { map };
    info->sign_statu = r.integer("sign_statu");
    // Read as a number but kept as text: a level of 7 is stored as "7", in base 10.
    info->level = QString::number(r.longInteger("level"));
    info->seller_name = r.blank("seller_name") ? QStringLiteral("") : r.text("seller_name");
    info->shop_name = r.blank("shop_name") ? QStringLiteral("") : r.text("shop_name");
    info->social_no = r.text("social_no");
    info->sign_date = r.text("sign_date");
    info->sign_time = r.variant("sign_time");
    info->score = r.variant("score");
    info->prestige = r.variant("prestige");
    info->experience = r.variant("experience");
    info->allIncome = r.variant("allIncome");
    info->allCommission = r.variant("allCommission");
    info->last_earn = r.variant("last_earn");
    info->last_commission = r.variant("last_commission");
    info->can_total_amount = r.variant("can_total_amount");
    info->seller_id = r.variant("seller_id");
    info->mobile = r.text("mobile");
    info->logo_url = r.text("logo_url");
    info->leveldis = r.text("leveldis");
    info->rank = r.variant("rank");
    info->coupons_failure_count = r.variant("coupons_failure_count");
    info->coupons_count = r.variant("coupons_count");
    info->coupons_used_count = r.variant("coupons_used_count");
    info->usableIncome = r.variant("usableIncome");
    info->usableCommission = r.variant("usableCommission");
    info->all_virtual_amount = r.variant("all_virtual_amount");
    info->groupId = r.text("groupId");
    info->ClientServerAccout = r.text("ClientServerAccout");
    info->gold_amount = r.variant("gold_amount");
    info->balance_amount = r.variant("balance_amount");
    info->no_settlement_amount = r.variant("no_settlement_amount");
    return result(QVariant::fromValue(info), true);
}

// ---- Type 54: the money flow, each line with its date, month key and month label
Result moneyFlow(const QJsonValue &reply, bool succ)
{
    MineDetailInfoList list;
    // gate() is not asked for this type. Only a reply that is absent or null keeps the incoming
    // flag; with any other reply, Data decides between success and failure.
    if (absentOrNull(reply))
        return result(QVariant::fromValue(list), succ);
    const QJsonValue items = data(reply);
    if (absentOrNull(items) || !items.isArray() || !nonEmpty(items))
        return result(QVariant::fromValue(list), false);
    for (const QJsonObject &element : objects(items)) {
        const Reader r { element };
        auto info = std::make_shared<MineDetailInfo>();
        // Kept in a local because three fields are derived from the raw value. Reading it back
        // from info->ctime would hand the other two conversions an already formatted date.
        const QString ctime = r.text("ctime");
        info->ctime = ShareMethod::stringFromInterval(ctime);
        info->DateInt = ShareMethod::GetIntTimeFromStr(ctime);
        info->DateStr = ShareMethod::GetTimeFromStr(ctime);
        // The keys and fields differ in name here: id goes to streamId, typeid to typeId and state
        // to m_state.
        info->streamId = r.integer("id");
        info->typeId = r.integer("typeid");
        info->m_state = r.integer("state");
        info->datetype = r.integer("datetype");
        info->type = r.integer("type");
        info->orderid = r.integer("orderid");
        info->money = r.number("money");
        info->typetxt = r.text("typetxt");
        info->txt = r.text("txt");
        info->order_no = r.text("order_no");
        info->statetxt = r.text("statetxt");
        list.append(std::move(info));
    }
    return result(QVariant::fromValue(list), true);
}

// ---- Type 64: income lines, each with its date
Result income(const QJsonValue &reply, bool succ)
{
    IncomeInfoList list;
    if (!gate(reply))
        return result(QVariant::fromValue(list), succ);
    const QJsonValue items = data(reply);
    // An empty list counts as failure here, as in the money flow, so callers get an empty list
    // with a false flag when there are no income lines.
    if (absentOrNull(items) || !items.isArray() || !nonEmpty(items))
        return result(QVariant::fromValue(list), false);
    for (const QJsonObject &element : objects(items)) {
        const Reader r { element };
        auto info = std::make_shared<IncomeInfo>();
        info->create_time = ShareMethod::stringFromInterval(r.text("create_time"));
        info->streamId = r.integer("id");
        info->datetype = r.integer("datetype");
        info->status = r.integer("status");
        info->zorder_profits = r.number("zorder_profits");
        info->goods_array = r.blank("goods_array") ? QStringLiteral("") : r.text("goods_array");
        info->order_no = r.text("order_no");
        info->statetxt = r.text("statetxt");
        list.append(std::move(info));
    }
    return result(QVariant::fromValue(list), true);
}

// Types 62 and 147: the mapped list on success, else Data itself.
template<class T> Result partnersOrData(const QJsonValue &reply, bool succ)
{
    if (absentOrNull(reply))
        return result(QVariant(), succ);
    const QJsonValue items = data(reply);
    // On failure Data goes along in its plain variant form, so a caller can still read, say, a
    // text sent in place of the list. Callers must look at the flag before they unpack records;
    // absent Data gives an invalid QVariant.
    if (absentOrNull(items) || !items.isArray() || !nonEmpty(items))
        return result(ReplyDecoder::toVariant(items), false);
    return result(mappedList<T>(items), true);
}

// Types 40, 43 and 68: gate, then Data absent, null or empty fails.
template<class T> Result mappedNonEmpty(const QJsonValue &reply, bool succ)
{
    if (!gate(reply))
        return result(QVariant(), succ);
    const QJsonValue items = data(reply);
    // Failure gives an invalid QVariant here, where decoders such as orders() give an empty list
    // of the record type; callers cannot count on finding a list.
    if (absentOrNull(items) || !items.isArray() || !nonEmpty(items))
        return result(QVariant(), false);
    return result(mappedList<T>(items), true);
}

bool isNumberZero(const QVariant &value)
{
    // The comparison is made on the trimmed text, so the text " 0 " matches, while "0.0", "00" and
    // an unset value do not.
    return !ShareMethod::isEmpty(value) && (ReplyValue::isNumber(value) || ReplyValue::isText(value))
        && value.toString().trimmed() == u"0";
}

} // namespace

// Picks the decoder for a decoded type below 97. Since decode() lets only types from
// decodedTypes() through, the default is reached from there only by a type listed in the set but
// without a case here. The context is used for type 44 alone.
Result ReplyDecoding::decodeOrdersAndGoods(qint64 type, const QJsonValue &reply, bool succ,
                                           const ReplyDecoder::Context &context)
{
    switch (type) {
    case 0:
        // The two flags are blankCounts and withPayments: type 0 alone takes blank texts for
        // missing, and type 1 alone reads the payments.
        return orders<OrderInfo>(reply, succ, true, false);
    case 1:
        return orders<OrderListMine>(reply, succ, false, true);
    case 13:
    case 14:
        return orders<OrderInfo>(reply, succ, false, false);
    case 3:
        return customers(reply, succ);
    case 21:
        return addresses(reply, succ);
    case 22: {
        const QJsonValue items = data(reply);
        // Missing or empty Data is not turned into failure for this type: the value is invalid but
        // succ stays as it came. The mapped list keeps succ too.
        if (!gate(reply) || absentOrNull(items) || !nonEmpty(items))
            return result(QVariant(), succ);
        return result(mappedList<AreaInfo>(items), succ);
    }
    case 25:
        return shopGoods(reply, succ);
    case 28: {
        if (!gate(reply))
            return result(QVariant(), succ);
        const QJsonValue items = data(reply);
        if (blank(items) || !items.isArray())
            return result(QVariant(), false);
        return result(mappedList<ShopPreviewInfo>(items), true);
    }
    case 39: {
        if (!gate(reply))
            return result(QVariant(), succ);
        const QJsonValue items = data(reply);
        // Unlike types 40 and 43 there is no nonEmpty() test, so an empty list that gets this far
        // is mapped and counts as success.
        if (absentOrNull(items) || !items.isArray())
            return result(QVariant(), false);
        return result(mappedList<PMInfo>(items), true);
    }
    case 40:
        return mappedNonEmpty<ProductNorInfo>(reply, succ);
    case 43:
        return mappedNonEmpty<PMInfo>(reply, succ);
    case 44:
    case 45: {
        // These two types need a success code besides passing gate(). With another code the caller
        // gets no records, but the flag stays as it came.
        if (!gate(reply) || !codeIsSuccess(reply))
            return result(QVariant(), succ);
        const QJsonValue items = data(reply);
        if (absentOrNull(items) || !items.isArray() || !nonEmpty(items))
            return result(QVariant(), false);
        // The record type depends on the caller's context. Type 45 gives PMInfo; type 44 gives
        // PMInfo when isFromScore passes as zero and ScrollGoodsModel otherwise, also when it is
        // unset. Whoever unpacks a type 44 list must expect the record that matches the
        // isFromScore it sent.
        if (type == 45 || isNumberZero(context.isFromScore))
            return result(mappedList<PMInfo>(items), true);
        return result(mappedList<ScrollGoodsModel>(items), true);
    }
    case 46:
        return goodsWithSpecs(reply, succ);
    case 48: {
        // The configuration value comes as plain text; no value, no call.
        if (absentOrNull(reply) || (reply.isString() && reply.toString().isEmpty()))
            return notCalled();
        // The reply itself is the value here, so it is converted whole and no Data is looked up.
        return result(ReplyDecoder::toVariant(reply), succ);
    }
    case 52:
        return sellerSummary(reply);
    case 54:
        return moneyFlow(reply, succ);
    case 62:
        return partnersOrData<PartnerInfo>(reply, succ);
    case 64:
        return income(reply, succ);
    case 68:
        return mappedNonEmpty<commissionInfo>(reply, succ);
    default:
        return notCalled();
    }
}

ReplyDecoder::Handling ReplyDecoder::handling(qint64 type)
{
    // The range test must come first: test() throws std::out_of_range past 190, and a negative
    // type would turn into a huge position. For example, -1, 191 and 27 give None, 46 gives
    // Decoded, and 47, which is in neither set, gives PassThrough.
    if (type < 0 || type > 190 || unhandledTypes().test(size_t(type)))
        return Handling::None;
    return decodedTypes().test(size_t(type)) ? Handling::Decoded : Handling::PassThrough;
}

ReplyDecoder::Result ReplyDecoder::decode(qint64 type, const QJsonValue &reply, bool succ,
                                          const Context &context)
{
    switch (handling(type)) {
    case Handling::None:
        return notCalled();
    case Handling::PassThrough:
        return result(toVariant(reply), succ);
    case Handling::Decoded:
        break;
    }
    // The last decoded type below the split is 68 and the first above it is 97, which already goes
    // to decodeActivities(). The context is not handed on there.
    if (type < 97)
        return decodeOrdersAndGoods(type, reply, succ, context);
    return decodeActivities(type, reply, succ);
}

// The entry for replies already read as variants. A pass-through type is handed on without a trip
// through JSON; a decoded one is converted, since the decoders read JSON values.
ReplyDecoder::Result ReplyDecoder::decode(qint64 type, const QVariant &reply, bool succ,
                                          const Context &context)
{
    switch (handling(type)) {
    case Handling::None:
        return notCalled();
    case Handling::PassThrough:
        return result(reply, succ);
    case Handling::Decoded:
        break;
    }
    // toJson() returns a QJsonValue, so this picks the JSON overload and does not call itself.
    // That overload asks handling() again and gets the same answer.
    return decode(type, toJson(reply), succ, context);
}

QJsonValue ReplyDecoder::toJson(const QVariant &reply)
{
    // Must stand before the isNull() test, because an invalid QVariant is null as well. In the
    // other order "no reply" would become a JSON null, and the two would no longer be told apart.
    if (!reply.isValid())
        return QJsonValue(QJsonValue::Undefined);
    if (reply.isNull())
        return QJsonValue(QJsonValue::Null);
    if (reply.typeId() == QMetaType::QString)
        return QJsonValue(reply.toString());
    return QJsonValue::fromVariant(reply);
}

QVariant ReplyDecoder::toVariant(const QJsonValue &reply)
{
    // The counterpart of toJson(): undefined becomes an invalid QVariant, while a JSON null
    // becomes a valid one holding std::nullptr_t, so a missing reply and a null one stay distinct
    // in both directions.
    if (reply.isUndefined())
        return QVariant();
    return reply.toVariant();
}
