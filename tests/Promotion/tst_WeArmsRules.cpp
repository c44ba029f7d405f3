// The sharing material's rules without a window: row heights for no, one, four and nine pictures
// with and without text, the picture grid, the goods left to put on the shelf, and replies whose
// material is missing or malformed.
#include "TestMain.h"

#include "Promotion/WeArmsRules.h"

#include <QTest>

// Checks WeArmsRules by values alone: sizes and ids go in, and heights, rectangles and lists come
// out. Each _data slot fills the table that its partner slot reads, one run per row, so the column
// names and types there must match the QFETCH lines. Goods and whole replies are built as variant
// maps in the reply's shape and go through itemFrom and materialFrom before any rule is asked. The
// slots share no state and can run in any order.
class tst_WeArmsRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowHeights_data();
    void rowHeights();
    void pictureGrid();
    void shelfChoice_data();
    void shelfChoice();
    void material_data();
    void material();
};

void tst_WeArmsRules::rowHeights_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("text");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<double>("height");
    // T + P + 60: P is 0, W / 2, or ⌈n / 3⌉ lines of (W − 80) / 3.
    QTest::newRow("no pictures") << 375.0 << 17.0 << 0 << 77.0;
    QTest::newRow("no pictures, no text") << 375.0 << 0.0 << 0 << 60.0;
    // One picture takes half the width: 375 / 2 = 187.5, so the row is 264.5 high.
    QTest::newRow("one") << 375.0 << 17.0 << 1 << 17.0 + 187.5 + 60;
    QTest::newRow("two: one line") << 375.0 << 17.0 << 2 << 17.0 + 295.0 / 3 + 60;
    // Four pictures need ⌈4 / 3⌉ = 2 lines of 295 / 3, about 98.33 each: 34 + 196.67 + 60 is about
    // 290.67.
    QTest::newRow("four: two lines") << 375.0 << 34.0 << 4 << 34.0 + 2 * 295.0 / 3 + 60;
    QTest::newRow("nine: three lines") << 375.0 << 17.0 << 9 << 17.0 + 295.0 + 60;
    // Here a line is (320 − 80) / 3 = 80, so three lines give 240 and an absent text adds nothing.
    QTest::newRow("nine, no text") << 320.0 << 0.0 << 9 << 240.0 + 60;
}

void tst_WeArmsRules::rowHeights()
{
    QFETCH(double, width);
    QFETCH(double, text);
    QFETCH(int, pictures);
    QFETCH(double, height);
    QCOMPARE(WeArmsRules::rowHeight(width, text, pictures), height);
}

void tst_WeArmsRules::pictureGrid()
{
    // The step from one picture to the next; the picture itself is 10 smaller, which leaves the
    // gap.
    const double side = (375.0 - 80) / 3;
    // The arguments are width, text height, index and count. The top is 17 + 20 = 37.
    QCOMPARE(WeArmsRules::pictureFrame(375, 17, 0, 1), QRectF(10, 37, 187.5, 187.5));
    QCOMPARE(WeArmsRules::pictureFrame(375, 17, 0, 4), QRectF(10, 37, side - 10, side - 10));
    QCOMPARE(WeArmsRules::pictureFrame(375, 17, 2, 4), QRectF(2 * side + 10, 37, side - 10, side - 10));
    // Index 3 opens the second line: x returns to 10 and y moves down by one step.
    QCOMPARE(WeArmsRules::pictureFrame(375, 17, 3, 4), QRectF(10, 17 + side + 20, side - 10, side - 10));
    QCOMPARE(WeArmsRules::pictureFrame(375, 0, 8, 9), QRectF(2 * side + 10, 2 * side + 20, side - 10, side - 10));
}

namespace {

// The id is a variant so that rows can send it as text or as a number; imgUrls is a single string
// here, not a list.
QVariantMap armsGoods(const QVariant &id, const QString &onSell)
{
    return { { "goodID", id }, { "onSell", onSell }, { "imgUrls", QStringLiteral("http://p.test/%1.png").arg(id.toString()) } };
}

} // namespace

using IdList = QList<qint64>;

