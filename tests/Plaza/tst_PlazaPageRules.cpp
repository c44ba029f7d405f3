// The native plaza page's rules without a window: sections from the reply, row heights, the
// cells' buttons, where a shop-type item leads, the grid's height and the go-to-top button.
#include "TestMain.h"

#include "Home/HomeFloorRules.h"
#include "Plaza/PlazaPageRules.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Malformed JSON is not reported here: fromJson then gives a null document and toVariant an
// invalid variant. A typo in a row's JSON therefore reaches the rules as data that is not a list,
// and shows up as an empty shape.
QVariant plazaRulesData(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).toVariant();
}

// "vid:type/count,type/count" per section, sections joined by "|".
QString plazaRulesShape(const PlayGroundModelList &sections)
{
    // Sections and rows are written in list order, so comparing two shapes checks order as well as
    // content. A section without rows still adds its part, for example "7:".
    QStringList parts;
    for (const auto &section : sections) {
        QStringList rows;
        for (const auto &row : section->Data)
            rows << QStringLiteral("%1/%2").arg(row->typeText()).arg(row->Data.size());
        parts << section->vid.toString() + u':' + rows.join(u',');
    }
    // No sections join to an empty string, which QCOMPARE treats as equal to the null QString()
    // that the rows for bad data expect.
    return parts.join(u'|');
}

// Sets nothing but the Id and stores the variant as given, so a test can pass a number, text or an
// invalid variant and see how the rules compare it.
std::shared_ptr<FirstPageAdsModel> plazaRulesItem(const QVariant &id)
{
    auto item = std::make_shared<FirstPageAdsModel>();
    item->Id = id;
    return item;
}

} // namespace

// Qt Test finds the private slots by name and runs each test once per row of the slot with the
// same name plus "_data". Renaming one of a pair without the other leaves the test without its
// rows.
class tst_PlazaPageRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sections_data();
    void sections();
    void logoAndName();
    void rowHeights_data();
    void rowHeights();
    void buttonFrames_data();
    void buttonFrames();
    void tapHandsLastMatch_data();
    void tapHandsLastMatch();
    void shopOfItem_data();
    void shopOfItem();
    void gridHeight_data();
    void gridHeight();
    void goTop_data();
    void goTop();
};

void tst_PlazaPageRules::sections_data()
{
    // The values streamed into a row must have exactly the column types, in column order, and
    // QFETCH must name the same type.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("shape");
    // The C row of shop 5 has an empty list and disappears, while A keeps its one item and D its
    // two: "5:A/1,D/2". Shop 6 follows with "6:C/1".
    QTest::newRow("rows in reply order, empty rows dropped")
        << QByteArray(R"([{"vid":5,"Data":[{"type":"A","Data":[{"Id":1}]},{"type":"C","Data":[]},
            {"type":"D","Data":[{"Id":2},{"Id":3}]}]},{"vid":6,"Data":[{"type":"C","Data":[{"Id":4}]}]}])")
        << QStringLiteral("5:A/1,D/2|6:C/1");
    // Dropping empty rows must not drop the shop: both rows go, the section stays, and the shape
    // is the bare "7:".
    QTest::newRow("a shop with only empty rows keeps its header")
        << QByteArray(R"([{"vid":7,"Data":[{"type":"A","Data":[]},{"type":"C","Data":[]}]}])")
        << QStringLiteral("7:");
    QTest::newRow("unknown row type kept (drawn 0 high)")
        << QByteArray(R"([{"vid":8,"Data":[{"type":"Z","Data":[{"Id":1}]}]}])") << QStringLiteral("8:Z/1");
    QTest::newRow("DATA not a list") << QByteArray(R"({"vid":1})") << QString();
    QTest::newRow("DATA empty") << QByteArray("[]") << QString();
    // The text and the number in the list are skipped. Shops 9 and 10 stay without rows, one
    // because Data is absent, the other because it is text.
    QTest::newRow("shop without Data, shop not an object")
        << QByteArray(R"([{"vid":9},"shop",12,{"vid":10,"Data":"rows"}])") << QStringLiteral("9:|10:");
    // Row A goes because its Data is an object, and the text "row" because it is no object. In row
    // C, 3 and "x" are skipped, which leaves the item with Id "7" and so "C/1".
    QTest::newRow("row Data not a list, row not an object, items not objects")
        << QByteArray(R"([{"vid":11,"Data":[{"type":"A","Data":{"Id":1}},"row",{"type":"C","Data":[3,"x",{"Id":"7"}]}]}])")
        << QStringLiteral("11:C/1");
}

