/*
 * Builds home floor cells one at a time, fills them from short JSON lists and reads back tile
 * frames, tags, pictures and the item passed to the click block. A type name goes through
 * homeCellsMake to become a cell, and the JSON goes through homeCellsFloor to become the model
 * that FillCellWithModel takes. Cells that are tapped or load pictures sit under the root of a
 * test window, while those that are just measured stand alone. Pictures come from the sandbox
 * server, so tests wait for the first load before they refill a cell and look for leftovers.
 * Frames depend on the shared screen size, which the layout test changes and cleanup puts back.
 */
#include "TestMain.h"

#include "Home/Cells/ST1ACell.h"
#include "Home/Cells/ST1BCell.h"
#include "Home/Cells/ST1CCell.h"
#include "Home/Cells/ST2ACell.h"
#include "Home/Cells/ST2BCell.h"
#include "Home/Cells/ST2CCell.h"
#include "Home/Cells/ST2DCell.h"
#include "Home/Cells/ST3ACell.h"
#include "Home/Cells/ST3BCell.h"
#include "Home/Cells/ZTA1Cell.h"
#include "Home/Cells/ZTA2Cell.h"
#include "Home/Cells/ZTA3Cell.h"
#include "Home/Cells/ZTA4Cell.h"
#include "Home/Cells/ZTA5Cell.h"
#include "Home/Cells/ZTBCell.h"
#include "Home/Cells/ZTCCell.h"
#include "Kit/Button.h"
#include "Kit/ImageLoader.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "SandboxFixture.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QtTest>

// The home floor cells as the table shows them: their tiles at fractions of the width, the
// item a tapped tile hands back, and a reused cell shown with another floor.
class tst_HomeSectionCells : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init and cleanup around every data row, not just around every test function, so
    // each row starts with its own window and sandbox.
    void init();
    void cleanup();
    void layouts_data();
    void layouts();
    void tapHandsBackTheItem_data();
    void tapHandsBackTheItem();
    void noBlockDoesNothing();
    void refilledCellEmptiesUnfilledSlots();
    void titlePictureFollowsTheFirstItem();
    void zta5LaysOutBands_data();
    void zta5LaysOutBands();
    void zta5BandsAreNotTappableAndEmptyBandClears();
    void remoteButtonImage();

private:
    // Declared before the window, so that even without cleanup the window would be destroyed first
    // and the sandbox that serves its pictures last.
    std::unique_ptr<TestSupport::SandboxFixture> sandbox;
    std::unique_ptr<TestSupport::RootWindow> window;
};

namespace {

// Takes a JSON array of item objects. The type is stored as given and not checked against the
// cell, which lets the ZTA5 tests pass a type that has no band layout.
std::shared_ptr<Buy_List_Model> homeCellsFloor(const QString &type, const char *items)
{
    auto floor = std::make_shared<Buy_List_Model>();
    floor->Type = type;
    floor->ListArr = FirstPageAdsModel::listFromJson(QJsonDocument::fromJson(items).toVariant());
    return floor;
}

// Hands the caller a new cell without a parent. The name must be in the table: for another one
// QHash::value gives a null function pointer, which would then be called. ZTA5 is not listed
// because its tests create that cell directly.
HomeSectionCell *homeCellsMake(const QString &name)
{
    using Make = HomeSectionCell *(*)();
    // Each lambda captures nothing and names its return type, which is what lets cells of
    // different classes share one plain function pointer type.
    static const QHash<QString, Make> makers = {
        { "ST1A", [] () -> HomeSectionCell * { return new ST1ACell(); } },
        { "ST1B", [] () -> HomeSectionCell * { return new ST1BCell(); } },
        { "ST1C", [] () -> HomeSectionCell * { return new ST1CCell(); } },
        { "ST2A", [] () -> HomeSectionCell * { return new ST2ACell(); } },
        { "ST2B", [] () -> HomeSectionCell * { return new ST2BCell(); } },
        { "ST2C", [] () -> HomeSectionCell * { return new ST2CCell(); } },
        { "ST2D", [] () -> HomeSectionCell * { return new ST2DCell(); } },
        { "ST3A", [] () -> HomeSectionCell * { return new ST3ACell(); } },
        { "ST3B", [] () -> HomeSectionCell * { return new ST3BCell(); } },
        { "ZTA1", [] () -> HomeSectionCell * { return new ZTA1Cell(); } },
        { "ZTA2", [] () -> HomeSectionCell * { return new ZTA2Cell(); } },
        { "ZTA3", [] () -> HomeSectionCell * { return new ZTA3Cell(); } },
        { "ZTA4", [] () -> HomeSectionCell * { return new ZTA4Cell(); } },
        { "ZTB", [] () -> HomeSectionCell * { return new ZTBCell(); } },
        { "ZTC", [] () -> HomeSectionCell * { return new ZTCCell(); } },
    };
    return makers.value(name)();
}

// Compares with an absolute tolerance per component. Values such as W / 3 or 0.5 * W / 0.89 may
// differ in the last bits depending on the order of the arithmetic, and a relative comparison
// would be useless against the many coordinates that are 0.
bool homeCellsNear(const QRectF &a, const QRectF &b)
{
    return qAbs(a.x() - b.x()) < 1e-6 && qAbs(a.y() - b.y()) < 1e-6
        && qAbs(a.width() - b.width()) < 1e-6 && qAbs(a.height() - b.height()) < 1e-6;
}

} // namespace

