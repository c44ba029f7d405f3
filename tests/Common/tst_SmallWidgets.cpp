/*
 * Tests a scrolling text line, a countdown button, a pop-up, a pop-up menu and the drag and snap
 * behaviour that NMCategory adds to a view. init sets the clock to a set time, and the tests then
 * drive timers with Clock::advance, so a minute's countdown takes no real minute. Real waiting
 * through waitFor is kept for objects that go away later, which are watched through QPointer or a
 * member pointer. Most expected positions assume a screen of 375 x 667, the size cleanup puts back
 * after a test has changed it.
 */
#include "Common/NMCategory.h"
#include "TestMain.h"
#include "Common/PopView.h"
#include "Common/ShareButton.h"
#include "Common/ShareView.h"
#include "Common/TextFlowView.h"
#include "Common/WBPopMenuView.h"
#include "Kit/Control.h"
#include "Kit/UserDefaults.h"
#include "Kit/Animation.h"
#include "Kit/Clock.h"
#include "Kit/Font.h"
#include "Kit/Screen.h"
#include "Kit/Timer.h"
#include "TestSupport.h"
#include "Waiting.h"

#include <QFontMetricsF>
#include <QtTest>

class tst_SmallWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void textThatFitsStaysStill();
    void widerTextScrollsTwentyPointsASecond();
    void scrollJumpsBackByWidthAndGap();
    void setFontKeepsMeasuredWidth();
    void textFlowStopsWhenItLeavesItsPage();
    void shareButtonCountsDown();
    void popViewRestsByScreen_data();
    void popViewRestsByScreen();
    void popViewBackgroundTap();
    void popMenuDot_data();
    void popMenuDot();
    void popMenuChoosesAndHides();
    void snapToNearestEdge_data();
    void snapToNearestEdge();
    void dragFollowsFinger();

private:
    // The size cleanup restores. Numbers such as 370 for the menu's right edge or 310 for a
    // snapped view are worked out from its width of 375.
    QSizeF m_screen = QSizeF(375, 667);
};

// The clock must be set before a widget starts a timer, so it is done here, ahead of the test
// body.
void tst_SmallWidgets::init()
{
    Kit::Clock::setNow(QDateTime(QDate(2024, 5, 6), QTime(9, 0), Qt::UTC));
    Kit::setAnimationsFinishAtOnce(true);
}

// Runs after a failed check too, so a small screen or a set clock does not carry over into the
// next test or row.
void tst_SmallWidgets::cleanup()
{
    Kit::Screen::setSize(m_screen);
    Kit::Clock::useSystemClock();
    Kit::setAnimationsFinishAtOnce(false);
}

// Measures in a box 10000 points wide, so that word wrap never breaks the line and the result is
// the width of the whole text.
static double textWidth(const QString &text)
{
    return QFontMetricsF(Kit::systemFont(16))
        .boundingRect(QRectF(0, 0, 10000, 100), Qt::TextWordWrap, text)
        .width();
}

void tst_SmallWidgets::textThatFitsStaysStill()
{
    TextFlowView view(QRectF(0, 0, 300, 20), QStringLiteral("满99元包邮"));
    QVERIFY(!view.needFlow());
    QVERIFY(!view.isRunning());
    Kit::Clock::advance(1000);
    QCOMPARE(view.xOffset(), 0.0);
}

// The frame is made 10 points narrower than the text to force the scroll. One second is 20 ticks
// of 50 ms at 1 point each, hence -20; the text is much wider than that, so the jump back is not
// reached.
void tst_SmallWidgets::widerTextScrollsTwentyPointsASecond()
{
    const QString text = QStringLiteral("本店所有商品支持七天无理由退货，请放心购买");
    const double w = textWidth(text);
    TextFlowView view(QRectF(0, 0, w - 10, 20), text);
    QVERIFY(view.needFlow());
    QVERIFY(view.isRunning());
    Kit::Clock::advance(1000);
    QCOMPARE(view.xOffset(), -20.0);
}

