// The plaza's section cells as the table hands them out: buttons per row kind, items beyond
// the buttons ignored, a reused cell cleared, and the item a tap hands on.
#include "TestMain.h"
#include "TestSupport.h"

#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Plaza/PlazaPageRules.h"
#include "Plaza/TypeACell.h"
#include "Plaza/TypeCCell.h"
#include "Plaza/TypeDCell.h"

#include <QTest>

namespace {

// Builds a row whose items differ only by Id and picture address. The address points at the local
// machine, so a fill does not depend on an outside server.
std::shared_ptr<PGSectionModel> plazaCellRow(const QString &type, const QVariantList &ids)
{
    auto row = std::make_shared<PGSectionModel>();
    row->type = type;
    for (const QVariant &id : ids) {
        auto item = std::make_shared<FirstPageAdsModel>();
        item->Id = id;
        // A valid type, even 0, tells these items apart from the new empty item of a tap without a
        // match, whose type is invalid.
        item->type = 0;
        item->img_url = QStringLiteral("http://127.0.0.1:1/pictures/banner/%1/250x250.png").arg(id.toString());
        row->Data << item;
    }
    return row;
}

// Kinds other than TypeC and TypeD get the TypeA cell, the same fallback that
// PlazaPageRules::reuseIdentifier has for unknown row types.
std::unique_ptr<PlazaSectionCell> plazaCellOf(const QString &kind)
{
    if (kind == u"TypeC")
        return std::make_unique<TypeCCell>(Kit::TableViewCellStyle::Default, kind);
    if (kind == u"TypeD")
        return std::make_unique<TypeDCell>(Kit::TableViewCellStyle::Default, kind);
    return std::make_unique<TypeACell>(Kit::TableViewCellStyle::Default, kind);
}

// Tags come in the order of the cell's button list, which buttonsAndTags() checks against the
// frames from left to right.
QList<int> plazaCellTags(const PlazaSectionCell &cell)
{
    QList<int> tags;
    for (Kit::Button *button : cell.buttons)
        tags << button->tag();
    return tags;
}

} // namespace

class tst_PlazaSectionCells : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonsAndTags_data();
    void buttonsAndTags();
    void reusedCellShowsNoOldPicture();
    void tapHandsItem_data();
    void tapHandsItem();
};

void tst_PlazaSectionCells::buttonsAndTags_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariantList>("ids");
    QTest::addColumn<QList<int>>("tags");
    QTest::newRow("A one") << "TypeA" << QVariantList { 7 } << QList<int> { 7 };
    QTest::newRow("A two: the second ignored") << "TypeA" << QVariantList { 7, 8 } << QList<int> { 7 };
    QTest::newRow("C three") << "TypeC" << QVariantList { 1, 2, 3 } << QList<int> { 1, 2, 3 };
    // Buttons beyond the items get tag 0, so a D row with two items reads 1, 2, 0, 0.
    QTest::newRow("D two fill two") << "TypeD" << QVariantList { 1, 2 } << QList<int> { 1, 2, 0, 0 };
    QTest::newRow("D five: the fifth ignored") << "TypeD" << QVariantList { 1, 2, 3, 4, 5 } << QList<int> { 1, 2, 3, 4 };
    // Text of digits becomes its number. "abc" becomes 0, the same tag as that of a button without
    // an item.
    QTest::newRow("id as text") << "TypeC" << QVariantList { QStringLiteral("12"), QStringLiteral("abc") }
                                << QList<int> { 12, 0, 0 };
}