void tst_HomeSectionCells::init()
{
    window = std::make_unique<TestSupport::RootWindow>();
    sandbox = std::make_unique<TestSupport::SandboxFixture>();
    // The loader is shared by the whole process. Dropping its memory keeps a picture loaded in one
    // test from being ready at once in the next.
    Kit::ImageLoader::shared().clearMemory();
}

void tst_HomeSectionCells::cleanup()
{
    // The window goes first, with the cells under its root, while the server their pictures come
    // from is still there.
    window.reset();
    sandbox.reset();
    // layouts() leaves the screen at the width of its last row. The other tests count on 375, for
    // example for the ZTA5 bands.
    Kit::Screen::setSize(QSizeF(375, 667));
}

void tst_HomeSectionCells::layouts_data()
{
    // One row gives the cell type, the screen width, the expected frames in slot order and the
    // number of divider lines between the tiles.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<double>("width");
    QTest::addColumn<QList<QRectF>>("tiles");
    QTest::addColumn<int>("lines");
    for (double W : { 320.0, 375.0, 414.0 }) {
        // Height of a tile half as wide as the screen with a width to height ratio of 0.89. At 375
        // that is 187.5 / 0.89, about 210.67.
        const double H = 0.5 * W / 0.89;
        const QByteArray w = QByteArray::number(W);
        // One tall tile on the left, and on the right a wide one above two quarters. At 375 the
        // lower right tiles are 93.75 wide and start at 187.5 and 281.25.
        QTest::newRow(QByteArray("ST1B " + w).constData()) << "ST1B" << W
            << QList<QRectF> { { 0, 0, W / 2, H }, { W / 2, 0, W / 2, H / 2 },
                               { W / 2, H / 2, W / 4, H / 2 }, { 3 * W / 4, H / 2, W / 4, H / 2 } }
            << 3;
        QTest::newRow(QByteArray("ST1C " + w).constData()) << "ST1C" << W
            << QList<QRectF> { { 0, 0, W / 2, H }, { W / 2, 0, W / 4, H / 2 },
                               { 3 * W / 4, 0, W / 4, H / 2 }, { W / 2, H / 2, W / 4, H / 2 },
                               { 3 * W / 4, H / 2, W / 4, H / 2 } }
            << 3;
        // Three squares of a third of the width, 5 down from the top: at 375 they are 125 wide and
        // start at 0, 125 and 250.
        QTest::newRow(QByteArray("ST2A " + w).constData()) << "ST2A" << W
            << QList<QRectF> { { 0, 5, W / 3, W / 3 }, { W / 3, 5, W / 3, W / 3 },
                               { 2 * W / 3, 5, W / 3, W / 3 } }
            << 0;
        // Three tiles of 0.32 and two gaps of 0.02 add up to the full width. At 375 that makes
        // tiles of 120 with gaps of 7.5 between them.
        QTest::newRow(QByteArray("ZTC " + w).constData()) << "ZTC" << W
            << QList<QRectF> { { 0, 0, 0.32 * W, 0.32 * W / 0.85 },
                               { 0.34 * W, 0, 0.32 * W, 0.32 * W / 0.85 },
                               { 0.68 * W, 0, 0.32 * W, 0.32 * W / 0.85 } }
            << 0;
        QTest::newRow(QByteArray("ZTA4 " + w).constData()) << "ZTA4" << W << QList<QRectF> { { 0, 0.13 * W, W, 0.5 * W } } << 0;
    }
    // From here on the cells are checked at 375 alone, with the fractions worked out: 187.5 is
    // half the width, 125 a third and 93.75 a quarter.
    QTest::newRow("ST1A") << "ST1A" << 375.0
        << QList<QRectF> { { 0, 0, 187.5, 375 * 0.5 / 0.89 }, { 187.5, 0, 187.5, 375 * 0.25 / 0.89 },
                           { 187.5, 375 * 0.25 / 0.89, 187.5, 375 * 0.25 / 0.89 } }
        << 2;
    QTest::newRow("ST2B") << "ST2B" << 375.0
        << QList<QRectF> { { 0, 0, 93.75, 125 }, { 93.75, 0, 93.75, 125 }, { 187.5, 0, 93.75, 125 },
                           { 281.25, 0, 93.75, 125 } }
        << 3;
    QTest::newRow("ST2C") << "ST2C" << 375.0
        << QList<QRectF> { { 0, 0, 187.5, 125 }, { 187.5, 0, 93.75, 125 }, { 281.25, 0, 93.75, 125 } } << 2;
    QTest::newRow("ST2D") << "ST2D" << 375.0
        << QList<QRectF> { { 0, 0, 93.75, 125 }, { 93.75, 0, 93.75, 125 }, { 187.5, 0, 187.5, 125 } } << 2;
    QTest::newRow("ST3A") << "ST3A" << 375.0
        << QList<QRectF> { { 0, 0, 187.5, 93.75 }, { 187.5, 0, 187.5, 93.75 } } << 1;
    QTest::newRow("ST3B") << "ST3B" << 375.0
        << QList<QRectF> { { 0, 0, 187.5, 93.75 }, { 187.5, 0, 187.5, 93.75 },
                           { 0, 93.75, 187.5, 93.75 }, { 187.5, 93.75, 187.5, 93.75 } }
        << 2;
    QTest::newRow("ZTA1") << "ZTA1" << 375.0 << QList<QRectF> { { 0, 0, 375, 138.75 } } << 0;
    // The tile starts 48.75 down, which is 0.13 of the width and leaves room for the title picture
    // above it. Its height of 138.75 is 0.37 of the width, the same as for ZTA1.
    QTest::newRow("ZTA2") << "ZTA2" << 375.0 << QList<QRectF> { { 0, 48.75, 375, 138.75 } } << 0;
    QTest::newRow("ZTA3") << "ZTA3" << 375.0 << QList<QRectF> { { 0, 0, 375, 187.5 } } << 0;
    // Two tiles of 0.49 of the width with a gap of 0.02: 183.75 + 7.5 + 183.75 = 375. The height
    // is 0.76 of the tile's width, 139.65.
    QTest::newRow("ZTB") << "ZTB" << 375.0
        << QList<QRectF> { { 0, 0, 183.75, 139.65 }, { 191.25, 0, 183.75, 139.65 } } << 0;
}

