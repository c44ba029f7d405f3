// The older grab page as a seller meets it: the event with its ticker of the latest grabs and
// its rules, the ticker's steps on the test clock (one counter for the process, one timer), the
// grab button rebuilt by each load, a grab through its result and back, "赚点私房钱", odd
// replies and every request failing.
#include "TestMain.h"
#include "Clocks.h"
#include "StatementFixture.h"

#include "FaultMatrix.h"
#include "GrabPlay.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Image.h"
#include "Kit/ImageView.h"
#include "Kit/ScrollView.h"
#include "Kit/Timer.h"
#include "Promotion/QDDView.h"
#include "Wallet/CaseDoughResultView.h"
#include "Wallet/CaseDoughView.h"

#include <QRandomGenerator>
#include <QTimeZone>

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;
using namespace GrabPlay;

namespace {

// Drives the older grab page against a local sandbox, from its first load through reloads, a whole
// grab, odd replies and failing requests. The tests open the page through openOlder(), which sets
// the test clock first, and wait in loaded() before they look at it. Time then moves when a test
// advances the clock or plays a grab, so ticker steps can be counted exactly. The ticker's counter
// is static and outlives pages and tests, so a test either sets it to 0 or compares with a value
// read beforehand.
QDateTime beijing(int hour, int minute)
{
    // A fixed offset of eight hours keeps the result independent of the machine's time zone:
    // beijing(20, 5) is 12:05 UTC on the same day.
    return QDateTime(QDate(2026, 6, 1), QTime(hour, minute), QTimeZone(8 * 3600)).toUTC();
}

} // namespace

class tst_CaseDoughView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test and each data row, also after a failed check, so what a
    // test switched does not reach the next one.
    void cleanup();
    void eventTickerAndRules();
    void tickerCreepsAndStartsAgain();
    void oneTimerAndOneButtonAfterReloads();
    void buttonByState_data();
    void buttonByState();
    void grabThroughItsResultAndBack();
    void moreMoney();
    void oddReplies_data();
    void oddReplies();
    void requestFaults_data();
    void requestFaults();

private:
    // The default time lies five minutes after the 20:00 named in the event's rules. Tests that
    // need no grab pass 18:00 instead.
    CaseDoughView *openOlder(const QDateTime &utc = beijing(20, 5))
    {
        // Keeps a fixture that already exists, so a test can open a second page on the same
        // sandbox, and requestFaults() can build the fixture before there is a page.
        if (!f)
            f = std::make_unique<StatementFixture>();
        TestSupport::setClocks(utc);
        auto *page = ShareView::open<CaseDoughView>(Kit::Screen::bounds(), QStringLiteral("http://127.0.0.1:1/logo.png"),
                                                    QStringLiteral("小店"));
        // Replaces the page's random source with a seeded one, so a run repeats its draws. The
        // generator belongs to the test object and is not seeded again between tests, so the draws
        // a test gets depend on which tests ran before it.
        page->random = [this](int n) { return int(m_random.bounded(n)); };
        return page;
    }
    static bool loaded(CaseDoughView *page)
    {
        // Settling comes second and is skipped when the load never finishes, so the caller sees
        // false.
        return TestSupport::waitFor([page] { return page->loaded; }) && AccountPageFixture::settle();
    }
    static int activeTimers(QObject *page)
    {
        int n = 0;
        // The search goes through all descendants, so a timer left behind by an earlier load would
        // be counted even if the page no longer pointed to it.
        for (auto *timer : page->findChildren<Kit::Timer *>())
            n += timer->isActive();
        return n;
    }
    std::unique_ptr<StatementFixture> f;
    QRandomGenerator m_random { 51 };
};

void tst_CaseDoughView::cleanup()
{
    // grabThroughItsResultAndBack() turns this off half way. If one of its checks fails before it
    // is turned on again, this line is what restores it for the next test.
    Kit::setAnimationsFinishAtOnce(true);
    Kit::Clock::useSystemClock();
    Kit::Bundle::setBundleIdentifier(QString());
    f.reset();
}

