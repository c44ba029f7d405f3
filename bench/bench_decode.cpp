// Decoding cost against the JSON parse alone: a type-39 reply of 1,000 goods, a type-0 reply of
// 1,000 orders with their goods, the home tab's floors (200 floors of 4 pictures), and building
// and signing 1,000 envelopes. Each figure is printed as a ratio to parsing the same text with
// QJsonDocument (medians of 15 runs of each, taken in turns); the decode is meant to stay within
// 2x of the parse.

#include "Common/Models/PMInfo.h"
#include "Home/HomeFloorRules.h"
#include "Network/ReplyCut.h"
#include "Network/ReplyDecoder.h"
#include "Network/ShareHeaderInfo.h"
#include "Network/SoapEnvelope.h"
#include "Orders/Models/OrderInfo.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <algorithm>
#include <functional>

namespace {

// Times two pieces of work in turns, `runs` times each after a warm-up, so that both meet the
// same machine load; the medians, in microseconds.
std::pair<double, double> mediansOf(int runs, const std::function<void()> &first,
                                    const std::function<void()> &second)
{
    // One untimed pass of each, so that first-use costs such as cold caches stay out of the
    // figures. The work therefore runs one time more than `runs`, which matters to work that adds
    // up results.
    first();
    second();
    QList<double> a, b;
    for (int i = 0; i < runs; ++i) {
        // Each pair holds pointers to the work and to the list for its times, so one loop body
        // serves both and the times land in a and b themselves. The order is first, second, first,
        // second.
        for (auto [work, times] : { std::pair { &first, &a }, std::pair { &second, &b } }) {
            QElapsedTimer timer;
            timer.start();
            (*work)();
            times->append(timer.nsecsElapsed() / 1000.0);
        }
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    // For 15 runs this is index 7, with seven values on each side. An even count would give the
    // upper of the two middle values, and zero runs would read past the end.
    return { a.at(runs / 2), b.at(runs / 2) };
}

constexpr int kRuns = 15;

QJsonObject goods(int i)
{
    // The values vary with i where that is cheap: the special price kind cycles through 0, 1 and 2
    // and is_new alternates. Dates are text in the "/Date(milliseconds)/" form, and img_str is
    // JSON held as text.
    return QJsonObject {
        { "good_id", 100000 + i },
        { "good_no", QString("G%1").arg(100000 + i) },
        { "good_store", QString::fromUtf8("有库存") },
        { "sell_price", "129.00" },
        { "market_price", "199.00" },
        { "shops_price", "119.00" },
        { "avg_profits", "10.00" },
        { "good_name", QString::fromUtf8("纯棉短袖T恤 男款 夏季新品 %1").arg(i) },
        { "sku_nums", 6 },
        { "sell_num", 1200 + i },
        { "img_url", QString("http://127.0.0.1:8733/images/goods-%1.png").arg(i) },
        { "onseller", 0 },
        { "zbegin_date", "/Date(1464708600000)/" },
        { "zend_date", "/Date(1465708600000)/" },
        { "zis_special_price", i % 3 },
        { "xg_begindate", "/Date(1464708600000)/" },
        { "xg_enddate", "/Date(1465708600000)/" },
        { "is_xg", 0 },
        { "is_gold", 1 },
        { "cash_back", 0 },
        { "is_virtual", 0 },
        { "is_show_price", 1 },
        { "p_parent_id", "12" },
        { "parent_id", 120 },
        { "is_addcart", 1 },
        { "is_new", i % 2 },
        { "img_str", "[{\"imgurl\":\"http://x/1.png\"}]" },
        { "store_nums", 300 },
    };
}

QJsonObject order(int i)
{
    // Three goods lines per order make 3,000 nested records in a reply of 1,000 orders, so the
    // decode is measured on nested lists as well as flat fields.
    QJsonArray lines;
    for (int g = 0; g < 3; ++g)
        lines.append(QJsonObject { { "goods_id", 100000 + g },
                                   { "name", QString::fromUtf8("商品 %1").arg(g) },
                                   { "img", "http://x/g.png" },
                                   { "goods_array", "{\"value\":\"红色 L\"}" },
                                   { "real_price", 59.9 },
                                   { "goods_nums", 2 },
                                   { "vendor_id", 3 },
                                   { "products_id", 77 },
                                   { "is_addcart", 1 },
                                   { "is_virtual", 0 } });
    // The order number ends in i padded to six digits, so order 7 ends in 000007 and each order
    // has its own. The note is a JSON null, which puts an absent value among the texts and
    // numbers.
    return QJsonObject {
        { "order_no", QString("2016053112%1").arg(i, 6, 10, QChar('0')) },
        { "status", 2 },
        { "create_time", "/Date(1464708600000)/" },
        { "user_id", 1001 },
        { "true_name", QString::fromUtf8("张三") },
        { "telephone", "13800000001" },
        { "postscript", "" },
        { "accept_name", QString::fromUtf8("李四") },
        { "mobile", "13800000002" },
        { "address", QString::fromUtf8("科技园南区 1 号") },
        { "freight_name", QString::fromUtf8("顺丰") },
        { "freight_code", "SF" },
        { "delivery_code", "SF1234567890" },
        { "pay_status", 1 },
        { "distribution_status", 1 },
        { "order_amount", 179.7 },
        { "zpay_orderid", QString("P%1").arg(i) },
        { "province", QString::fromUtf8("广东省") },
        { "city", QString::fromUtf8("深圳市") },
        { "area", QString::fromUtf8("南山区") },
        { "note", QJsonValue::Null },
        { "goods", lines },
        { "zusertype", 0 },
        { "receivetel", "13800000002" },
        { "buyertel", "13800000001" },
        { "is_handle", "0" },
        { "vendor", QJsonArray { QJsonObject { { "logo", "http://x/l.png" }, { "name", "店" } } } },
        { "payable_freight", 0 },
        { "zorder_profits", 12.5 },
        { "type", 1 },
        { "is_stages", 0 },
    };
}

QByteArray reply(const QJsonArray &data)
{
    return QJsonDocument(QJsonObject { { "Code", "0000" }, { "Message", "ok" }, { "Data", data } })
        .toJson(QJsonDocument::Compact);
}

QByteArray soapBody(const QByteArray &result, const char *element)
{
    // The result goes in as it stands, with no XML escaping, so its text must hold no "<" or "&";
    // the records made above hold neither. The element name gives both the Response and the Result
    // tag, and the cut must be asked for the same name.
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                      "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><")
        + element + "Response xmlns=\"http://tempuri.org/\"><" + element + "Result>" + result
        + "</" + element + "Result></" + element + "Response></soap:Body></soap:Envelope>";
}

// Parse alone versus the whole decode of a response body (cut, parse, records).
void compare(const char *name, qint64 type, const QByteArray &result, const char *method,
             int expectedRecords)
{
    const QByteArray body = soapBody(result, method);
    const QByteArray element = QByteArray(method) + "Result";
    int records = 0;
    // The yardstick parses the bare result, while the decode starts from the whole SOAP body, so
    // cutting the envelope counts against the decode. Both texts are built beforehand and cost
    // neither side anything.
    const auto [parse, decode] = mediansOf(kRuns, [&] {
        QJsonDocument document = QJsonDocument::fromJson(result);
        QVERIFY(document.isObject());
    }, [&] {
        const ExchangeText text = ReplyCut::finishedLoad(body, element);
        const auto [value, succ] = ReplyCut::parseJson(*text.text);
        const ReplyDecoder::Result r = ReplyDecoder::decode(type, value, succ);
        // Only type 39 is read as goods and everything else as orders, so a further reply type
        // needs its own branch. Reading a list type the result does not hold gives an empty list
        // and a count of 0.
        records = int(type == 39 ? r.data.value<PMInfoList>().size()
                                 : r.data.value<OrderInfoList>().size());
    });
    // Without this check a decode that failed early would look very fast. The count comes from the
    // last run.
    QCOMPARE(records, expectedRecords);
    qInfo("%s: %d KiB; parse %.2f ms, decode %.2f ms, ratio %.2f", name, int(result.size() / 1024),
          parse / 1000, decode / 1000, decode / parse);
    // The limit is a ratio, so it does not hang on the speed of the machine: a parse of 10 ms
    // allows a decode of up to 20 ms.
    QVERIFY2(decode / parse <= 2.0, "the decode should stay within 2x of the parse");
}

QJsonObject floorPicture(int floor, int i)
{
    // The id joins floor and picture, so picture 3 of floor 12 gets 123. Ids stay distinct within
    // one key as long as a floor has at most ten pictures, but they repeat between F1, F2 and F3.
    return QJsonObject {
        { "Id", floor * 10 + i },
        { "img_url", QString("http://127.0.0.1:8733/images/floor-%1-%2.png").arg(floor).arg(i) },
        { "note", QString::fromUtf8("夏季新品 %1").arg(i) },
        { "url_address", QString("http://127.0.0.1:8733/topic/%1.html").arg(floor) },
        { "title", QString::fromUtf8("精选好物 %1").arg(floor) },
        { "Integral", "0" },
        { "order_no", i },
        { "type", "2" },
        { "share_url", "" },
        { "goods_id", 100000 + i },
        { "position", i },
        { "share_img", QJsonValue::Null },
        { "p_type", 1 },
        { "begin_time", "/Date(1464708600000)/" },
        { "end_time", "/Date(1465708600000)/" },
        { "font_color", "#ff3d00" },
        { "app_version", "1.0" },
        { "sid", "12" },
    };
}

} // namespace