void tst_HomeSectionCells::layouts()
{
    QFETCH(QString, cell);
    QFETCH(double, width);
    QFETCH(QList<QRectF>, tiles);
    QFETCH(int, lines);
    // The size has to be set before the cell is made, because the frames are read straight after
    // construction, with no fill and no frame given to the cell.
    QVERIFY(Kit::Screen::setSize(QSizeF(width, width == 320 ? 568 : width == 414 ? 736 : 667)));
    std::unique_ptr<HomeSectionCell> made(homeCellsMake(cell));
    QCOMPARE(made->slotButtons().size(), tiles.size());
    for (int i = 0; i < tiles.size(); ++i) {
        QVERIFY2(homeCellsNear(made->slotButtons().at(i)->frame(), tiles.at(i)),
                 qPrintable(QStringLiteral("tile %1").arg(i)));
    }
    // The lines are 1 pt wide or high, grey 248, and lie over the tiles.
    int found = 0;
    // Looks at direct children alone, so views nested inside a tile are not counted. Buttons and
    // pictures are passed over first, and what remains counts as a line by its colour.
    for (auto *child : made->contentView()->findChildren<Kit::View *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<Kit::Button *>(child) || qobject_cast<Kit::ImageView *>(child))
            continue;
        if (child->backgroundColor() != Kit::RGBColor(248, 248, 248))
            continue;
        QVERIFY(child->frame().width() == 1 || child->frame().height() == 1);
        ++found;
    }
    QCOMPARE(found, lines);
}

