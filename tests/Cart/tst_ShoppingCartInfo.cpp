/*
 * Writes cart lines through ShoppingCartInfo or raw SQL, then reads them back with getAll and
 * compares. Raw SQL through MallDatabase sets up what saveData is not asked to produce: flags and
 * counts stored as arbitrary text, and a table with other columns. ShoppingCartInfo is called
 * through static methods, so the database is the only state shared between calls. Qt Test runs
 * init before each test function and each data row, which is why a key such as 'x' can be inserted
 * again in every row.
 */
#include "TestMain.h"

#include "Cart/ShoppingCartInfo.h"
#include "DataBase/MallDatabase.h"
#include "DataBase/MallResultSet.h"
#include "TestSupport.h"

#include <QTest>

// The local cart table on a real database file: every field form round-trips, the key is
// unique, quantity updates by line and by product, and a table of an older shape is replaced.
class tst_ShoppingCartInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void fieldsRoundTrip();
    void storedFormsReadBack_data();
    void storedFormsReadBack();
    void keyIsUniqueAndRequired();
    void quantityByLineAndByProduct();
    void olderShapeIsReplaced();
};

namespace {

// Only the key, the product and the quantity "1" are set. The other texts stay null, and the
// quantity tests count from that 1.
ShoppingCartInfo cartInfoLine(const QString &id, const QString &product = QStringLiteral("p1"))
{
    ShoppingCartInfo line;
    line.gouWuCheId = id;
    line.productsId = product;
    line.number = QStringLiteral("1");
    return line;
}

// Gives "id=number" entries, sorted so that comparisons do not depend on the order in which getAll
// returns the rows.
QStringList cartInfoNumbers()
{
    QStringList out;
    for (const ShoppingCartInfo &line : ShoppingCartInfo::getAll())
        out << line.gouWuCheId + u'=' + line.number;
    out.sort();
    return out;
}

} // namespace

void tst_ShoppingCartInfo::init()
{
    TestSupport::freshStores();
    QVERIFY(ShoppingCartInfo::createTable());
}

void tst_ShoppingCartInfo::fieldsRoundTrip()
{
    ShoppingCartInfo full;
    full.gouWuCheId = QStringLiteral("170001");
    full.goodsId = QStringLiteral("170004");
    full.productsId = QStringLiteral("170004");
    full.number = QStringLiteral("3");
    full.storeNums = QStringLiteral("100");
    full.userid = QStringLiteral("1001");
    // The quote and the SQL words must come back as plain text, which fails if the name is pasted
    // into the statement instead of bound.
    full.name = QStringLiteral("限购 明前龙井 50g'; DROP TABLE tb_shoppingCartInfo; --");
    full.imgUrl = QStringLiteral("http://127.0.0.1/images/goods.png");
    full.sellPrice = QStringLiteral("58.00");
    full.content = QStringLiteral("绿色;50g;");
    full.vendor_id = 2;
    full.zbegin_date = QStringLiteral("2026-01-01 00:00:00");
    // A different text form from the begin date: dates are kept as given, not parsed or
    // normalised.
    full.zend_date = QStringLiteral("/Date(1830254400000)/");
    full.zis_special_price = true;
    // False between two true flags, so a mix-up of isCX with either neighbour shows in the
    // comparison.
    full.isCX = false;
    full.is_xg = true;
    // Set to true because the read-back expects false; leaving it false would not tell a stored
    // flag from one that is dropped.
    full.IsShow = true;
    full.xg_begindate = QStringLiteral("2026-01-01 00:00:00");
    full.xg_enddate = QString(); // missing
    full.xgnum = 5;
    full.buyCount = -2;
    QVERIFY(ShoppingCartInfo::saveData(full));

    const QList<ShoppingCartInfo> all = ShoppingCartInfo::getAll();
    QCOMPARE(all.size(), 1);
    const ShoppingCartInfo &back = all.first();
    QCOMPARE(back.gouWuCheId, full.gouWuCheId);
    QCOMPARE(back.goodsId, full.goodsId);
    QCOMPARE(back.productsId, full.productsId);
    QCOMPARE(back.number, full.number);
    QCOMPARE(back.storeNums, full.storeNums);
    QCOMPARE(back.userid, full.userid);
    QCOMPARE(back.name, full.name);
    QCOMPARE(back.imgUrl, full.imgUrl);
    QCOMPARE(back.sellPrice, full.sellPrice);
    QCOMPARE(back.content, full.content);
    QCOMPARE(back.vendor_id, 2);
    QCOMPARE(back.zbegin_date, full.zbegin_date);
    QCOMPARE(back.zend_date, full.zend_date);
    QCOMPARE(back.zis_special_price, true);
    QCOMPARE(back.isCX, false);
    QCOMPARE(back.is_xg, true);
    QCOMPARE(back.IsShow, false); // not stored
    QCOMPARE(back.xg_begindate, full.xg_begindate);
    // QCOMPARE against QString() would also accept "", since null and empty strings compare equal;
    // isNull tells them apart.
    QVERIFY(back.xg_enddate.isNull());
    QCOMPARE(back.xgnum, 5);
    QCOMPARE(back.buyCount, -2);
    // An empty text stays empty, not missing.
    ShoppingCartInfo empty = cartInfoLine(QStringLiteral("e"));
    // Assigning an empty Latin-1 literal gives an empty string that is not null, unlike a
    // default-constructed QString.
    empty.name = QLatin1String("");
    QVERIFY(ShoppingCartInfo::saveData(empty));
    for (const ShoppingCartInfo &line : ShoppingCartInfo::getAll()) {
        if (line.gouWuCheId == u"e") {
            QVERIFY(!line.name.isNull());
            QVERIFY(line.goodsId.isNull());
        }
    }
    QVERIFY(ShoppingCartInfo::deleteAllData());
    QVERIFY(ShoppingCartInfo::getAll().isEmpty());
}

