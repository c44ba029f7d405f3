// The earn-points panel: where its tiles lie on a screen of each width, and what each tap does
// to the panels, the tabs and the pages above them.
#include "TestMain.h"
#include "TestSupport.h"
#include "Waiting.h"

#include "Common/ShareView.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "Points/EarnScoreRules.h"
#include "Points/EarnScoreView.h"
#include "Promotion/QDDView.h"

#include <QtTest>

// Opens earn panels in a fresh root window, taps their tiles and compares what is left: which
// pages still stand, which notifications were posted, which toast was shown. init() builds the
// window and subscribes to two notifications, whose handler writes each arrival into a shared list
// together with the number of invitation pages open at that moment, so the list also proves the
// order of events. cleanup() undoes both before the next row. Panels are held by guarded pointers,
// and pending deletions are delivered by hand before those pointers are read.
class tst_EarnScoreView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void tileFrames_data();
    void tileFrames();
    void panelShowsFiveTiles();
    void tileTaps_data();
    void tileTaps();
    void everyPanelCloses();
    void screenshot();

private:
    std::unique_ptr<TestSupport::RootWindow> window;
    // Entries read "name:count" in order of arrival.
    QStringList posted;
    // Serves only as the key under which the handlers are registered, so that one removeObserver()
    // call takes both away.
    QObject observer;
    QList<QWidget *> rootPages() const;
};

void tst_EarnScoreView::init()
{
    window = std::make_unique<TestSupport::RootWindow>();
    // With animations over at once, the tests need only run queued events after a tap, not wait
    // out a duration.
    Kit::setAnimationsFinishAtOnce(true);
    Singleton::shareInstance()->reset();
    // The toast text outlives a row; left in place it would fail a later row that expects none.
    Kit::Toast::clearLastText();
    posted.clear();
    auto &center = Kit::NotificationCenter::defaultCenter();
    // The name is captured by copy because the loop variable is gone when a notification arrives.
    for (const QString &name : { QStringLiteral("mineView"), QStringLiteral("ShowChoose") })
        center.addObserver(&observer, name, [this, name](const Kit::Notification &) {
            // Which pages stood on the root view when the notification came.
            posted << name + QLatin1Char(':') + QString::number(window->root()->findChildren<QDDView *>().size());
        });
}

void tst_EarnScoreView::cleanup()
{
    // The observers go first: their handler dereferences window, which is null after the reset.
    Kit::NotificationCenter::defaultCenter().removeObserver(&observer);
    window.reset();
}

QList<QWidget *> tst_EarnScoreView::rootPages() const
{
    QList<QWidget *> out;
    // Direct children only, so a ShareView nested inside a page is not counted. Qt keeps children
    // in stacking order, so the last entry is the topmost page.
    for (QWidget *child : window->root()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<ShareView *>(child))
            out << child;
    }
    return out;
}

void tst_EarnScoreView::tileFrames_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QRectF>("frame");
    // Two columns with gaps of 10: (320 - 3 * 10) / 2 = 145, and the second column starts at 10 +
    // 145 + 10 = 165. Rows use the same step, so the third starts at 10 + 2 * 155 = 320, which
    // equals the width on any screen.
    QTest::newRow("320, 1") << 320.0 << 1 << QRectF(10, 10, 145, 145);
    QTest::newRow("320, 2") << 320.0 << 2 << QRectF(165, 10, 145, 145);
    QTest::newRow("320, 3") << 320.0 << 3 << QRectF(10, 165, 145, 145);
    QTest::newRow("320, 4") << 320.0 << 4 << QRectF(165, 165, 145, 145);
    QTest::newRow("320, 5 alone in the third row") << 320.0 << 5 << QRectF(10, 320, 145, 145);
    // Half points are kept, not rounded: (375 - 30) / 2 = 172.5.
    QTest::newRow("375, 1") << 375.0 << 1 << QRectF(10, 10, 172.5, 172.5);
    QTest::newRow("375, 2") << 375.0 << 2 << QRectF(192.5, 10, 172.5, 172.5);
    QTest::newRow("375, 4") << 375.0 << 4 << QRectF(192.5, 192.5, 172.5, 172.5);
    QTest::newRow("375, 5") << 375.0 << 5 << QRectF(10, 375, 172.5, 172.5);
}

void tst_EarnScoreView::tileFrames()
{
    QFETCH(double, width);
    QFETCH(int, tag);
    QFETCH(QRectF, frame);
    QCOMPARE(EarnScoreRules::tileFrame(tag, width), frame);
    // The content reaches below the last row.
    QVERIFY(EarnScoreRules::contentHeight(width) >= EarnScoreRules::tileFrame(5, width).bottom());
}

