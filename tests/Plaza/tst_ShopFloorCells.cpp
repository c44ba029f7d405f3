/*
 * Drives the floor cells directly, without opening a page. A test builds a row model with row(),
 * fills a cell with it, then either advances the Kit clock or sends touch events to the cell's
 * buttons, and reads back the page, the scroll offset or the Ids reported through the click block.
 * Buttons are looked up among the child objects and sorted by x, since their order there need not
 * be the order on screen. The layout test needs no cell and calls the static PGF4Cell::layoutFor.
 * The fixture is created and destroyed around each data row.
 */
#include "PlazaFixture.h"
#include "TestMain.h"
#include "TestSupport.h"

#include "Kit/Button.h"
#include "Kit/PageControl.h"
#include "Kit/ScrollView.h"
#include "Kit/Timer.h"
#include "Plaza/ShopFront/PGF2Cell.h"
#include "Plaza/ShopFront/PGF3BCell.h"
#include "Plaza/ShopFront/PGF3CCell.h"
#include "Plaza/ShopFront/PGF4Cell.h"

// The shop front's floor cells: the carousel's steps on the clock and its wrap copies, the
// picture rows' tags and taps, and the picture block's layouts.
class tst_ShopFloorCells : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void carouselSteps_data();
    void carouselSteps();
    void carouselCopiesReportTheirItem();
    void pictureRowTaps_data();
    void pictureRowTaps();
    void pictureBlockLayout_data();
    void pictureBlockLayout();

private:
    static std::shared_ptr<PGSectionModel> row(const QString &type, const QList<QVariant> &ids,
                                               bool pictures = true);
    std::unique_ptr<PlazaFixture> f;
};

// Qt Test calls this before each data row. The tests do not use f themselves; it is held for what
// its construction sets up.
void tst_ShopFloorCells::init()
{
    f = std::make_unique<PlazaFixture>();
}

// Destroys the fixture before the next init() builds its own. Without this, the assignment there
// would construct the new one while the old one still exists.
void tst_ShopFloorCells::cleanup()
{
    f.reset();
}

// Items keep the order of the ids. With pictures false, img_url stays unset, which
// pictureRowTaps() uses to make a button keep its old tag.
std::shared_ptr<PGSectionModel> tst_ShopFloorCells::row(const QString &type, const QList<QVariant> &ids, bool pictures)
{
    auto section = std::make_shared<PGSectionModel>();
    section->type = type;
    for (const QVariant &id : ids) {
        auto item = std::make_shared<FirstPageAdsModel>();
        item->Id = id;
        if (pictures)
            item->img_url = QStringLiteral("http://127.0.0.1:9/p%1.png").arg(id.toString());
        section->Data.append(item);
    }
    return section;
}

void tst_ShopFloorCells::carouselSteps_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<QList<int>>("pages");
    // The pages after each step of the clock, starting from page 0: after the last item, 2, the
    // carousel goes on to 0.
    QTest::newRow("three items") << 3 << QList<int> { 1, 2, 0, 1 };
    QTest::newRow("one item stays") << 1 << QList<int> { 0, 0 };
}