void tst_PlazaPageRules::sections()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, shape);
    QCOMPARE(plazaRulesShape(PlazaPageRules::sectionsFromData(plazaRulesData(data.constData()))), shape);
}

void tst_PlazaPageRules::logoAndName()
{
    const auto sections = PlazaPageRules::sectionsFromData(plazaRulesData(
        R"([{"vid":1,"name":"茶香","logo":"http://x/l.png"},{"vid":2,"name":"B","logo":""},
            {"vid":3,"name":"C"},{"vid":4,"name":null,"logo":null}])"));
    // The count is checked first because indexing past the end of the list below would abort the
    // run instead of failing the test.
    QCOMPARE(sections.size(), 4);
    QCOMPARE(sections[0]->name, QStringLiteral("茶香"));
    QCOMPARE(sections[0]->logo, QStringLiteral("http://x/l.png"));
    // An empty logo, an absent one and a JSON null must all read as empty text, so that a caller
    // needs only one isEmpty() check.
    QVERIFY(sections[1]->logo.isEmpty());
    QVERIFY(sections[2]->logo.isEmpty());
    QVERIFY(sections[3]->logo.isEmpty());
    QVERIFY(sections[3]->name.isEmpty());
}

void tst_PlazaPageRules::rowHeights_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("W");
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("cell");
    // Two widths show that the heights scale with W and are not fixed numbers. The width goes into
    // the row name to keep the names distinct.
    for (double W : { 375.0, 414.0 }) {
        const QByteArray w = QByteArray::number(W);
        // An A row is W / 2.67 high, which is about 140.4 at 375.
        QTest::newRow(QByteArray("A " + w).constData()) << QStringLiteral("A") << W << W / 2.67 << QStringLiteral("TypeA");
        QTest::newRow(QByteArray("C " + w).constData()) << QStringLiteral("C") << W << W / 3 << QStringLiteral("TypeC");
        // A D row holds four buttons, each a quarter of W wide and as high as that quarter divided
        // by 0.75. At 375 this is 93.75 / 0.75 = 125, the same height as a C row.
        QTest::newRow(QByteArray("D " + w).constData()) << QStringLiteral("D") << W << W * 0.25 / 0.75 << QStringLiteral("TypeD");
        // An unknown type still gets a cell identifier, TypeA, but no height. The comparison is
        // case sensitive, so "a" on the next line counts as unknown too.
        QTest::newRow(QByteArray("other " + w).constData()) << QStringLiteral("B") << W << 0.0 << QStringLiteral("TypeA");
        QTest::newRow(QByteArray("lower case " + w).constData()) << QStringLiteral("a") << W << 0.0 << QStringLiteral("TypeA");
    }
}

void tst_PlazaPageRules::rowHeights()
{
    QFETCH(QString, type);
    QFETCH(double, W);
    QFETCH(double, height);
    QFETCH(QString, cell);
    QCOMPARE(PlazaPageRules::rowHeight(type, W), height);
    QCOMPARE(PlazaPageRules::reuseIdentifier(type), cell);
}

void tst_PlazaPageRules::buttonFrames_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<double>("W");
    QTest::addColumn<QList<QRectF>>("buttons");
    QTest::addColumn<QList<QRectF>>("dividers");
    // The single button covers the whole row, and with no neighbour there is no divider.
    QTest::newRow("A 375") << QStringLiteral("TypeA") << 375.0 << QList<QRectF> { { 0, 0, 375, 375 / 2.67 } }
                           << QList<QRectF> {};
    // Each divider is 1 wide and centred on the joint between two buttons, so it starts half a
    // unit before it: 125 - 0.5 = 124.5 and 250 - 0.5 = 249.5.
    QTest::newRow("C 375") << QStringLiteral("TypeC") << 375.0
                           << QList<QRectF> { { 0, 0, 125, 125 }, { 125, 0, 125, 125 }, { 250, 0, 125, 125 } }
                           << QList<QRectF> { { 124.5, 0, 1, 125 }, { 249.5, 0, 1, 125 } };
    // Four buttons of 375 / 4 = 93.75 leave three joints, at 93.75, 187.5 and 281.25. The dividers
    // start 0.5 before each of them.
    QTest::newRow("D 375") << QStringLiteral("TypeD") << 375.0
                           << QList<QRectF> { { 0, 0, 93.75, 125 }, { 93.75, 0, 93.75, 125 },
                                              { 187.5, 0, 93.75, 125 }, { 281.25, 0, 93.75, 125 } }
                           << QList<QRectF> { { 93.25, 0, 1, 125 }, { 187, 0, 1, 125 }, { 280.75, 0, 1, 125 } };
    QTest::newRow("A 414") << QStringLiteral("TypeA") << 414.0 << QList<QRectF> { { 0, 0, 414, 414 / 2.67 } }
                           << QList<QRectF> {};
    QTest::newRow("C 414") << QStringLiteral("TypeC") << 414.0
                           << QList<QRectF> { { 0, 0, 138, 138 }, { 138, 0, 138, 138 }, { 276, 0, 138, 138 } }
                           << QList<QRectF> { { 137.5, 0, 1, 138 }, { 275.5, 0, 1, 138 } };
    QTest::newRow("D 414") << QStringLiteral("TypeD") << 414.0
                           << QList<QRectF> { { 0, 0, 103.5, 138 }, { 103.5, 0, 103.5, 138 },
                                              { 207, 0, 103.5, 138 }, { 310.5, 0, 103.5, 138 } }
                           << QList<QRectF> { { 103, 0, 1, 138 }, { 206.5, 0, 1, 138 }, { 310, 0, 1, 138 } };
}