// The rows pin down how a tapped slot finds its item: by comparing the slot's tag with the items'
// Id, not by position in the list.
void tst_HomeSectionCells::tapHandsBackTheItem_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("items");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("handed"); // the handed item's "title", "" for the empty item
    QTest::newRow("first") << "ST1B" << R"([{"Id":1,"title":"a"},{"Id":2,"title":"b"}])" << 0 << "a";
    // Slot 0 was filled from "a", but its tag 5 fits both items and the later one wins.
    QTest::newRow("duplicate Id: the later")
        << "ST1B" << R"([{"Id":5,"title":"a"},{"Id":5,"title":"b"}])" << 0 << "b";
    QTest::newRow("no Id: never matches") << "ST3A" << R"([{"title":"a"},{"Id":2,"title":"b"}])" << 0 << "";
    // A slot without an item has tag 0. Slot 3 is beyond the two items here, yet its tag equals
    // the Id of the first one, so that item is handed back.
    QTest::newRow("Id 0 matches an unfilled slot")
        << "ST1B" << R"([{"Id":0,"title":"zero"},{"Id":2,"title":"b"}])" << 3 << "zero";
    QTest::newRow("unfilled slot: empty item") << "ST1B" << R"([{"Id":1,"title":"a"},{"Id":2,"title":"b"}])" << 2 << "";
    QTest::newRow("extra items are not shown")
        << "ZTB" << R"([{"Id":1,"title":"a"},{"Id":2,"title":"b"},{"Id":3,"title":"c"}])" << 1 << "b";
    QTest::newRow("lower right of seven") << "ST1C"
        << R"([{"Id":1},{"Id":2},{"Id":3},{"Id":4},{"Id":5,"title":"e"},{"Id":6},{"Id":7}])" << 4 << "e";
    // The number 3 takes up no slot, so the object after it lands in slot 0 and not in slot 1.
    QTest::newRow("non-object items skipped") << "ST2B" << R"([3,{"Id":9,"title":"n"}])" << 0 << "n";
}

void tst_HomeSectionCells::tapHandsBackTheItem()
{
    QFETCH(QString, cell);
    QFETCH(QString, items);
    QFETCH(int, slot);
    QFETCH(QString, handed);
    auto *made = homeCellsMake(cell);
    made->setFrame(QRectF(0, 0, 375, 300));
    window->root()->addSubview(made);
    made->FillCellWithModel(homeCellsFloor(cell, items.toUtf8().constData()));
    int calls = 0;
    std::shared_ptr<FirstPageAdsModel> got;
    made->setClickViewBlock([&](std::shared_ptr<FirstPageAdsModel> item) {
        ++calls;
        got = std::move(item);
    });
    TestSupport::click(made->slotButtons().at(slot));
    // Compared without waiting: the block is expected to run within the click itself, and once.
    QCOMPARE(calls, 1);
    // Even when nothing matches, the block gets an item object and not a null pointer.
    QVERIFY(got);
    QCOMPARE(got->title, handed);
    // An empty title alone could also come from a real item that has none, so the missing Id
    // confirms that this is the empty item.
    if (handed.isEmpty())
        QVERIFY(!got->Id.isValid() || got->Id.isNull());
}

void tst_HomeSectionCells::noBlockDoesNothing()
{
    auto *made = new ST3ACell();
    made->setFrame(QRectF(0, 0, 375, 100));
    window->root()->addSubview(made);
    made->FillCellWithModel(homeCellsFloor("ST3A", R"([{"Id":1}])"));
    TestSupport::click(made->BtnA1); // no block: nothing to call, nothing breaks
    // A null floor is ignored and the cell keeps the one it had, which is why Info still holds one
    // item.
    made->FillCellWithModel(nullptr);
    QCOMPARE(made->Info->ListArr.size(), 1);
}

