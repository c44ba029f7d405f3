// The reply decoder, type by type: which replies call the completion, with what data and which
// success flag, for every shape of reply (none, no keys, Data absent, null, empty, one, many,
// another "Code", a text after a failed parse, Data of the wrong kind).

#include "Activities/Lottery/Models/MyPrizeModel.h"
#include "TestMain.h"
#include "Activities/PlayEarn/Models/HBModel.h"
#include "Activities/PlayEarn/Models/RedDetailInfo.h"
#include "Cart/Models/AddressInfo.h"
#include "Cart/Models/AreaInfo.h"
#include "Cart/Models/YHJModel.h"
#include "Common/Models/AdsModel.h"
#include "Common/Models/HBCountModel.h"
#include "Common/Models/PMInfo.h"
#include "Common/Models/ScrollGoodsModel.h"
#include "Messages/Models/ChatInfo.h"
#include "Network/ReplyCut.h"
#include "Network/ReplyDecoder.h"
#include "Orders/Models/OrderInfo.h"
#include "Orders/Models/OrderListMine.h"
#include "Points/Models/ScoreDuiHuanModel.h"
#include "Promotion/Models/PartnerInfo.h"
#include "Shop/Setup/Models/CustomInfo.h"
#include "Shop/Setup/Models/ShopPreviewInfo.h"
#include "Shop/Shelf/Models/ProductNorInfo.h"
#include "Shop/Shelf/Models/ShopInfo.h"
#include "Wallet/Models/IncomeInfo.h"
#include "Wallet/Models/MineDetailInfo.h"
#include "Wallet/Models/RevenueInfo.h"
#include "Wallet/Models/SubsidyInfo.h"
#include "Wallet/Models/commissionInfo.h"

#include <QtTest>

