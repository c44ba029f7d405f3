/*
 * Checks how a view's frame, center and bounds depend on each other, and how views behave in a
 * tree: search by tag, removal, visibility and the way of a click. Geometry and search work on
 * views without a window, while visibility and clicks need the shown RootWindow. Subviews are made
 * with new and belong to their superview once added.
 */
#include "Kit/View.h"
#include "TestMain.h"
#include "TestSupport.h"

#include <QtTest>

using Kit::View;

class tst_View : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void centerFollowsFrame_data();
    void centerFollowsFrame();
    void settingCenterKeepsSize();
    void viewWithTagSearchesDepthFirst();
    void removeFromSuperviewDeletesLater();
    void hiddenSurvivesAddSubview();
    void disabledInteractionPassesClickThrough();
};

void tst_View::centerFollowsFrame_data()
{
    QTest::addColumn<QRectF>("frame");
    QTest::addColumn<QPointF>("center");
    QTest::newRow("origin") << QRectF(0, 0, 375, 667) << QPointF(187.5, 333.5);
    // The center is the frame's origin plus half its size, in the superview's coordinates: 10 + 30
    // / 2 = 25 and 20 + 40 / 2 = 40.
    QTest::newRow("offset") << QRectF(10, 20, 30, 40) << QPointF(25, 40);
    QTest::newRow("negative") << QRectF(-375, 0, 375, 667) << QPointF(-187.5, 333.5);
    // Fractions must survive: 0.25 + 1 / 2 is 0.75, although a widget's own geometry holds whole
    // pixels only.
    QTest::newRow("fraction") << QRectF(0.5, 0.25, 1, 1) << QPointF(1, 0.75);
}

void tst_View::centerFollowsFrame()
{
    QFETCH(QRectF, frame);
    QFETCH(QPointF, center);
    View v(frame);
    QCOMPARE(v.center(), center);
    // Bounds start at 0, 0 even where the frame is offset or negative.
    QCOMPARE(v.bounds(), QRectF(0, 0, frame.width(), frame.height()));
}

void tst_View::settingCenterKeepsSize()
{
    View v(QRectF(0, 0, 375, 667));
    // The center moves to 562.5, 333.5. Taking off half the size, 187.5 and 333.5, puts the origin
    // at 375, 0.
    v.setCenter(QPointF(1.5 * 375, 0.5 * 667));
    QCOMPARE(v.frame(), QRectF(375, 0, 375, 667));
    QCOMPARE(v.geometry(), QRect(375, 0, 375, 667));
}

void tst_View::viewWithTagSearchesDepthFirst()
{
    View root(QRectF(0, 0, 100, 100));
    auto *a = new View(QRectF(0, 0, 10, 10));
    auto *b = new View(QRectF(0, 0, 10, 10));
    auto *deep = new View(QRectF(0, 0, 5, 5));
    a->setTag(1);
    b->setTag(2);
    // Shares tag 2 with b on purpose: a search level by level would meet b first, one going depth
    // first meets this view.
    deep->setTag(2);
    root.addSubview(a);
    a->addSubview(deep);
    root.addSubview(b);
    QCOMPARE(root.viewWithTag(2), deep); // the first subview's subtree is searched first
    QCOMPARE(root.viewWithTag(1), a);
    // The search includes the view it starts from, and a view whose tag was never set has tag 0.
    QCOMPARE(root.viewWithTag(0), &root);
    QCOMPARE(root.viewWithTag(99), nullptr);
}

void tst_View::removeFromSuperviewDeletesLater()
{
    View root(QRectF(0, 0, 100, 100));
    QPointer<View> child = new View(QRectF(0, 0, 10, 10));
    root.addSubview(child);
    QCOMPARE(child->superview(), &root);
    child->removeFromSuperview();
    // Still alive at this point, which lets a view remove itself from within one of its own
    // handlers.
    QVERIFY(child);
    QVERIFY(root.subviews().isEmpty());
    // No event loop runs here, so the pending deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!child);
}

void tst_View::hiddenSurvivesAddSubview()
{
    TestSupport::RootWindow w;
    auto *v = new View(QRectF(0, 0, 10, 10));
    v->setHidden(true);
    w.root()->addSubview(v);
    // Adding a view must not show it when it was hidden beforehand.
    QVERIFY(!v->isVisible());
    v->setHidden(false);
    QVERIFY(v->isVisible());
}

void tst_View::disabledInteractionPassesClickThrough()
{
    TestSupport::RootWindow w;
    struct Catcher : View {
        using View::View;
        int presses = 0;
        void mousePressEvent(QMouseEvent *) override { ++presses; }
    };
    auto *below = new Catcher(QRectF(0, 0, 100, 100));
    // Covers the other view completely and lies on top, being added last, so it receives the first
    // click.
    auto *above = new Catcher(QRectF(0, 0, 100, 100));
    w.root()->addSubview(below);
    w.root()->addSubview(above);
    TestSupport::click(above);
    QCOMPARE(above->presses, 1);
    QCOMPARE(below->presses, 0);
    above->setUserInteractionEnabled(false);
    // The click is aimed at the upper view again; with its interaction off, the press has to land
    // on the one beneath.
    TestSupport::click(above);
    QCOMPARE(below->presses, 1);
}

MALL_TEST_MAIN(tst_View)
#include "tst_View.moc"
