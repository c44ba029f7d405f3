/*
 * Checks the home page's rule functions by calling them directly with literal input, with no page
 * and no server. QtTest runs a slot once per row of its _data partner, so most rules are written
 * as tables of input and expected result. Reply texts pass through one JSON helper and reach the
 * rules as the QVariant maps and lists that a parsed reply gives. The only state shared between
 * tests is the process-wide bundle identifier, which is put back after every run.
 */
#include "TestMain.h"

#include "Home/Cells/ZTA5Cell.h"
#include "Home/HomeFloorRules.h"
#include "Home/Models/Buy_List_Model.h"
#include "Home/Models/FirstPageAdsModel.h"
#include "Kit/Bundle.h"
#include "Kit/RecordMapper.h"

#include <QJsonDocument>
#include <QtTest>

// The home page's rules without a window: the floor type table, the entrance grid, the
// theme-street band types, the floors read from a reply, the item record and the scroll rule.
class tst_HomeFloorRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each data row as well as after each plain test, so an identifier set by one row
    // cannot reach the next.
    void cleanup();
    void floorTypeTable_data();
    void floorTypeTable();
    void everyIdentifierHasACell();
    void entranceRows_data();
    void entranceRows();
    void entranceAspectByEdition_data();
    void entranceAspectByEdition();
    void themeStreetTypes_data();
    void themeStreetTypes();
    void zta5Bands();
    void floorsFromReplyLists_data();
    void floorsFromReplyLists();
    void themeStreetRowsSkipNonObjects();
    void itemRecordKeepsMissingApartFromZero();
    void itemTagValues_data();
    void itemTagValues();
    void scrollRule_data();
    void scrollRule();
};

namespace {

// Objects become QVariantMap, arrays QVariantList and JSON null a null variant. Text that does not
// parse gives an invalid variant, so a typing slip in a literal looks to the rules like an empty
// reply.
QVariant homeRulesJson(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).toVariant();
}

} // namespace

void tst_HomeFloorRules::cleanup()
{
    // The identifier is set through a static call and outlives the test object's work, so it has
    // to be cleared by hand.
    Kit::Bundle::setBundleIdentifier(QString());
}

// Each row takes a formula instead of numbers: the generic lambda evaluates it at the three screen
// widths and stores the results as columns. The formulas restate the rule independently, so a
// changed ratio must be changed here too.
void tst_HomeFloorRules::floorTypeTable_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<double>("w320");
    QTest::addColumn<double>("w375");
    QTest::addColumn<double>("w414");
    auto row = [](const char *type, const char *id, auto height) {
        QTest::newRow(type) << QString::fromLatin1(type) << QString::fromLatin1(id) << height(320.0)
                            << height(375.0) << height(414.0);
    };
    row("ST1A", "ST1A", [](double W) { return 0.5 * W / 0.89; });
    row("ST1B", "ST1B", [](double W) { return 0.5 * W / 0.89; });
    row("ST1C", "ST1C", [](double W) { return 0.5 * W / 0.89; });
    // The extra 5 is a fixed amount, not a share of the width: at 375 this row is 125 + 5 = 130
    // high, its three siblings 125.
    row("ST2A", "ST2A", [](double W) { return W / 3 + 5; });
    row("ST2B", "ST2B", [](double W) { return W / 3; });
    row("ST2C", "ST2C", [](double W) { return W / 3; });
    row("ST2D", "ST2D", [](double W) { return W / 3; });
    row("ST3A", "ST3A", [](double W) { return W / 4; });
    row("ST3B", "ST3B", [](double W) { return W / 2; });
    // The type in the reply and the reuse identifier of the cell differ for "A", "B" and "C". That
    // is why "ZTA1", "ZTB" and "ZTC" count as unknown when they arrive as types.
    row("A", "ZTA1", [](double W) { return 0.39 * W; });
    row("ZTA2", "ZTA2", [](double W) { return 0.52 * W; });
    // At 375 this is 139.65 + 7.5 = 147.15: a share of the width turned into a height, plus a
    // margin that also grows with the width.
    row("B", "ZTB", [](double W) { return 0.49 * W * 0.76 + 0.02 * W; });
    row("C", "ZTC", [](double W) { return 0.32 * W / 0.85 + 0.02 * W; });
    row("ZTA3", "ZTA3", [](double W) { return 0.52 * W; });
    row("ZTA4", "ZTA4", [](double W) { return 0.65 * W; });
    // Four types share one cell class and differ in height by their bands of 0.13 W: none gives
    // 0.5 W, one gives 0.63 W, both give 0.76 W. At 375 that is 187.5, 236.25 and 285.
    row("ZTA5A", "ZTA5", [](double W) { return 0.5 * W; });
    row("ZTA5B", "ZTA5", [](double W) { return 0.63 * W; });
    row("ZTA5C", "ZTA5", [](double W) { return 0.63 * W; });
    row("ZTA5D", "ZTA5", [](double W) { return 0.76 * W; });
    // Unknown types, the cell names themselves among them, get an empty row.
    row("ZTA1", "ST1A", [](double) { return 0.0; });
    row("ZTB", "ST1A", [](double) { return 0.0; });
    row("ZTC", "ST1A", [](double) { return 0.0; });
    row("ZTA5", "ST1A", [](double) { return 0.0; });
    // The lookup is case-sensitive, so a lower-case type is unknown as well.
    row("st1a", "ST1A", [](double) { return 0.0; });
    row("", "ST1A", [](double) { return 0.0; });
}

