// The shop front's rules without a window: rows from the floors reply, their heights and cells,
// the go-to-top button, the hot-goods grid's height and the carousel's steps.
#include "TestMain.h"

#include "Plaza/ShopFront/ShopFrontRules.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Turns a JSON literal into the map the rules take. Text that does not parse gives an empty map
// without a warning, so a typo in a literal looks like a reply without floors.
QVariantMap shopRulesReply(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).toVariant().toMap();
}

// A row without a type gets a marker of its own, so it cannot be mixed up with a row whose type is
// an empty string.
QStringList shopRulesTypes(const PGSectionModelList &rows)
{
    QStringList types;
    for (const auto &row : rows)
        types << (row->type ? *row->type : QStringLiteral("<none>"));
    return types;
}

} // namespace

// Calls the rules directly with literal replies and numbers. There is no page, server or fixture,
// hence no init() or cleanup(), and no test depends on another having run.
class tst_ShopFrontRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsInDisplayOrder_data();
    void rowsInDisplayOrder();
    void headerRecordKeepsItsFields();
    void emptyShop_data();
    void emptyShop();
    void rowHeightsAt375_data();
    void rowHeightsAt375();
    void goTopButton_data();
    void goTopButton();
    void gridHeight_data();
    void gridHeight();
    void carouselOrder_data();
    void carouselOrder();
};

// F1 gives one header row, F2 one row for its whole list, F3TITLE one row per item, F3 one row per
// block with the block's Data as its items, and F4 one row per picture block. The types and
// itemCounts columns match by position.
void tst_ShopFrontRules::rowsInDisplayOrder_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QList<int>>("itemCounts");
    QTest::newRow("every floor")
        << QByteArray(R"({"F1":{"name":"茗香"},"F2":[{"Id":1},{"Id":2}],"F3TITLE":[{"Id":3},{"Id":4}],
            "F3":[{"type":"B","Data":[{"Id":5},{"Id":6}]},{"type":"C","Data":[{"Id":7}]}],
            "F4":[{"Id":8,"title_img":"","bottom_img":""}]})")
        << QStringList { "PGF1", "PGF2", "PGF3TITLE", "PGF3TITLE", "B", "C", "F4A" } << QList<int> { 1, 2, 1, 1, 2, 1, 1 };
    // The letter tells which pictures a block has: A none, B the title, C the bottom, D both. An
    // empty string means no picture, but an absent key or null counts as a picture, so Id 5
    // becomes D and Ids 6 and 7 become B.
    QTest::newRow("F4 kinds: empty and absent pictures")
        << QByteArray(R"({"F4":[{"Id":1,"title_img":"","bottom_img":""},{"Id":2,"title_img":"h","bottom_img":""},
            {"Id":3,"title_img":"","bottom_img":"f"},{"Id":4,"title_img":"h","bottom_img":"f"},{"Id":5},
            {"Id":6,"bottom_img":""},{"Id":7,"title_img":null,"bottom_img":""}]})")
        << QStringList { "F4A", "F4B", "F4C", "F4D", "F4D", "F4B", "F4B" } << QList<int> { 1, 1, 1, 1, 1, 1, 1 };
    // The block's type is passed on as it stands, and a block with an empty Data list keeps its
    // row with a count of 0.
    QTest::newRow("F3 of another type and empty list still make rows")
        << QByteArray(R"({"F3":[{"type":"D","Data":[{"Id":1}]},{"type":"B","Data":[]},{"Data":[{"Id":2}]}]})")
        << QStringList { "D", "B", "<none>" } << QList<int> { 1, 0, 1 };
    QTest::newRow("F1 not an object gives no header row")
        << QByteArray(R"({"F1":"茗香","F2":[{"Id":1}]})") << QStringList { "PGF2" } << QList<int> { 1 };
    // The list is turned down even though its entry is an object that could serve as a header; the
    // other floors are still read.
    QTest::newRow("F1 a list gives no header row")
        << QByteArray(R"({"F1":[{"name":"x"}],"F3TITLE":[{"Id":1}]})") << QStringList { "PGF3TITLE" } << QList<int> { 1 };
    // With its three entries skipped, F2 has no items left and makes no row, unlike an F3 block
    // with an empty Data list.
    QTest::newRow("items that are not objects are skipped")
        << QByteArray(R"({"F2":[1,"x",null],"F3TITLE":["t",{"Id":2}],"F4":[7,{"Id":3}]})")
        << QStringList { "PGF3TITLE", "F4D" } << QList<int> { 1, 1 };
    QTest::newRow("floors that are not lists give no rows")
        << QByteArray(R"({"F2":{"Id":1},"F3":"B","F4":5})") << QStringList {} << QList<int> {};
}