namespace {

enum Shape {
    NoReply, // failed connection: no reply, succ NO
    NoKeys, // {}
    DataAbsent, // {"Code":"0000","Message":"ok"}
    DataNull,
    DataEmpty, // [] for list types, {} for object types
    One,
    Many,
    CodeFail, // "Code" "9999" with one element
    TextReply, // a result text that is no JSON: the text, succ NO
    DataText, // Data "abc"
    ShapeCount
};

const char *shapeName(int shape)
{
    static const char *names[] = { "no reply", "no keys",  "Data absent", "Data null",
                                   "Data empty", "one",    "many",        "code fail",
                                   "text reply", "Data text" };
    return names[shape];
}

QVariantMap obj(std::initializer_list<std::pair<QString, QVariant>> items)
{
    QVariantMap m;
    for (const auto &[k, v] : items)
        m.insert(k, v);
    return m;
}

// One valid element (or the Data object) per decoded type.
QVariant sample(int type)
{
    switch (type) {
    case 0:
    case 13:
    case 14:
        return obj({ { "order_no", "A1" }, { "status", 1 }, { "user_id", 5 }, { "pay_status", 0 },
                     { "distribution_status", 0 }, { "zusertype", 0 }, { "order_amount", 12.5 } });
    case 1:
        return obj({ { "status", 1 }, { "pay_status", 0 }, { "distribution_status", 0 },
                     { "user_id", 5 }, { "payable_freight", 0 }, { "zorder_profits", 1.5 },
                     { "order_amount", 12.5 }, { "payable_amount", 12.5 }, { "invoice", 0 },
                     { "zusertype", 0 } });
    case 3:
        return obj({ { "id", 7 }, { "username", "u" }, { "order_count", 2 }, { "mobile", "138" } });
    case 21:
        return obj({ { "id", 3 }, { "accept_name", "张三" }, { "province_name", "广东" } });
    case 22:
        return obj({ { "area_id", 1 }, { "parent_id", 0 }, { "area_name", "北京" } });
    case 25:
        return obj({ { "id", 9 }, { "name", "g" }, { "sell_price", 10 } });
    case 28:
        return obj({ { "SendgoodsOrder", 1 }, { "accomplishorder", 2 }, { "allorder", 3 },
                     { "clientnum", 4 }, { "closeOrder", 0 }, { "consignmentOrder", 0 },
                     { "goodsnum", 5 }, { "obligationOrder", 0 }, { "visitors", 6 },
                     { "is_default", 1 }, { "profit_type", 1 }, { "profit_value", 12.5 },
                     { "pricing_strategy", 0 } });
    case 39:
    case 43:
    case 44:
    case 45:
        return obj({ { "good_id", 100100 }, { "sku_nums", 2 }, { "good_name", "g" } });
    case 40:
        return obj({ { "product_id", 1 }, { "cost_price", 5 }, { "sell_price", 8 },
                     { "market_price", 9 }, { "ztag_price_min", 6 }, { "ztag_price_max", 10 } });
    case 46:
        return obj({ { "good", obj({ { "goodid", 1 }, { "name", "g" } }) },
                     { "products", QVariantList { obj({ { "id", 11 } }) } } });
    case 52:
        return obj({ { "seller_id", 10 }, { "level", 3 }, { "sign_statu", 1 } });
    case 54:
        return obj({ { "id", 1 }, { "ctime", "/Date(1464708600000)/" }, { "money", 1.5 } });
    case 62:
        return obj({ { "downNums", 0 }, { "seller_id", 12 }, { "level", 1 }, { "rank", 3 } });
    case 64:
        return obj({ { "id", 1 }, { "create_time", "/Date(1464708600000)/" } });
    case 68:
        return obj({ { "Id", 1 }, { "orderid", 2 }, { "order_type", 0 }, { "pay_userid", 1 },
                     { "pay_usertype", 0 }, { "payee_userid", 2 }, { "payee_usertype", 0 },
                     { "state", 1 }, { "transaction_amount", 3.5 }, { "datetype", 5 },
                     { "downlevel", 1 } });
    case 97:
        return obj({ { "Id", 1 }, { "amount", 5 }, { "name", "红包" } });
    case 98:
    case 123:
        return obj({ { "Id", 1 }, { "amount", 10 }, { "meet_amount", 99.5 } });
    case 99:
        return obj({ { "count", 2 }, { "coupons_count", 2.7 } });
    case 100:
        return obj({ { "id", 1 }, { "type", 2 }, { "content", "http://x/a.png" } });
    case 103:
    case 104:
    case 113:
        return obj({ { "id", 1 }, { "Id", 1 }, { "amount", 1 } });
    case 106:
        return obj({ { "goods", QVariantList { obj({ { "Id", 1 } }) } } });
    case 108:
        return obj({ { "RewardType", 2 }, { "msg", "5" } });
    case 119:
        return obj({ { "telephone", "400" } });
    case 128:
        return obj({ { "Is_Start", 1 }, { "taskDetailList", QVariantList { obj({ { "Id", 1 } }) } } });
    case 133:
        return obj({ { "size", 8 }, { "prize", QVariantList { obj({ { "id", 1 } }) } } });
    case 135:
        return obj({ { "gid", 1 }, { "status", "1" } });
    case 140:
        return obj({ { "integralNum", 10 }, { "integralList", QVariantList {} } });
    case 141:
        return obj({ { "draw_id", 1 }, { "name", "p" } });
    case 147:
        return obj({ { "sellerid", "1" }, { "nick_name", "n" } });
    case 156:
        return obj({ { "id", 1 }, { "title", "t" } });
    default:
        return obj({ { "x", 1 } });
    }
}

bool objectData(int type)
{
    static const QList<int> types = { 46, 52, 99, 106, 108, 119, 128, 133, 135, 140 };
    return types.contains(type);
}

QVariantMap replyWith(const QVariant &data, const QString &code = "0000")
{
    QVariantMap reply { { "Code", code }, { "Message", "提示消息" } };
    if (data.isValid())
        reply.insert("Data", data);
    return reply;
}

// The reply and the transport's success flag for a shape.
std::pair<QVariant, bool> input(int type, int shape)
{
    const QVariant one = sample(type);
    const QVariant many = objectData(type) ? one : QVariant(QVariantList { one, one });
    const QVariant single = objectData(type) ? one : QVariant(QVariantList { one });
    switch (shape) {
    case NoReply:
        return { QVariant(), false };
    case NoKeys:
        return { QVariantMap(), true };
    case DataAbsent:
        return { replyWith(QVariant()), true };
    case DataNull:
        return { replyWith(QVariant::fromValue(nullptr)), true };
    case DataEmpty:
        return { replyWith(objectData(type) ? QVariant(QVariantMap()) : QVariant(QVariantList())),
                 true };
    case One:
        return { replyWith(single), true };
    case Many:
        return { replyWith(many), true };
    case CodeFail:
        return { replyWith(single, "9999"), true };
    case TextReply:
        return { QVariant(QString("http://mall.example/p?id=1")), false };
    case DataText:
        return { replyWith(QString("abc")), true };
    }
    return {};
}

// Expected outcome: "-" not called; else "<succ> <data>" with succ U (unchanged), Y or N, and
// data: none, null, reply, data (Data itself), rec (one record), pair, or list:N.
using Row = std::array<const char *, ShapeCount>;

const QMap<int, Row> &expectations()
{
    // A regular row: a failed gate (no reply, no keys, a text) passes the flag on; Data absent,
    // null, empty or of the wrong kind gives NO; else YES, whatever "Code" says. What a failure
    // hands on (an empty list, nothing, an empty record) is the type's own. A row whose flags
    // or calls differ says why above it.
    // clang-format off
    static const QMap<int, Row> rows = {
        //          no reply      no keys       absent        null          empty         one           many          code fail     text reply    Data text
        { 0,   { "U list:0", "U list:0", "N list:0", "N list:0", "N list:0", "Y list:1", "Y list:2", "Y list:1", "U list:0", "N list:0" } },
        { 1,   { "U list:0", "U list:0", "N list:0", "N list:0", "N list:0", "Y list:1", "Y list:2", "Y list:1", "U list:0", "N list:0" } },
        { 3,   { "U list:0", "U list:0", "N list:0", "N list:0", "N list:0", "Y list:1", "Y list:2", "Y list:1", "U list:0", "N list:0" } },
        { 13,  { "U list:0", "U list:0", "N list:0", "N list:0", "N list:0", "Y list:1", "Y list:2", "Y list:1", "U list:0", "N list:0" } },
        { 14,  { "U list:0", "U list:0", "N list:0", "N list:0", "N list:0", "Y list:1", "Y list:2", "Y list:1", "U list:0", "N list:0" } },
        // Never changes the flag; an empty list when the reply or Data is blank.
        { 21,  { "U list:0", "U list:0", "U list:0", "U list:0", "U list:0", "U list:1", "U list:2", "U list:1", "U list:0", "U list:0" } },
        // Never changes the flag; a list only when Data holds an element.
        { 22,  { "U none",   "U none",   "U none",   "U none",   "U none",   "U list:1", "U list:2", "U list:1", "U none",   "U none" } },
        // An empty Data list is a shop without goods: a success.
        { 25,  { "U list:0", "U list:0", "N list:0", "N list:0", "Y list:0", "Y list:1", "Y list:2", "Y list:1", "U list:0", "N list:0" } },
        { 28,  { "U none",   "U none",   "N none",   "N none",   "N none",   "Y list:1", "Y list:2", "Y list:1", "U none",   "N none" } },
        // An empty goods list is a success.
        { 39,  { "U none",   "U none",   "N none",   "N none",   "Y list:0", "Y list:1", "Y list:2", "Y list:1", "U none",   "N none" } },
        { 40,  { "U none",   "U none",   "N none",   "N none",   "N none",   "Y list:1", "Y list:2", "Y list:1", "U none",   "N none" } },
        { 43,  { "U none",   "U none",   "N none",   "N none",   "N none",   "Y list:1", "Y list:2", "Y list:1", "U none",   "N none" } },
        // Reads "Code": another code passes the flag on, with nothing.
        { 44,  { "U none",   "U none",   "N none",   "N none",   "N none",   "Y list:1", "Y list:2", "U none",   "U none",   "N none" } },
        // As type 44.
        { 45,  { "U none",   "U none",   "N none",   "N none",   "N none",   "Y list:1", "Y list:2", "U none",   "U none",   "N none" } },
        { 46,  { "U rec",    "U rec",    "N rec",    "N rec",    "N rec",    "Y rec",    "Y rec",    "Y rec",    "U rec",    "N rec" } },
        // Plain configuration text, passed on as it came; no reply calls nothing.
        { 48,  { "-",        "U reply",  "U reply",  "U reply",  "U reply",  "U reply",  "U reply",  "U reply",  "U reply",  "U reply" } },
        // YES only for a "0000" reply with Data present; NO otherwise, also without a reply.
        { 52,  { "N rec",    "N rec",    "N rec",    "N rec",    "Y rec",    "Y rec",    "Y rec",    "N rec",    "N rec",    "N rec" } },
        // Only a missing reply passes the flag on; a reply without keys or a text fails on Data.
        { 54,  { "U list:0", "N list:0", "N list:0", "N list:0", "N list:0", "Y list:1", "Y list:2", "Y list:1", "N list:0", "N list:0" } },
        // As type 54, and a failure hands Data itself on (the null, the empty list, the text).
        { 62,  { "U none",   "N none",   "N none",   "N null",   "N data",   "Y list:1", "Y list:2", "Y list:1", "N none",   "N data" } },
        { 64,  { "U list:0", "U list:0", "N list:0", "N list:0", "N list:0", "Y list:1", "Y list:2", "Y list:1", "U list:0", "N list:0" } },
        { 68,  { "U none",   "U none",   "N none",   "N none",   "N none",   "Y list:1", "Y list:2", "Y list:1", "U none",   "N none" } },
        // Only "Code" decides, so "0000" without red packets succeeds; no reply, a reply without
        // keys or a text is NO with nothing, so that an opening always hears its end.
        { 97,  { "N none",   "N none",   "Y list:0", "Y list:0", "Y list:0", "Y list:1", "Y list:2", "N none",   "N none",   "Y list:0" } },
        // No call when the gate fails.
        { 98,  { "-",        "-",        "N none",   "N none",   "N none",   "Y list:1", "Y list:2", "Y list:1", "-",        "N none" } },
        // The gate failing is NO; blank Data passes the flag on; one counter record at most.
        { 99,  { "N list:0", "N list:0", "U list:0", "U list:0", "U list:0", "Y list:1", "Y list:1", "Y list:1", "N list:0", "N list:0" } },
        // The gate failing is NO too.
        { 100, { "N list:0", "N list:0", "N list:0", "N list:0", "N list:0", "Y list:1", "Y list:2", "Y list:1", "N list:0", "N list:0" } },
        // Only a null Data fails; Data absent or of any other kind succeeds.
        { 101, { "U reply",  "U reply",  "Y reply",  "N reply",  "Y reply",  "Y reply",  "Y reply",  "Y reply",  "U reply",  "Y reply" } },
        { 103, { "U list:0", "U list:0", "N list:0", "N list:0", "N list:0", "Y list:1", "Y list:2", "Y list:1", "U list:0", "N list:0" } },
        { 104, { "U list:0", "U list:0", "N list:0", "N list:0", "N list:0", "Y list:1", "Y list:2", "Y list:1", "U list:0", "N list:0" } },
        // Never changes the flag; always the pair of items and notice.
        { 106, { "U pair",   "U pair",   "U pair",   "U pair",   "U pair",   "U pair",   "U pair",   "U pair",   "U pair",   "U pair" } },
        // Only another "Code" fails; else the flag passes on, with a record only for non-empty
        // Data.
        { 108, { "U none",   "U none",   "U none",   "U none",   "U none",   "U rec",    "U rec",    "N none",   "U none",   "U none" } },
        { 109, { "U reply",  "U reply",  "N reply",  "N reply",  "N reply",  "Y reply",  "Y reply",  "Y reply",  "U reply",  "N reply" } },
        { 113, { "U list:0", "U list:0", "N list:0", "N list:0", "N list:0", "Y list:1", "Y list:2", "Y list:1", "U list:0", "N list:0" } },
        // Never changes the flag; a record whenever Data maps to one.
        { 119, { "U none",   "U none",   "U none",   "U none",   "U rec",    "U rec",    "U rec",    "U rec",    "U none",   "U none" } },
        // As type 98.
        { 123, { "-",        "-",        "N none",   "N none",   "N none",   "Y list:1", "Y list:2", "Y list:1", "-",        "N none" } },
        // No call when the gate fails; else the flag passes on with a record.
        { 128, { "-",        "-",        "U rec",    "U rec",    "U rec",    "U rec",    "U rec",    "U rec",    "-",        "U rec" } },
        // Called only with a non-empty Data dictionary.
        { 133, { "-",        "-",        "-",        "-",        "-",        "U rec",    "U rec",    "U rec",    "-",        "-" } },
        // Called only with a non-empty Data list.
        { 134, { "-",        "-",        "-",        "-",        "-",        "U data",   "U data",   "U data",   "-",        "-" } },
        // Only a null Data fails; no reply or no Data still counts as a draw. A reply or Data that
        // is no dictionary takes the failure path.
        { 135, { "Y rec",    "Y rec",    "Y rec",    "N rec",    "Y rec",    "Y rec",    "Y rec",    "Y rec",    "N rec",    "N rec" } },
        // An empty goods list is a success.
        { 136, { "U none",   "U none",   "N none",   "N none",   "Y list:0", "Y list:1", "Y list:2", "Y list:1", "U none",   "N none" } },
        // Reads "Code": Data itself only with "0000"; the flag always passes on, so that a
        // refusal or a reply without a list still counts as an answer of a working connection.
        { 137, { "U none",   "U none",   "U none",   "U none",   "U data",   "U data",   "U data",   "U none",   "U none",   "U data" } },
        // Any Data but null succeeds; a "Data" of JSON null is handed on as a null value, on which
        // the sign-board page keeps its content.
        { 138, { "U none",   "U none",   "N none",   "N null",   "Y data",   "Y data",   "Y data",   "Y data",   "U none",   "Y data" } },
        // A regular row, but a record always (an empty one for a failure), so that the statement
        // tells a failed page from an empty one by the flag.
        { 140, { "U rec",    "U rec",    "N rec",    "N rec",    "N rec",    "Y rec",    "Y rec",    "Y rec",    "U rec",    "N rec" } },
        // An empty prize list is a success; failures give an empty list.
        { 141, { "U list:0", "U list:0", "N list:0", "N list:0", "Y list:0", "Y list:1", "Y list:2", "Y list:1", "U list:0", "N list:0" } },
        // As type 62.
        { 147, { "U none",   "N none",   "N none",   "N null",   "N data",   "Y list:1", "Y list:2", "Y list:1", "N none",   "N data" } },
        // No call without a reply; else the flag passes on, whatever Data holds.
        { 156, { "-",        "U list:0", "U list:0", "U list:0", "U list:0", "U list:1", "U list:2", "U list:1", "U list:0", "U list:0" } },
    };
    // clang-format on
    return rows;
}

// The size of a list of records of any of the decoded kinds; -1 for anything else.
template<class... T> int recordListSize(const QVariant &v)
{
    int size = -1;
    ((v.metaType() == QMetaType::fromType<QList<std::shared_ptr<T>>>()
          ? size = int(v.value<QList<std::shared_ptr<T>>>().size())
          : 0),
     ...);
    return size;
}

int listSize(const QVariant &v)
{
    return recordListSize<OrderInfo, OrderListMine, CustomInfo, AddressInfo, AreaInfo, ShopInfo,
                          ShopPreviewInfo, PMInfo, ScrollGoodsModel, ProductNorInfo,
                          MineDetailInfo, PartnerInfo, IncomeInfo, commissionInfo, HBModel,
                          YHJModel, HBCountModel, AdsModel, RevenueInfo, SubsidyInfo,
                          RedDetailInfo, MyPrizeModel, ChatInfo, ScoreDuiHuanModel>(v);
}

} // namespace