void tst_ShopFloorCells::carouselSteps()
{
    QFETCH(int, items);
    QFETCH(QList<int>, pages);
    QList<QVariant> ids;
    for (int i = 0; i < items; ++i)
        ids << 700 + i;
    PGF2Cell cell;
    const double W = Kit::Screen::width();
    cell.FillCellWithModel(row(QStringLiteral("PGF2"), ids));
    // Two pages more than items, because a copy of the last item precedes the first and a copy of
    // the first follows the last. At a width of 375, three items give 5 * 375 = 1875 by about
    // 125.4.
    QCOMPARE(cell.MainScorllView->contentSize(), QSizeF(W * (items + 2), W / 2.99));
    QCOMPARE(cell.PageControl->numberOfPages(), items);
    QCOMPARE(cell.PageControl->tag(), 201);
    // The timer runs even with a single item; its steps then leave the page at 0.
    QVERIFY(cell.Timer && cell.Timer->isActive());
    // A second fill keeps the one timer; filling the same row again keeps the page shown.
    Kit::Timer *timer = cell.Timer;
    cell.FillCellWithModel(row(QStringLiteral("PGF2"), ids));
    QCOMPARE(cell.Timer, timer);
    // With one item the page is 0 throughout, so keeping a page and starting over could not be
    // told apart.
    if (items > 1) {
        Kit::Clock::advance(5000);
        QVERIFY(TestSupport::runQueued());
        QCOMPARE(cell.PageControl->currentPage(), 1);
        // Passes the very model the cell holds. The fill further down has equal ids in a new
        // object and does start over, so the object decides and not its content.
        cell.FillCellWithModel(cell.Model);
        QCOMPARE(cell.PageControl->currentPage(), 1);
        // A new row starts over at its first picture.
        cell.FillCellWithModel(row(QStringLiteral("PGF2"), ids));
        QCOMPARE(cell.PageControl->currentPage(), 0);
    }
    // Less than the 5000 of a step, so the page does not change while the scroll view comes to
    // rest at W, the place of the first item behind the leading copy.
    Kit::Clock::advance(1000);
    QVERIFY(TestSupport::waitFor([&] { return cell.MainScorllView->contentOffset().x() == W; }));
    for (int page : pages) {
        Kit::Clock::advance(5000);
        QVERIFY(TestSupport::runQueued());
        QCOMPARE(cell.PageControl->currentPage(), page);
        // Page p rests at W * (p + 1) because of the leading copy. After the wrap from 2 to 0 the
        // view must therefore end at W and not stay on the trailing copy at 4 * W. The offset is
        // waited for, while the page number is checked at once.
        QVERIFY(TestSupport::waitFor([&] { return cell.MainScorllView->contentOffset().x() == W * (page + 1); }));
    }
}

void tst_ShopFloorCells::carouselCopiesReportTheirItem()
{
    PGF2Cell cell;
    cell.FillCellWithModel(row(QStringLiteral("PGF2"), { 701, 702, 703 }));
    QList<int> reported;
    // Stores the Id of the item, or -1 if the block gets none, so that a tap without an item
    // leaves a visible entry and not a gap.
    cell.setClickBlock([&](const std::shared_ptr<PGSectionModel> &, const std::shared_ptr<FirstPageAdsModel> &item) {
        reported << (item ? item->Id.toInt() : -1);
    });
    // Pages by tag: the copies at both ends (102 at x 0, 100 at the far end) and item 2.
    QList<Kit::Button *> pages = cell.MainScorllView->findChildren<Kit::Button *>();
    std::sort(pages.begin(), pages.end(), [](auto *a, auto *b) { return a->frame().x() < b->frame().x(); });
    // Three items and two copies. The tag is 100 plus the item's index, so the leading copy has
    // 102 and the trailing one 100.
    QCOMPARE(pages.size(), 5);
    QCOMPARE(pages.first()->tag(), 102);
    QCOMPARE(pages.last()->tag(), 100);
    // Tapped in the order leading copy, trailing copy, second item, which explains the expected
    // 703, 701, 702: a copy reports the item it shows.
    for (Kit::Button *page : { pages.first(), pages.last(), pages.at(2) })
        page->sendActionsForControlEvent(Kit::ControlEvent::TouchUpInside);
    QCOMPARE(reported, (QList<int> { 703, 701, 702 }));
}

void tst_ShopFloorCells::pictureRowTaps_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QList<QVariant>>("firstIds");
    QTest::addColumn<bool>("secondHasPictures");
    QTest::addColumn<QList<QVariant>>("secondIds");
    QTest::addColumn<QList<int>>("reported");
    // The second fill's first item has no picture: its button keeps the tag of the first fill
    // and reports the item of that Id, or an empty item.
    QTest::newRow("two pictures, kept tag, no match") << "B" << QList<QVariant> { 1, 2 } << false
                                                      << QList<QVariant> { 5, 6 } << QList<int> { -1, 6 };
    // The first button keeps tag 1 from the first fill. The second fill has Id 1 at its other
    // position, so both buttons report 1.
    QTest::newRow("two pictures, kept tag matches") << "B" << QList<QVariant> { 1, 2 } << false
                                                    << QList<QVariant> { 7, 1 } << QList<int> { 1, 1 };
    // A B cell has two buttons, so the third item gets none and is never reported.
    QTest::newRow("three items in a row of two") << "B" << QList<QVariant> { 1, 2, 3 } << true
                                                 << QList<QVariant> { 1, 2, 3 } << QList<int> { 1, 2 };
    QTest::newRow("three pictures") << "C" << QList<QVariant> { 1, 2, 3 } << true
                                    << QList<QVariant> { 4, 5, 6 } << QList<int> { 4, 5, 6 };
    QTest::newRow("same Id twice reports the last") << "C" << QList<QVariant> { 1, 2, 3 } << true
                                                    << QList<QVariant> { 9, 9, 3 } << QList<int> { 9, 9, 3 };
}

