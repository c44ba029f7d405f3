// The cross-border goods as the sandbox serves them: the shelf list of category 138 paged and
// sorted, the search results with and without a category, each query logged, and the goods'
// tax rate and per-piece tax in the goods-with-specs reply.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Values.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace SandboxTest;

namespace {

// Takes params by value, so the two inserts change a local copy and the caller's object stays as
// it was. An action or seller id already present under the same key is overwritten. The call runs
// on the fixture passed in, which lets a test read the logged query from that fixture's store
// afterwards.
QJsonObject crossBorderCall(Fixture &f, const QString &action, QJsonObject params)
{
    params.insert(QStringLiteral("goodAction"), action);
    params.insert(QStringLiteral("seller_id"), 1001);
    return f.asSeller(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"), params).reply();
}

// Keeps the ids in reply order. A reply without a Data array gives an empty list, not a failure,
// so callers check the size or the reply code themselves. Going through QVariant reads an id sent
// either as a number or as text.
QList<qint64> crossBorderIds(const QJsonObject &reply)
{
    QList<qint64> ids;
    for (const QJsonValue &g : reply.value(QStringLiteral("Data")).toArray())
        ids << g.toObject().value(QStringLiteral("good_id")).toVariant().toLongLong();
    return ids;
}

// The offset is a page number counted from 1, not a row index: with ten rows a page, page 3 holds
// the 21st to the 25th of 25 goods. Sort and parentid go out as text here, while the search test
// sends both as numbers and rows as text.
QJsonObject shelfPage(int page, int sort = 0)
{
    return QJsonObject { { QStringLiteral("sort"), QString::number(sort) },
                         { QStringLiteral("parentid"), QStringLiteral("138") },
                         { QStringLiteral("offset"), page },
                         { QStringLiteral("rows"), 10 } };
}

} // namespace

// Each slot ending in _data feeds the test of the same name, which Qt Test runs once per row. The
// tests build their Fixture inside the function, so a row starts with a new one.
class tst_SandboxCrossBorder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shelfPagesThroughCategory138();
    void sortCodesOrderTheResults_data();
    void sortCodesOrderTheResults();
    void searchWithAndWithoutCategory_data();
    void searchWithAndWithoutCategory();
    void goodsWithSpecsCarryTheTax_data();
    void goodsWithSpecsCarryTheTax();
    void ordersKeepTheCustomsRules_data();
    void ordersKeepTheCustomsRules();
};

void tst_SandboxCrossBorder::shelfPagesThroughCategory138()
{
    Fixture f;
    QList<qint64> all;
    // Goes one page past the end on purpose: 25 goods at ten a page give 10, 10, 5 and then 0, and
    // the empty fourth page must still answer 0000.
    for (int page = 1; page <= 4; ++page) {
        const QJsonObject reply = crossBorderCall(f, QStringLiteral("get_OverseasGoods"), shelfPage(page));
        QCOMPARE(reply.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
        const QList<qint64> ids = crossBorderIds(reply);
        QCOMPARE(ids.size(), page <= 2 ? 10 : page == 3 ? 5 : 0);
        all << ids;
    }
    // Sorting puts the lowest and highest ids at the ends, so the checks below fix the id range
    // without depending on the order in which sort code 0 serves the goods.
    std::sort(all.begin(), all.end());
    QCOMPARE(all.size(), 25);
    QCOMPARE(all.first(), qint64(900001));
    QCOMPARE(all.last(), qint64(900025));
    // Every query is logged as it came.
    const QVariantMap logged = f.server.store().one(
        QStringLiteral("SELECT action, params FROM cross_border_queries ORDER BY id DESC LIMIT 1"));
    // The highest id in the log belongs to the last call of the loop, which is why the offset
    // expected below is 4.
    QCOMPARE(logged.value(QStringLiteral("action")).toString(), QStringLiteral("get_OverseasGoods"));
    const QJsonObject params = QJsonDocument::fromJson(logged.value(QStringLiteral("params")).toString().toUtf8()).object();
    QCOMPARE(params.value(QStringLiteral("offset")).toInt(), 4);
    QCOMPARE(params.value(QStringLiteral("parentid")).toString(), QStringLiteral("138"));
}

// The column is the name of the reply field that the sort code must order by, so codes 3 and 4
// share sell_price and differ only in direction.
void tst_SandboxCrossBorder::sortCodesOrderTheResults_data()
{
    QTest::addColumn<int>("sort");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("descending");
    QTest::newRow("1 sales") << 1 << "sell_num" << true;
    QTest::newRow("3 price high first") << 3 << "sell_price" << true;
    QTest::newRow("4 price low first") << 4 << "sell_price" << false;
    QTest::newRow("5 profit") << 5 << "avg_profits" << true;
}

void tst_SandboxCrossBorder::sortCodesOrderTheResults()
{
    QFETCH(int, sort);
    QFETCH(QString, column);
    QFETCH(bool, descending);
    Fixture f;
    // Both actions get the same category and sort code and must obey the same order. The values
    // are collected afresh for each action.
    for (const QString &action : { QStringLiteral("get_OverseasGoods"), QStringLiteral("get_AllClassGoods") }) {
        QList<double> values;
        // The values are joined across three pages before checking, so the order must also hold
        // from the last good of one page to the first of the next.
        for (int page = 1; page <= 3; ++page) {
            for (const QJsonValue &g :
                 crossBorderCall(f, action, shelfPage(page, sort)).value(QStringLiteral("Data")).toArray())
                values << g.toObject().value(column).toVariant().toDouble();
        }
        // Without the full count an empty reply would pass, since an empty list equals its sorted
        // copy.
        QCOMPARE(values.size(), 25);
        // Comparing with a sorted copy of the values leaves goods with equal values free to come
        // in either order.
        QList<double> sorted = values;
        if (descending)
            std::sort(sorted.begin(), sorted.end(), std::greater<double>());
        else
            std::sort(sorted.begin(), sorted.end());
        QCOMPARE(values, sorted);
    }
}

// The two flags say which kinds of goods must turn up. The same keyword with and without the
// category shows that the category is what removes the ordinary goods, and the last row expects
// neither kind.
void tst_SandboxCrossBorder::searchWithAndWithoutCategory_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("withCategory");
    QTest::addColumn<bool>("findsCrossBorder");
    QTest::addColumn<bool>("findsOrdinary");
    QTest::newRow("奶粉 in 138") << "奶粉" << true << true << false;
    QTest::newRow("奶粉 everywhere") << "奶粉" << false << true << true;
    QTest::newRow("绿茶 in 138") << "绿茶" << true << true << false;
    QTest::newRow("nothing") << "不存在的商品" << false << false << false;
}

