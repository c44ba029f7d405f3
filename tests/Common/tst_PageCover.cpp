// Covers a page lays on the root view go with their page, however it leaves.
#include "TestMain.h"

#include "Common/PageCover.h"
#include "Kit/View.h"
#include "TestSupport.h"

#include <QPointer>
#include <QTest>

class tst_PageCover : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goesWithItsPage_data();
    void goesWithItsPage();
    void coverClosedFirst();
    void pageNotInWindow();
    void tiedCoverAlreadyShown();
};

enum class Leave { Removed, Deleted, ParentDeleted };
Q_DECLARE_METATYPE(Leave)

void tst_PageCover::goesWithItsPage_data()
{
    QTest::addColumn<Leave>("leave");
    QTest::newRow("page removed from its superview") << Leave::Removed;
    QTest::newRow("page deleted") << Leave::Deleted;
    // A log-out or a push jump clears the whole stack the page was on.
    QTest::newRow("the view holding the page deleted") << Leave::ParentDeleted;
}

void tst_PageCover::goesWithItsPage()
{
    QFETCH(Leave, leave);
    TestSupport::RootWindow window;
    auto *stack = new Kit::View(window.root()->rect());
    window.root()->addSubview(stack);
    auto *page = new Kit::View(window.root()->rect());
    stack->addSubview(page);
    QPointer<Kit::View> cover = new Kit::View(QRectF(20, 200, 280, 80));
    QVERIFY(PageCover::lay(page, cover));
    QCOMPARE(cover->parentWidget(), window.root());
    QVERIFY(cover->isVisible());

    switch (leave) {
    case Leave::Removed:
        page->removeFromSuperview();
        // Gone from the screen at once, not a turn later.
        QVERIFY(!cover->isVisible());
        break;
    case Leave::Deleted:
        delete page;
        break;
    case Leave::ParentDeleted:
        delete stack;
        break;
    }
    QTRY_VERIFY(!cover);
}

void tst_PageCover::coverClosedFirst()
{
    TestSupport::RootWindow window;
    QPointer<Kit::View> page = new Kit::View(window.root()->rect());
    window.root()->addSubview(page);
    auto *cover = new Kit::View(QRectF(0, 0, 100, 100));
    QVERIFY(PageCover::lay(page, cover));
    delete cover;
    page->removeFromSuperview();
    QTRY_VERIFY(!page);
}

void tst_PageCover::pageNotInWindow()
{
    TestSupport::RootWindow window;
    // A reply that arrives after its page left: no cover for a page nobody sees.
    auto *page = new Kit::View(window.root()->rect());
    window.root()->addSubview(page);
    page->removeFromSuperview();
    QPointer<Kit::View> cover = new Kit::View(QRectF(0, 0, 100, 100));
    QVERIFY(!PageCover::lay(page, cover));
    QVERIFY(!cover);
    QCOMPARE(window.root()->findChildren<Kit::View *>(Qt::FindDirectChildrenOnly).contains(page), false);
}

void tst_PageCover::tiedCoverAlreadyShown()
{
    TestSupport::RootWindow window;
    auto *page = new Kit::View(window.root()->rect());
    window.root()->addSubview(page);
    // A dialog that put itself on the root view.
    QPointer<Kit::View> dialog = new Kit::View(QRectF(0, 0, 100, 100));
    window.root()->addSubview(dialog);
    PageCover::tie(page, dialog);
    QVERIFY(dialog->isVisible());
    page->removeFromSuperview();
    QVERIFY(!dialog->isVisible());
    QTRY_VERIFY(!dialog);
}

MALL_TEST_MAIN(tst_PageCover)
#include "tst_PageCover.moc"