void tst_CaseDoughView::eventTickerAndRules()
{
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.tvmmall.b2bappios"));
    CaseDoughView *page = openOlder();
    QVERIFY(loaded(page));
    QCOMPARE(page->titleName, QStringLiteral("抢兑私房钱"));
    QCOMPARE(page->isRob, 0);
    QVERIFY(page->balanceLabel->text().startsWith(QStringLiteral("￥")));
    QVERIFY(page->doughMoneyLabel->text().startsWith(QStringLiteral("￥ ")));
    // The seeded grabs, newest first.
    QCOMPARE(page->newsTableView->numberOfRowsInSection(0), 3);
    QCOMPARE(WalletFixture::cellText(page->newsTableView, 0, 0, 1), QStringLiteral("阿晴"));
    QCOMPARE(WalletFixture::cellText(page->newsTableView, 0, 0, 2), QStringLiteral("抢兑￥0.88元"));
    QVERIFY(page->textLabel->text().startsWith(QStringLiteral("1. 每天20:00")));
    QVERIFY(page->textLabel1->text().startsWith(QStringLiteral("      声明:本活动由“Tovima”主办")));
    // The two text blocks are stacked: the declaration starts 20 below the rules, and the scrolled
    // content ends 70 below the declaration's top. A longer rules text therefore pushes both down.
    QCOMPARE(page->textLabel1->frame().top(), page->textLabel->frame().bottom() + 20);
    QCOMPARE(page->mainScrollView->contentSize().height(), page->textLabel1->frame().top() + 70);
    QVERIFY(page->tableTimer && page->tableTimer->isActive());
    TestSupport::screenshot(f->window->window(), QStringLiteral("older-grab-page"));
}

void tst_CaseDoughView::tickerCreepsAndStartsAgain()
{
    // The counter is shared by the process, and earlier tests have moved it. Without this reset
    // the offsets below could not be given as fixed numbers.
    CaseDoughView::tickerSteps = 0;
    CaseDoughView *page = openOlder(beijing(18, 0));
    QVERIFY(loaded(page));
    // Three rows of 12 points each. The steps below depend on this height, since the ticker goes
    // back to the top once its counter passes it.
    QCOMPARE(page->newsTableView->contentSize().height(), 36.0);
    // One step takes 100 ms, so 3600 ms make 36 steps and the offset reaches 36. The next 100 ms
    // would make 37, which is past the height, so the offset and the counter return to 0.
    Kit::Clock::advance(3600);
    QCOMPARE(page->newsTableView->contentOffset().y(), 36.0);
    Kit::Clock::advance(100);
    QCOMPARE(page->newsTableView->contentOffset().y(), 0.0);
    QCOMPARE(CaseDoughView::tickerSteps, 0);
    Kit::Clock::advance(1000);
    QCOMPARE(CaseDoughView::tickerSteps, 10);

    // A page opened later goes on from the same counter.
    page->ViewBack();
    CaseDoughView *again = openOlder(beijing(18, 0));
    QVERIFY(loaded(again));
    Kit::Clock::advance(100);
    // Exactly one more than the 10 above: if the page just left were still ticking, its step would
    // count too and the result would be 12.
    QCOMPARE(CaseDoughView::tickerSteps, 11);
    QCOMPARE(again->newsTableView->contentOffset().y(), 11.0);
}

void tst_CaseDoughView::oneTimerAndOneButtonAfterReloads()
{
    CaseDoughView *page = openOlder(beijing(18, 0));
    QVERIFY(loaded(page));
    // With the first load this makes three replies. Each builds the button and the ticker anew, so
    // leftovers from an earlier load would show in the two counts below.
    for (int i = 0; i < 2; ++i) {
        page->mainScrollView->refreshHeader()->beginRefreshing();
        QVERIFY(f->quiet());
    }
    f->flush();
    QCOMPARE(page->grabImageView->findChildren<Kit::Button *>().size(), 1);
    QCOMPARE(activeTimers(page), 1);
    const int before = CaseDoughView::tickerSteps;
    Kit::Clock::advance(100);
    // The counter was not reset here, so the expected value has to follow the same wrap: 11 goes
    // to 12, but 36 goes to 0.
    QCOMPARE(CaseDoughView::tickerSteps, before + 1 > 36 ? 0 : before + 1);
}

