// The reply decoder's activity, coupon, lottery and points types.

#include "Activities/Lottery/Models/MyPrizeModel.h"
#include "Activities/Lottery/Models/RotaryInfoModel.h"
#include "Activities/Lottery/Models/RotaryResult.h"
#include "Activities/Lottery/Models/ShakeShake.h"
#include "Activities/PlayEarn/Models/BigPassModel.h"
#include "Activities/PlayEarn/Models/HBModel.h"
#include "Activities/PlayEarn/Models/RedDetailInfo.h"
#include "Cart/Models/YHJModel.h"
#include "Common/Models/AdsModel.h"
#include "Common/Models/HBCountModel.h"
#include "Common/Models/ScrollGoodsModel.h"
#include "Home/Models/DiscoveryItem.h"
#include "Home/Models/NoticeModel.h"
#include "Messages/Models/ChatInfo.h"
#include "Messages/Models/KFInfoModel.h"
#include "Network/ReplyDecoding.h"
#include "Points/Models/MyScoreModel.h"
#include "Points/Models/ScoreDuiHuanModel.h"
#include "Wallet/Models/RevenueInfo.h"
#include "Wallet/Models/SubsidyInfo.h"

#include <QJsonDocument>
#include <cmath>

using namespace ReplyDecoding;

namespace {

// Whether Data is a list worth reading: present, not null, a list with an element.
bool listWithElements(const QJsonValue &items)
{
    // The array test matters: a dictionary with entries is refused too, so callers can go on to
    // read the value element by element as a list.
    return items.isArray() && nonEmpty(items);
}

// ---- Type 97: red packets; only a "0000" reply succeeds
Result redPackets(const QJsonValue &reply)
{
    // No reply is a failure the page hears: an opening left waiting would keep its card turning
    // over the page for good.
    if (!gate(reply) || !codeIsSuccess(reply))
        return result(QVariant(), false);
    // From here the outcome is a success whatever the number of packets: a "0000" reply whose Data
    // is an empty list gives an empty list and true, where coupons() would report a failure.
    HBModelList list;
    for (const QJsonObject &element : objects(data(reply))) {
        const Reader r { element };
        auto info = std::make_shared<HBModel>();
        info->Id = r.integer("Id");
        info->is_open = r.integer("is_open");
        info->user_id = r.integer("user_id");
        info->user_type = r.integer("user_type");
        info->type = r.integer("type");
        info->amount = r.number("amount");
        info->begin_date = r.text("begin_date");
        info->end_date = r.text("end_date");
        info->create_date = r.text("create_date");
        info->open_date = r.text("open_date");
        // A packet without a "name" keeps whatever the model starts with.
        if (r.has("name"))
            info->name = r.text("name");
        list.append(std::move(info));
    }
    return result(QVariant::fromValue(list), true);
}

// ---- Types 98 and 123: coupons; a reply without a coupon fails
Result coupons(const QJsonValue &reply)
{
    // The two refusals differ for the page: a reply the gate stops never reaches its completion,
    // while a missing or empty coupon list does, with no data and false.
    if (!gate(reply))
        return notCalled();
    const QJsonValue items = data(reply);
    if (!listWithElements(items))
        return result(QVariant(), false);
    YHJModelList list;
    for (const QJsonObject &element : objects(items)) {
        const Reader r { element };
        auto info = std::make_shared<YHJModel>();
        info->Id = r.integer("Id");
        info->seller_id = r.integer("seller_id");
        info->user_id = r.integer("user_id");
        info->type = r.integer("type");
        info->is_use = r.integer("is_use");
        info->overdue = r.integer("overdue");
        info->amount = r.number("amount");
        // The threshold keeps its cents: cutting it to whole yuan would show a coupon as
        // usable below the amount the server asks for.
        info->meet_amount = r.number("meet_amount");
        // Only the two ends of the validity period are converted by ShareMethod; create_date and
        // use_date keep the text of the reply, so the four date fields do not share one format.
        info->begin_date = ShareMethod::stringFromInterval2(r.text("begin_date"));
        info->end_date = ShareMethod::stringFromInterval2(r.text("end_date"));
        info->promo_code = r.text("promo_code");
        info->create_date = r.text("create_date");
        info->use_date = r.text("use_date");
        info->seller_scope = r.text("seller_scope");
        info->goods_scope = r.text("goods_scope");
        list.append(std::move(info));
    }
    return result(QVariant::fromValue(list), true);
}

// ---- Type 99: the red-packet and balance counters, as one record in a list
Result counters(const QJsonValue &reply, bool succ)
{
    // The list exists before the first check so that every path returns the same type. A page can
    // unwrap it without looking at the flag, but must check that it holds a record before taking
    // the first one.
    HBCountModelList list;
    if (!gate(reply))
        return result(QVariant::fromValue(list), false);
    const QJsonValue body = data(reply);
    // Blank counters are not a failure in themselves: the transport's flag is passed on with an
    // empty list. Data of another wrong kind fails below even when the transport succeeded.
    if (blank(body))
        return result(QVariant::fromValue(list), succ);
    if (!body.isObject())
        return result(QVariant::fromValue(list), false);
    const QJsonObject map = body.toObject();
    const Reader r { map };
    auto info = std::make_shared<HBCountModel>();
    info->sum_amount = r.number("sum_amount");
    info->use_amount = r.number("use_amount");
    info->count = r.integer("count");
    info->no_open = r.integer("no_open");
    info->open_num = r.integer("open_num");
    info->overdue_num = r.integer("overdue_num");
    // From here to vendor_id a blank value is skipped, so the field keeps the model's own starting
    // value. The six counters above are written in every case.
    if (!r.blank("gold_count"))
        info->gold_count = r.integer("gold_count");
    // Read in full double precision, never through single precision.
    if (!r.blank("new_balance"))
        info->new_balance = r.number("new_balance");
    if (!r.blank("account_balance"))
        info->account_balance = r.number("account_balance");
    if (!r.blank("virtual_amount"))
        info->virtual_amount = r.number("virtual_amount");
    if (!r.blank("vendor_id"))
        info->vendor_id = r.text("vendor_id");
    // The count is read as a double, cut towards zero and bounded before the cast, since
    // converting a double outside the range of int is undefined in C++. So 2.9 gives 2, and
    // 3000000000 gives 2147483647.
    const double coupons = std::trunc(r.number("coupons_count"));
    info->coupons_count = int(qBound(-2147483648.0, coupons, 2147483647.0));
    list.append(std::move(info));
    return result(QVariant::fromValue(list), true);
}

// ---- Type 100: advertisements, each with the goods it shows
Result advertisements(const QJsonValue &reply)
{
    AdsModelList list;
    const QJsonValue items = data(reply);
    // Failures carry an empty list, not an invalid QVariant. The transport's flag plays no part in
    // this type: the shape of the reply alone decides.
    if (!gate(reply) || blank(items) || !items.isArray())
        return result(QVariant::fromValue(list), false);
    for (const QJsonObject &element : objects(items)) {
        const Reader r { element };
        auto info = std::make_shared<AdsModel>();
        info->Id = r.integer("id");
        info->type = r.integer("type");
        info->order = r.integer("order");
        info->name = r.text("name");
        info->link = r.text("link");
        info->content = r.text("content");
        // The goods record is optional: an advertisement without "model" is still listed, with the
        // field left as the model starts it, so a reader must allow for an advertisement without
        // goods.
        if (r.has("model"))
            info->model = JsonRecordMapper::map<PMInfo>(r.value("model"));
        list.append(std::move(info));
    }
    return result(QVariant::fromValue(list), true);
}

// ---- Types 103, 104 and 113: gate, then a non-empty Data list.
template<class T, class Fill> Result statement(const QJsonValue &reply, bool succ, Fill fill)
{
    // T picks the record and fill copies its fields; the rest is shared. A reply the gate stops
    // gives an empty list with the transport's flag, a missing or empty Data list gives an empty
    // list with false, and a filled one gives the records with true, whatever succ was. The
    // QVariant holds a QList of shared pointers to T, and the page has to unwrap that same type.
    QList<std::shared_ptr<T>> list;
    if (!gate(reply))
        return result(QVariant::fromValue(list), succ);
    const QJsonValue items = data(reply);
    if (!listWithElements(items))
        return result(QVariant::fromValue(list), false);
    for (const QJsonObject &element : objects(items)) {
        auto info = std::make_shared<T>();
        // Each element gets a fresh record, so a field that fill skips for lack of a value shows
        // the model's default and not the previous line's value.
        fill(Reader { element }, *info);
        list.append(std::move(info));
    }
    return result(QVariant::fromValue(list), true);
}

// Amounts of the statements are read in full double precision, never through a float.
void fillRevenue(const Reader &r, RevenueInfo &info)
{
    info.Id = r.integer("id");
    info.status = r.integer("status");
    info.datetype = r.integer("datetype");
    info.create_time = r.text("create_time");
    // Both derived dates are computed from the field just stored, so create_time has to be read
    // before these two lines.
    info.DataStr = ShareMethod::GetTimeFromStr(info.create_time);
    info.DateInt = ShareMethod::GetIntTimeFromStr(info.create_time);
    info.zorder_profits = r.number("zorder_profits");
    if (r.has("order_no"))
        info.order_no = r.text("order_no");
    info.goods_array = r.text("goods_array");
    info.statetxt = r.text("statetxt");
}

// Used by statement() for type 104. createtime must be stored before DateInt and DateStr, which
// are worked out from the field and not from the reply.
void fillSubsidy(const Reader &r, SubsidyInfo &info)
{
    info.Id = r.integer("Id");
    info.type = r.integer("type");
    info.order_type = r.integer("order_type");
    info.pay_userid = r.integer("pay_userid");
    info.pay_usertype = r.integer("pay_usertype");
    info.payee_userid = r.integer("payee_userid");
    info.payee_usertype = r.integer("payee_usertype");
    info.state = r.integer("state");
    info.datetype = r.integer("datetype");
    info.downlevel = r.integer("downlevel");
    info.transaction_amount = r.number("transaction_amount");
    info.createtime = r.text("createtime");
    info.DateInt = ShareMethod::GetIntTimeFromStr(info.createtime);
    info.DateStr = ShareMethod::GetTimeFromStr(info.createtime);
    info.note_text = r.text("note_text");
    info.orderid = r.text("orderid");
    info.statetxt = r.text("statetxt");
    info.order_type_name = r.text("order_type_name");
    info.name = r.text("name");
    info.downname = r.text("downname");
}

// Used by statement() for type 113. The reply's key is "create_date" while the field is
// Create_date; the two derived dates read the field, so it is filled first.
void fillRedLine(const Reader &r, RedDetailInfo &info)
{
    info.Id = r.integer("Id");
    info.month = r.integer("month");
    // red_id is written only when the line has one; otherwise the model's default stays.
    if (r.has("red_id"))
        info.red_id = r.integer("red_id");
    info.amount = r.number("amount");
    info.Create_date = r.text("create_date");
    info.DateInt = ShareMethod::GetIntTimeFromStr(info.Create_date);
    info.DateStr = ShareMethod::GetTimeFromStr(info.Create_date);
    info.txt = r.text("txt");
    info.orderno = r.text("orderno");
}

// ---- Type 106: the discovery page: its goods and articles, then the pop-up notice

// "good_show" is a JSON text; a dictionary sent in its place is kept as its JSON text.
QString showText(const QJsonValue &value)
{
    // Writing a dictionary back as text lets discoveryItem() parse both forms of "good_show" in
    // one way. Compact output has no added spaces: a dictionary with Id 7 becomes {"Id":7}.
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return ReplyValue::text(ReplyValue::scalar(value));
}

// Builds an entry for both lists of the page. The article flag changes three things: img_type is
// fixed, ShareUrl is read, and type_id 4 also gets a goods record.
std::shared_ptr<DiscoveryItem> discoveryItem(const QJsonObject &element, bool article)
{
    const Reader r { element };
    auto item = std::make_shared<DiscoveryItem>();
    item->Id = r.integer("Id");
    item->type_id = r.integer("typeid");
    // For an article the "img_type" of the reply is ignored, so 5 marks the entries that came from
    // the articles list unless a goods entry is sent with the same number.
    item->img_type = article ? 5 : r.integer("img_type");
    item->type = r.integer("type");
    item->isLike = r.integer("isLike");
    item->like_times = r.integer("like_times");
    item->has_store = r.integer("has_store");
    item->create_time = ShareMethod::stringFromInterval(r.text("create_time"));
    item->show = showText(r.value("good_show"));
    item->good_id = r.text("good_id");
    item->desc = r.text("desc");
    item->link_url = r.text("link_url");
    item->imgurl = r.text("imgurl");
    item->name = r.text("name");
    item->share_imgurl = r.text("share_imgurl");
    item->negative_imgurl = r.text("negative_imgurl");
    if (article)
        item->ShareUrl = r.text("shareUrl");
    // type_id 1 fills model with a PMInfo in either list, while type_id 4 fills GoodsModel with a
    // ScrollGoodsModel for articles only. A goods entry with type_id 4 gets neither and keeps just
    // its text in show.
    if (item->type_id == 1 || (article && item->type_id == 4)) {
        // The goods are parsed from item->show, so show must be set before this point. Text that
        // does not parse to a dictionary leaves both records unset, and the entry is still
        // returned.
        const QVariant parsed = ShareMethod::getArrayOrDic(item->show);
        if (ReplyValue::isMap(parsed)) {
            const QJsonValue goods = QJsonValue::fromVariant(parsed);
            if (item->type_id == 1)
                item->model = JsonRecordMapper::map<PMInfo>(goods);
            else
                item->GoodsModel = JsonRecordMapper::map<ScrollGoodsModel>(goods);
        }
    }
    return item;
}

Result discovery(const QJsonValue &reply, bool succ)
{
    // Both parts are created up front because the result is always a list of two: the entries at
    // index 0 and the notice at index 1. The page can rely on both positions even when the reply
    // was refused.
    DiscoveryItemList items;
    auto notice = std::make_shared<NoticeModel>();
    const QJsonValue body = data(reply);
    // A code other than success only skips the reading; it does not change the flag. With succ
    // true, a refused reply therefore gives no entries, an unfilled notice and true.
    if (codeIsSuccess(reply) && body.isObject()) {
        const QJsonObject map = body.toObject();
        // Goods are appended before articles, and that is the order the page receives them in.
        for (const QJsonObject &element : objects(map.value(QLatin1StringView("goods"))))
            items.append(discoveryItem(element, false));
        for (const QJsonObject &element : objects(map.value(QLatin1StringView("articles"))))
            items.append(discoveryItem(element, true));
        const QJsonValue noticeShow = map.value(QLatin1StringView("noticeShow"));
        if (!blank(noticeShow) && noticeShow.isObject()) {
            const QJsonObject noticeMap = noticeShow.toObject();
            const Reader r { noticeMap };
            notice->show_time = r.variant("show_time");
            notice->show_notice = r.text("show_notice");
            notice->imgUrl = r.text("imgUrl");
            notice->linkUrl = r.text("linkUrl");
            notice->TypeID = r.variant("typeid");
            // Set only once a noticeShow dictionary has been read. Since a notice record is
            // returned in every case, this field and not the presence of the record tells whether
            // there is a notice to show.
            notice->isShow = true;
            if (r.value("shareInfo").isObject())
                notice->shareModel = JsonRecordMapper::map<ShareInfo>(r.value("shareInfo"));
        }
    }
    return result(QVariantList { QVariant::fromValue(items), QVariant::fromValue(notice) }, succ);
}

// ---- Type 108: the shake task's reward
Result shake(const QJsonValue &reply, bool succ)
{
    // A reply stopped here passes the transport's flag on without a record. Past this line succ is
    // known to be true, so the later returns that hand on succ all report success.
    if (!gate(reply) || !succ)
        return result(QVariant(), succ);
    if (!codeIsSuccess(reply))
        return result(QVariant(), false);
    const QJsonValue body = data(reply);
    // A successful reply without a reward gives an invalid QVariant together with true, so the
    // page has to check the data before unwrapping a ShakeShake from it.
    if (!body.isObject() || !nonEmpty(body))
        return result(QVariant(), succ);
    const QJsonObject map = body.toObject();
    const Reader r { map };
    auto info = std::make_shared<ShakeShake>();
    info->RewardType = r.variant("RewardType");
    info->imgurl = r.text("imgurl");
    info->msg = r.text("msg");
    info->finish_count = r.variant("finish_count");
    info->total_count = r.variant("total_count");
    return result(QVariant::fromValue(info), succ);
}

// ---- Type 128: the level challenge; once started, also its stages and its main task
bool equalsZero(const QVariant &value)
{
    // Numbers and numeric texts are both accepted, so 0, "0" and " 0.0 " all count as zero.
    if (ReplyValue::isNumber(value))
        return value.toDouble() == 0;
    if (ReplyValue::isText(value)) {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        return ok && d == 0;
    }
    return false;
}

Result challenge(const QJsonValue &reply, bool succ)
{
    if (!gate(reply))
        return notCalled();
    // Once past the gate a record is always returned. If Data is no dictionary, the record keeps
    // its defaults and the flag is still the transport's.
    auto info = std::make_shared<BigPassModel>();
    const QJsonValue body = data(reply);
    if (body.isObject()) {
        const QJsonObject map = body.toObject();
        const Reader r { map };
        info->isStart = r.variant("Is_Start");
        info->willGet_Amount = r.variant("willGet_Amount");
        info->levelName = r.text("levelName");
        info->Is_canTake = r.variant("Is_canTake");
        if (r.value("show_detal").isArray())
            info->show_detal = r.value("show_detal").toArray().toVariantList();
        // Only a value that reads as zero means "not started". Anything else, such as 1 or a text
        // that is no number, has the stages and the main task read.
        if (!equalsZero(r.variant("Is_Start"))) {
            for (const QJsonObject &element : objects(r.value("taskDetailList")))
                info->ListArr.append(BigPassListModel::fromMap(element.toVariantMap(), true));
            // toObject() gives an empty dictionary when "mastTask" is missing or of another kind,
            // so a started challenge always has a mastTask record, though its fields may hold no
            // values. Before the start the pointer is not set here.
            const QJsonObject taskMap = r.value("mastTask").toObject();
            const Reader m { taskMap };
            auto task = std::make_shared<BigPassMastTaskModel>();
            task->Id = m.variant("Id");
            task->userid = m.variant("userid");
            task->state = m.variant("state");
            task->createtime = m.text("createtime");
            task->updatetime = m.text("updatetime");
            task->endtime = m.text("endtime");
            task->amount = m.variant("amount");
            task->giveup_amount = m.variant("giveup_amount");
            info->mastTask = std::move(task);
        }
    }
    return result(QVariant::fromValue(info), succ);
}

// ---- Type 133: the lottery wheel with its prizes
Result wheel(const QJsonValue &reply, bool succ)
{
    // There is no gate here: the shape of Data decides. Without a filled dictionary the completion
    // is not called, even if the transport reported a failure.
    const QJsonValue body = data(reply);
    if (!body.isObject() || !nonEmpty(body))
        return notCalled();
    const QJsonObject map = body.toObject();
    const Reader r { map };
    auto info = std::make_shared<RotaryInfoModel>();
    // Prizes are optional: a wheel without them is still handed over, with nothing added to its
    // prize list, so a page must not assume there is a sector to draw.
    if (listWithElements(r.value("prize"))) {
        for (const QJsonObject &element : objects(r.value("prize"))) {
            const Reader p { element };
            auto prize = std::make_shared<RotaryPrizeModel>();
            prize->Id = p.variant("id");
            prize->name = p.text("name");
            prize->img = p.text("img");
            prize->type = p.variant("type");
            info->prize.append(std::move(prize));
        }
    }
    info->integral = r.variant("integral");
    // The wheel's "img" is a dictionary, unlike the text of the same name in each prize; a value
    // of any other kind ends up as an empty map.
    info->img = r.value("img").toObject().toVariantMap();
    info->size = r.variant("size");
    info->residue = r.variant("residue");
    info->msg = r.text("msg");
    return result(QVariant::fromValue(info), succ);
}

// ---- Type 135: the draw result, always a record carrying the reply's "Message". Only a null
// Data says the draw failed; a reply without Data, or no reply at all, still counts as a draw
// (the network-error flag tells the page the rest). Data of another kind than a dictionary,
// and a reply that is no dictionary, take the failure path.
Result draw(const QJsonValue &reply)
{
    // Message is read before any check so that the failure results carry it too.
    auto info = std::make_shared<RotaryResult>();
    info->Message = ReplyValue::text(ReplyValue::scalar(field(reply, QLatin1StringView("Message"))));
    // A missing reply must get past this test, since it counts as a draw below; only a reply that
    // is present but of another kind, such as a list or a text, fails here.
    if (!absentOrNull(reply) && !reply.isObject())
        return result(QVariant::fromValue(info), false);
    const QJsonValue body = data(reply);
    // This test has to come before the one for a dictionary, because an undefined value is no
    // dictionary either. A reply holding only "Message" returns true here, while one whose Data is
    // null goes on to the next test and returns false.
    if (body.isUndefined())
        return result(QVariant::fromValue(info), true);
    if (!body.isObject())
        return result(QVariant::fromValue(info), false);
    const QJsonObject map = body.toObject();
    const Reader r { map };
    info->gid = r.variant("gid");
    info->residue = r.variant("residue");
    info->type = r.variant("type");
    info->value = r.variant("value");
    info->valuemast = r.variant("valuemast");
    info->integral = r.variant("integral");
    info->status = r.text("status");
    info->url = r.text("url");
    info->name = r.text("name");
    return result(QVariant::fromValue(info), true);
}

// ---- Type 140: the points summary with its entries; blank totals stay unset
Result points(const QJsonValue &reply, bool succ)
{
    // Every path returns this record. One stopped by the gate carries the transport's flag, one
    // without a Data dictionary carries false, and one that was read carries true.
    auto info = std::make_shared<MyScoreModel>();
    const QJsonValue body = data(reply);
    if (!gate(reply))
        return result(QVariant::fromValue(info), succ);
    // A reply without its "Data" (a refusal) is no page of entries: the page tells it from an
    // empty page by the success flag.
    if (blank(body) || !body.isObject())
        return result(QVariant::fromValue(info), false);
    const QJsonObject map = body.toObject();
    const Reader r { map };
    if (!r.blank("useIntegral"))
        info->useIntegral = r.variant("useIntegral");
    if (!r.blank("integralNum"))
        info->integralNum = r.variant("integralNum");
    if (!r.blank("totalIntegral"))
        info->totalIntegral = r.variant("totalIntegral");
    const QJsonValue entries = r.value("integralList");
    if (!absentOrNull(entries)) {
        // Entries that cannot be mapped as a list leave integralList as it was; the totals are
        // still delivered and the result stays a success.
        if (auto list = JsonRecordMapper::mapList<ScoreModel>(entries))
            info->integralList = *list;
    }
    return result(QVariant::fromValue(info), true);
}

// ---- Type 156: coupons offered for points; a blank value leaves its field unset
Result pointCoupons(const QJsonValue &reply, bool succ)
{
    // Only an absent reply leaves the completion uncalled. The gate and the reply's code are not
    // consulted, so a reply whose Data is an empty list arrives as an empty list with the
    // transport's flag.
    if (absentOrNull(reply))
        return notCalled();
    ScoreDuiHuanModelList list;
    for (const QJsonObject &element : objects(data(reply)))
        list.append(ScoreDuiHuanModel::fromJson(element));
    return result(QVariant::fromValue(list), succ);
}

} // namespace