class bench_decode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goodsList();
    void ordersWithGoods();
    void homeFloors();
    void envelopes();
};

void bench_decode::goodsList()
{
    QJsonArray data;
    for (int i = 0; i < 1000; ++i)
        data.append(goods(i));
    compare("type 39, 1,000 goods", 39, reply(data), "getMainShowGoods", 1000);
}

void bench_decode::ordersWithGoods()
{
    QJsonArray data;
    for (int i = 0; i < 1000; ++i)
        data.append(order(i));
    compare("type 0, 1,000 orders of 3 goods", 0, reply(data), "GetOrderInfo", 1000);
}

// The home tab's floors: the reply as the page gets it (cut, parsed into a tree), then its
// floors as records.
void bench_decode::homeFloors()
{
    QJsonObject reply { { "Code", "0000" }, { "Message", "ok" } };
    const char *types[] = { "ST1B", "ST2B", "ST2C", "ST3A", "ZTA1", "ZTA2" };
    for (const char *key : { "F1", "F2", "F3" }) {
        QJsonArray floors;
        // Integer division makes this 66 + 1 = 67 floors per key, so the reply holds 201 floors
        // and 804 pictures, slightly more than the round 200.
        for (int f = 0; f < 200 / 3 + 1; ++f) {
            QJsonArray pictures;
            for (int i = 0; i < 4; ++i)
                pictures.append(floorPicture(f, i));
            // The six types take turns down the list: floor 0 is ST1B, floor 5 is ZTA2 and floor 6
            // is ST1B again.
            floors.append(QJsonObject { { "type", types[f % 6] }, { "DATA", pictures } });
        }
        reply.insert(key, floors);
    }
    const QByteArray result = QJsonDocument(reply).toJson(QJsonDocument::Compact);
    const QByteArray body = soapBody(result, "getMainPage");
    int floorCount = 0;
    const auto [parse, decode] = mediansOf(kRuns, [&] {
        QJsonDocument document = QJsonDocument::fromJson(result);
        QVERIFY(document.isObject());
    }, [&] {
        const ExchangeText text = ReplyCut::finishedLoad(body, "getMainPageResult");
        // This goes through the variant map and the floor rules instead of ReplyDecoder, which is
        // why the shared compare function is not used here.
        const QVariantMap map = ReplyCut::parse(*text.text).first.toMap();
        // The work runs 16 times, warm-up included; without the reset the count would reach 16 ×
        // 201 = 3,216 and fail the check below.
        floorCount = 0;
        for (const char *key : { "F1", "F2", "F3" })
            floorCount += int(HomeFloorRules::floorsFromList(map.value(QLatin1String(key))).size());
    });
    QCOMPARE(floorCount, 3 * (200 / 3 + 1));
    qInfo("home floors, %d floors of 4 pictures: %d KiB; parse %.2f ms, decode %.2f ms, ratio %.2f",
          floorCount, int(result.size() / 1024), parse / 1000, decode / 1000, decode / parse);
    QVERIFY2(decode / parse <= 2.0, "the decode should stay within 2x of the parse");
}

