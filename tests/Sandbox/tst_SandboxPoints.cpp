// The sandbox's points mall: its categories, the goods lists by category and page, a points
// goods' specs and products with their four prices and the caller's points, and the entry
// buttons of a page.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include <QJsonDocument>

using namespace SandboxTest;

namespace {

const QString pointsGoodsService = QStringLiteral("GoodsWebService");
const QString pointsGoodsMethod = QStringLiteral("getMainShowGoods");

// Builds the parameters shared by the points goods calls. The entries of more are inserted last,
// so one with the same key replaces the action or the seller id set here.
QJsonObject pointsParams(const QString &action, const QJsonObject &more)
{
    QJsonObject params { { QStringLiteral("goodAction"), action }, { QStringLiteral("seller_id"), 1001 } };
    for (auto it = more.begin(); it != more.end(); ++it)
        params.insert(it.key(), it.value());
    return params;
}

} // namespace

// There is no shared state: each test function, and each data row, builds its own Fixture and so
// starts from the seeded store.
class tst_SandboxPoints : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void categories_data();
    void categories();
    void goodsByCategoryAndPage_data();
    void goodsByCategoryAndPage();
    void specsAndPrices();
    void goodsWithoutShowOrUnknown_data();
    void goodsWithoutShowOrUnknown();
    void entryButtons();
};

// Kind 47 selects the points categories. Any other row must name the error code it expects, with a
// count of 0.
void tst_SandboxPoints::categories_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("count");
    QTest::newRow("points categories") << 47 << "0000" << 2;
    QTest::newRow("another kind") << 1 << "1001" << 0;
}

void tst_SandboxPoints::categories()
{
    QFETCH(int, kind);
    QFETCH(QString, code);
    QFETCH(int, count);
    Fixture f;
    const auto result = f.asSeller(pointsGoodsService, pointsGoodsMethod,
                                   pointsParams(QStringLiteral("get_category"), { { QStringLiteral("is_choose"), kind } }));
    QCOMPARE(result.code(), code);
    // toArray turns a null or missing Data into an empty array, so the refused kind can be checked
    // through the same count.
    const QJsonArray list = result.reply().value(QStringLiteral("Data")).toArray();
    QCOMPARE(list.size(), count);
    // first() needs a non-empty array, so the refused kind stops at the count.
    if (count > 0) {
        QCOMPARE(list.first().toObject().value(QStringLiteral("id")).toInt(), 770101);
        QCOMPARE(list.first().toObject().value(QStringLiteral("name")).toString(), QStringLiteral("数码好物"));
    }
}

// The test asks for 10 rows per page. firstId is not looked at when count is 0, so those rows just
// carry 0.
void tst_SandboxPoints::goodsByCategoryAndPage_data()
{
    QTest::addColumn<int>("parent");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("firstId");
    QTest::newRow("root, page 1: every points goods") << 1 << 1 << 10 << 100200;
    // Pages count from 1: page 3 skips (3 - 1) * 10 = 20 goods and shows the remaining 5 of 25,
    // beginning with the 21st, 770021.
    QTest::newRow("category, page 3 of 25") << 770101 << 3 << 5 << 770021;
    // A page past the end, like an unknown category, is an empty list with code 0000 and not an
    // error.
    QTest::newRow("category past its end") << 770101 << 4 << 0 << 0;
    QTest::newRow("small category") << 770102 << 1 << 5 << 770026;
    QTest::newRow("unknown category") << 5 << 1 << 0 << 0;
}

// Checks the reply first and then the row that the request left in the store.
void tst_SandboxPoints::goodsByCategoryAndPage()
{
    QFETCH(int, parent);
    QFETCH(int, page);
    QFETCH(int, count);
    QFETCH(int, firstId);
    Fixture f;
    const auto result = f.asSeller(pointsGoodsService, pointsGoodsMethod,
                                   pointsParams(QStringLiteral("get_IntegralGoods"),
                                                { { QStringLiteral("parent_id"), parent },
                                                  { QStringLiteral("offset"), page },
                                                  { QStringLiteral("rows"), 10 } }));
    QCOMPARE(result.code(), QStringLiteral("0000"));
    const QJsonArray list = result.reply().value(QStringLiteral("Data")).toArray();
    QCOMPARE(list.size(), count);
    if (count > 0)
        QCOMPARE(list.first().toObject().value(QStringLiteral("good_id")).toInt(), firstId);
    // Every list asked for is kept.
    const QVariantMap asked = f.server.store().one(
        QStringLiteral("SELECT parent_id, page, rows FROM points_goods_queries ORDER BY id DESC LIMIT 1"));
    // The query takes the row with the highest id, which belongs to the request just made. It is
    // checked for empty results too, so such a request must also be recorded.
    QCOMPARE(asked.value(QStringLiteral("parent_id")).toInt(), parent);
    QCOMPARE(asked.value(QStringLiteral("page")).toInt(), page);
}

