/*
 * Opens the catalogue page on a HouseFixture with a stored seller login and checks its look by
 * geometry and by pixels. Each test gets a new fixture from init, and waits for the page to load
 * before it reads titles or rows. One test measures the first category's text against its pill;
 * the other enters edit mode, chooses rows and compares a chosen row with a plain one. Both end
 * with a screenshot.
 */
#include "HouseFixture.h"
#include "TestMain.h"

#include "Common/ShareButton.h"
#include "Kit/Animation.h"
#include "Kit/Label.h"
#include "Search/HouseVCCell.h"

#include <QtTest>

// What a seller sees of the catalogue: the chosen category's pill around its whole name, and in
// the shelf's edit mode rows that keep their buttons inside and a chosen row grey under its name.
class tst_CatalogueLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void firstCategoryReadsWhole();
    void shelfModeRows();

private:
    // Held by pointer so that init can build a new fixture for each test and cleanup can destroy
    // it at a set point.
    std::unique_ptr<HouseFixture> f;
};

void tst_CatalogueLook::init()
{
    Kit::setAnimationsFinishAtOnce(true);
    f = std::make_unique<HouseFixture>();
    f->storeLogin(Sandbox::Seed::seller, 1);
}

void tst_CatalogueLook::cleanup()
{
    // The order matters: settle runs while the fixture still exists, and the animation setting
    // goes back only after it is gone.
    AccountPageFixture::settle();
    f.reset();
    Kit::setAnimationsFinishAtOnce(false);
}

void tst_CatalogueLook::firstCategoryReadsWhole()
{
    HouseVC *page = f->openCatalogue();
    QVERIFY(HouseFixture::waitLoaded(page));
    // For an empty list value gives null, where at would assert, so a missing category shows up as
    // a failed check.
    Kit::Button *first = page->listBar->btnLists.value(0);
    QVERIFY(first);
    QCOMPARE(first->title(), QStringLiteral("茶饮冲调"));
    // The white name lies wholly on the red pill.
    const QSizeF text = Kit::Label::textSize(first->title(), first->titleLabel()->font(), QSizeF(3000, 30));
    // The text is measured in a space 3000 wide, so its full length counts, and is then centred on
    // the button. A text 60 wide on a button centred at 50 would run from 20 to 80.
    const QRectF textRect(first->frame().center().x() - text.width() / 2, first->frame().y(), text.width(),
                          first->frame().height());
    const QRectF pill = page->listBar->btnBackView->frame();
    QVERIFY2(pill.left() < textRect.left() && pill.right() > textRect.right(),
             qPrintable(QStringLiteral("pill %1..%2, text %3..%4")
                            .arg(pill.left()).arg(pill.right()).arg(textRect.left()).arg(textRect.right())));
    TestSupport::screenshot(page->window(), QStringLiteral("catalogue-first-category"));
}

void tst_CatalogueLook::shelfModeRows()
{
    HouseVC *page = HouseVC::openForShelf();
    QVERIFY(HouseFixture::waitLoaded(page));
    QVERIFY(page->ShelfBtn && !page->ShelfBtn->isHidden());
    TestSupport::click(page->ShelfBtn);
    QVERIFY(page->HVTableView->isEditing());
    // Row 1 is left out on purpose: it is the plain row that the chosen row 0 is compared with
    // below.
    for (int row : { 0, 2 })
        QVERIFY(HouseFixture::tapRow(page, row));
    QCOMPARE(page->SelectData.size(), 2);
    // Brings row 0 to the top without animation, so that rows 0 and 1 are on screen when their
    // cells are asked for.
    page->HVTableView->scrollToRowAtIndexPath(Kit::IndexPath { 0, 0 }, Kit::TableViewScrollPosition::Top, false);
    QVERIFY(TestSupport::runQueued());

    const QList<Kit::TableViewCell *> cells = page->HVTableView->visibleCells();
    QVERIFY(cells.size() >= 3);
    for (Kit::TableViewCell *cell : cells) {
        auto *row = qobject_cast<HouseVCRow *>(cell);
        QVERIFY(row);
        // Every button shown lies inside its row, clear of the right edge.
        for (ShareButton *button : { row->SJBtn, row->BuyBtn }) {
            if (button->isHidden())
                continue;
            // The button's place is worked out in the row's own coordinates, so views nested
            // between the two do not matter.
            const QRect at(button->mapTo(cell, QPoint(0, 0)), button->size());
            QVERIFY2(cell->rect().contains(at), qPrintable(QStringLiteral("%1 at %2,%3 in a row %4 wide")
                                                               .arg(button->tag()).arg(at.x()).arg(at.y())
                                                               .arg(cell->width())));
        }
        // The right end of the name must not pass the left edge of BuyBtn, or the two would
        // overlap.
        QVERIFY(row->NameLabel->mapTo(cell, QPoint(row->NameLabel->width(), 0)).x() <= row->BuyBtn->mapTo(cell, QPoint()).x());
    }
    // A chosen row is grey under its name too: the tag line's empty end shows the row's grey.
    auto *chosen = qobject_cast<HouseVCRow *>(page->HVTableView->cellForRowAtIndexPath(Kit::IndexPath { 0, 0 }));
    auto *plain = qobject_cast<HouseVCRow *>(page->HVTableView->cellForRowAtIndexPath(Kit::IndexPath { 0, 1 }));
    QVERIFY(chosen && plain && chosen->isSelected() && !plain->isSelected());
    // The point lies 4 short of the line's right end and 10 down, given in row coordinates because
    // the whole row is grabbed.
    const QPoint lineEnd = chosen->viewHoldSpace->mapTo(chosen, QPoint(chosen->viewHoldSpace->width() - 4, 10));
    const QImage chosenLook = chosen->grab().toImage();
    const QImage plainLook = plain->grab().toImage();
    const qreal ratio = chosenLook.devicePixelRatio();
    // The grabbed image counts device pixels: at a ratio of 2, the point (100, 40) is the pixel
    // (200, 80).
    const QPoint px(int(lineEnd.x() * ratio), int(lineEnd.y() * ratio));
    QCOMPARE(QColor(chosenLook.pixel(px)), chosen->selectedBackgroundColor());
    // The same point in the plain row must be white, which shows that the grey comes from the
    // choice and not from the usual background.
    QCOMPARE(QColor(plainLook.pixel(px)), QColor(Qt::white));
    TestSupport::screenshot(page->window(), QStringLiteral("catalogue-shelf-mode-chosen"));
}

MALL_TEST_MAIN(tst_CatalogueLook)
#include "tst_CatalogueLook.moc"