void tst_HomeFloorRules::floorTypeTable()
{
    QFETCH(QString, type);
    QFETCH(QString, identifier);
    QFETCH(double, w320);
    QFETCH(double, w375);
    QFETCH(double, w414);
    const double widths[] = { 320, 375, 414 };
    const double heights[] = { w320, w375, w414 };
    for (int i = 0; i < 3; ++i) {
        const auto kind = HomeFloorRules::floorKind(type, widths[i]);
        QCOMPARE(kind.identifier, identifier);
        // The heights come from floating-point formulas that may be evaluated in another order
        // than in the table, so they are compared within a tolerance.
        QVERIFY2(qAbs(kind.height - heights[i]) < 1e-9,
                 qPrintable(QStringLiteral("%1 at %2: %3")
                                .arg(type, QString::number(widths[i]), QString::number(kind.height))));
        // A known type has a height above zero at every width tested, so the zero rows of the
        // table double as the expectation for the flag. An unknown type still gets a valid
        // identifier, which lets a table view dequeue a cell for it.
        QCOMPARE(kind.known, heights[i] > 0);
    }
}

void tst_HomeFloorRules::everyIdentifierHasACell()
{
    const QStringList ids = HomeFloorRules::reuseIdentifiers();
    // The table above has 19 known types; the four ZTA5 types share one identifier, which leaves
    // 16. The set comparison below catches a duplicate that the plain count would let through.
    QCOMPARE(ids.size(), 16);
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 16);
}

// The "rows" value is one less than the number of rows the area has room for. No icons at all
// therefore still give 0, which is the height of one row.
void tst_HomeFloorRules::entranceRows_data()
{
    QTest::addColumn<int>("icons");
    QTest::addColumn<int>("rows");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 0;
    QTest::newRow("three") << 3 << 0;
    // Four icons fit in one line, yet the rule reserves a second one. Eight and twelve do not get
    // such an extra row, so this cannot be replaced by a plain division or a plain rounding up.
    QTest::newRow("four: two rows' height") << 4 << 1;
    QTest::newRow("five") << 5 << 1;
    QTest::newRow("eight") << 8 << 1;
    QTest::newRow("nine") << 9 << 2;
    QTest::newRow("twelve") << 12 << 2;
}

void tst_HomeFloorRules::entranceRows()
{
    QFETCH(int, icons);
    QFETCH(int, rows);
    // The factor is a cell's width divided by its height. A cell is 375 / 4 = 93.75 wide, so 1.13
    // gives a height of about 82.96 and 1.39 about 67.45.
    for (double f : { 1.13, 1.39 }) {
        const auto grid = HomeFloorRules::entranceGrid(icons, 375, f);
        QCOMPARE(grid.rows, rows);
        QCOMPARE(grid.icons.size(), icons);
        QVERIFY(qAbs(grid.iconHeight - 93.75 / f) < 1e-9);
        QVERIFY(qAbs(grid.areaHeight() - (rows + 1) * 93.75 / f) < 1e-9);
        for (int i = 0; i < icons; ++i) {
            const QRectF expected((i % 4) * 93.75, (i / 4) * grid.iconHeight, 93.75, grid.iconHeight);
            QCOMPARE(grid.icons.at(i), expected);
        }
    }
}

// The expected heights are those of a 93.75 wide cell, rounded to two decimals. A height of 0
// stands for "no aspect expected".
void tst_HomeFloorRules::entranceAspectByEdition_data()
{
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<double>("iconHeight");
    QTest::newRow("Tovima") << QStringLiteral("com.tvmmall.b2bappios") << 82.96;
    QTest::newRow("Lunebra") << QStringLiteral("com.corvanti.lunebra") << 67.45;
    QTest::newRow("no edition") << QStringLiteral("org.example.none") << 0.0;
}

