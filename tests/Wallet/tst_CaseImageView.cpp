// The falling coin on its own, as the grab games use it: its numbers from the random source,
// its path on the test clock, every touch running its block, and its end where it drops in or
// leaves the screen.
#include "TestMain.h"

#include "Kit/Clock.h"
#include "Kit/Image.h"
#include "Kit/Screen.h"
#include "TestSupport.h"
#include "Wallet/CaseImageView.h"

#include <QPointer>
#include <QTimeZone>

class tst_CaseImageView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        window = std::make_unique<TestSupport::RootWindow>();
        Kit::Clock::setNow(QDateTime(QDate(2026, 6, 1), QTime(12, 0), QTimeZone::utc()));
    }
    void cleanup()
    {
        window.reset();
        Kit::Clock::useSystemClock();
    }
    void numbersFromTheRandomSource();
    void pathAndEnd_data();
    void pathAndEnd();
    void everyTouchRunsTheBlock();
    void pausedWhileFlying();

private:
    // A coin whose draws are z, side - 40 and j in that order.
    CaseImageView *coin(int z, int sideOver40, int j)
    {
        QList<int> draws { z, sideOver40, j };
        auto *view = new CaseImageView(Kit::Image::named(QStringLiteral("gold")), [draws](int) mutable { return draws.takeFirst(); });
        window->root()->addSubview(view);
        return view;
    }
    std::unique_ptr<TestSupport::RootWindow> window;
};

void tst_CaseImageView::numbersFromTheRandomSource()
{
    QList<int> bounds;
    auto *view = new CaseImageView(QPixmap(), [&bounds](int n) {
        bounds << n;
        return n - 1;
    });
    window->root()->addSubview(view);
    QCOMPARE(bounds, (QList<int> { 400, 20, 400 }));
    QCOMPARE(view->z, 399);
    QCOMPARE(view->j, 399);
    QCOMPARE(view->frame(), QRectF(399, 0, 59, 59));
    QVERIFY(view->isUserInteractionEnabled());
}

void tst_CaseImageView::pathAndEnd_data()
{
    QTest::addColumn<int>("z");
    QTest::addColumn<int>("j");
    QTest::addColumn<int>("stepsToEnd");
    // 375 x 667: drops in once its top passes 533.6 with its left edge strictly inside
    // (93.75, 281.25); otherwise it leaves past 667.
    QTest::newRow("right into the collector") << 100 << 300 << 178;
    QTest::newRow("left into the collector") << 280 << 0 << 178;
    QTest::newRow("drifts past the collector on the right") << 200 << 300 << 223;
    QTest::newRow("drifts off the left edge") << 50 << 0 << 223;
    QTest::newRow("starts beyond the right edge, drifts right") << 399 << 399 << 223;
}

void tst_CaseImageView::pathAndEnd()
{
    QFETCH(int, z);
    QFETCH(int, j);
    QFETCH(int, stepsToEnd);
    QPointer<CaseImageView> view = coin(z, 0, j);
    const int dx = j < z ? -1 : 1;
    Kit::Clock::advance(20 * 10);
    QCOMPARE(view->frame().topLeft(), QPointF(z + 10 * dx, 30));
    Kit::Clock::advance(20 * (stepsToEnd - 11));
    QVERIFY(view->parentWidget());
    Kit::Clock::advance(20);
    QVERIFY(!view || !view->parentWidget());
    QVERIFY(!view || !view->isFalling());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(view.isNull());
}

void tst_CaseImageView::everyTouchRunsTheBlock()
{
    CaseImageView *view = coin(100, 0, 300);
    TestSupport::click(view); // no block: nothing
    int taps = 0;
    view->setAction([&taps, view](CaseImageView *tapped) {
        QCOMPARE(tapped, view);
        ++taps;
    });
    TestSupport::click(view);
    TestSupport::click(view);
    QCOMPARE(taps, 2);
}

void tst_CaseImageView::pausedWhileFlying()
{
    CaseImageView *view = coin(100, 0, 300);
    view->setFalling(false);
    Kit::Clock::advance(1000);
    QCOMPARE(view->frame().topLeft(), QPointF(100, 0));
    view->setFalling(true);
    Kit::Clock::advance(20);
    QCOMPARE(view->frame().topLeft(), QPointF(101, 3));
}

MALL_TEST_MAIN(tst_CaseImageView)
#include "tst_CaseImageView.moc"