// Picks the decoder by request type. Functions called without succ set the flag from the reply
// alone; those given succ may pass it on or override it, so check each type's rule before relying
// on the flag. A type without a case here ends in the default, and its completion is not called.
Result ReplyDecoding::decodeActivities(qint64 type, const QJsonValue &reply, bool succ)
{
    switch (type) {
    case 97:
        return redPackets(reply);
    case 98:
    case 123:
        return coupons(reply);
    case 99:
        return counters(reply, succ);
    case 100:
        return advertisements(reply);
    case 101: {
        // The page gets the whole reply either way; only the flag differs. Past the gate a Data of
        // JSON null alone means failure: a missing Data is undefined, for which isNull() is false,
        // so it counts as a success.
        if (!gate(reply))
            return result(ReplyDecoder::toVariant(reply), succ);
        return result(ReplyDecoder::toVariant(reply), !data(reply).isNull());
    }
    case 103:
        return statement<RevenueInfo>(reply, succ, fillRevenue);
    case 104:
        return statement<SubsidyInfo>(reply, succ, fillSubsidy);
    case 106:
        return discovery(reply, succ);
    case 108:
        return shake(reply, succ);
    case 109: {
        // As for type 101 the whole reply is handed over, but here Data must have content for the
        // flag to be true.
        if (!gate(reply))
            return result(ReplyDecoder::toVariant(reply), succ);
        return result(ReplyDecoder::toVariant(reply), nonEmpty(data(reply)));
    }
    case 113:
        return statement<RedDetailInfo>(reply, succ, fillRedLine);
    case 119: {
        const QJsonValue body = data(reply);
        auto info = JsonRecordMapper::map<KFInfoModel>(body);
        // Without a mapped record the data is an invalid QVariant and not a valid one holding a
        // null pointer, so the page can test the QVariant itself. The flag stays the transport's.
        return result(info ? QVariant::fromValue(info) : QVariant(), succ);
    }
    case 128:
        return challenge(reply, succ);
    case 133:
        return wheel(reply, succ);
    case 134: {
        // This type delivers only the list inside Data, not the whole reply, and calls the
        // completion only when there is an element to show.
        const QJsonValue items = data(reply);
        if (!gate(reply) || !listWithElements(items))
            return notCalled();
        return result(ReplyDecoder::toVariant(items), succ);
    }
    case 135:
        return draw(reply);
    case 136: {
        if (!gate(reply))
            return result(QVariant(), succ);
        const QJsonValue items = data(reply);
        // Being a list is enough: unlike types 134 and 147, an empty one goes on and is reported
        // as a success.
        if (absentOrNull(items) || !items.isArray())
            return result(QVariant(), false);
        return result(mappedList<ScrollGoodsModel>(items), true);
    }
    case 137: {
        // The entry buttons: "Data" only with "0000"; the success flag stays the transport's,
        // so that a refusal or an absent list still builds the (empty) strip.
        const QJsonValue body = data(reply);
        if (!gate(reply) || !codeIsSuccess(reply) || absentOrNull(body))
            return result(QVariant(), succ);
        return result(ReplyDecoder::toVariant(body), succ);
    }
    case 138: {
        if (!gate(reply))
            return result(QVariant(), succ);
        const QJsonValue body = data(reply);
        // A "Data" of JSON null reaches the sign-board page as such: it keeps what it shows.
        if (body.isNull())
            return result(QVariant::fromValue(nullptr), false);
        // JSON null has already returned above, so this catches only a missing Data. The order
        // matters, as absentOrNull() would take both and the page could no longer tell the null
        // pointer value from an invalid QVariant.
        if (absentOrNull(body))
            return result(QVariant(), false);
        return result(ReplyDecoder::toVariant(body), true);
    }
    case 140:
        return points(reply, succ);
    case 141: {
        // Serves the failure results and also stands in when mapList() returns no list; in that
        // last case the flag is still true.
        MyPrizeModelList empty;
        if (!gate(reply))
            return result(QVariant::fromValue(empty), succ);
        const QJsonValue items = data(reply);
        if (absentOrNull(items) || !items.isArray())
            return result(QVariant::fromValue(empty), false);
        const auto list = JsonRecordMapper::mapList<MyPrizeModel>(items);
        return result(QVariant::fromValue(list.value_or(empty)), true);
    }
    case 147: {
        if (absentOrNull(reply))
            return result(QVariant(), succ);
        const QJsonValue items = data(reply);
        // What came in place of a filled list is handed over converted but otherwise as sent, with
        // false, so the data of a failed result is not necessarily a list of ChatInfo records.
        if (!listWithElements(items))
            return result(ReplyDecoder::toVariant(items), false);
        return result(mappedList<ChatInfo>(items), true);
    }
    case 156:
        return pointCoupons(reply, succ);
    default:
        return notCalled();
    }
}