void tst_SmallWidgets::scrollJumpsBackByWidthAndGap()
{
    const QString text = QStringLiteral("0123456789");
    TextFlowView view(QRectF(0, 0, 20, 20), text);
    // Takes the view's own measurement, because the expected offset below has to match it exactly.
    const double w = view.textSize().width();
    // Precondition of the test: a text no wider than the frame would not scroll at all.
    QVERIFY(w > 20);
    // One tick every 50 ms moves the text 1 point; once it has gone by its own width it comes
    // back by the width plus the 50-point gap, so that the next copy takes its place.
    const int ticks = int(std::ceil(w));
    Kit::Clock::advance(qint64(ticks) * 50);
    QCOMPARE(view.xOffset(), -ticks + w + TextFlowView::kGap);
}

// setFont leaves the measured size alone, so a smaller font does not end a scroll that is running.
// setText decides anew whether the text has to flow.
void tst_SmallWidgets::setFontKeepsMeasuredWidth()
{
    const QString text = QStringLiteral("收银台公告：支付成功后可在订单中查看");
    TextFlowView view(QRectF(0, 0, 100, 20), text);
    const QSizeF measured = view.textSize();
    view.setFont(Kit::systemFont(12));
    QCOMPARE(view.textSize(), measured);
    QVERIFY(view.needFlow());
    // A new text that fits stops the scroll.
    view.setText(QStringLiteral("短"), QRectF(0, 0, 100, 20));
    QVERIFY(!view.needFlow());
    QVERIFY(!view.isRunning());
}

// Two lines on the same page cover two ways to end a scroll: one is taken out of its page, the
// other goes down with it.
void tst_SmallWidgets::textFlowStopsWhenItLeavesItsPage()
{
    TestSupport::RootWindow window;
    QPointer<ShareView> page = ShareView::open<ShareView>(Kit::Screen::bounds(), qint64(1));
    const QString text = QStringLiteral("一行很长很长很长很长很长很长很长很长很长的公告");
    auto *removed = new TextFlowView(QRectF(0, 60, 50, 20), text);
    page->addSubview(removed);
    QPointer<TextFlowView> kept = new TextFlowView(QRectF(0, 90, 50, 20), text);
    page->addSubview(kept);
    QVERIFY(removed->isRunning());
    QVERIFY(kept->isRunning());

    // Taken off the page: its scroll stops at once.
    removed->removeFromSuperview();
    QVERIFY(!removed->isRunning());

    // The page closes: the scrolling line and its timer go with it.
    QPointer<Kit::Timer> timer = kept->findChild<Kit::Timer *>();
    QVERIFY(timer);
    page->back();
    // The page is not deleted inside back() for certain, so the test waits until all three
    // pointers have turned null.
    QVERIFY(TestSupport::waitFor([&] { return !page && !kept && !timer; }));
}

// Calls req() directly. It shows 59 at once and drops by one each second, so 0 appears after 59
// seconds, and the button is released only at the 60th.
void tst_SmallWidgets::shareButtonCountsDown()
{
    TestSupport::RootWindow window;
    auto *button = new ShareButton(QRectF(10, 10, 100, 30));
    window.root()->addSubview(button);
    QVERIFY(button->m_touch);
    button->req();
    QCOMPARE(button->title(), QStringLiteral("59S"));
    QVERIFY(!button->m_touch);
    QCOMPARE(button->backgroundColor(), Kit::RGBColor(217, 217, 217));
    Kit::Clock::advance(1000);
    QCOMPARE(button->title(), QStringLiteral("58S"));
    // 58 further ticks take the title from 58 to 0, where the button is still locked.
    Kit::Clock::advance(58000);
    QCOMPARE(button->title(), QStringLiteral("0S"));
    QVERIFY(!button->m_touch);
    Kit::Clock::advance(1000);
    QCOMPARE(button->title(), QStringLiteral("重新验证"));
    QVERIFY(button->m_touch);
    QCOMPARE(button->backgroundColor(), Kit::RGBColor(255, 61, 0));
    // The timer is cleared some time after the last tick, so the test waits for that before it
    // starts the second countdown.
    QVERIFY(TestSupport::waitFor([&] { return !button->timer; }));
    // A second countdown starts again from 59.
    button->req();
    QCOMPARE(button->title(), QStringLiteral("59S"));
}

// centerY is where the content's centre comes to rest. It is the same 176 on the 568 and 667
// screens and lower in value only on the 480 one; the offset is simply added, as in 132 + 20 =
// 152.
void tst_SmallWidgets::popViewRestsByScreen_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<int>("offset");
    QTest::addColumn<double>("centerY");
    QTest::newRow("480") << QSizeF(320, 480) << 0 << 132.0;
    QTest::newRow("568") << QSizeF(320, 568) << 0 << 176.0;
    QTest::newRow("480 +20") << QSizeF(320, 480) << 20 << 152.0;
    QTest::newRow("568 +20") << QSizeF(320, 568) << 20 << 196.0;
    QTest::newRow("667") << QSizeF(375, 667) << 0 << 176.0;
}