void tst_ShoppingCartInfo::storedFormsReadBack_data()
{
    QTest::addColumn<QVariant>("stored"); // the value in vendor_id, xgnum, buyCount and the flags
    QTest::addColumn<int>("integer");
    QTest::addColumn<bool>("flag");
    QTest::newRow("digits") << QVariant(QStringLiteral("12")) << 12 << true;
    QTest::newRow("leading digits") << QVariant(QStringLiteral("7kg")) << 7 << true;
    QTest::newRow("no number") << QVariant(QStringLiteral("abc")) << 0 << false;
    QTest::newRow("zero") << QVariant(QStringLiteral("0")) << 0 << false;
    // A null QVariant of string type is bound as SQL NULL, unlike the text "0" above, yet both
    // must read as 0 and false.
    QTest::newRow("missing") << QVariant(QMetaType(QMetaType::QString)) << 0 << false;
}

void tst_ShoppingCartInfo::storedFormsReadBack()
{
    QFETCH(QVariant, stored);
    {
        MallDatabase db;
        // One value fills six columns, so each row checks three integers and three flags at once.
        // "7kg" must read as 7 and true, "abc" as 0 and false.
        QVERIFY(db.insertData(QStringLiteral("INSERT INTO tb_shoppingCartInfo (gouWuCheId, vendor_id, xgnum, buyCount, "
                                             "zis_special_price, isCX, is_xg) VALUES ('x', ?, ?, ?, ?, ?, ?)"),
                              { stored, stored, stored, stored, stored, stored }));
    }
    const QList<ShoppingCartInfo> all = ShoppingCartInfo::getAll();
    QCOMPARE(all.size(), 1);
    QTEST(all.first().vendor_id, "integer");
    QTEST(all.first().xgnum, "integer");
    QTEST(all.first().buyCount, "integer");
    QTEST(all.first().zis_special_price, "flag");
    QTEST(all.first().isCX, "flag");
    QTEST(all.first().is_xg, "flag");
}

