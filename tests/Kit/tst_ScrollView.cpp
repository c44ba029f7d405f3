/*
 * Checks how Kit's ScrollView moves, places and scales its content, driving it by its own methods,
 * by mouse input from TestSupport and by hand-made wheel events. A test builds a RootWindow, puts
 * a view into it with makeScroll() and compares contentOffset() or the positions of the children.
 * Two recorder delegates keep what the view reports, so the order of its events can be checked
 * too. Drags and offsets set without animation take effect at once. Deceleration, springing back
 * and animated offsets run on afterwards, so such tests wait with TestSupport::waitFor() before
 * they compare the end state.
 */
#include "Kit/ScrollView.h"
#include "TestMain.h"
#include "TestSupport.h"

#include <QPushButton>
#include <QtTest>

using namespace Kit;

namespace {

// Keeps the named events apart from the offsets: a drag sends a varying number of scroll steps,
// which would make an exact comparison of the event list impossible.
class ScrollRecorder : public QObject, public ScrollViewDelegate
{
public:
    QStringList events;
    QList<QPointF> offsets;
    // Reads the offset back from the view inside the call, so a test on the last entry also proves
    // that the view stores the new offset before it tells the delegate.
    void scrollViewDidScroll(ScrollView *sv) override { offsets << sv->contentOffset(); }
    void scrollViewWillBeginDragging(ScrollView *) override { events << "willBeginDragging"; }
    void scrollViewDidEndDragging(ScrollView *, bool decelerate) override
    {
        // The flag is written as a digit: "didEndDragging 1" means the content moves on after the
        // lift, "didEndDragging 0" that it stays where it is.
        events << QStringLiteral("didEndDragging %1").arg(decelerate);
    }
    void scrollViewWillBeginDecelerating(ScrollView *) override
    {
        events << "willBeginDecelerating";
    }
    void scrollViewDidEndDecelerating(ScrollView *) override { events << "didEndDecelerating"; }
    void scrollViewDidEndScrollingAnimation(ScrollView *) override
    {
        events << "didEndScrollingAnimation";
    }
};

// The default frame is 375 by 667, so content 3000 high can scroll down to 3000 - 667 = 2333. The
// width of 375 used by the vertical tests leaves no way to scroll sideways.
ScrollView *makeScroll(View *root, const QSizeF &content, const QRectF &frame = { 0, 0, 375, 667 })
{
    auto *sv = new ScrollView(frame);
    sv->setContentSize(content);
    root->addSubview(sv);
    return sv;
}

// Sends a plain mouse wheel turn: the pixel delta is empty and there is no scroll phase, so the
// view has only the angle to go by. sendEvent() returns after delivery, which lets callers compare
// offsets on the next line. An ignored wheel event is offered by QApplication to the parent
// widgets.
void sendWheel(QWidget *w, const QPoint &pos, const QPoint &angle)
{
    QWheelEvent e(QPointF(pos), QPointF(w->mapToGlobal(pos)), QPoint(), angle, Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// A delegate that lets one view zoom and records the ends of pinches.
class ZoomRecorder : public ScrollViewDelegate
{
public:
    // Null means that no view may zoom; the view under test then has to leave its scale alone.
    QWidget *zooming = nullptr;
    QList<double> ends;
    int changes = 0;
    QWidget *viewForZoomingInScrollView(ScrollView *) override { return zooming; }
    void scrollViewDidZoom(ScrollView *) override { ++changes; }
    void scrollViewDidEndZooming(ScrollView *, QWidget *, double scale) override { ends << scale; }
};

} // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data fills
// the table for the slot of the same name, which then runs once for each row. The tests build
// their own windows, so none depends on an earlier one.
class tst_ScrollView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void subviewsScrollWithContent();
    void plainWidgetsKeepTheirPositions();
    void childrenOfEveryKindLeave_data();
    void childrenOfEveryKindLeave();
    void mouseDragMovesContent();
    void pullPastTopIsDampedAndSpringsBack();
    void flickDeceleratesAndStopsAtEnd();
    void pagingSnapsToPage_data();
    void pagingSnapsToPage();
    void wheelScrollsInnermostThatCan();
    void nestedDragGoesToScrollViewOfItsAxis();
    void dragCancelsButtonPressButTapClicks();
    void animatedOffsetReportsEnd();
    void scrollRectToVisibleMovesLeast();
    void indicatorsShowOnlyWhileMoving();
    void zoomScalesTheDelegatesView_data();
    void zoomScalesTheDelegatesView();
};

void tst_ScrollView::subviewsScrollWithContent()
{
    TestSupport::RootWindow w;
    ScrollView *sv = makeScroll(w.root(), QSizeF(375, 2000));
    auto *child = new View(QRectF(10, 500, 50, 50));
    sv->addSubview(child);
    auto *above = new View(QRectF(0, -60, 375, 60), sv); // made inside, above the content
    sv->setContentOffset(QPointF(0, 400));
    QCOMPARE(child->frame(), QRectF(10, 500, 50, 50)); // frames stay in content coordinates
    // The widget geometry is the frame less the offset: 500 - 400 = 100. A frame set while
    // scrolled follows the same rule, so 600 below gives 200.
    QCOMPARE(child->geometry(), QRect(10, 100, 50, 50));
    child->setFrame(QRectF(20, 600, 50, 50));
    QCOMPARE(child->geometry(), QRect(20, 200, 50, 50));
    sv->setContentOffset(QPointF(0, -60));
    // A negative offset brings content above the origin into sight: -60 - (-60) = 0. This child
    // was handed the scroll view as parent in its constructor, so it must be tracked without a
    // call to addSubview().
    QCOMPARE(above->geometry(), QRect(0, 0, 375, 60));
    // A hidden child moved while the content scrolled stands right once shown.
    child->setHidden(true);
    sv->setContentOffset(QPointF(0, 100));
    child->setFrame(QRectF(0, 300, 50, 50));
    child->setHidden(false);
    // Both the offset and the frame changed while the child was hidden, so the place must come
    // from the latest of each: 300 - 100 = 200.
    QCOMPARE(child->geometry(), QRect(0, 200, 50, 50));
}

void tst_ScrollView::plainWidgetsKeepTheirPositions()
{
    TestSupport::RootWindow w;
    ScrollView *sv = makeScroll(w.root(), QSizeF(375, 2000));
    auto *button = new QPushButton(QStringLiteral("ok"));
    button->setGeometry(30, 300, 80, 30);
    // A plain widget has no frame() in content coordinates. The geometry it has when added counts
    // as its content position, and from then on pos() is that position less the offset.
    sv->addSubview(button);
    sv->setContentOffset(QPointF(0, 100));
    QCOMPARE(button->pos(), QPoint(30, 200));
    button->move(30, 400); // the page moves it in content coordinates
    // A move made from outside while scrolled by 100 is taken as a content position, so 400 turns
    // into 300 at once. Scrolling back to 0 must then give 400, which shows that the new position
    // was remembered and not the shifted one.
    QCOMPARE(button->pos(), QPoint(30, 300));
    sv->setContentOffset(QPointF(0, 0));
    QCOMPARE(button->pos(), QPoint(30, 400));
}

void tst_ScrollView::childrenOfEveryKindLeave_data()
{
    // The numbers pick the branches in the test: 0 and 2 leave before any scrolling, 1 and 3 share
    // a button that has already been shifted by an offset of 100.
    QTest::addColumn<int>("kind");
    QTest::newRow("plain object (a request of the page)") << 0;
    QTest::newRow("plain widget deleted") << 1;
    QTest::newRow("view deleted") << 2;
    QTest::newRow("plain widget given to another parent") << 3;
}

// A child leaves as a plain object, as a widget half torn down, or alive: the view forgets it
// without taking it for a widget, and places the children that come after it as before.
void tst_ScrollView::childrenOfEveryKindLeave()
{
    QFETCH(int, kind);
    TestSupport::RootWindow w;
    ScrollView *sv = makeScroll(w.root(), QSizeF(375, 2000));
    // Becomes the parent of the button in kind 3 and, as a Qt parent, deletes it when the test
    // ends.
    QWidget elsewhere;
    if (kind == 0) {
        // The parent gets child events for this object too, although it is no widget and has no
        // geometry to shift.
        delete new QObject(sv);
    } else if (kind == 2) {
        auto *view = new View(QRectF(0, 300, 50, 50));
        sv->addSubview(view);
        delete view;
    } else {
        auto *plain = new QPushButton(QStringLiteral("x"));
        plain->setGeometry(30, 300, 80, 30);
        sv->addSubview(plain);
        sv->setContentOffset(QPointF(0, 100));
        if (kind == 3) {
            plain->setParent(&elsewhere);
            QCOMPARE(plain->pos(), QPoint(30, 200)); // left where it stood
        } else {
            // QObject's destructor is what tells the parent of the removal, and by then the
            // QWidget part of the button is gone. Treating the child as a widget at that point
            // would touch a destroyed object.
            delete plain;
        }
    }
    auto *next = new QPushButton(QStringLiteral("ok"));
    next->setGeometry(30, 500, 80, 30);
    sv->addSubview(next);
    sv->setContentOffset(QPointF(0, 200));
    // For kinds 1 and 3 the view is still scrolled by 100 when this button is added. Its content
    // position must stay 500 all the same, giving 500 - 200 = 300 here and 500 at offset 0.
    QCOMPARE(next->pos(), QPoint(30, 300));
    sv->setContentOffset(QPointF(0, 0));
    QCOMPARE(next->pos(), QPoint(30, 500));
}

void tst_ScrollView::mouseDragMovesContent()
{
    TestSupport::RootWindow w;
    ScrollView *sv = makeScroll(w.root(), QSizeF(375, 3000));
    ScrollRecorder rec;
    sv->setDelegate(&rec);
    TestSupport::Finger finger(sv, QPoint(100, 500));
    finger.moveTo(QPoint(100, 490)); // starts the drag
    // The 10 points before this only start the drag and do not scroll. The offset therefore counts
    // from 490: 490 - 290 = 200, not 210.
    finger.moveTo(QPoint(100, 290), 5);
    QVERIFY(sv->isDragging());
    QCOMPARE(sv->contentOffset(), QPointF(0, 200));
    finger.release(80);
    QVERIFY(!sv->isDragging());
    // The lift leaves the content where the finger put it, in line with the 0 in the event: no
    // deceleration follows.
    QCOMPARE(sv->contentOffset(), QPointF(0, 200));
    QCOMPARE(rec.events, (QStringList { "willBeginDragging", "didEndDragging 0" }));
    QCOMPARE(rec.offsets.last(), QPointF(0, 200));
    QVERIFY(rec.offsets.size() >= 5); // the delegate heard every step
}

void tst_ScrollView::pullPastTopIsDampedAndSpringsBack()
{
    TestSupport::RootWindow w;
    ScrollView *sv = makeScroll(w.root(), QSizeF(375, 3000));
    ScrollRecorder rec;
    sv->setDelegate(&rec);
    sv->beginDragging();
    sv->dragBy(QPointF(0, 200));
    // Pulling down by 200 from offset 0 would give -200; past the edge only half counts, so -100.
    // Taking back 100 leaves a pull of 100 and thus -50, so the damping holds in both directions.
    QCOMPARE(sv->contentOffset().y(), -100.0); // half the finger's way past the edge
    sv->dragBy(QPointF(0, -100));
    QCOMPARE(sv->contentOffset().y(), -50.0);
    sv->endDragging();
    // The lift has no speed, yet the drag ends with 1, because the content still has to travel
    // back from -50 to the edge. These three events must be there as soon as endDragging()
    // returns.
    QCOMPARE(rec.events.mid(0, 3), (QStringList { "willBeginDragging", "didEndDragging 1",
                                                  "willBeginDecelerating" }));
    QVERIFY(TestSupport::waitFor([&] { return sv->contentOffset().y() == 0; }));
    // Waited for separately, since the offset may reach 0 before the end is reported.
    QVERIFY(TestSupport::waitFor([&] { return rec.events.last() == "didEndDecelerating"; }));
    // Without bounce the content stops at the edge.
    sv->setBounces(false);
    sv->beginDragging();
    sv->dragBy(QPointF(0, 200));
    QCOMPARE(sv->contentOffset().y(), 0.0);
    sv->endDragging();
}

void tst_ScrollView::flickDeceleratesAndStopsAtEnd()
{
    TestSupport::RootWindow w;
    ScrollView *sv = makeScroll(w.root(), QSizeF(375, 3000));
    ScrollRecorder rec;
    sv->setDelegate(&rec);
    sv->beginDragging();
    sv->dragBy(QPointF(0, -100));
    sv->endDragging(QPointF(0, -3000)); // a fast flick upwards
    QVERIFY(sv->isDecelerating());
    QVERIFY(TestSupport::waitFor([&] { return !sv->isDecelerating() && !sv->isDragging()
                                              && rec.events.last() == "didEndDecelerating"; }));
    const double y = sv->contentOffset().y();
    // The lower bound shows that the flick carried on far beyond the 100 points dragged; the upper
    // one, 2333, is the last offset at which the content still fills the view.
    QVERIFY2(y > 1000 && y <= 3000 - 667, qPrintable(QString::number(y)));
    // A touch stops the content; that touch only stops it.
    sv->beginDragging();
    sv->dragBy(QPointF(0, -50));
    sv->endDragging(QPointF(0, -3000));
    QVERIFY(sv->isDecelerating());
    // Pressing and lifting without a move is enough to end the deceleration. The content must not
    // start moving again at the lift.
    TestSupport::Finger(sv, QPoint(100, 100)).release();
    QVERIFY(!sv->isDecelerating());
}

void tst_ScrollView::pagingSnapsToPage_data()
{
    QTest::addColumn<double>("finger");   // leftwards movement
    QTest::addColumn<double>("velocity"); // at the lift, points per second (leftwards > 0)
    QTest::addColumn<double>("page");
    // A page is 375 wide. With no speed the nearest page wins: 100 / 375 is about 0.27 and goes
    // back to 0, 200 / 375 is about 0.53 and goes on to 1. With speed the direction of the flick
    // decides, so 60 points are enough for page 1 and 200 points can still return to 0.
    QTest::newRow("short, slow: back") << 100.0 << 0.0 << 0.0;
    QTest::newRow("past half: next") << 200.0 << 0.0 << 1.0;
    QTest::newRow("short flick: next") << 60.0 << 800.0 << 1.0;
    QTest::newRow("flick back from past half") << 200.0 << -800.0 << 0.0;
    // Let go right on a page with no speed: the settling is still reported.
    QTest::newRow("exactly on the next page") << 375.0 << 0.0 << 1.0;
    QTest::newRow("exactly on the third page") << 750.0 << 0.0 << 2.0;
}

void tst_ScrollView::pagingSnapsToPage()
{
    QFETCH(double, finger);
    QFETCH(double, velocity);
    QFETCH(double, page);
    TestSupport::RootWindow w;
    ScrollView *sv = makeScroll(w.root(), QSizeF(375 * 4, 200), QRectF(0, 0, 375, 200));
    sv->setPagingEnabled(true);
    ScrollRecorder rec;
    sv->setDelegate(&rec);
    sv->beginDragging();
    // The table counts leftwards movement as positive, while dragBy() and endDragging() take the
    // finger's own direction, hence the minus signs. A finger going left raises the offset.
    sv->dragBy(QPointF(-finger, 0));
    sv->endDragging(QPointF(-velocity, 0));
    // Every paged drag ends on a page, and the delegate hears when it got there.
    QVERIFY(TestSupport::waitFor([&] { return rec.events.contains("didEndDecelerating"); }));
    QCOMPARE(sv->contentOffset(), QPointF(375 * page, 0));
    // Holds for the rows that stop exactly on a page as well: a paged drag reports a deceleration
    // even when no distance is left.
    QVERIFY(rec.events.contains("didEndDragging 1"));
}

void tst_ScrollView::wheelScrollsInnermostThatCan()
{
    TestSupport::RootWindow w;
    ScrollView *outer = makeScroll(w.root(), QSizeF(375, 3000));
    auto *inner = new ScrollView(QRectF(0, 100, 375, 200));
    inner->setContentSize(QSizeF(375 * 3, 200)); // scrolls sideways only
    outer->addSubview(inner);
    sendWheel(inner, QPoint(50, 50), QPoint(0, -120)); // one notch down
    // One notch of 120 moves the content by 60. The inner view is as high as its content and
    // cannot use a vertical turn, so the outer one takes it; the sideways turn below stays with
    // the inner view.
    QCOMPARE(outer->contentOffset(), QPointF(0, 60));
    QCOMPARE(inner->contentOffset(), QPointF(0, 0));
    sendWheel(inner, QPoint(50, 50), QPoint(-120, 0));
    QCOMPARE(inner->contentOffset(), QPointF(60, 0));
    // A turn of the wheel ends like a drag: past the top it springs back.
    sendWheel(outer, QPoint(50, 50), QPoint(0, 480));
    QVERIFY(outer->contentOffset().y() < 0);
    QVERIFY(TestSupport::waitFor([&] { return outer->contentOffset().y() == 0; }));
}

void tst_ScrollView::nestedDragGoesToScrollViewOfItsAxis()
{
    TestSupport::RootWindow w;
    ScrollView *outer = makeScroll(w.root(), QSizeF(375, 3000));
    auto *inner = new ScrollView(QRectF(0, 100, 375, 200));
    inner->setContentSize(QSizeF(375 * 3, 200));
    outer->addSubview(inner);
    auto *tile = new View(QRectF(0, 0, 375, 200));
    inner->addSubview(tile);
    TestSupport::drag(tile, QPoint(300, 100), QPoint(100, 110)); // mostly sideways
    // The finger goes 200 left and 10 down. Some of the way is used up in starting the drag, so
    // the test asks for more than 150 rather than exactly 200. The 10 points down must not leak
    // into the outer view.
    QVERIFY(inner->contentOffset().x() > 150);
    QCOMPARE(outer->contentOffset().y(), 0.0);
    TestSupport::drag(tile, QPoint(300, 150), QPoint(310, 20)); // mostly up
    // Here 130 up against 10 sideways gives the drag to the outer view, although the press is
    // again on a tile of the inner one.
    QVERIFY(outer->contentOffset().y() > 100);
}

void tst_ScrollView::dragCancelsButtonPressButTapClicks()
{
    TestSupport::RootWindow w;
    ScrollView *sv = makeScroll(w.root(), QSizeF(375, 3000));
    auto *button = new QPushButton(QStringLiteral("buy"));
    button->setGeometry(100, 300, 120, 40);
    sv->addSubview(button);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    // The press lands on the button and the finger then moves up by 100. Once the scroll view
    // takes over, the button must give up its pressed state without a click; the later tap shows
    // that it still works after that.
    TestSupport::drag(button, QPoint(60, 20), QPoint(60, -80));
    QCOMPARE(clicks, 0);
    QVERIFY(!button->isDown());
    QVERIFY(sv->contentOffset().y() > 50);
    TestSupport::click(button);
    QCOMPARE(clicks, 1);
}

void tst_ScrollView::animatedOffsetReportsEnd()
{
    TestSupport::RootWindow w;
    ScrollView *sv = makeScroll(w.root(), QSizeF(375, 3000));
    ScrollRecorder rec;
    sv->setDelegate(&rec);
    sv->setContentOffset(QPointF(0, 500), true);
    // An animated call returns before anything has moved; the offset is reached over time.
    QCOMPARE(sv->contentOffset().y(), 0.0);
    QVERIFY(TestSupport::waitFor([&] { return rec.events.contains("didEndScrollingAnimation"); }));
    QCOMPARE(sv->contentOffset().y(), 500.0);
    // The whole list is compared, so an animated offset must not report any drag or deceleration
    // events.
    QCOMPARE(rec.events, QStringList { "didEndScrollingAnimation" });
}

void tst_ScrollView::scrollRectToVisibleMovesLeast()
{
    TestSupport::RootWindow w;
    ScrollView *sv = makeScroll(w.root(), QSizeF(375 * 3, 667), QRectF(0, 0, 375, 667));
    sv->scrollRectToVisible(QRectF(750, 0, 375, 667), false);
    QCOMPARE(sv->contentOffset(), QPointF(750, 0));
    sv->scrollRectToVisible(QRectF(400, 0, 100, 100), false);
    // The view shows 750 to 1125 and the rectangle spans 400 to 500, so its left edge is brought
    // to the left side of the view. The last call is limited to 375 * 3 - 375 = 750.
    QCOMPARE(sv->contentOffset(), QPointF(400, 0));
    sv->scrollRectToVisible(QRectF(5000, 0, 100, 100), false); // beyond the content: clamped
    QCOMPARE(sv->contentOffset(), QPointF(750, 0));
}

void tst_ScrollView::indicatorsShowOnlyWhileMoving()
{
    TestSupport::RootWindow w;
    ScrollView *sv = makeScroll(w.root(), QSizeF(375, 3000));
    sv->setContentOffset(QPointF(0, 100));
    // An offset set by the program without animation does not bring up the indicator; the drag
    // below does, and it goes away some time after the lift.
    QVERIFY(!sv->isShowingScrollIndicator());
    sv->beginDragging();
    sv->dragBy(QPointF(0, -10));
    QVERIFY(sv->isShowingScrollIndicator());
    sv->endDragging();
    QVERIFY(TestSupport::waitFor([&] { return !sv->isShowingScrollIndicator(); }));
    sv->setShowsVerticalScrollIndicator(false);
    sv->beginDragging();
    sv->dragBy(QPointF(0, -10));
    QVERIFY(!sv->isShowingScrollIndicator());
    sv->endDragging();
}

void tst_ScrollView::zoomScalesTheDelegatesView_data()
{
    QTest::addColumn<bool>("withView");
    QTest::addColumn<double>("pinch");
    QTest::addColumn<double>("scale");
    // The limits set in the test are 1 and 2: a pinch to 3.0 ends at 2.0 and one to 0.5 at 1.0.
    // Without a view to zoom the scale stays at 1.
    QTest::newRow("in range") << true << 1.5 << 1.5;
    QTest::newRow("above the maximum") << true << 3.0 << 2.0;
    QTest::newRow("below the minimum") << true << 0.5 << 1.0;
    QTest::newRow("no view to zoom") << false << 2.0 << 1.0;
}

void tst_ScrollView::zoomScalesTheDelegatesView()
{
    QFETCH(bool, withView);
    QFETCH(double, pinch);
    QFETCH(double, scale);
    TestSupport::RootWindow w;
    ScrollView *sv = makeScroll(w.root(), QSizeF(300, 400), QRectF(0, 0, 300, 400));
    auto *image = new View(QRectF(0, 0, 300, 400), sv);
    ZoomRecorder recorder;
    recorder.zooming = withView ? image : nullptr;
    sv->setDelegate(&recorder);
    sv->setMinimumZoomScale(1);
    sv->setMaximumZoomScale(2);
    sv->pinchTo(pinch);
    QCOMPARE(sv->zoomScale(), scale);
    // The content size has to grow with the view, or the enlarged part could not be scrolled to.
    // At scale 1.5 both become 450 by 600.
    QCOMPARE(image->frame().size(), QSizeF(300 * scale, 400 * scale));
    QCOMPARE(sv->contentSize(), QSizeF(300 * scale, 400 * scale));
    // One pinchTo() is a whole pinch and reports one end, with the limited scale and not the one
    // asked for. Without a view nothing is reported.
    QCOMPARE(recorder.ends, withView ? QList<double>({ scale }) : QList<double>());
    if (!withView)
        return;
    // Ctrl with the wheel pinches too; back at 1 the view has its own size again.
    sv->pinchTo(1);
    // Built by hand because sendWheel() sends no modifier. One notch takes the scale from 1 to
    // 1.25 and is reported at once as a finished pinch.
    QWheelEvent e(QPointF(10, 10), QPointF(sv->mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, 120), Qt::NoButton,
                  Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(sv, &e);
    QCOMPARE(sv->zoomScale(), 1.25);
    QCOMPARE(recorder.ends.last(), 1.25);
    QCOMPARE(sv->contentOffset(), QPointF(0, 0));
}

MALL_TEST_MAIN(tst_ScrollView)
#include "tst_ScrollView.moc"