// Checks the resting place after show() and the place below the screen after dismiss(), for each
// screen size and offset.
void tst_SmallWidgets::popViewRestsByScreen()
{
    QFETCH(QSizeF, screen);
    QFETCH(int, offset);
    QFETCH(double, centerY);
    // The size is set before the window is created, so that the window and the overlay are laid
    // out for it.
    QVERIFY(Kit::Screen::setSize(screen));
    TestSupport::RootWindow window;
    auto *content = new Kit::View(QRectF(0, 0, 280, 200));
    QPointer<PopView> pop = new PopView(content, offset);
    pop->show();
    QCOMPARE(content->center(), QPointF(screen.width() / 2, centerY));
    QCOMPARE(content->parentWidget(), window.root());
    QCOMPARE(pop->overlayView()->frame(), QRectF(QPointF(0, 0), screen));
    pop->dismiss();
    // Read straight after dismiss(), before the event loop runs again. With a height of 480 and an
    // offset of 20 the centre is at 720 + 15 + 20 = 755, so the top of the 200-point content, at
    // 655, is off the screen.
    QCOMPARE(content->center().y(), 1.5 * screen.height() + 15 + offset);
    QVERIFY(TestSupport::waitFor([&] { return !pop; }));
}

void tst_SmallWidgets::popViewBackgroundTap()
{
    TestSupport::RootWindow window;
    auto *content = new Kit::View(QRectF(0, 0, 280, 200));
    QPointer<PopView> pop = new PopView(content);
    pop->setDismissWithButton(true);
    pop->show();
    // The content rests between y = 76 and y = 276, so a tap at y = 600 lands on the background.
    TestSupport::clickAt(window.root(), QPoint(20, 600));
    QVERIFY(TestSupport::runQueued()); // a closing and its deletion would have run
    QVERIFY(pop); // only the page's own button closes it
    // The flag is changed while the pop-up is open, and the same tap now closes it: the setting is
    // read at the tap, not at show().
    pop->setDismissWithButton(false);
    TestSupport::clickAt(window.root(), QPoint(20, 600));
    QVERIFY(TestSupport::waitFor([&] { return !pop; }));
}

// A missing count and a count of 0 must look the same: no dot.
void tst_SmallWidgets::popMenuDot_data()
{
    QTest::addColumn<QVariant>("unread");
    QTest::addColumn<bool>("dot");
    QTest::newRow("absent") << QVariant() << false;
    QTest::newRow("0") << QVariant(0) << false;
    QTest::newRow("3") << QVariant(3) << true;
}

void tst_SmallWidgets::popMenuDot()
{
    QFETCH(QVariant, unread);
    QFETCH(bool, dot);
    TestSupport::RootWindow window;
    // Either branch sets the stored state, so a count left over from an earlier row or run has no
    // effect.
    if (unread.isValid())
        Kit::UserDefaults::standardUserDefaults().setObject(unread, QStringLiteral("LiXianCount"));
    else
        Kit::UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("LiXianCount"));
    WBPopMenuView *menu = WBPopMenuView::showMenu(
        Kit::Screen::width() / 3,
        { { QStringLiteral("返回首页"), QString() }, { QStringLiteral("联系客服"), QString() },
          { QStringLiteral("店铺信息"), QString() } },
        [](int) {});
    // Rows 0 and 2 have no dot object at all. Row 1 has one in each case, and the count only
    // decides whether it is hidden.
    QVERIFY(!menu->dotOfRow(0));
    QVERIFY(!menu->dotOfRow(2));
    QVERIFY(menu->dotOfRow(1));
    QCOMPARE(!menu->dotOfRow(1)->isHidden(), dot);
    // The menu is 375 / 3 = 125 wide, which puts the dot at x = 109.
    QCOMPARE(menu->dotOfRow(1)->frame(), QRectF(375.0 / 3 - 16, 11, 6, 6));
    // The list's top-right corner lies 5 points left of the edge, 70 points down.
    QCOMPARE(menu->tableView()->frame().topRight(), QPointF(370, 70));
    // Three rows of 40 points.
    QCOMPARE(menu->tableView()->frame().height(), 120.0);
    WBPopMenuView::hideMenu();
}

