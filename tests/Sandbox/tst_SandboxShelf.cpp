// The merchants' shelves: the specs and ranges of a goods, putting a goods on the shelf and
// re-pricing it (both refuse a price outside its range to the fen), the shelf's list by
// position with its keyword and dates, recommending and ordering (all or nothing).
#include "SandboxHelpers.h"
#include "TestMain.h"

using namespace SandboxTest;
namespace Seed = Sandbox::Seed;
using Sandbox::SeedAccount;

namespace {

// Each test starts its own Fixture and drives one SOAP method, in which the goodAction parameter
// picks the operation. Requests normally go through shelfCall, which adds the action and the
// caller's seller id. The effect of a request is then read back by a second one: specs for prices,
// shelfIds for the goods and their order. Recommendations are checked by SQL on the server's store
// instead. Ids, prices and counts written here depend on the data a new Fixture starts with, so
// they must change together with it.
const QString shelfService = QStringLiteral("GoodsWebService");
const QString shelfMethod = QStringLiteral("getMainShowGoods");
// Must not be on seller 1002's shelf at the start, or the first addgood_seller in these tests
// would be refused as a duplicate.
constexpr qint64 offShelf = 130004;   // its first product: price 9.24, cost 7.85, range 10.50–20.80
constexpr qint64 firstProduct = 13000401;

// `params` is a copy, so a caller can send the same object twice. The action and seller id are
// inserted last and replace any values the caller put under those keys; a test that needs a
// foreign seller_id has to call asSeller itself.
Sandbox::SoapClient::Result shelfCall(Fixture &f, const QString &action, QJsonObject params,
                                      const SeedAccount &account = Seed::merchant)
{
    params.insert(QStringLiteral("goodAction"), action);
    params.insert(QStringLiteral("seller_id"), account.sellerId);
    return f.asSeller(shelfService, shelfMethod, params, account);
}

// A refused request has no Data array and gives an empty result here, so callers compare the size
// or a field to notice a failure.
QJsonArray specs(Fixture &f, qint64 goodId)
{
    return shelfCall(f, QStringLiteral("getgood_specs"), { { QStringLiteral("good_id"), goodId } })
        .reply()
        .value(QStringLiteral("Data"))
        .toArray();
}

// The products of a goods, every one at `price` unless the first gets `firstPrice`.
QJsonArray priced(Fixture &f, qint64 goodId, const QJsonValue &firstPrice)
{
    QJsonArray products;
    // The products come from the server, so this makes a request of its own. Each of the others is
    // sent at its own minimum, which is within its range, and `firstPrice` alone decides whether
    // the request is taken.
    for (const QJsonValue &spec : specs(f, goodId)) {
        const QJsonObject s = spec.toObject();
        const bool first = s.value(QStringLiteral("product_id")).toInteger() == firstProduct;
        // The request says products_id and products_no where the specs reply says product_id and
        // product_no. `firstPrice` is passed on as the JSON value it is, so text stays text and a
        // number stays a number.
        products.append(QJsonObject { { QStringLiteral("products_id"), s.value(QStringLiteral("product_id")) },
                                      { QStringLiteral("products_no"), s.value(QStringLiteral("product_no")) },
                                      { QStringLiteral("price"),
                                        first ? firstPrice : s.value(QStringLiteral("ztag_price_min")) } });
    }
    return products;
}

// Pages count from 1. The default length of 100 is well above the 12 goods the merchant starts
// with, so a plain call returns the whole shelf in order. An empty result may be an empty page, no
// match or a refusal.
QList<qint64> shelfIds(Fixture &f, const QString &keyword = QString(), int page = 1, int length = 100)
{
    const auto reply = shelfCall(f, QStringLiteral("getgood_seller"),
                                 { { QStringLiteral("state"), 0 },
                                   { QStringLiteral("dataFrom"), page },
                                   { QStringLiteral("dataLength"), length },
                                   { QStringLiteral("keyword"), keyword } })
                           .reply();
    QList<qint64> ids;
    for (const QJsonValue &goods : reply.value(QStringLiteral("Data")).toArray())
        ids << goods.toObject().value(QStringLiteral("id")).toInteger();
    return ids;
}

// Keeps the order of `ids`, which goods_sort takes as the new order of the shelf.
QJsonArray idList(const QList<qint64> &ids)
{
    QJsonArray out;
    for (qint64 id : ids)
        out.append(id);
    return out;
}

} // namespace