void tst_ShopFrontRules::rowsInDisplayOrder()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, types);
    QFETCH(QList<int>, itemCounts);
    const auto floors = ShopFrontRules::rowsFromReply(shopRulesReply(reply.constData()));
    QCOMPARE(shopRulesTypes(floors.rows), types);
    QList<int> counts;
    for (const auto &row : floors.rows)
        counts << int(row->itemCount());
    QCOMPARE(counts, itemCounts);
}

// bk_img is missing from the reply and has to stay a null string, not just an empty one. The
// header row carries the record on in its shop field.
void tst_ShopFrontRules::headerRecordKeepsItsFields()
{
    const auto floors = ShopFrontRules::rowsFromReply(shopRulesReply(
        R"({"F1":{"Id":1,"name":"茗香旗舰店","logo":"http://h/l.png","goods_num":25,"telephone":"1,2"}})"));
    QVERIFY(floors.header);
    QCOMPARE(floors.header->name, QStringLiteral("茗香旗舰店"));
    QCOMPARE(floors.header->goods_num.toInt(), 25);
    QVERIFY(floors.header->bk_img.isNull());
    QCOMPARE(floors.rows.first()->shop, floors.header);
}

// A floor is empty when it is absent, null, a blank string, or an empty list or object. Code is
// not a floor and does not count. One object in F1 or one block in F4 is enough to make the shop
// non-empty.
void tst_ShopFrontRules::emptyShop_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("empty");
    QTest::newRow("all empty") << QByteArray(R"({"Code":"0000","F1":"","F2":[],"F3TITLE":[],"F3":[],"F4":[]})") << true;
    QTest::newRow("all absent") << QByteArray(R"({"Code":"0000"})") << true;
    QTest::newRow("blank and null") << QByteArray(R"({"F1":"  ","F2":null,"F3":{}})") << true;
    QTest::newRow("header only") << QByteArray(R"({"F1":{"name":"x"}})") << false;
    QTest::newRow("one picture block") << QByteArray(R"({"F4":[{"Id":1}]})") << false;
}

void tst_ShopFrontRules::emptyShop()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, empty);
    QCOMPARE(ShopFrontRules::allFloorsEmpty(shopRulesReply(reply.constData())), empty);
}

// Heights are fractions of the width plus a fixed gap. At 375, F4A is 187.5 + 10 = 197.5; a title
// picture adds 375 / 7.6, about 49.34, and a bottom picture 375 / 11.4, about 32.89, so F4D comes
// to about 279.74.
void tst_ShopFrontRules::rowHeightsAt375_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("identifier");
    const double W = 375;
    QTest::newRow("header") << "PGF1" << W / 3.18 + 10 << "PGF1";
    QTest::newRow("carousel") << "PGF2" << W / 2.99 + 10 << "PGF2";
    QTest::newRow("title") << "PGF3TITLE" << W / 7.6 + 5 << "PGF3TITLE";
    QTest::newRow("two pictures") << "B" << W / 2.9 + 10 << "PGF3B";
    QTest::newRow("three pictures") << "C" << W / 2.9 + 10 << "PGF3C";
    QTest::newRow("F4A") << "F4A" << W / 2 + 10 << "PGF4";
    QTest::newRow("F4B") << "F4B" << W / 2 + W / 7.6 + 10 << "PGF4";
    QTest::newRow("F4C") << "F4C" << W / 2 + W / 11.4 + 10 << "PGF4";
    QTest::newRow("F4D") << "F4D" << W / 2 + W / 7.6 + W / 11.4 + 10 << "PGF4";
    // A type without a cell still takes up half the width, 187.5, without the gap of 10, and its
    // identifier is empty.
    QTest::newRow("unknown F3 type: blank row") << "D" << W / 2 << "";
    QTest::newRow("no type: blank row") << "" << W / 2 << "";
}

void tst_ShopFrontRules::rowHeightsAt375()
{
    QFETCH(QString, type);
    QFETCH(double, height);
    QFETCH(QString, identifier);
    // QCOMPARE allows doubles a tiny relative difference, so the table's formulas need not add up
    // in the same order as the rule's.
    QCOMPARE(ShopFrontRules::rowHeight(type, 375), height);
    QCOMPARE(ShopFrontRules::reuseIdentifier(type), identifier);
}