// Reads one goods with two specs through all layers of the reply: the caller's points, the goods,
// the show text with its specs and prices, and the products.
void tst_SandboxPoints::specsAndPrices()
{
    Fixture f;
    const auto result = f.asSeller(pointsGoodsService, pointsGoodsMethod,
                                   pointsParams(QStringLiteral("get_integralgoods_spec"), { { QStringLiteral("goodid"), 770001 } }));
    QCOMPARE(result.code(), QStringLiteral("0000"));
    const QJsonObject data = result.reply().value(QStringLiteral("Data")).toObject();
    // The caller's points, the same 560 that the seeded score of seller 1001 holds in the points
    // statement.
    QCOMPARE(data.value(QStringLiteral("integral_num")).toInt(), 560);
    QCOMPARE(data.value(QStringLiteral("good")).toObject().value(QStringLiteral("goodid")).toInt(), 770001);
    // show is JSON kept as text inside the JSON reply, so it has to be parsed a second time before
    // its fields can be read.
    const QJsonObject show = QJsonDocument::fromJson(data.value(QStringLiteral("show")).toString().toUtf8()).object();
    QCOMPARE(show.value(QStringLiteral("spec")).toArray().size(), 2);
    const QJsonObject price = show.value(QStringLiteral("price")).toObject();
    QVERIFY(price.contains(QStringLiteral("11")) && price.contains(QStringLiteral("21")));
    QVERIFY(!price.contains(QStringLiteral("22"))); // blue M does not exist
    const QJsonArray products = data.value(QStringLiteral("products")).toArray();
    // Three products match the missing combination above. The count also guards the fixed
    // positions 1 and 2 that are read below, so the order of the products matters to this test.
    QCOMPARE(products.size(), 3);
    const QJsonObject redM = products.at(1).toObject();
    QCOMPARE(redM.value(QStringLiteral("store_nums")).toInt(), 5);
    QCOMPARE(redM.value(QStringLiteral("zintegral")).toInt(), 120);
    QCOMPARE(redM.value(QStringLiteral("zintegral_money")).toInt(), 60);
    // QCOMPARE compares doubles with a small tolerance, so 3.0 and 19.99 need not match to the
    // last bit.
    QCOMPARE(redM.value(QStringLiteral("zmoney_integral")).toDouble(), 3.0);
    QCOMPARE(redM.value(QStringLiteral("zmoney")).toDouble(), 19.99);
    // spec_array is JSON text as well, this time holding an array.
    QVERIFY(QJsonDocument::fromJson(redM.value(QStringLiteral("spec_array")).toString().toUtf8()).isArray());
    // A product with no stock stays in the list with a count of 0 instead of being left out.
    QCOMPARE(products.at(2).toObject().value(QStringLiteral("store_nums")).toInt(), 0);
}

// A goods without a show is still a valid points goods, while one from the ordinary mall gets the
// same code, 3001, as an id that does not exist.
void tst_SandboxPoints::goodsWithoutShowOrUnknown_data()
{
    QTest::addColumn<int>("goods");
    QTest::addColumn<QString>("code");
    QTest::newRow("no show") << 770003 << "0000";
    QTest::newRow("a mall goods") << 120001 << "3001";
    QTest::newRow("unknown") << 999999 << "3001";
}

void tst_SandboxPoints::goodsWithoutShowOrUnknown()
{
    QFETCH(int, goods);
    QFETCH(QString, code);
    Fixture f;
    const auto result = f.asSeller(pointsGoodsService, pointsGoodsMethod,
                                   pointsParams(QStringLiteral("get_integralgoods_spec"), { { QStringLiteral("goodid"), goods } }));
    QCOMPARE(result.code(), code);
    const QJsonValue data = result.reply().value(QStringLiteral("Data"));
    if (code != u"0000") {
        // isNull is true for an explicit JSON null only; a reply without the Data key would give
        // an undefined value and fail here.
        QVERIFY(data.isNull());
        return;
    }
    // QCOMPARE treats a null and an empty QString as equal, so an empty text from the server
    // matches.
    QCOMPARE(data.toObject().value(QStringLiteral("show")).toString(), QString());
    // Without a show there are no specs to choose from, yet one product must still be there.
    QCOMPARE(data.toObject().value(QStringLiteral("products")).toArray().size(), 1);
}

// Asks for the buttons of location 1, which come from the address service and not from the goods
// service used by the other tests.
void tst_SandboxPoints::entryButtons()
{
    Fixture f;
    const auto result = f.asSeller(QStringLiteral("AddressService"), QStringLiteral("MainAddress"),
                                   { { QStringLiteral("addressAction"), QStringLiteral("get_diy_button") },
                                     { QStringLiteral("seller_id"), 1001 },
                                     { QStringLiteral("location"), 1 } });
    QCOMPARE(result.code(), QStringLiteral("0000"));
    const QJsonArray buttons = result.reply().value(QStringLiteral("Data")).toArray();
    // Each leads to a page of the points mall: none is a tile that opens nothing.
    QCOMPARE(buttons.size(), 4);
    QList<int> types;
    for (const QJsonValue &b : buttons)
        types << b.toObject().value(QStringLiteral("type")).toInt();
    // Compares the whole list, so the types must arrive in this order and without duplicates.
    QCOMPARE(types, (QList<int> { 1, 2, 3, 4 }));
}

// The class with Q_OBJECT is defined in this .cpp file, so the moc output has to be included after
// it, as the next line does.
MALL_TEST_GUILESS_MAIN(tst_SandboxPoints)
#include "tst_SandboxPoints.moc"