void tst_PlazaSectionCells::buttonsAndTags()
{
    QFETCH(QString, kind);
    QFETCH(QVariantList, ids);
    QFETCH(QList<int>, tags);
    auto cell = plazaCellOf(kind);
    const double W = Kit::Screen::width();
    // The frames are read before the first fill, so the layout must already be complete after
    // construction, at the screen's width.
    QList<QRectF> frames;
    for (Kit::Button *button : cell->buttons)
        frames << button->frame();
    QCOMPARE(frames, PlazaPageRules::buttonFrames(kind, W));
    // The kind also goes in as the row's type, "TypeC" where other tests pass "C". The expected
    // tags follow from the cell's class and the ids alone.
    cell->FillCellWithModel(plazaCellRow(kind, ids));
    QCOMPARE(plazaCellTags(*cell), tags);
}

void tst_PlazaSectionCells::reusedCellShowsNoOldPicture()
{
    TypeDCell cell(Kit::TableViewCellStyle::Default, QStringLiteral("TypeD"));
    cell.FillCellWithModel(plazaCellRow(QStringLiteral("D"), { 1, 2, 3, 4 }));
    // Sets the picture by hand so that the test does not wait for a download. The fourth button
    // then holds something that the next fill must clear.
    cell.BtnD4->setImage(QPixmap(10, 10));
    // One item for four buttons: the last three must lose both tag and picture, or a reused cell
    // would show the goods of another row.
    cell.FillCellWithModel(plazaCellRow(QStringLiteral("D"), { 5 }));
    // The list is in parentheses because the commas inside the braces would otherwise split the
    // macro's arguments.
    QCOMPARE(plazaCellTags(cell), (QList<int> { 5, 0, 0, 0 }));
    QVERIFY(cell.BtnD4->image().isNull());
    // An unfilled cell (a row of an unknown type) shows nothing and hands an empty item.
    cell.FillCellWithModel(nullptr);
    QCOMPARE(plazaCellTags(cell), (QList<int> { 0, 0, 0, 0 }));
}

void tst_PlazaSectionCells::tapHandsItem_data()
{
    QTest::addColumn<QVariantList>("ids");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("handed"); // index into the row, -1 for a new empty item
    QTest::newRow("first") << QVariantList { 1, 2, 3 } << 0 << 0;
    QTest::newRow("third") << QVariantList { 1, 2, 3 } << 2 << 2;
    // Button 0 carries tag 4, and the lookup by tag takes the last item with that Id, so index 1
    // is handed on and not the button's own position 0.
    QTest::newRow("same id twice: either hands the later") << QVariantList { 4, 4, 3 } << 0 << 1;
    // The third button has tag 0, which matches no item, so a new empty item is handed on.
    QTest::newRow("button without item") << QVariantList { 1 } << 2 << -1;
}

void tst_PlazaSectionCells::tapHandsItem()
{
    QFETCH(QVariantList, ids);
    QFETCH(int, button);
    QFETCH(int, handed);
    TypeCCell cell(Kit::TableViewCellStyle::Default, QStringLiteral("TypeC"));
    const auto row = plazaCellRow(QStringLiteral("C"), ids);
    cell.FillCellWithModel(row);
    std::shared_ptr<FirstPageAdsModel> got;
    int calls = 0;
    // The block captures locals by reference. That holds because ClickBtn calls it before
    // returning, as the count of 1 straight after the call requires.
    cell.ClickViewBlock = [&](const std::shared_ptr<FirstPageAdsModel> &item) {
        got = item;
        ++calls;
    };
    // The button's own action (taps through the table are tried on the page).
    cell.ClickBtn(cell.buttons.at(button));
    QCOMPARE(calls, 1);
    QVERIFY(got);
    if (handed < 0) {
        // An empty item has neither Id nor type, while each item of the row has both.
        QVERIFY(!got->Id.isValid());
        QVERIFY(!got->type.isValid());
    } else {
        // Pointer identity matters here: in the row with the same id twice, an Id check could not
        // tell the two items apart.
        QCOMPARE(got.get(), row->Data.at(handed).get());
    }
}

// The moc include that follows supplies the meta-object code for the test class declared in this
// source file.
MALL_TEST_MAIN(tst_PlazaSectionCells)
#include "tst_PlazaSectionCells.moc"