void tst_CaseDoughView::buttonByState_data()
{
    QTest::addColumn<int>("isRob");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("picture"); // the state the button is in shows it
    QTest::addColumn<QString>("banner");
    QTest::addColumn<bool>("grabs");
    QTest::newRow("0") << 0 << true << "btn_type0.png" << "grab_money.png" << true;
    QTest::newRow("2 sold out") << 2 << false << "btn_type2.png" << "grab_money2.png" << false;
    // The button rules name no picture for states 4 and 7, and in both cases the page shows
    // btn_type6.png.
    QTest::newRow("4 dimmed") << 4 << false << "btn_type6.png" << "grab_money.png" << false;
    QTest::newRow("7 inert") << 7 << true << "btn_type6.png" << "grab_money.png" << false;
}

void tst_CaseDoughView::buttonByState()
{
    QFETCH(int, isRob);
    QFETCH(bool, enabled);
    QFETCH(QString, picture);
    QFETCH(QString, banner);
    QFETCH(bool, grabs);
    CaseDoughView *page = openOlder();
    QVERIFY(loaded(page));
    // Hands the reply straight to the page, so states that the sandbox would not give at this time
    // can be tried. The page has already loaded once, so this also checks that the old button is
    // replaced.
    page->applyReply({ { QStringLiteral("isRob"), isRob }, { QStringLiteral("valid_time"), 10 } });
    f->flush();
    QCOMPARE(page->grabImageView->findChildren<Kit::Button *>().size(), 1);
    QCOMPARE(page->grabButton->isEnabled(), enabled);
    // Pixmaps are compared by cache key, which is equal when both share the same data. No pixels
    // are compared.
    QCOMPARE(page->grabButton->currentImage().cacheKey(), Kit::Image::named(picture).cacheKey());
    QCOMPARE(page->grabImageView->image().cacheKey(), Kit::Image::named(banner).cacheKey());
    TestSupport::click(page->grabButton);
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(page->grab->running(), grabs);
    // None of the states listed here alerts. State 5, which does, is checked in the rules test.
    QVERIFY(Kit::AlertView::visibleAlerts().isEmpty());
}

void tst_CaseDoughView::grabThroughItsResultAndBack()
{
    CaseDoughView *page = openOlder();
    QVERIFY(loaded(page));
    // Must come after the load and before the tap, so that the grab runs its course over time
    // instead of ending at once.
    Kit::setAnimationsFinishAtOnce(false);
    TestSupport::click(page->grabButton);
    QVERIFY(page->grab->running());
    // Checked below with "not equal" and not "greater", because the counter may have gone back to
    // 0 in between.
    const int before = CaseDoughView::tickerSteps;
    int played = playUntilACoin(page);
    QVERIFY(tapNewestCoin(page));
    // The ticker goes on under the grab.
    QVERIFY(CaseDoughView::tickerSteps != before);
    TestSupport::screenshot(f->window->window(), QStringLiteral("older-grab-under-way"));
    // Plays what is left of the 10000 ms after the time already used: if the first coin took 1500,
    // another 8500 follow. The grab must be over by then.
    play(10000 - played);
    QVERIFY(!page->grab->running());
    auto *result = f->waitForPage<CaseDoughResultView>();
    QVERIFY(result);
    QCOMPARE(result->count, qint64(1));
    QCOMPARE(page->count, 1);
    QVERIFY(page->tableTimer);

    // Leaving the result stops the ticker and sets the count to 0; the reload starts it again.
    Kit::setAnimationsFinishAtOnce(true);
    // Read before leaving the result, so that the higher count below proves a new request was made
    // on the way back.
    const qint64 requests = f->pageRequests();
    result->backClicked();
    QVERIFY(f->quiet());
    QCOMPARE(page->count, 0);
    QVERIFY(f->pageRequests() > requests);
    // The pointer is tested first because the ticker was stopped on leaving and is there again
    // only after the reload.
    QVERIFY(TestSupport::waitFor([page] { return page->tableTimer && page->tableTimer->isActive(); }));
    // One coin is below the five the event asks: nothing was paid and the event stays open.
    QCOMPARE(page->isRob, 0);
    QVERIFY(page->grabButton->isEnabled());
}