void tst_ShopFloorCells::pictureRowTaps()
{
    QFETCH(QString, type);
    QFETCH(QList<QVariant>, firstIds);
    QFETCH(bool, secondHasPictures);
    QFETCH(QList<QVariant>, secondIds);
    QFETCH(QList<int>, reported);
    // The casts give both branches one type: the conditional operator finds no common type for
    // pointers to two different derived classes.
    std::unique_ptr<PGFloorCell> cell(type == u"B" ? static_cast<PGFloorCell *>(new PGF3BCell)
                                                   : static_cast<PGFloorCell *>(new PGF3CCell));
    // The first fill matters only for the tags it leaves on the buttons; the block is not set yet,
    // and the taps come after the second fill.
    cell->FillCellWithModel(row(type, firstIds));
    auto second = row(type, secondIds, secondHasPictures);
    // Only the first item lacks a picture in the rows without pictures.
    if (!secondHasPictures) {
        // Starts at 1 so that the first item alone stays without a picture and its button keeps
        // the old tag.
        for (int i = 1; i < second->Data.size(); ++i)
            second->Data[i]->img_url = QStringLiteral("http://127.0.0.1:9/q.png");
    }
    cell->FillCellWithModel(second);
    QList<int> seen;
    cell->setClickBlock([&](const std::shared_ptr<PGSectionModel> &, const std::shared_ptr<FirstPageAdsModel> &item) {
        // A null item and an item without a valid Id both count as -1, the value expected for a
        // kept tag that matches nothing.
        seen << (item && item->Id.isValid() ? item->Id.toInt() : -1);
    });
    QList<Kit::Button *> buttons = cell->contentView()->findChildren<Kit::Button *>();
    std::sort(buttons.begin(), buttons.end(), [](auto *a, auto *b) { return a->frame().x() < b->frame().x(); });
    for (Kit::Button *button : buttons)
        button->sendActionsForControlEvent(Kit::ControlEvent::TouchUpInside);
    // Comparing whole lists also fixes the number of buttons: two for B, three for C.
    QCOMPARE(seen, reported);
}

void tst_ShopFloorCells::pictureBlockLayout_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QList<double>>("heights"); // head, block, foot
    QTest::addColumn<double>("blockY");
    // Must equal the width passed to layoutFor in pictureBlockLayout(), since the expected values
    // are derived from it.
    const double W = 375;
    // Without a head, the block starts 5 below the top and is 187.5 high.
    QTest::newRow("F4A block only at 5") << "F4A" << QList<double> { 0, W / 2, 0 } << 5.0;
    // The head adds to the gap of 5: 375 / 7.6 is about 49.34, so the block starts at about 54.34.
    QTest::newRow("F4B head") << "F4B" << QList<double> { W / 7.6, W / 2, 0 } << 5 + W / 7.6;
    QTest::newRow("F4C foot") << "F4C" << QList<double> { 0, W / 2, W / 11.4 } << 5.0;
    QTest::newRow("F4D both") << "F4D" << QList<double> { W / 7.6, W / 2, W / 11.4 } << 5 + W / 7.6;
    // The built layout has no gap of 5, so the block starts at about 49.34. Its foot has the
    // height of the head, W / 7.6, and not W / 11.4.
    QTest::newRow("other type keeps the built layout") << "X" << QList<double> { W / 7.6, W / 2, W / 7.6 } << W / 7.6;
}

void tst_ShopFloorCells::pictureBlockLayout()
{
    QFETCH(QString, type);
    QFETCH(QList<double>, heights);
    QFETCH(double, blockY);
    const auto frames = PGF4Cell::layoutFor(type, 375);
    QCOMPARE((QList<double> { frames[0].height(), frames[1].height(), frames[2].height() }), heights);
    QCOMPARE(frames[1].y(), blockY);
    // The foot starts where the block ends, even if its height is 0: for F4A at 5 + 187.5 = 192.5.
    // For X the sum is written out, about 49.34 + 187.5 = 236.84.
    QCOMPARE(frames[2].y(), type == u"X" ? blockY + 375 / 2.0 : frames[1].bottom());
}

MALL_TEST_MAIN(tst_ShopFloorCells)
#include "tst_ShopFloorCells.moc"