void tst_HomeFloorRules::entranceAspectByEdition()
{
    QFETCH(QString, bundle);
    QFETCH(double, iconHeight);
    // Skips only rows that expect an aspect. The row without an edition has height 0 and still
    // runs, since the missing aspect is what it checks.
    if (Kit::Bundle::editionForIdentifier(bundle) == Kit::Bundle::Edition::None && iconHeight > 0)
        QSKIP("unknown bundle identifier for this edition");
    Kit::Bundle::setBundleIdentifier(bundle);
    const auto f = HomeFloorRules::entranceAspect();
    if (iconHeight == 0) {
        QVERIFY(!f);
        return;
    }
    QVERIFY(f);
    // The tolerance covers the two-decimal rounding in the table: 93.75 / 1.13 is 82.9646,
    // compared with 82.96.
    QVERIFY2(qAbs(93.75 / *f - iconHeight) < 0.01, qPrintable(QString::number(93.75 / *f)));
}

// A band is left out only when its field is present and an empty text. A missing key, a null or a
// blank all count as a picture, so an item with neither key gets both bands.
void tst_HomeFloorRules::themeStreetTypes_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("type");
    QTest::newRow("both empty texts") << R"({"title_img":"","bottom_img":""})" << "ZTA5A";
    QTest::newRow("title only") << R"({"title_img":"t","bottom_img":""})" << "ZTA5B";
    QTest::newRow("bottom only") << R"({"title_img":"","bottom_img":"b"})" << "ZTA5C";
    QTest::newRow("both") << R"({"title_img":"t","bottom_img":"b"})" << "ZTA5D";
    QTest::newRow("empty title, missing bottom") << R"({"title_img":""})" << "ZTA5C";
    QTest::newRow("both missing") << R"({})" << "ZTA5D";
    QTest::newRow("null counts as present") << R"({"title_img":null,"bottom_img":""})" << "ZTA5B";
    QTest::newRow("blank is not empty") << R"({"title_img":" ","bottom_img":""})" << "ZTA5B";
}

void tst_HomeFloorRules::themeStreetTypes()
{
    QFETCH(QString, item);
    QFETCH(QString, type);
    QCOMPARE(HomeFloorRules::themeStreetType(homeRulesJson(item.toUtf8().constData()).toMap()), type);
}

// These are the bands that make up the ZTA5 row heights: at 375 a band is 48.75, and 187.5 plus
// one band is the 236.25 of "ZTA5B". Changing a band without the floor table would leave a gap or
// cut off the cell.
void tst_HomeFloorRules::zta5Bands()
{
    const double W = 375;
    QCOMPARE(ZTA5Cell::bandsForType(QStringLiteral("ZTA5A"), W)->head, 0.0);
    QCOMPARE(ZTA5Cell::bandsForType(QStringLiteral("ZTA5B"), W)->head, 0.13 * W);
    QCOMPARE(ZTA5Cell::bandsForType(QStringLiteral("ZTA5B"), W)->foot, 0.0);
    QCOMPARE(ZTA5Cell::bandsForType(QStringLiteral("ZTA5C"), W)->foot, 0.13 * W);
    QCOMPARE(ZTA5Cell::bandsForType(QStringLiteral("ZTA5D"), W)->foot, 0.13 * W);
    // The bare cell name is no type, so there is no result to dereference. Callers have to test
    // the returned value first.
    QVERIFY(!ZTA5Cell::bandsForType(QStringLiteral("ZTA5"), W));
}