void tst_WeArmsRules::shelfChoice_data()
{
    QTest::addColumn<int>("check");
    QTest::addColumn<QVariantList>("goods");
    QTest::addColumn<IdList>("toShelf");
    QTest::addColumn<bool>("control");
    // The goods already on sale are skipped; the other two come back in their order, whether the
    // id came as a number or as text.
    QTest::newRow("two of three") << 1 << QVariantList { armsGoods("130001", "1"), armsGoods(130004, "0"), armsGoods("130005", "0") }
                                  << IdList { 130004, 130005 } << true;
    // The control depends on is_checkOnsell, not on goods being left.
    QTest::newRow("all on the shelf") << 1 << QVariantList { armsGoods("130001", "1") } << IdList() << true;
    QTest::newRow("no goods") << 1 << QVariantList() << IdList() << true;
    // The goods are still listed without a control, so a caller has to ask both rules.
    QTest::newRow("kind 2: no control") << 2 << QVariantList { armsGoods("130006", "0") } << IdList { 130006 } << false;
    // An unreadable id is dropped rather than turned into 0, and the goods after it still count.
    QTest::newRow("id that is no number") << 1 << QVariantList { armsGoods("x1", "0"), armsGoods("7", "0") } << IdList { 7 } << true;
}

void tst_WeArmsRules::shelfChoice()
{
    QFETCH(int, check);
    QFETCH(QVariantList, goods);
    QFETCH(IdList, toShelf);
    QFETCH(bool, control);
    const auto item = WeArmsRules::itemFrom({ { "is_checkOnsell", check }, { "goodobjList", goods }, { "armid", 5 } });
    QCOMPARE(WeArmsRules::goodsToPutOnShelf(*item), toShelf);
    QCOMPARE(WeArmsRules::hasShelfControl(*item), control);
    // Each goods entry gives one picture, even when it is on the shelf or its id is unusable.
    QCOMPARE(WeArmsRules::picturesOf(*item).size(), goods.size());
}

void tst_WeArmsRules::material_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("shareUrl");
    const QVariantMap arm { { "armid", 1 }, { "desc", QVariant() }, { "is_checkOnsell", 0 }, { "imgUrls", QVariantList { "a" } } };
    // The # in the share link becomes &, and the row counts follow the order of the sections.
    QTest::newRow("two sections") << QVariant(QVariantMap {
        { "armList", QVariantList { QVariantMap { { "type_name", "A" }, { "MicroArm", QVariantList { arm, arm } } },
                                    QVariantMap { { "type_name", "B" }, { "MicroArm", QVariantList { arm } } } } },
        { "shareurl", "http://s.test/r?u=1#x" } }) << true << QList<int> { 2, 1 } << "http://s.test/r?u=1&x";
    QTest::newRow("armList null") << QVariant(QVariantMap { { "armList", QVariant() }, { "shopurl", "http://s.test" } })
                                  << true << QList<int>() << "";
    // A section without items keeps its place with 0 rows, so sections and goods stay in step.
    QTest::newRow("section without items") << QVariant(QVariantMap { { "armList", QVariantList { QVariantMap { { "type_name", "A" } } } } })
                                           << true << QList<int> { 0 } << "";
    // The 3 is dropped and the item beside it is kept.
    QTest::newRow("item not an object") << QVariant(QVariantMap { { "armList", QVariantList { QVariantMap { { "MicroArm", QVariantList { 3, arm } } } } } })
                                        << true << QList<int> { 1 } << "";
    // Only a Data that is no object at all gives no material; a gap inside it does not.
    QTest::newRow("Data null") << QVariant() << false << QList<int>() << "";
    QTest::newRow("Data text") << QVariant(QStringLiteral("none")) << false << QList<int>() << "";
}

void tst_WeArmsRules::material()
{
    QFETCH(QVariant, data);
    QFETCH(bool, taken);
    QFETCH(QList<int>, rows);
    QFETCH(QString, shareUrl);
    const auto material = WeArmsRules::materialFrom(data);
    QCOMPARE(material.has_value(), taken);
    // A refused row ends here, since an empty optional must not be dereferenced below.
    if (!material)
        return;
    QList<int> counts;
    for (const auto &items : material->goods)
        counts << int(items.size());
    QCOMPARE(counts, rows);
    QCOMPARE(material->sections.size(), rows.size());
    QCOMPARE(material->shareUrl, shareUrl);
    for (const auto &items : material->goods)
        for (const auto &item : items)
            QCOMPARE(item->desc, QString()); // a null text leaves it empty
}

MALL_TEST_MAIN(tst_WeArmsRules)
#include "tst_WeArmsRules.moc"