void tst_EarnScoreView::panelShowsFiveTiles()
{
    auto *panel = ShareView::open<EarnScoreView>(Kit::Screen::bounds(), qint64(1));
    QCOMPARE(panel->titleLabel->text(), QStringLiteral("赚积分"));
    const double W = Kit::Screen::bounds().width();
    for (int tag = 1; tag <= 5; ++tag) {
        auto *tile = qobject_cast<Kit::Button *>(panel->ScorllView->viewWithTag(tag));
        // A missing tile ends the test here, before the dereference below, and the message gives
        // the tag the loop had reached.
        QVERIFY2(tile, qPrintable(QString::number(tag)));
        // Checks that the panel uses the shared rules; the numbers themselves are checked in
        // tileFrames().
        QCOMPARE(tile->frame(), EarnScoreRules::tileFrame(tag, W));
        QVERIFY(!tile->currentBackgroundImage().isNull()); // its picture "Earn<tag>"
    }
    QVERIFY(!panel->ScorllView->showsVerticalScrollIndicator());
    QVERIFY(!panel->ScorllView->bounces());
    QCOMPARE(panel->ScorllView->contentSize().height(), EarnScoreRules::contentHeight(W));
}

void tst_EarnScoreView::tileTaps_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("panelStays");
    QTest::addColumn<QStringList>("notifications"); // with the number of invitation pages then open
    QTest::addColumn<bool>("invitationOnTop");
    QTest::addColumn<QString>("toast");
    QTest::newRow("1: mine tab") << 1 << false << QStringList { QStringLiteral("mineView:0") } << false << QString();
    QTest::newRow("2: the same as 1") << 2 << false << QStringList { QStringLiteral("mineView:0") } << false << QString();
    // The count is 0 although an invitation follows: the tab notification must come first. Opened
    // the other way round, the entry would read "mineView:1".
    QTest::newRow("3: mine tab, then the invitation") << 3 << false << QStringList { QStringLiteral("mineView:0") } << true
                                                      << QString();
    QTest::newRow("4: only closes") << 4 << false << QStringList { QStringLiteral("ShowChoose:0") } << false << QString();
    QTest::newRow("5: coming soon") << 5 << true << QStringList() << false << QStringLiteral("敬请期待");
}

void tst_EarnScoreView::tileTaps()
{
    QFETCH(int, tag);
    QFETCH(bool, panelStays);
    QFETCH(QStringList, notifications);
    QFETCH(bool, invitationOnTop);
    QFETCH(QString, toast);
    // The panel lies over another page, as over the points mall.
    auto *below = ShareView::open<ShareView>(Kit::Screen::bounds(), qint64(1));
    // A QPointer turns null when the panel is deleted, which is how the closing is seen below.
    QPointer<EarnScoreView> panel = ShareView::open<EarnScoreView>(Kit::Screen::bounds(), qint64(1));
    TestSupport::runQueued();
    TestSupport::click(panel->ScorllView->viewWithTag(tag));
    TestSupport::runQueued();
    // deleteLater() takes effect only on return to the event loop, which a test function does not
    // reach by itself, so the deletions are forced here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(bool(panel), panelStays);
    QCOMPARE(posted, notifications);
    QCOMPARE(Kit::Toast::lastText(), toast);
    const QList<QWidget *> pages = rootPages();
    QVERIFY(pages.contains(below)); // the pages beneath stay open
    // last() has an element to return, since the check above found the page beneath in the list.
    auto *invitation = qobject_cast<QDDView *>(pages.last());
    QCOMPARE(bool(invitation), invitationOnTop);
    if (invitation) {
        QCOMPARE(invitation->isfromDaChuangGuan, false);
        // Its own request (no services here) ends before the next row looks at the toasts.
        QVERIFY(TestSupport::waitFor([invitation] { return invitation->replied; }));
        // Deleted directly, so the page is gone before cleanup() takes the window away.
        delete invitation;
    }
}

// Two earn panels are stacked and only the upper one is tapped. Both must go, yet the tap posts a
// single notification, not one for each closed panel.
void tst_EarnScoreView::everyPanelCloses()
{
    QPointer<EarnScoreView> first = ShareView::open<EarnScoreView>(Kit::Screen::bounds(), qint64(1));
    QPointer<EarnScoreView> second = ShareView::open<EarnScoreView>(Kit::Screen::bounds(), qint64(1));
    TestSupport::click(second->ScorllView->viewWithTag(1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QVERIFY(!second);
    QCOMPARE(posted, QStringList { QStringLiteral("mineView:0") });
}

void tst_EarnScoreView::screenshot()
{
    auto *panel = ShareView::open<EarnScoreView>(Kit::Screen::bounds(), qint64(1));
    TestSupport::runQueued();
    // Checks only that a result came back; the picture is not compared with a reference.
    QVERIFY(!TestSupport::screenshot(panel, QStringLiteral("points-earn-panel")).isEmpty());
}

MALL_TEST_MAIN(tst_EarnScoreView)
#include "tst_EarnScoreView.moc"