void tst_HomeSectionCells::refilledCellEmptiesUnfilledSlots()
{
    const QString image = sandbox->servicesUrl() + QStringLiteral("images/goods-100100.png");
    auto *made = new ST2BCell();
    made->setFrame(QRectF(0, 0, 375, 125));
    window->root()->addSubview(made);
    // QString::arg replaces every %1 with the same address, so one argument serves all four items.
    const QByteArray four = QStringLiteral(R"([{"Id":1,"img_url":"%1"},{"Id":2,"img_url":"%1"},{"Id":3,"img_url":"%1"},{"Id":4,"img_url":"%1"}])")
                                .arg(image).toUtf8();
    made->FillCellWithModel(homeCellsFloor("ST2B", four.constData()));
    QVERIFY(TestSupport::waitFor([&] { return !made->BtnA4->image().isNull(); }));
    QCOMPARE(made->BtnA4->tag(), 4);

    std::shared_ptr<FirstPageAdsModel> got;
    made->setClickViewBlock([&](std::shared_ptr<FirstPageAdsModel> item) { got = std::move(item); });
    // Two items for four slots, so the last two must fall back to tag 0 and no picture. Id 4 is
    // used again on purpose: it belonged to the fourth slot before and belongs to the first now.
    made->FillCellWithModel(homeCellsFloor("ST2B", R"([{"Id":4,"title":"new"},{"Id":8}])"));
    QCOMPARE(made->BtnA1->tag(), 4);
    QCOMPARE(made->BtnA3->tag(), 0);
    QCOMPARE(made->BtnA4->tag(), 0);
    QVERIFY(made->BtnA3->image().isNull());
    QVERIFY(made->BtnA4->image().isNull());
    // The item without a picture shows none, not the old one.
    QVERIFY(made->BtnA1->image().isNull());
    // Had this button kept its old tag 4, the tap would find the item with Id 4 and hand back
    // "new" instead of the empty item.
    TestSupport::click(made->BtnA4);
    QVERIFY(got);
    QVERIFY(got->title.isEmpty());
    TestSupport::screenshot(made, QStringLiteral("home-cell-refilled"));
}

void tst_HomeSectionCells::titlePictureFollowsTheFirstItem()
{
    const QString image = sandbox->servicesUrl() + QStringLiteral("images/goods-100100.png");
    auto *made = new ZTA2Cell();
    made->setFrame(QRectF(0, 0, 375, 195));
    window->root()->addSubview(made);
    const QByteArray items = QStringLiteral(R"([{"Id":1,"title_img":"%1","img_url":"%1"},{"Id":2,"img_url":"%1"}])")
                                 .arg(image).toUtf8();
    made->FillCellWithModel(homeCellsFloor("ZTA2", items.constData()));
    QVERIFY(TestSupport::waitFor([&] { return !made->IMG->image().isNull(); }));
    QCOMPARE(made->BtnA1->tag(), 1);
    // An item with an empty title_img must clear the picture of the floor before, while the tile
    // takes the new Id.
    made->FillCellWithModel(homeCellsFloor("ZTA2", R"([{"Id":3,"title_img":""}])"));
    QVERIFY(made->IMG->image().isNull());
    QCOMPARE(made->BtnA1->tag(), 3);
}

void tst_HomeSectionCells::zta5LaysOutBands_data()
{
    // head and foot are band heights as fractions of the width; 0.13 gives 48.75 at 375, and 0
    // means the type has no such band.
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("head");
    QTest::addColumn<double>("foot");
    QTest::newRow("A") << "ZTA5A" << 0.0 << 0.0;
    QTest::newRow("B") << "ZTA5B" << 0.13 << 0.0;
    QTest::newRow("C") << "ZTA5C" << 0.0 << 0.13;
    QTest::newRow("D") << "ZTA5D" << 0.13 << 0.13;
}

void tst_HomeSectionCells::zta5LaysOutBands()
{
    QFETCH(QString, type);
    QFETCH(double, head);
    QFETCH(double, foot);
    const double W = 375;
    // The cell gets no frame of its own, so the bands are measured against the screen width of
    // 375.
    ZTA5Cell cell;
    cell.FillCellWithModel(homeCellsFloor(type, R"([{"Id":6,"title_img":"","bottom_img":""},{"Id":7}])"));
    QVERIFY(homeCellsNear(cell.HeadBtn->frame(), QRectF(0, 0, W, head * W)));
    QVERIFY(homeCellsNear(cell.BtnA->frame(), QRectF(0, head * W, W, 0.5 * W)));
    // Each band starts where the one above ends. For type D the head takes 0 to 48.75, the tile
    // runs to 236.25 and the foot to 285. A missing band still has its place, with height 0.
    QVERIFY(homeCellsNear(cell.FootBtn->frame(), QRectF(0, head * W + 0.5 * W, W, foot * W)));
    QCOMPARE(cell.BtnA->tag(), 6);
    // Another type leaves the frames as they were.
    const QRectF before = cell.BtnA->frame();
    cell.FillCellWithModel(homeCellsFloor(QStringLiteral("ZTA5"), R"([{"Id":8}])"));
    QCOMPARE(cell.BtnA->frame(), before);
    // The type decides the frames alone; the items are taken in either case, so the tag moves on
    // to 8.
    QCOMPARE(cell.BtnA->tag(), 8);
}