void tst_CaseDoughView::moreMoney()
{
    CaseDoughView *page = openOlder(beijing(18, 0));
    QVERIFY(loaded(page));
    TestSupport::click(page->makeMoneyButton);
    auto *partners = f->waitForPage<QDDView>();
    QVERIFY(partners);
    QVERIFY(!partners->isfromDaChuangGuan);
}

void tst_CaseDoughView::oddReplies_data()
{
    QTest::addColumn<QVariantMap>("data");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("balance");
    const QVariantMap base{ { QStringLiteral("isRob"), 5 }, { QStringLiteral("balance"), QStringLiteral("3.5") },
                            { QStringLiteral("log_list"), QVariantList{ QVariantMap{ { QStringLiteral("name"), QStringLiteral("a") },
                                                                                    { QStringLiteral("amount"), QStringLiteral("1") } } } },
                            { QStringLiteral("rules"), QString(100000, QLatin1Char('x')) } };
    // The variants are copies, so removing or replacing keys leaves the base reply for the first
    // row untouched.
    QVariantMap noList = base;
    noList.remove(QStringLiteral("log_list"));
    QVariantMap wrongKinds = base;
    wrongKinds.insert(QStringLiteral("log_list"), QStringLiteral("[]"));
    wrongKinds.insert(QStringLiteral("rules"), QVariantMap());
    // A list where the balance should be counts as zero and is shown as ￥0.00.
    wrongKinds.insert(QStringLiteral("balance"), QVariantList());
    QTest::newRow("amounts as texts, very long rules") << base << 1 << "￥3.50";
    QTest::newRow("no log_list") << noList << 0 << "￥3.50";
    QTest::newRow("everything of the wrong kind") << wrongKinds << 0 << "￥0.00";
}

void tst_CaseDoughView::oddReplies()
{
    QFETCH(QVariantMap, data);
    QFETCH(int, rows);
    QFETCH(QString, balance);
    CaseDoughView *page = openOlder(beijing(18, 0));
    QVERIFY(loaded(page));
    // The first load has already filled the ticker with three rows, so the expected 0 also proves
    // that a reply without a usable list clears the old ones.
    page->applyReply(data);
    QCOMPARE(page->newsTableView->numberOfRowsInSection(0), rows);
    QCOMPARE(page->balanceLabel->text(), balance);
    // The page ends below the rules, however long, and the ticker runs on.
    QCOMPARE(page->mainScrollView->contentSize().height(), page->textLabel1->frame().top() + 70);
    QVERIFY(page->textLabel->frame().height() >= 0);
    QVERIFY(page->tableTimer && page->tableTimer->isActive());
    // Runs one step after the odd reply. With no rows the content height is 0, and the ticker must
    // cope with that too.
    Kit::Clock::advance(100);
}

void tst_CaseDoughView::requestFaults_data()
{
    FaultMatrix::addRows({ QStringLiteral("rob_log"), QStringLiteral("get_share_url") });
}

void tst_CaseDoughView::requestFaults()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    // Built here and not left to openOlder(), because the fault matrix needs the sandbox before
    // the first page exists.
    f = std::make_unique<StatementFixture>();
    CaseDoughView *page = nullptr;
    FaultStep step;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (request == u"rob_log") {
        step.service = QStringLiteral("VirtualService");
        step.action = request;
        // For rob_log the step is opening the page itself, since that is when the request goes
        // out. A page from an earlier call is closed first, so a repeated step starts afresh.
        step.act = [&] {
            if (page)
                page->back();
            page = openOlder(beijing(18, 0));
        };
        step.succeeded = [&] { return page && page->loaded; };
    } else {
        // For the share address the page has to load without a fault first. The fault then meets
        // the request sent by the tap.
        page = openOlder(beijing(18, 0));
        QVERIFY(loaded(page));
        step.action = request;
        step.act = [&] { TestSupport::click(page->makeMoneyButton); };
        step.succeeded = [&] { return f->newest<QDDView>() != nullptr; };
    }
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // Whatever the fault, the page must remain on screen with no grab started.
    QVERIFY(!page->grab->running());
    QVERIFY(page->isVisible());
}

MALL_TEST_MAIN(tst_CaseDoughView)
#include "tst_CaseDoughView.moc"