// A slot whose name ends in _data supplies the rows for the slot of the same name, which then runs
// once for each row. Since the slots make a new Fixture on every run, no row sees what an earlier
// one stored.
class tst_SandboxShelf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Covers the three kinds of id getgood_specs may get: a mall goods, a goods already on a
    // shelf, and an id that is neither, which is answered with 1004.
    void specsOfAMallGoods();
    void putOnShelfChecksEveryPrice_data();
    void putOnShelfChecksEveryPrice();
    void putOnShelfOnlyOnce();
    void repriceChecksAndStores();
    void listPagesByPosition();
    void listMatchesTheKeyword_data();
    void listMatchesTheKeyword();
    void listDates();
    void recommend_data();
    void recommend();
    void sortPutsSentGoodsFirst();
    void othersGoodsAreRefused_data();
    void othersGoodsAreRefused();
};

void tst_SandboxShelf::specsOfAMallGoods()
{
    Fixture f;
    const QJsonArray list = specs(f, offShelf);
    QCOMPARE(list.size(), 4);
    const QJsonObject first = list.first().toObject();
    QCOMPARE(first.value(QStringLiteral("product_id")).toInteger(), firstProduct);
    // The cost is the supply price the catalogue shows a seller (9.24 less its markup of 1.39).
    QCOMPARE(first.value(QStringLiteral("cost_price")).toDouble(), 7.85);
    QCOMPARE(first.value(QStringLiteral("ztag_price_min")).toDouble(), 10.5);
    QCOMPARE(first.value(QStringLiteral("ztag_price_max")).toDouble(), 20.8);
    QVERIFY(!first.value(QStringLiteral("spec")).toString().isEmpty());
    // A shelf goods answers by its shelf id, with the shop's prices.
    QVERIFY(!specs(f, 900012).isEmpty());
    QCOMPARE(shelfCall(f, QStringLiteral("getgood_specs"), { { QStringLiteral("good_id"), 999999 } }).code(),
             QStringLiteral("1004"));
}

void tst_SandboxShelf::putOnShelfChecksEveryPrice_data()
{
    QTest::addColumn<QJsonValue>("price");
    QTest::addColumn<bool>("taken");
    // Both ends of the range 10.50–20.80 belong to it, so the rows at 10.49 and 20.81 are the
    // nearest refused prices.
    QTest::newRow("lower bound") << QJsonValue(10.5) << true;
    QTest::newRow("upper bound") << QJsonValue(20.8) << true;
    QTest::newRow("inside, with cents") << QJsonValue(17.34) << true;
    QTest::newRow("upper bound as text") << QJsonValue(QStringLiteral("20.80")) << true;
    QTest::newRow("one fen below") << QJsonValue(10.49) << false;
    QTest::newRow("one fen above") << QJsonValue(20.81) << false;
    QTest::newRow("the cost") << QJsonValue(9.24) << false;
    // Well inside the range, but 1357.40003 fen is not a whole number of fen, so it is refused
    // rather than rounded to 13.57.
    QTest::newRow("single-precision noise") << QJsonValue(13.5740003) << false;
    QTest::newRow("not a number") << QJsonValue(QStringLiteral("abc")) << false;
    // No whole number of fen holds it: refused, never cast.
    QTest::newRow("far beyond any amount") << QJsonValue(1e300) << false;
    QTest::newRow("far below zero") << QJsonValue(-1e300) << false;
    // The accepted 17.34 with its sign turned: it would pass if only the size of the amount were
    // looked at.
    QTest::newRow("below zero") << QJsonValue(-17.34) << false;
}

void tst_SandboxShelf::putOnShelfChecksEveryPrice()
{
    QFETCH(QJsonValue, price);
    QFETCH(bool, taken);
    Fixture f;
    const QList<qint64> before = shelfIds(f);
    const auto result = shelfCall(f, QStringLiteral("addgood_seller"),
                                  { { QStringLiteral("goods_id"), offShelf },
                                    { QStringLiteral("com_id"), 1 },
                                    { QStringLiteral("products"), priced(f, offShelf, price) } });
    // Compares two booleans: a row marked as taken needs the success message, and a refused row
    // must not get it.
    QCOMPARE(result.reply().value(QStringLiteral("Message")).toString() == u"成功", taken);
    const QList<qint64> after = shelfIds(f);
    if (!taken) {
        // The whole list is compared, so a refused price may neither add a goods nor disturb the
        // order.
        QCOMPARE(after, before);
        return;
    }
    // The new goods leads the shelf under the shelf id the reply names.
    const qint64 shelfId = result.reply().value(QStringLiteral("Data")).toString().toLongLong();
    // Data carries the id as text. toLongLong() gives 0 for anything that is not a number, which
    // fails here before the id is used further.
    QVERIFY(shelfId > 900000);
    QCOMPARE(after.first(), shelfId);
    QCOMPARE(after.size(), before.size() + 1);
    const QJsonObject first = specs(f, shelfId).first().toObject();
    const double sent = price.isString() ? price.toString().toDouble() : price.toDouble();
    QCOMPARE(first.value(QStringLiteral("sell_price")).toDouble(), sent);
}