// Compares 1,000 signed envelopes with 1,000 parses of their parameter text. The ratio is only
// printed, with no limit on it, unlike the reply decodes.
void bench_decode::envelopes()
{
    // The keyword mixes Chinese text with "&", "<" and ">", characters that XML text cannot carry
    // unescaped, so the envelopes are not built from plain ASCII alone.
    const QVariantMap params {
        { "goodAction", "get_classgoods" }, { "seller_id", "1001" }, { "dataFrom", 0 },
        { "dataLength", 10 }, { "keyword", QString::fromUtf8("T恤 & 衬衫 <新品>") },
    };
    ShareHeaderInfo credentials;
    credentials.username = "13800000001";
    credentials.Pwd = "1E6893B55ADC187821262871952E97C7";
    credentials.key = ShareHeaderInfo::clientKey();
    credentials.usertype = "0";
    // Made once outside the timing, so the yardstick is the parse alone.
    const QByteArray parameterText = SoapEnvelope::parameterText(params).toUtf8();

    // Adds up the lengths over all runs, so that the built envelopes are used and the check below
    // can tell that they were not empty.
    qsizetype size = 0;
    const auto [parse, build] = mediansOf(kRuns, [&] {
        for (int i = 0; i < 1000; ++i)
            QJsonDocument::fromJson(parameterText);
    }, [&] {
        // The time argument grows by one with each envelope, so no two in a batch are built from
        // identical input.
        for (int i = 0; i < 1000; ++i)
            size += SoapEnvelope::signedEnvelope("http://tempuri.org/", "getMainShowGoods", params,
                                                 &credentials, 1464708600000 + i, "tvm-sandbox-key")
                        .size();
    });
    QVERIFY(size > 0);
    // The build figure is in microseconds for 1,000 envelopes, so dividing by 1,000 gives both the
    // milliseconds of the batch and the microseconds of one envelope: 25,000 reads as 25 ms and 25
    // us each.
    qInfo("1,000 envelopes: build and sign %.2f ms (%.1f us each); parsing their parameter "
          "texts %.2f ms; ratio %.2f",
          build / 1000, build / 1000, parse / 1000, build / parse);
}

// Nothing here draws, so the run needs only a core application and no display.
QTEST_GUILESS_MAIN(bench_decode)
#include "bench_decode.moc"