class tst_ReplyDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void handling();
    void shapes_data();
    void shapes();
    void hostileReplies_data();
    void hostileReplies();
};

void tst_ReplyDecoder::handling()
{
    // Every type 0 to 190 has exactly one handling; the decoded ones are exactly the table's.
    int decoded = 0;
    for (int type = 0; type <= 190; ++type) {
        const auto h = ReplyDecoder::handling(type);
        if (h == ReplyDecoder::Handling::Decoded) {
            ++decoded;
            QVERIFY2(expectations().contains(type), qPrintable(QString::number(type)));
        } else {
            QVERIFY2(!expectations().contains(type), qPrintable(QString::number(type)));
        }
    }
    QCOMPARE(decoded, 45);
    for (int type : { 27, 102, 116, 118, 178, 191, 500, -1 })
        QCOMPARE(ReplyDecoder::handling(type), ReplyDecoder::Handling::None);
    for (int type : { 2, 4, 12, 26, 42, 47, 63, 96, 105, 110, 124, 139, 146, 157, 177, 190 })
        QCOMPARE(ReplyDecoder::handling(type), ReplyDecoder::Handling::PassThrough);
}

void tst_ReplyDecoder::shapes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("expected");

    for (auto it = expectations().cbegin(); it != expectations().cend(); ++it)
        for (int shape = 0; shape < ShapeCount; ++shape)
            QTest::addRow("%d %s", it.key(), shapeName(shape))
                << it.key() << shape << QString::fromLatin1(it.value()[size_t(shape)]);
    // Pass-through and never-called types, whatever the reply.
    for (int type : { 2, 26, 63, 110, 117, 161, 181 })
        for (int shape = 0; shape < ShapeCount; ++shape)
            QTest::addRow("%d %s", type, shapeName(shape)) << type << shape << "U reply";
    for (int type : { 27, 102, 116, 118, 178, 191 })
        for (int shape = 0; shape < ShapeCount; ++shape)
            QTest::addRow("%d %s", type, shapeName(shape)) << type << shape << "-";
}