void tst_SandboxCrossBorder::searchWithAndWithoutCategory()
{
    QFETCH(QString, keyword);
    QFETCH(bool, withCategory);
    QFETCH(bool, findsCrossBorder);
    QFETCH(bool, findsOrdinary);
    Fixture f;
    QJsonObject params { { QStringLiteral("keyword"), keyword },
                         { QStringLiteral("sort"), 0 },
                         { QStringLiteral("offset"), 1 },
                         { QStringLiteral("rows"), QStringLiteral("100") } };
    // Without a category the key is left out altogether, not sent empty or as zero.
    if (withCategory)
        params.insert(QStringLiteral("parentid"), 138);
    const QJsonObject reply = crossBorderCall(f, QStringLiteral("get_AllClassGoods"), params);
    QCOMPARE(reply.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    const QList<qint64> ids = crossBorderIds(reply);
    // The kinds are told apart by id alone: the shelf's 900001 to 900025 lie inside the first
    // range, and ids below 900000 count as ordinary. On an empty list any_of returns false, so the
    // search that finds nothing passes with code 0000 and no goods.
    const bool crossBorder = std::any_of(ids.begin(), ids.end(), [](qint64 id) { return id > 900000 && id < 900100; });
    const bool ordinary = std::any_of(ids.begin(), ids.end(), [](qint64 id) { return id < 900000; });
    QCOMPARE(crossBorder, findsCrossBorder);
    QCOMPARE(ordinary, findsOrdinary);
    // No ordering is needed here, because this fixture has made just one call with this action.
    const QVariantMap logged = f.server.store().one(QStringLiteral("SELECT params FROM cross_border_queries"
                                                                   " WHERE action = 'get_AllClassGoods'"));
    // The keyword is sought in the raw text of the log, so the Chinese characters must be stored
    // as they are and not as escape sequences.
    QVERIFY(logged.value(QStringLiteral("params")).toString().contains(keyword));
}

// An empty QVariant stands for a good without a rate, which keeps it distinct from a rate of zero.
void tst_SandboxCrossBorder::goodsWithSpecsCarryTheTax_data()
{
    QTest::addColumn<int>("goodsId");
    QTest::addColumn<QVariant>("rate");
    QTest::addColumn<QString>("taxEach");
    QTest::newRow("10.00") << 900001 << QVariant(0.119) << "10.00";
    QTest::newRow("25.01") << 900003 << QVariant(0.1) << "25.01";
    QTest::newRow("no rate, no tax") << 900011 << QVariant() << "0.00";
}

void tst_SandboxCrossBorder::goodsWithSpecsCarryTheTax()
{
    QFETCH(int, goodsId);
    QFETCH(QVariant, rate);
    QFETCH(QString, taxEach);
    Fixture f;
    const QJsonObject reply = crossBorderCall(f, QStringLiteral("get_goodseller_info"),
                                              { { QStringLiteral("goodid"), goodsId } });
    const QJsonObject data = reply.value(QStringLiteral("Data")).toObject();
    // The rate is given twice in the reply, on Data itself and on the good inside it, and both
    // must agree with the row.
    for (const QJsonObject &where : { data, data.value(QStringLiteral("good")).toObject() }) {
        // In Qt a missing key is undefined, not null, so a good without a rate must carry the key
        // with an explicit null.
        QCOMPARE(where.value(QStringLiteral("rate")).isNull(), rate.isNull());
        if (!rate.isNull())
            QCOMPARE(where.value(QStringLiteral("rate")).toDouble(), rate.toDouble());
    }
    const QJsonArray products = data.value(QStringLiteral("products")).toArray();
    // The loop below would check nothing on an empty list, so at least one product is required
    // first.
    QVERIFY(!products.isEmpty());
    for (const QJsonValue &p : products)
        QCOMPARE(QString::number(p.toObject().value(QStringLiteral("rate_price")).toDouble(), 'f', 2), taxEach);
}

// The tax is the difference between the payment and the goods: 2 x 500.00 is 1000.00, and paying
// 1100.00 leaves 100.00, or 50.00 a piece. For 900016 the payment equals the price of 66.00, yet
// the last row shows that the identity card is still asked for. The message is a part of the text
// expected in the reply.
void tst_SandboxCrossBorder::ordersKeepTheCustomsRules_data()
{
    QTest::addColumn<int>("goodsId");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("toPay");
    QTest::addColumn<bool>("withCard");
    QTest::addColumn<QString>("message");
    QTest::newRow("1000.00 passes, tax charged") << 900012 << 2 << "500.00" << "1100.00" << true << "成功";
    QTest::newRow("1500.00 refused") << 900012 << 3 << "500.00" << "1650.00" << true << "海关规定";
    QTest::newRow("tax waived, card given") << 900016 << 1 << "66.00" << "66.00" << true << "成功";
    QTest::newRow("tax waived, no card") << 900016 << 1 << "66.00" << "66.00" << false << "身份证";
}

void tst_SandboxCrossBorder::ordersKeepTheCustomsRules()
{
    QFETCH(int, goodsId);
    QFETCH(int, pieces);
    QFETCH(QString, price);
    QFETCH(QString, toPay);
    QFETCH(bool, withCard);
    QFETCH(QString, message);
    Fixture f;
    checkoutPrepare(f);
    // Rounds the price to whole fen before multiplying, so the total is exact integer arithmetic:
    // 500.00 becomes 50000, and three pieces make 150000.
    const qint64 goodsFen = qRound64(price.toDouble() * 100) * pieces;
    QJsonObject order = checkoutOrder(Sandbox::yuanText(goodsFen), QStringLiteral("0.00"), toPay);
    // Blanks the card number but keeps the key, so the order differs from the accepted one in this
    // value alone.
    if (!withCard)
        order.insert(QStringLiteral("card_no"), QString());
    // The product id is built from the goods id with two more digits, so 900012 gives 90001201.
    // Ids and the piece count travel as text.
    const QJsonObject body {
        { QStringLiteral("order"), order },
        { QStringLiteral("goods"),
          QJsonArray { QJsonObject { { QStringLiteral("product_id"), QString::number(qint64(goodsId) * 100 + 1) },
                                     { QStringLiteral("goods_id"), QString::number(goodsId) },
                                     { QStringLiteral("goods_price"), price },
                                     { QStringLiteral("real_price"), price },
                                     { QStringLiteral("goods_nums"), QString::number(pieces) } } } },
        { QStringLiteral("pay"), QJsonObject() },
        { QStringLiteral("invoice_list"),
          QJsonArray { QJsonObject { { QStringLiteral("vendor_id"), 1 },
                                     { QStringLiteral("invoice_title"), QString() },
                                     { QStringLiteral("zinvoice_type"), QStringLiteral("日用品") },
                                     { QStringLiteral("note"), QString() } } } } };
    // Counted before the call so that the check rests on the difference and not on how many orders
    // the store already holds.
    const qint64 ordersBefore = f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM orders")).toLongLong();
    const QJsonObject placed = f.asSeller(QStringLiteral("OrderService"), QStringLiteral("InsertOrderInfo"), body).reply();
    const QString said = placed.value(QStringLiteral("Message")).toString();
    QVERIFY2(said.contains(message), qPrintable(said));
    const qint64 ordersAfter = f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM orders")).toLongLong();
    // A refusal must leave no order row behind, and a success must add exactly one.
    QCOMPARE(ordersAfter - ordersBefore, qint64(message == u"成功" ? 1 : 0));
}

MALL_TEST_GUILESS_MAIN(tst_SandboxCrossBorder)
#include "tst_SandboxCrossBorder.moc"