void tst_SandboxShelf::putOnShelfOnlyOnce()
{
    Fixture f;
    // Built once and sent twice, with 12.00 inside the range, so the only thing that differs at
    // the second request is that the goods is on the shelf by then.
    const QJsonObject params { { QStringLiteral("goods_id"), offShelf },
                               { QStringLiteral("com_id"), 1 },
                               { QStringLiteral("products"), priced(f, offShelf, 12.0) } };
    QCOMPARE(shelfCall(f, QStringLiteral("addgood_seller"), params).code(), QStringLiteral("0000"));
    const auto again = shelfCall(f, QStringLiteral("addgood_seller"), params);
    QCOMPARE(again.code(), QStringLiteral("1005"));
    // Goods 130001 is already on 1002's shelf; another seller may still take it.
    const QJsonObject taken { { QStringLiteral("goods_id"), 130001 },
                              { QStringLiteral("com_id"), 1 },
                              { QStringLiteral("products"), QJsonArray() } };
    QCOMPARE(shelfCall(f, QStringLiteral("addgood_seller"), taken).code(), QStringLiteral("1005"));
    // The same empty product list that 1002 sent is accepted here, which shows that the 1005 above
    // is about the goods and not about the missing prices.
    QCOMPARE(shelfCall(f, QStringLiteral("addgood_seller"), taken, Seed::promoter).code(), QStringLiteral("0000"));
}

void tst_SandboxShelf::repriceChecksAndStores()
{
    Fixture f;
    // Sends a single product of shelf goods 900012, with only the price varying between calls.
    auto reprice = [&f](const QJsonValue &price) {
        return shelfCall(f, QStringLiteral("setgood_pricestate"),
                         { { QStringLiteral("goods_id"), 900012 },
                           { QStringLiteral("state"), QString() },
                           { QStringLiteral("com_id"), QString() },
                           { QStringLiteral("products"),
                             QJsonArray { QJsonObject { { QStringLiteral("products_id"), QStringLiteral("13001301") },
                                                        { QStringLiteral("products_no"), QStringLiteral("C13001301") },
                                                        { QStringLiteral("price"), price } } } } });
    };
    // The refused price goes first, so the following line can still find the starting price of
    // 20.23. One fen less, 30.00, is then accepted and stored, which places the upper bound at
    // exactly 30.00.
    QCOMPARE(reprice(30.01).code(), QStringLiteral("1001"));
    QCOMPARE(specs(f, 900012).first().toObject().value(QStringLiteral("sell_price")).toDouble(), 20.23);
    QCOMPARE(reprice(30.0).reply().value(QStringLiteral("Message")).toString(), QStringLiteral("成功"));
    QCOMPARE(specs(f, 900012).first().toObject().value(QStringLiteral("sell_price")).toDouble(), 30.0);
}

void tst_SandboxShelf::listPagesByPosition()
{
    Fixture f;
    const QList<qint64> all = shelfIds(f);
    QCOMPARE(all.size(), 12);
    QCOMPARE(all.first(), 900001);
    QCOMPARE(shelfIds(f, QString(), 1, 10).size(), 10);
    // With 12 goods and pages of 10, the second page holds the last two and the third is empty
    // rather than an error.
    QCOMPARE(shelfIds(f, QString(), 2, 10), all.mid(10));
    QVERIFY(shelfIds(f, QString(), 3, 10).isEmpty());
}

void tst_SandboxShelf::listMatchesTheKeyword_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("found");
    QTest::newRow("part of a name") << QStringLiteral("红茶") << true;
    QTest::newRow("no such goods") << QStringLiteral("电视机") << false;
    // An empty keyword lists the whole shelf, so this row would find goods if the spaces were
    // trimmed away.
    QTest::newRow("spaces") << QStringLiteral("   ") << false;
    QTest::newRow("emoji") << QStringLiteral("🍵") << false;
    // In an SQL LIKE pattern a bare % matches every name; here it must match none, as no goods has
    // that character in its name.
    QTest::newRow("a LIKE wildcard is a character") << QStringLiteral("%") << false;
}

void tst_SandboxShelf::listMatchesTheKeyword()
{
    QFETCH(QString, keyword);
    QFETCH(bool, found);
    Fixture f;
    QCOMPARE(!shelfIds(f, keyword).isEmpty(), found);
}

void tst_SandboxShelf::listDates()
{
    Fixture f;
    const auto reply = shelfCall(f, QStringLiteral("getgood_seller"),
                                 { { QStringLiteral("state"), 0 }, { QStringLiteral("dataFrom"), 1 },
                                   { QStringLiteral("dataLength"), 10 }, { QStringLiteral("keyword"), QString() } })
                           .reply();
    // The second goods of the shelf has a special price and so a begin date, in the "/Date(" text
    // form. The first has none, and its date reads as empty text.
    const QJsonObject special = reply.value(QStringLiteral("Data")).toArray().at(1).toObject();
    QCOMPARE(special.value(QStringLiteral("zis_special_price")).toInt(), 1);
    QVERIFY(special.value(QStringLiteral("zbegin_date")).toString().startsWith(u"/Date("));
    const QJsonObject plain = reply.value(QStringLiteral("Data")).toArray().at(0).toObject();
    QCOMPARE(plain.value(QStringLiteral("zbegin_date")).toString(), QString());
}