void tst_ReplyDecoder::shapes()
{
    QFETCH(int, type);
    QFETCH(int, shape);
    QFETCH(QString, expected);

    const auto [reply, succIn] = input(type, shape);
    ReplyDecoder::Context context;
    context.isFromScore = 0;
    const ReplyDecoder::Result r = ReplyDecoder::decode(type, reply, succIn, context);
    if (expected == "-") {
        QVERIFY(!r.call);
        return;
    }
    QVERIFY(r.call);
    const QStringList parts = expected.split(' ');
    const bool expectedSucc = parts[0] == "U" ? succIn : parts[0] == "Y";
    QCOMPARE(r.succ, expectedSucc);

    const QString what = parts[1];
    if (what == "none") {
        QVERIFY2(!r.data.isValid(), r.data.metaType().name());
    } else if (what == "null") {
        QVERIFY(r.data.isValid() && r.data.isNull());
    } else if (what == "reply") {
        QCOMPARE(r.data, reply);
    } else if (what == "data") {
        QCOMPARE(r.data, reply.toMap().value("Data"));
    } else if (what == "rec") {
        QVERIFY(r.data.isValid());
        QVERIFY2(QByteArray(r.data.metaType().name()).startsWith("std::shared_ptr"),
                 r.data.metaType().name());
        QVERIFY(!r.data.isNull());
    } else if (what == "pair") {
        QCOMPARE(r.data.typeId(), QMetaType::QVariantList);
        QCOMPARE(r.data.toList().size(), 2);
    } else if (what.startsWith("list:")) {
        QCOMPARE(listSize(r.data), what.mid(5).toInt());
    } else {
        QFAIL("bad expectation");
    }
}