// The expected types and counts are parallel lists, one entry per floor that survives. A floor
// needs a "DATA" list with items in it; its type may be missing.
void tst_HomeFloorRules::floorsFromReplyLists_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QList<int>>("counts");
    QTest::newRow("two floors in order")
        << R"([{"type":"ST1A","DATA":[{"Id":1},{"Id":2}]},{"type":"ST3A","DATA":[{"Id":3}]}])"
        << QStringList { "ST1A", "ST3A" } << QList<int> { 2, 1 };
    QTest::newRow("empty DATA drops the floor")
        << R"([{"type":"ST1A","DATA":[]},{"type":"ST2B","DATA":[{"Id":1}]}])"
        << QStringList { "ST2B" } << QList<int> { 1 };
    // Non-objects are dropped on both levels: four of the five outer entries, then 7 and "y"
    // inside "DATA", which leaves one floor with one item.
    QTest::newRow("non-objects skipped")
        << R"([1,"x",null,[],{"type":"A","DATA":[7,{"Id":5},"y"]}])"
        << QStringList { "A" } << QList<int> { 1 };
    QTest::newRow("DATA not a list") << R"([{"type":"ST1A","DATA":{"Id":1}}])" << QStringList {}
                                     << QList<int> {};
    // Such a floor keeps its place with an empty type, and the floor table gives an empty type a
    // row of height 0.
    QTest::newRow("no type: kept, typed empty") << R"([{"DATA":[{"Id":1}]}])"
                                                << QStringList { "" } << QList<int> { 1 };
    QTest::newRow("type not a text") << R"([{"type":5,"DATA":[{"Id":1}]}])" << QStringList { "" }
                                     << QList<int> { 1 };
    QTest::newRow("not a list") << R"({"type":"ST1A"})" << QStringList {} << QList<int> {};
}

void tst_HomeFloorRules::floorsFromReplyLists()
{
    QFETCH(QString, list);
    QFETCH(QStringList, types);
    QFETCH(QList<int>, counts);
    const auto floors = HomeFloorRules::floorsFromList(homeRulesJson(list.toUtf8().constData()));
    // QCOMPARE leaves the function when it fails, so the sizes are compared before the loop
    // indexes the expected lists.
    QCOMPARE(floors.size(), types.size());
    for (int i = 0; i < floors.size(); ++i) {
        QCOMPARE(floors.at(i)->Type, types.at(i));
        QCOMPARE(floors.at(i)->ListArr.size(), counts.at(i));
    }
}

void tst_HomeFloorRules::themeStreetRowsSkipNonObjects()
{
    const auto rows = HomeFloorRules::themeStreetRows(homeRulesJson(
        R"([{"Id":1,"title_img":"","bottom_img":""},3,{"Id":2,"title_img":"t"},"s"])"));
    // Each object makes a row of its own holding that single item, and the rows keep the order of
    // the reply. The second object has no "bottom_img", which counts as present, hence "ZTA5D".
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0)->Type, QStringLiteral("ZTA5A"));
    QCOMPARE(rows.at(1)->Type, QStringLiteral("ZTA5D"));
    QCOMPARE(rows.at(1)->ListArr.size(), 1);
    QCOMPARE(rows.at(1)->ListArr.first()->Id.toInt(), 2);
}

// The id and type fields are variants so that "not sent" and 0 stay different. Turning them into
// plain integers would merge the two cases.
void tst_HomeFloorRules::itemRecordKeepsMissingApartFromZero()
{
    const auto empty = FirstPageAdsModel::fromJson(homeRulesJson("{}"));
    QVERIFY(empty);
    QVERIFY(!empty->Id.isValid() || empty->Id.isNull());
    QVERIFY(!empty->type.isValid() || empty->type.isNull());
    const auto zero = FirstPageAdsModel::fromJson(homeRulesJson(
        R"({"Id":0,"type":0,"sid":3,"img_url":"u","title_img":"","unknown":1,"Integral":"5"})"));
    QVERIFY(zero);
    QVERIFY(zero->Id.isValid() && !zero->Id.isNull());
    QCOMPARE(zero->Id.toInt(), 0);
    QCOMPARE(zero->type.toInt(), 0);
    QCOMPARE(zero->sid.toInt(), 3);
    QCOMPARE(zero->img_url, QStringLiteral("u"));
    QCOMPARE(zero->Integral, QStringLiteral("5"));
    // A single record needs an object and gives null for a list; the list reader skips entries
    // that are no objects, so two of three remain.
    QVERIFY(!FirstPageAdsModel::fromJson(homeRulesJson("[1]")));
    QCOMPARE(FirstPageAdsModel::listFromJson(homeRulesJson(R"([{"Id":1},2,{"Id":3}])")).size(), 2);

    // Fields can also be set by key. The unmatched key in the middle must not disturb the fields
    // set before and after it.
    FirstPageAdsModel byKey;
    byKey.setValue(7, QStringLiteral("goods_id"));
    byKey.setValue(QStringLiteral("x"), QStringLiteral("no_such_field"));
    byKey.setValue(QStringLiteral("p"), QStringLiteral("bottom_img"));
    QCOMPARE(byKey.goods_id.toInt(), 7);
    QCOMPARE(byKey.bottom_img, QStringLiteral("p"));

    // Another record can hold the item.
    auto floor = Kit::mapRecord<Buy_List_Model>(
        homeRulesJson(R"({"Type":"ST1A","ListArr":[{"Id":4,"img_url":"a"}]})"));
    // The nested objects have to arrive as item records, not as raw maps, for the member access
    // below to work.
    QVERIFY(floor);
    QCOMPARE(floor->ListArr.size(), 1);
    QCOMPARE(floor->ListArr.first()->Id.toInt(), 4);
}