void tst_ShoppingCartInfo::keyIsUniqueAndRequired()
{
    ShoppingCartInfo first = cartInfoLine(QStringLiteral("c1"));
    first.name = QStringLiteral("first");
    QVERIFY(ShoppingCartInfo::saveData(first));
    ShoppingCartInfo again = cartInfoLine(QStringLiteral("c1"));
    again.name = QStringLiteral("second");
    // The second save must fail rather than overwrite: the name "first" is checked below.
    QVERIFY(!ShoppingCartInfo::saveData(again));
    // SQLite lets a TEXT primary key hold NULL unless the column is also NOT NULL, so uniqueness
    // alone would not refuse this line.
    QVERIFY(!ShoppingCartInfo::saveData(cartInfoLine(QString())));
    const QList<ShoppingCartInfo> all = ShoppingCartInfo::getAll();
    QCOMPARE(all.size(), 1);
    QCOMPARE(all.first().name, QStringLiteral("first"));
}

void tst_ShoppingCartInfo::quantityByLineAndByProduct()
{
    QVERIFY(ShoppingCartInfo::saveData(cartInfoLine(QStringLiteral("a"), QStringLiteral("p1"))));
    QVERIFY(ShoppingCartInfo::saveData(cartInfoLine(QStringLiteral("b"), QStringLiteral("p1"))));
    QVERIFY(ShoppingCartInfo::saveData(cartInfoLine(QStringLiteral("c"), QStringLiteral("p2"))));
    // AddNum sets the quantity, it does not add to it: 1 becomes 4, not 5, on both lines of p1,
    // while c with p2 keeps 1.
    QVERIFY(ShoppingCartInfo::AddNum({ { QStringLiteral("num"), QStringLiteral("4") }, { QStringLiteral("productsId"), QStringLiteral("p1") } }));
    QCOMPARE(cartInfoNumbers(), (QStringList { "a=4", "b=4", "c=1" }));
    // ChangeNum goes by line id, so b becomes 9 and a stays 4 although both hold p1.
    QVERIFY(ShoppingCartInfo::ChangeNum({ { QStringLiteral("num"), 9 }, { QStringLiteral("id"), QStringLiteral("b") } }));
    QCOMPARE(cartInfoNumbers(), (QStringList { "a=4", "b=9", "c=1" }));
    QVERIFY(ShoppingCartInfo::deleteBYID(QStringLiteral("a")));
    QCOMPARE(cartInfoNumbers(), (QStringList { "b=9", "c=1" }));
}

void tst_ShoppingCartInfo::olderShapeIsReplaced()
{
    {
        MallDatabase db;
        // The table made by init has to go first, or the CREATE below would meet an existing name.
        QVERIFY(db.DeleteData(QStringLiteral("DROP TABLE tb_shoppingCartInfo")));
        QVERIFY(db.creatreTable(QStringLiteral("CREATE TABLE tb_shoppingCartInfo (gouWuCheId TEXT PRIMARY KEY NOT NULL, "
                                               "goods_id TEXT, products_id TEXT, num INTEGER)")));
        QVERIFY(db.insertData(QStringLiteral("INSERT INTO tb_shoppingCartInfo VALUES ('old', '1', '2', 3)")));
    }
    QVERIFY(ShoppingCartInfo::createTable());
    // The 'old' row is dropped with its table, not carried over.
    QVERIFY(ShoppingCartInfo::getAll().isEmpty());
    ShoppingCartInfo line = cartInfoLine(QStringLiteral("new"));
    line.buyCount = 1;
    QVERIFY(ShoppingCartInfo::saveData(line));
    {
        MallDatabase db;
        auto rows = db.readData(QStringLiteral("PRAGMA table_info(tb_shoppingCartInfo)"));
        int columns = 0;
        while (rows && rows->next()) {
            ++columns;
            QCOMPARE(rows->stringForColumn(QStringLiteral("type")), QStringLiteral("TEXT"));
        }
        // The 21 fields set in fieldsRoundTrip less IsShow, which has no column. A failed query
        // leaves the count at 0 and fails here too.
        QCOMPARE(columns, 20);
    }
    // A table of the right shape is kept with its rows.
    QVERIFY(ShoppingCartInfo::createTable());
    QCOMPARE(ShoppingCartInfo::getAll().size(), 1);
}

MALL_TEST_GUILESS_MAIN(tst_ShoppingCartInfo)
#include "tst_ShoppingCartInfo.moc"