void tst_ReplyDecoder::hostileReplies_data()
{
    QTest::addColumn<QByteArray>("text");

    QByteArray deep(900, '[');
    deep += "1" + QByteArray(900, ']');
    QByteArray tooDeep(5000, '[');
    tooDeep += QByteArray(5000, ']');
    QByteArray deepData = "{\"Code\":\"0000\",\"Data\":" + deep + "}";
    QByteArray manyItems = "{\"Code\":\"0000\",\"Data\":[";
    for (int i = 0; i < 40000; ++i)
        manyItems += "{\"order_no\":\"A" + QByteArray::number(i)
            + "\",\"status\":\"1\",\"user_id\":\"x\",\"goods\":[{\"goods_id\":[]}]},";
    manyItems += "7]}";
    QTest::newRow("list at the top") << QByteArray("[{\"Code\":\"0000\"}]");
    QTest::newRow("bare text") << QByteArray("\"0000\"");
    QTest::newRow("nested 900 deep") << deep;
    QTest::newRow("Data nested 900 deep") << deepData;
    QTest::newRow("nested 5000 deep") << tooDeep;
    QTest::newRow("invalid UTF-8")
        << QByteArray("{\"Code\":\"0000\",\"Data\":[{\"name\":\"\xC3\x28\xFF\"}]}");
    QTest::newRow("numbers as texts, texts as numbers")
        << QByteArray("{\"Code\":0,\"Message\":5,\"Data\":[{\"Id\":\"7\",\"id\":\"1e400\","
                      "\"amount\":\"abc\",\"name\":12,\"create_time\":99,\"status\":\"-9e99\","
                      "\"sell_price\":\"NaN\",\"good\":\"x\",\"products\":{},\"goods\":7}]}");
    QTest::newRow("Data of every wrong kind")
        << QByteArray("{\"Code\":\"0000\",\"Data\":[null,true,\"x\",1.5,[],[[]],{}]}");
    QTest::newRow("Data a text") << QByteArray("{\"Code\":\"0000\",\"Data\":\"[1,2\"}");
    QTest::newRow("several megabytes") << manyItems;
}