void tst_PlazaPageRules::buttonFrames()
{
    QFETCH(QString, cell);
    QFETCH(double, W);
    QFETCH(QList<QRectF>, buttons);
    QFETCH(QList<QRectF>, dividers);
    // The lists must agree in length and order, so the frames have to come left to right, the
    // order in which the cells' buttons are matched to them.
    QCOMPARE(PlazaPageRules::buttonFrames(cell, W), buttons);
    QCOMPARE(PlazaPageRules::dividerFrames(cell, W), dividers);
}

void tst_PlazaPageRules::tapHandsLastMatch_data()
{
    QTest::addColumn<QVariantList>("ids");
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("expected"); // index of the handed item, -1 for a new empty one
    QTest::newRow("one match") << QVariantList { 1, 2, 3 } << 2 << 1;
    // Ids need not be unique. Tag 4 matches index 0 and index 2, and the later one wins.
    QTest::newRow("two matches: the later") << QVariantList { 4, 5, 4 } << 4 << 2;
    QTest::newRow("id as text of digits") << QVariantList { QStringLiteral("6"), 7 } << 6 << 0;
    QTest::newRow("no match: empty item") << QVariantList { 1, 2 } << 9 << -1;
    // A missing id and "abc" would both turn into 0 in a plain toInt(), yet tag 0 must not match
    // them. Tag 0 is what a button without an item carries, so a tap there has to give the empty
    // item.
    QTest::newRow("tag 0 matches no item without id") << QVariantList { QVariant(), QStringLiteral("abc") } << 0 << -1;
}

void tst_PlazaPageRules::tapHandsLastMatch()
{
    QFETCH(QVariantList, ids);
    QFETCH(int, tag);
    QFETCH(int, expected);
    FirstPageAdsModelList items;
    for (const QVariant &id : ids)
        items << plazaRulesItem(id);
    const auto handed = PlazaPageRules::itemForTag(items, tag);
    // The result is never null, even without a match, so a tap handler may read its fields
    // directly.
    QVERIFY(handed);
    if (expected < 0) {
        QVERIFY(!items.contains(handed));
        QVERIFY(!handed->Id.isValid());
        QVERIFY(!handed->type.isValid());
    } else {
        // Compares the pointers, not the Ids: in the row with two matches both items have Id 4,
        // and only identity shows which one was handed on.
        QCOMPARE(handed.get(), items[expected].get());
    }
}

void tst_PlazaPageRules::shopOfItem_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QVariant>("id");
    QTest::addColumn<int>("shop");
    // Id 100 occurs twice in shop 31 and once in shop 32, Ids 7, 200 and 300 once each. The rows
    // below pick their cases from this one reply.
    const QByteArray two = R"([{"vid":31,"Data":[{"type":"A","Data":[{"Id":100}]},{"type":"C","Data":[{"Id":7},{"Id":100}]}]},
        {"vid":32,"Data":[{"type":"D","Data":[{"Id":200},{"Id":100}]}]},
        {"vid":33,"Data":[{"type":"C","Data":[{"Id":300}]}]}])";
    QTest::newRow("match in one section") << two << QVariant(300) << 33;
    // The search spans all sections and the last match wins, so Id 100 leads to shop 32 although
    // shop 31 holds it twice.
    QTest::newRow("match in two sections: the later") << two << QVariant(100) << 32;
    QTest::newRow("match in first only") << two << QVariant(7) << 31;
    QTest::newRow("no match: 0") << two << QVariant(999) << 0;
    QTest::newRow("item without id: 0") << two << QVariant() << 0;
    QTest::newRow("id as text matches the number") << two << QVariant(QStringLiteral("200")) << 32;
}