void tst_HomeSectionCells::zta5BandsAreNotTappableAndEmptyBandClears()
{
    const QString image = sandbox->servicesUrl() + QStringLiteral("images/goods-100100.png");
    auto *cell = new ZTA5Cell();
    cell->setFrame(QRectF(0, 0, 375, 300));
    window->root()->addSubview(cell);
    const QByteArray items = QStringLiteral(R"([{"Id":6,"title_img":"%1","bottom_img":"%1","img_url":"%1"}])")
                                 .arg(image).toUtf8();
    cell->FillCellWithModel(homeCellsFloor("ZTA5D", items.constData()));
    QVERIFY(TestSupport::waitFor([&] { return !cell->HeadBtn->image().isNull() && !cell->FootBtn->image().isNull(); }));
    int calls = 0;
    cell->setClickViewBlock([&](std::shared_ptr<FirstPageAdsModel>) { ++calls; });
    TestSupport::click(cell->HeadBtn);
    TestSupport::click(cell->FootBtn);
    // Both bands show pictures and are buttons, but a click on them must not reach the block. The
    // tap on BtnA below proves that the block is in place.
    QCOMPARE(calls, 0);
    TestSupport::click(cell->BtnA);
    QCOMPARE(calls, 1);
    TestSupport::screenshot(cell, QStringLiteral("home-cell-zta5d"));

    cell->FillCellWithModel(homeCellsFloor("ZTA5B", R"([{"Id":9,"title_img":"","bottom_img":""}])"));
    QVERIFY(cell->HeadBtn->image().isNull());
    QVERIFY(cell->FootBtn->image().isNull());
    // The head keeps its height although its picture is empty, because the height follows from the
    // type and not from the content.
    QCOMPARE(cell->HeadBtn->frame().height(), 0.13 * 375);
}

void tst_HomeSectionCells::remoteButtonImage()
{
    const QUrl good(sandbox->servicesUrl() + QStringLiteral("images/goods-100100.png"));
    const QUrl missing(sandbox->servicesUrl() + QStringLiteral("images/none-such.png"));
    Kit::Button button;
    // Counts the finished loads of the whole test, while lastOk is written by the two loads for
    // the normal state.
    int done = 0;
    bool lastOk = false;
    button.setImageWithURL(missing, Kit::ControlState::Normal, QStringLiteral("placeholder"),
                           [&](bool ok) { ++done; lastOk = ok; });
    QVERIFY(!button.image().isNull()); // the placeholder while it loads
    QVERIFY(TestSupport::waitFor([&] { return done == 1; }));
    QVERIFY(!lastOk);
    QVERIFY(!button.image().isNull()); // a failed load keeps the placeholder
    QCOMPARE(button.imageURL(), missing);

    // A plain image set while a remote one loads wins.
    button.setImageWithURL(good, Kit::ControlState::Selected, QString(), [&](bool) { ++done; });
    // Setting a plain image, even an empty one, has to cancel the load under way for the same
    // state. Its callback must not run, and its picture must not turn up later.
    button.setImage(QPixmap(), Kit::ControlState::Selected);
    button.setImageWithURL(good, Kit::ControlState::Normal, QString(), [&](bool ok) { ++done; lastOk = ok; });
    QVERIFY(TestSupport::waitFor([&] { return done == 2; }));
    // lastOk was still false from the missing picture. If the second callback had been that of the
    // cancelled load, which leaves lastOk alone, this check would fail.
    QVERIFY(lastOk);
    QVERIFY(!button.image().isNull());
    // A state without an image of its own may answer with the normal one. Equal cache keys show
    // that it is the same pixmap, with no need to compare pixels.
    QVERIFY(button.image(Kit::ControlState::Selected).isNull() || button.image(Kit::ControlState::Selected).cacheKey() == button.image().cacheKey());
    QVERIFY(button.imageURL(Kit::ControlState::Selected).isEmpty());
}

MALL_TEST_MAIN(tst_HomeSectionCells)
#include "tst_HomeSectionCells.moc"