// All the menus here append to the same list, so a choice reported twice, or one reported by a
// closing menu, would show up in it.
void tst_SmallWidgets::popMenuChoosesAndHides()
{
    TestSupport::RootWindow window;
    QList<int> chosen;
    const QList<WBPopMenuItem> items { { QStringLiteral("返回首页"), QString() },
                                       { QStringLiteral("消息"), QString() },
                                       { QStringLiteral("搜索"), QString() } };
    QPointer<WBPopMenuView> first
        = WBPopMenuView::showMenu(125, items, [&](int i) { chosen << i; });
    // A second show hides the first menu.
    QPointer<WBPopMenuView> menu = WBPopMenuView::showMenu(125, items, [&](int i) { chosen << i; });
    QVERIFY(TestSupport::waitFor([&] { return !first; }));
    TestSupport::click(menu->rowAt(2));
    QCOMPARE(chosen, QList<int> { 2 });
    QVERIFY(TestSupport::waitFor([&] { return !menu; }));

    // A touch outside the rows closes the menu without a choice.
    menu = WBPopMenuView::showMenu(125, items, [&](int i) { chosen << i; });
    // The list covers x from 245 to 370 and y from 70 to 190, so this point is well outside it.
    TestSupport::clickAt(menu, QPoint(20, 500));
    QVERIFY(TestSupport::waitFor([&] { return !menu; }));
    QCOMPARE(chosen, QList<int> { 2 });
}

// A snapped view keeps 5 points from the edge: 5 at the left or top, 375 - 60 - 5 = 310 at the
// right, 667 - 60 - 5 = 602 at the bottom. In the middle the nearer side counts: a centre at 130
// goes left and one at 280 goes right, with 187.5 between them.
void tst_SmallWidgets::snapToNearestEdge_data()
{
    QTest::addColumn<QRectF>("frame");
    QTest::addColumn<QPointF>("snapped");
    // Inside a 375 x 667 superview, a 60 x 60 view.
    QTest::newRow("near top keeps x") << QRectF(100, 30, 60, 60) << QPointF(100, 5);
    QTest::newRow("near top, left edge") << QRectF(2, 30, 60, 60) << QPointF(5, 5);
    QTest::newRow("near top, right edge") << QRectF(314, 30, 60, 60) << QPointF(310, 5);
    QTest::newRow("near bottom") << QRectF(100, 570, 60, 60) << QPointF(100, 602);
    QTest::newRow("middle, left half") << QRectF(100, 300, 60, 60) << QPointF(5, 300);
    QTest::newRow("middle, right half") << QRectF(250, 300, 60, 60) << QPointF(310, 300);
}

void tst_SmallWidgets::snapToNearestEdge()
{
    QFETCH(QRectF, frame);
    QFETCH(QPointF, snapped);
    TestSupport::RootWindow window;
    auto *view = new Kit::View(frame);
    view->setBackgroundColor(Qt::red);
    window.root()->addSubview(view);
    NMCategory::setAdsorbEnable(view, true);
    QVERIFY(NMCategory::isAdsorbEnable(view));
    QVERIFY(!NMCategory::isDragEnable(view));
    // A release alone is enough to trigger the snap; no press or move comes before it, and
    // dragging is off.
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(30, 30));
    QCOMPARE(view->frame().topLeft(), snapped);
}

void tst_SmallWidgets::dragFollowsFinger()
{
    TestSupport::RootWindow window;
    auto *view = new Kit::View(QRectF(100, 300, 60, 60));
    window.root()->addSubview(view);
    NMCategory::setDragEnable(view, true);
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(30, 30));
    // Mouse positions are relative to the view. The pointer goes from (30, 30) to (50, 10), a step
    // of (20, -20), which moves the view from (100, 300) to (120, 280).
    QTest::mouseMove(view, QPoint(50, 10));
    QCOMPARE(view->frame().topLeft(), QPointF(120, 280));
    // Without a snap the view stays where it was let go.
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(30, 30));
    QCOMPARE(view->frame().topLeft(), QPointF(120, 280));
}

MALL_TEST_MAIN(tst_SmallWidgets)
#include "tst_SmallWidgets.moc"