void tst_ReplyDecoder::hostileReplies()
{
    // Whatever the server sends, every type answers (or, by its rule, stays silent) and never
    // crashes; a decoded type that builds nothing usable says NO unless its rule passes the
    // incoming flag on.
    QFETCH(QByteArray, text);
    const auto [reply, succ] = ReplyCut::parseJson(text);
    ReplyDecoder::Context context;
    for (int type = -1; type <= 191; ++type) {
        // Pass-through types all do the same; two of them stand for the rest.
        if (ReplyDecoder::handling(type) == ReplyDecoder::Handling::PassThrough && type != 2
            && type != 190)
            continue;
        for (const QVariant &fromScore : { QVariant(0), QVariant() }) {
            if (type != 44 && fromScore.isNull())
                continue;
            context.isFromScore = fromScore;
            const ReplyDecoder::Result r = ReplyDecoder::decode(type, reply, succ, context);
            if (ReplyDecoder::handling(type) == ReplyDecoder::Handling::None)
                QVERIFY(!r.call);
            if (!succ && r.call && ReplyDecoder::handling(type) == ReplyDecoder::Handling::Decoded
                && !reply.isObject())
                QVERIFY2(!r.succ || type == 135, qPrintable(QString::number(type)));
        }
    }
}

MALL_TEST_GUILESS_MAIN(tst_ReplyDecoder)
#include "tst_ReplyDecoder.moc"