// A tag is an int, so an id that does not fit becomes 0 or loses its fraction. The tag alone is
// therefore ambiguous: a missing id and an id of 0 both give 0, and only matchesTag() tells them
// apart.
void tst_HomeFloorRules::itemTagValues_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("matches");
    QTest::newRow("whole") << R"({"Id":42})" << 42 << true;
    QTest::newRow("none") << R"({})" << 0 << false;
    QTest::newRow("zero") << R"({"Id":0})" << 0 << true;
    QTest::newRow("fraction never matches") << R"({"Id":2.5})" << 2 << false;
    QTest::newRow("numeric text") << R"({"Id":"17"})" << 17 << true;
    QTest::newRow("text") << R"({"Id":"abc"})" << 0 << false;
    // 5000000000 is above the int maximum of 2147483647; it becomes tag 0 instead of a wrapped
    // number that could match another item.
    QTest::newRow("beyond 32 bits") << R"({"Id":5000000000})" << 0 << false;
}

void tst_HomeFloorRules::itemTagValues()
{
    QFETCH(QString, item);
    QFETCH(int, tag);
    QFETCH(bool, matches);
    const auto record = FirstPageAdsModel::fromJson(homeRulesJson(item.toUtf8().constData()));
    QVERIFY(record);
    QCOMPARE(record->tagValue(), tag);
    QCOMPARE(record->matchesTag(tag), matches);
}

// "before" is the offset tracked so far and "tracked" the one kept after the move to y. The look
// follows the tracked offset, except that the bar hides by the sign of y.
void tst_HomeFloorRules::scrollRule_data()
{
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("tracked");
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<bool>("goTop");
    QTest::addColumn<bool>("hidden");
    // The carousel's height at width 375, about 209.5; the bar turns opaque once the tracked
    // offset reaches it.
    const double B = 375 / 1.79;
    QTest::newRow("start") << 0.0 << 0.0 << 0.0 << false << false << false;
    QTest::newRow("just below the carousel") << B - 1 << 0.0 << B - 1 << false << false << false;
    QTest::newRow("at the carousel") << B << B - 1 << B << true << false << false;
    QTest::newRow("a jump of one screen is ignored") << 667.0 << 0.0 << 0.0 << false << false << false;
    QTest::newRow("just under a screen follows") << 666.0 << 0.0 << 666.0 << true << false << false;
    // Starting from 600 keeps the move at 67, far below a screen, so this row tests the go-to-top
    // threshold and not the jump rule.
    QTest::newRow("go-to-top at the screen height") << 667.0 << 600.0 << 667.0 << true << true << false;
    QTest::newRow("pulled past the top") << -30.0 << 0.0 << -30.0 << false << false << true;
    // The move of 2000 is ignored, so the tracked offset stays at 2000 and the bar stays opaque
    // although y is already 0.
    QTest::newRow("back up by a large jump") << 0.0 << 2000.0 << 2000.0 << true << true << false;
}

void tst_HomeFloorRules::scrollRule()
{
    QFETCH(double, y);
    QFETCH(double, before);
    QFETCH(double, tracked);
    QFETCH(bool, opaque);
    QFETCH(bool, goTop);
    QFETCH(bool, hidden);
    const auto look = HomeFloorRules::scrollLook(y, before, 375, 667);
    QCOMPARE(look.tracked, tracked);
    QCOMPARE(look.opaque, opaque);
    QCOMPARE(look.showGoTop, goTop);
    QCOMPARE(look.barHidden, hidden);
    // Below the threshold the alpha must stay under 1 and must not go negative, also for the row
    // pulled to -30.
    if (opaque)
        QCOMPARE(look.barAlpha, 1.0);
    else
        QVERIFY(look.barAlpha < 1.0 && look.barAlpha >= 0);
    // One point short of the carousel's end the bar has to be almost solid, since 208.5 / 209.5 is
    // about 0.995; otherwise it would visibly jump on turning opaque.
    if (tracked == 375 / 1.79 - 1)
        QVERIFY(look.barAlpha > 0.99);
}

MALL_TEST_GUILESS_MAIN(tst_HomeFloorRules)
#include "tst_HomeFloorRules.moc"