// T is the step limit, about 209.5 at a width of 375, and H is one screen height. The button is
// hidden while the tracked offset is below H; a step of T or more leaves the tracked offset where
// it was.
void tst_ShopFrontRules::goTopButton_data()
{
    QTest::addColumn<QList<double>>("offsets");
    QTest::addColumn<double>("tracked");
    QTest::addColumn<bool>("hidden");
    const double T = 375 / 1.79;
    const double H = 667;
    QTest::newRow("small steps follow") << QList<double> { 100, 200, 300 } << 300.0 << true;
    QTest::newRow("steps reach one screen") << QList<double> { 200, 400, 600, 700 } << 700.0 << false;
    QTest::newRow("exactly one screen shows") << QList<double> { 200, 400, 600, H } << H << false;
    QTest::newRow("a jump of T or more is ignored") << QList<double> { T } << 0.0 << true;
    QTest::newRow("just under T follows") << QList<double> { T - 0.5 } << T - 0.5 << true;
    QTest::newRow("a jump far down keeps the button hidden") << QList<double> { 5000 } << 0.0 << true;
    // The steps of 200 are followed up to 800; the jump back to 0 is 800 long and ignored, so 800
    // stays and the button with it.
    QTest::newRow("shown, then a jump to the top keeps it shown")
        << QList<double> { 200, 400, 600, 800, 0 } << 800.0 << false;
}

void tst_ShopFrontRules::goTopButton()
{
    QFETCH(QList<double>, offsets);
    QFETCH(double, tracked);
    QFETCH(bool, hidden);
    // Starts at the top, and each result becomes the previous offset of the next step, as during
    // real scrolling.
    double y = 0;
    for (double offset : offsets)
        y = ShopFrontRules::trackedOffset(offset, y, 375);
    QCOMPARE(y, tracked);
    QCOMPARE(ShopFrontRules::goTopHidden(y, 667), hidden);
}

// Two goods share a row and an odd one gets a row to itself: 7 goods make 4 rows, 25 make 13.
void tst_ShopFrontRules::gridHeight_data()
{
    QTest::addColumn<int>("goods");
    QTest::addColumn<int>("rows");
    QTest::newRow("0 goods: banner only") << 0 << 0;
    QTest::newRow("1 goods") << 1 << 1;
    QTest::newRow("7 goods") << 7 << 4;
    QTest::newRow("8 goods") << 8 << 4;
    QTest::newRow("25 goods") << 25 << 13;
}

void tst_ShopFrontRules::gridHeight()
{
    QFETCH(int, goods);
    QFETCH(int, rows);
    const double W = 375;
    QCOMPARE(ShopFrontRules::gridRows(goods), rows);
    // With 7 goods a cell is 177.5 * 1.25 + 40 = 261.875 high, so 4 rows take 1047.5; the banner
    // and gap add about 59.34, giving about 1106.84. With 0 goods just the 59.34 remain.
    QCOMPARE(ShopFrontRules::gridHeight(goods, W), rows * ((W / 2 - 10) * 1.25 + 40) + W / 7.6 + 10);
}

// The pages column lists where each step lands, starting from page 0. Landing on page 0 is not
// animated, be it the wrap from the last page or a lone item staying put. With no items the step
// must still give 0.
void tst_ShopFrontRules::carouselOrder_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<QList<bool>>("animated");
    QTest::newRow("three items step 1, 2, 0, 1") << 3 << QList<int> { 1, 2, 0, 1 } << QList<bool> { true, true, false, true };
    QTest::newRow("one item stays") << 1 << QList<int> { 0, 0, 0 } << QList<bool> { false, false, false };
    QTest::newRow("two items") << 2 << QList<int> { 1, 0, 1 } << QList<bool> { true, false, true };
    QTest::newRow("no items") << 0 << QList<int> { 0, 0 } << QList<bool> { false, false };
}

void tst_ShopFrontRules::carouselOrder()
{
    QFETCH(int, items);
    QFETCH(QList<int>, pages);
    QFETCH(QList<bool>, animated);
    int page = 0;
    QList<int> seen;
    QList<bool> animations;
    for (int step = 0; step < pages.size(); ++step) {
        page = ShopFrontRules::nextCarouselPage(page, items);
        seen << page;
        animations << ShopFrontRules::carouselStepAnimates(page);
    }
    QCOMPARE(seen, pages);
    QCOMPARE(animations, animated);
}

// The rules need no widgets, so a main without a GUI is enough. The moc include below is needed
// because the Q_OBJECT class is defined in this .cpp.
MALL_TEST_GUILESS_MAIN(tst_ShopFrontRules)
#include "tst_ShopFrontRules.moc"