void tst_SandboxShelf::recommend_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("taken");
    // Between one and ten goods may be recommended at a time; zero and eleven are the nearest
    // counts outside that.
    QTest::newRow("none") << 0 << false;
    QTest::newRow("one") << 1 << true;
    QTest::newRow("ten") << 10 << true;
    QTest::newRow("eleven") << 11 << false;
}

void tst_SandboxShelf::recommend()
{
    QFETCH(int, count);
    QFETCH(bool, taken);
    Fixture f;
    const QList<qint64> ids = shelfIds(f).mid(0, count);
    const auto result = shelfCall(f, QStringLiteral("one_key"),
                                  { { QStringLiteral("state"), QStringLiteral("99") }, { QStringLiteral("goods"), idList(ids) } });
    QCOMPARE(result.code() == u"0000", taken);
    // Counts every marked goods of the merchant, including ones the request did not name, so an
    // earlier mark that got lost would show.
    const int marked = f.server.store()
                           .value(QStringLiteral("SELECT COUNT(*) FROM shelf_goods WHERE seller_id = 1002 AND commend_id <> 0"))
                           .toInt();
    // 900005, the fifth goods, was recommended already.
    const int expected = !taken ? 1 : count >= 5 ? count : count + 1;
    QCOMPARE(marked, expected);
}

void tst_SandboxShelf::sortPutsSentGoodsFirst()
{
    Fixture f;
    const QList<qint64> before = shelfIds(f);
    // The eighth goods is sent ahead of the fourth, against their present order, so the test can
    // tell "in the order sent" from "moved to the front". The expected shelf is 8, 4, 1, 2, 3, 5,
    // 6, 7, 9 and on.
    const QList<qint64> sent { before.at(7), before.at(3) };
    const auto result = shelfCall(f, QStringLiteral("goods_sort"), { { QStringLiteral("goods"), idList(sent) } });
    QCOMPARE(result.reply().value(QStringLiteral("Message")).toString(), QStringLiteral("成功"));
    QList<qint64> expected = sent;
    for (qint64 id : before)
        if (!sent.contains(id))
            expected << id;
    QCOMPARE(shelfIds(f), expected);
}

// An id of another seller's shelf (or none at all) refuses the whole request.
void tst_SandboxShelf::othersGoodsAreRefused_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("recommend") << QStringLiteral("one_key");
    QTest::newRow("order") << QStringLiteral("goods_sort");
    QTest::newRow("re-price") << QStringLiteral("setgood_pricestate");
}

void tst_SandboxShelf::othersGoodsAreRefused()
{
    QFETCH(QString, action);
    Fixture f;
    const QList<qint64> before = shelfIds(f);
    // One object serves all three actions: one_key and goods_sort get the "goods" list, and
    // setgood_pricestate gets "goods_id". The list pairs a goods of the caller with a foreign one,
    // so handling just the caller's part would show up.
    QJsonObject params { { QStringLiteral("state"), QStringLiteral("99") },
                         { QStringLiteral("goods"), idList({ before.at(5), 900101 }) },
                         { QStringLiteral("goods_id"), 900101 },
                         { QStringLiteral("products"), QJsonArray() } };
    const auto result = shelfCall(f, action, params);
    QCOMPARE(result.code(), QStringLiteral("1004"));
    QCOMPARE(shelfIds(f), before);
    // The sixth goods is not the one recommended from the start (900005, the fifth), so its mark
    // is 0 unless the refused request set it.
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT commend_id FROM shelf_goods WHERE id = ?"), { before.at(5) }).toInt(),
             0);
    // Naming another seller in "seller_id" is refused before any action runs.
    params.insert(QStringLiteral("goodAction"), action);
    params.insert(QStringLiteral("seller_id"), 1001);
    params.insert(QStringLiteral("goods"), idList({ 900101 }));
    params.insert(QStringLiteral("goods_id"), 900101);
    // Signed in as the merchant while seller_id says 1001. This goes straight to asSeller because
    // shelfCall would put the merchant's own id back.
    QVERIFY(f.asSeller(shelfService, shelfMethod, params, Seed::merchant).code() != u"0000");
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT commend_id FROM shelf_goods WHERE id = 900101")).toInt(), 0);
}

MALL_TEST_GUILESS_MAIN(tst_SandboxShelf)
#include "tst_SandboxShelf.moc"