void tst_PlazaPageRules::shopOfItem()
{
    QFETCH(QByteArray, data);
    QFETCH(QVariant, id);
    QFETCH(int, shop);
    const auto sections = PlazaPageRules::sectionsFromData(plazaRulesData(data.constData()));
    // The item passed in is a fresh one that is not part of the sections, so the match can rest
    // only on its Id. toInt() makes 0 of an invalid result as well as of a real 0.
    QCOMPARE(PlazaPageRules::shopForItem(sections, *plazaRulesItem(id)).toInt(), shop);
}

void tst_PlazaPageRules::gridHeight_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("W");
    QTest::addColumn<double>("height");
    for (double W : { 375.0, 414.0 }) {
        const QByteArray w = QByteArray::number(W);
        // One row of two goods: at 375 it is (187.5 - 10) * 1.25 + 30 = 251.875 high.
        const double row = (W * 0.5 - 10) * 1.25 + 30;
        // The part that is there even without goods: 375 / 7.6 + 20, about 69.34.
        const double top = W / 7.6 + 20;
        QTest::newRow(QByteArray("0 goods " + w).constData()) << 0 << W << top;
        // An odd count still takes a whole row: 7 goods need 4 rows just as 8 do, at 375 about 4 *
        // 251.875 + 69.34 = 1076.84.
        QTest::newRow(QByteArray("7 goods " + w).constData()) << 7 << W << 4 * row + top;
        QTest::newRow(QByteArray("8 goods " + w).constData()) << 8 << W << 4 * row + top;
        QTest::newRow(QByteArray("1 goods " + w).constData()) << 1 << W << row + top;
    }
}

void tst_PlazaPageRules::gridHeight()
{
    QFETCH(int, n);
    QFETCH(double, W);
    QFETCH(double, height);
    QCOMPARE(PlazaPageRules::gridHeight(n, W), height);
}

void tst_PlazaPageRules::goTop_data()
{
    // Offsets scrolled one after another from a tracked 0; H = 667.
    QTest::addColumn<QList<double>>("steps");
    QTest::addColumn<double>("tracked");
    QTest::addColumn<bool>("shown");
    // The steps are 300, 300 and 100, each shorter than H, so the tracked value follows them to
    // 700. That is past 667, so the button shows.
    QTest::newRow("slow scroll past one screen") << QList<double> { 300, 600, 700 } << 700.0 << true;
    QTest::newRow("slow scroll to just below") << QList<double> { 300, 666 } << 666.0 << false;
    // The limit itself counts as past: the step from 400 is only 267, and at exactly 667 the
    // button shows.
    QTest::newRow("exactly one screen, slowly") << QList<double> { 400, 667 } << 667.0 << true;
    // A step of H or more is not followed. The tracked value stays 0 and the button hidden,
    // although the offset itself is a full screen down.
    QTest::newRow("a jump of H leaves it") << QList<double> { 667 } << 0.0 << false;
    QTest::newRow("a jump further leaves it") << QList<double> { 2000 } << 0.0 << false;
    QTest::newRow("back up slowly hides it") << QList<double> { 400, 800, 500 } << 500.0 << false;
    // From 800 to 0 is 800, more than H, so the tracked value stays at 800 and the button stays
    // visible at the top.
    QTest::newRow("a jump back up of H leaves it") << QList<double> { 400, 800, 0 } << 800.0 << true;
}

void tst_PlazaPageRules::goTop()
{
    QFETCH(QList<double>, steps);
    QFETCH(double, tracked);
    QFETCH(bool, shown);
    const double W = 375, H = 667;
    HomeFloorRules::ScrollLook look;
    double C = 0;
    for (double y : steps) {
        // The tracked value goes back in as C, so the next step is measured from the last value
        // that was followed, not from the last offset.
        look = HomeFloorRules::scrollLook(y, C, W, H);
        C = look.tracked;
    }
    QCOMPARE(C, tracked);
    QCOMPARE(look.showGoTop, shown);
}

// The moc include below is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
MALL_TEST_GUILESS_MAIN(tst_PlazaPageRules)
#include "tst_PlazaPageRules.moc"
