// The pocket-money grab page as a seller meets it, on the test clock with a seeded random
// source: the countdown to the evening's event, the event states, a grab lost and a grab won
// against the sandbox (which pays once), the rules and more-money links, odd replies, and
// every request under the fault matrix.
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
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Timer.h"
#include "Kit/WebView.h"
#include "Promotion/QDDView.h"
#include "Wallet/CaseCoughWebView.h"
#include "Wallet/CaseDoughResultView.h"
#include "Wallet/CaseImageView.h"
#include "Wallet/NewCaseDoughView.h"

#include <QRandomGenerator>
#include <QTimeZone>

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

using namespace GrabPlay;

namespace {

// A Beijing wall time on the sandbox's event day, as UTC.
QDateTime beijing(int hour, int minute, int second = 0)
{
    // The zone is a fixed eight hours ahead of UTC, so 18:00 becomes 10:00 UTC whatever zone the
    // machine runs in.
    return QDateTime(QDate(2026, 6, 1), QTime(hour, minute, second), QTimeZone(8 * 3600)).toUTC();
}

// Joins the six one-digit labels as hours, minutes and seconds, so two hours left reads "02 00 00"
// and a test can compare the whole countdown at once.
QString digits(NewCaseDoughView *page)
{
    return page->HourLab1->text() + page->HourLab2->text() + u' ' + page->MinLab1->text() + page->MinLab2->text()
        + u' ' + page->SecLab1->text() + page->SecLab2->text();
}

} // namespace

// Each test opens the page at a chosen Beijing time, lets the rob_log reply arrive and then moves
// the test clock by hand. The reply's isRob sets the start button, its dates feed the countdown,
// and its valid_time sets how long a grab lasts. Taps on coins raise the page's count, which goes
// to a CaseDoughResultView when the grab ends; that page asks the sandbox for the outcome only
// when the count reaches valid_num. The clock has to be set before the page opens, because the
// state in the reply depends on the time.
class tst_NewCaseDoughView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void countsDownToTheEvening();
    void countdownStopsAtTheOpening();
    void eventStates_data();
    void eventStates();
    void stateFromTheReply_data();
    void stateFromTheReply();
    void grabLostThenWonOnce();
    void lateTapIsNotCounted();
    void pullDownReloads();
    void noGrabBeforeTheReply();
    void backStopsEverything();
    void rulesAndMoreMoney();
    void moreMoneyRefusalShowsTheMessage();
    void disclaimerByEdition_data();
    void disclaimerByEdition();
    void oddReplies_data();
    void oddReplies();
    void requestFaults_data();
    void requestFaults();

private:
    // Keeps a fixture the test has already made, so a fault can be armed before the page sends its
    // first request. Otherwise it makes one. It returns before the reply has arrived; callers use
    // loaded() to wait.
    NewCaseDoughView *openGrab(const QDateTime &utc)
    {
        if (!f)
            f = std::make_unique<StatementFixture>();
        TestSupport::setClocks(utc);
        auto *page = ShareView::open<NewCaseDoughView>(Kit::Screen::bounds(), QStringLiteral("http://127.0.0.1:1/logo.png"),
                                                       QStringLiteral("小店"));
        // Replaces the page's random source with the seeded one. n is the exclusive upper bound,
        // so the results run from 0 to n - 1.
        page->random = [this](int n) { return int(m_random.bounded(n)); };
        return page;
    }
    // Waits for the page's own flag, then for the remaining work to settle. It gives false if
    // either wait fails, so callers wrap it in QVERIFY.
    static bool loaded(NewCaseDoughView *page)
    {
        return TestSupport::waitFor([page] { return page->loaded; }) && AccountPageFixture::settle();
    }
    // Counts the paid grabs in the sandbox's database, so a payment is proved independently of
    // what the result page shows.
    qint64 grabsPaid() const
    {
        return f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM pocket_money_grabs WHERE seller_id = 1001")).toLongLong();
    }
    // Counts the log lines that name the outcome request. This shows whether the result page asked
    // at all, which its labels alone could not prove after a lost grab.
    qint64 outcomeRequests() const
    {
        qint64 n = 0;
        for (const QString &line : f->sandbox.server().recentLog())
            n += line.contains(QStringLiteral("rob_virtual"));
        return n;
    }

    // There is no init() here: openGrab makes the fixture, or the test does so first when it needs
    // the sandbox before the page.
    std::unique_ptr<StatementFixture> f;
    // One generator serves the whole run and is not reseeded between tests, so a test run alone
    // can see other draws than in the full run. The grab tests therefore play until a coin appears
    // and add up the time that took.
    QRandomGenerator m_random { 48 };
};

// Undoes the process-wide settings that tests change: animations, clock and bundle identifier. It
// also runs after a failed check, so a test that stops halfway does not leave its settings to the
// next one.
void tst_NewCaseDoughView::cleanup()
{
    Kit::setAnimationsFinishAtOnce(true);
    Kit::Clock::useSystemClock();
    Kit::Bundle::setBundleIdentifier(QString());
    f.reset();
}

void tst_NewCaseDoughView::countsDownToTheEvening()
{
    // Two hours before the opening at 20:00, which is where the "02 00 00" below comes from.
    NewCaseDoughView *page = openGrab(beijing(18, 0));
    QCOMPARE(page->titleName, QStringLiteral("抢兑私房钱"));
    QVERIFY(page->StartBtn->image().isNull()); // no picture before the first reply
    QVERIFY(loaded(page));
    QCOMPARE(page->isRob, 5);
    QCOMPARE(page->timeStr, QStringLiteral("20:00"));
    QCOMPARE(page->StartTimeLab->text(), QStringLiteral("本场次私房钱20:00开抢 还剩"));
    // The expected amounts come from the sandbox's wallet in fen, so the check holds whatever sums
    // the wallet was seeded with.
    const QString balance = Money::fromFen(f->walletFen(QStringLiteral("balance_amount"))).toString();
    const QString pocket = Money::fromFen(f->walletFen(QStringLiteral("virtual_amount"))).toString();
    QCOMPARE(page->CurrentAmountlab->text(), QStringLiteral("当前余额￥") + balance);
    QCOMPARE(page->MineCaseDoughLab->text(), QStringLiteral("￥ ") + pocket);
    // The first tick shows the server's time to the opening, each later one a second less.
    Kit::Clock::advance(1000);
    QCOMPARE(digits(page), QStringLiteral("02 00 00"));
    Kit::Clock::advance(1000);
    QCOMPARE(digits(page), QStringLiteral("01 59 59"));
    f->settle();
    TestSupport::screenshot(f->window->window(), QStringLiteral("grab-counting-down"));

    // Not open yet: the alert names the opening and nothing else happens.
    QVERIFY(page->StartBtn->isEnabled());
    // Pictures are compared by cache key, which is equal when both images share the same data. No
    // pixels need comparing.
    QCOMPARE(page->StartBtn->image().cacheKey(), Kit::Image::named(QStringLiteral("Newbtn_type5.png")).cacheKey());
    TestSupport::click(page->StartBtn);
    QVERIFY(WalletFixture::alertSays(QStringLiteral("抢兑将于“20:00”开始，请注意刷新页面哦！")));
    // bgView is the grab's overlay; it is null whenever no grab is running.
    QVERIFY(!page->grab->bgView);
    QCOMPARE(Kit::AlertView::visibleAlerts().last()->buttonTitleAtIndex(0), QStringLiteral("确定"));
}

// Opens two seconds before 20:00. The first tick shows 2, the next two bring 1 and 0, and at 0 the
// timer is dropped.
void tst_NewCaseDoughView::countdownStopsAtTheOpening()
{
    NewCaseDoughView *page = openGrab(beijing(19, 59, 58));
    QVERIFY(loaded(page));
    Kit::Clock::advance(1000);
    QCOMPARE(digits(page), QStringLiteral("00 00 02"));
    Kit::Clock::advance(2000);
    QCOMPARE(digits(page), QStringLiteral("00 00 00"));
    QVERIFY(!page->CountDownTimer);
    // Reaching the opening changes neither the button nor anything else until a reload.
    QCOMPARE(page->isRob, 5);
    // Five more seconds must not take the digits below zero or wrap them round.
    Kit::Clock::advance(5000);
    QCOMPARE(digits(page), QStringLiteral("00 00 00"));
}

// Both times fall on the event day: five minutes after the opening the grab is on, and at 21:30 it
// is over. The state before the opening is covered by the countdown tests.
void tst_NewCaseDoughView::eventStates_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("isRob");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("picture");
    QTest::newRow("open: grab") << beijing(20, 5) << 0 << true << "Newbtn_type0.png";
    QTest::newRow("over for today") << beijing(21, 30) << 6 << false << "Newbtn_type6.png";
}

void tst_NewCaseDoughView::eventStates()
{
    QFETCH(QDateTime, now);
    QFETCH(int, isRob);
    QFETCH(bool, enabled);
    QFETCH(QString, picture);
    NewCaseDoughView *page = openGrab(now);
    QVERIFY(loaded(page));
    QCOMPARE(page->isRob, isRob);
    QCOMPARE(page->StartBtn->isEnabled(), enabled);
    // The button keeps a picture for each control state, so the one to check is that of the state
    // it is in now.
    const auto state = enabled ? Kit::ControlState::Normal : Kit::ControlState::Disabled;
    QCOMPARE(page->StartBtn->image(state).cacheKey(), Kit::Image::named(picture).cacheKey());
    TestSupport::click(page->StartBtn);
    // Lets queued work run before the overlay is looked for. Without it, a missing overlay could
    // just mean that the tap had not been handled yet.
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(!page->grab->bgView.isNull(), enabled);
}

// These rows reach states that the two times in eventStates do not.
void tst_NewCaseDoughView::stateFromTheReply_data()
{
    QTest::addColumn<int>("isRob");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("picture"); // normal state when enabled, disabled state otherwise
    QTest::addColumn<bool>("grabs");
    // State 5 is left out because it behaves differently: its button stays enabled and a tap
    // brings an alert, as countsDownToTheEvening shows.
    for (int state : { 1, 2, 3, 4, 6 })
        QTest::addRow("%d closed", state) << state << false << QStringLiteral("Newbtn_type%1.png").arg(state) << false;
    // Unknown states leave the button as the grab state set it; a tap does nothing.
    QTest::newRow("7 unchanged") << 7 << true << "Newbtn_type0.png" << false;
    QTest::newRow("-1 unchanged") << -1 << true << "Newbtn_type0.png" << false;
    QTest::newRow("0 grab") << 0 << true << "Newbtn_type0.png" << true;
}

void tst_NewCaseDoughView::stateFromTheReply()
{
    QFETCH(int, isRob);
    QFETCH(bool, enabled);
    QFETCH(QString, picture);
    QFETCH(bool, grabs);
    // Starts from a real reply with state 0, so the rows marked unchanged have a known button to
    // be compared with.
    NewCaseDoughView *page = openGrab(beijing(20, 5));
    QVERIFY(loaded(page));
    QCOMPARE(page->isRob, 0);
    // Handed straight to the page without a request. The two dates lie 3,600,000 ms apart, so the
    // first tick must show one hour.
    page->applyReply({ { QStringLiteral("isRob"), isRob }, { QStringLiteral("valid_time"), 10 },
                       { QStringLiteral("begin_date"), QStringLiteral("/Date(1748779200000)/") },
                       { QStringLiteral("now_date"), QStringLiteral("/Date(1748775600000)/") } });
    QCOMPARE(page->StartBtn->isEnabled(), enabled);
    const auto state = enabled ? Kit::ControlState::Normal : Kit::ControlState::Disabled;
    QCOMPARE(page->StartBtn->image(state).cacheKey(), Kit::Image::named(picture).cacheKey());
    // The countdown starts again whatever the state.
    QVERIFY(page->CountDownTimer);
    Kit::Clock::advance(1000);
    QCOMPARE(digits(page), QStringLiteral("01 00 00"));
    TestSupport::click(page->StartBtn);
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(!page->grab->bgView.isNull(), grabs);
    // Only state 5 answers a tap with an alert, so none may be visible for the states listed here.
    QVERIFY(Kit::AlertView::visibleAlerts().isEmpty());
}

// Plays two grabs of ten seconds each, one below the threshold of five and one that reaches it.
// The time played is added up throughout, so that the last play() of each grab ends exactly at
// 10,000 ms.
void tst_NewCaseDoughView::grabLostThenWonOnce()
{
    NewCaseDoughView *page = openGrab(beijing(20, 5));
    QVERIFY(loaded(page));
    // Coins have to stay in flight while the clock moves. If animations finished at once, a coin
    // could not be tapped twice on its way.
    Kit::setAnimationsFinishAtOnce(false);
    const qint64 pocketBefore = f->walletFen(QStringLiteral("virtual_amount"));

    // First grab: one coin tapped twice counts twice, which is below the five the event asks.
    TestSupport::click(page->StartBtn);
    QVERIFY(page->grab->bgView);
    play(300);
    QCOMPARE(coins(page).size(), 1);
    // The 300 ms already played and the time until another coin appeared. Leaving either out would
    // run the last play() past the end of the grab.
    int played = 300 + playUntilACoin(page);
    CaseImageView *coin = newestCoin(page);
    QVERIFY(coin);
    TestSupport::click(coin);
    TestSupport::click(coin);
    QCOMPARE(page->count, 0); // counted when the flight ends
    play(250);
    TestSupport::screenshot(f->window->window(), QStringLiteral("grab-under-way"));
    play(250);
    played += 500;
    QCOMPARE(page->count, 2);
    // Plays just the rest of the ten seconds: if the coin came after 700 ms, played is 300 + 700 +
    // 500 = 1500 and 8500 ms remain.
    play(10000 - played);
    QVERIFY(!page->grab->bgView);
    auto *lost = f->waitForPage<CaseDoughResultView>();
    QVERIFY(lost);
    // Two taps against the five required, so the result page shows the lost picture without a
    // message.
    QCOMPARE(lost->count, qint64(2));
    QCOMPARE(lost->valid_num, qint64(5));
    QCOMPARE(lost->bgImageView->image().cacheKey(), Kit::Image::named(QStringLiteral("show_money_bg2.jpg")).cacheKey());
    QVERIFY(lost->messageLabel->text().isEmpty());
    QVERIFY(f->quiet());
    QCOMPARE(outcomeRequests(), qint64(0)); // below the threshold nothing is asked
    f->flush();
    QVERIFY(coins(page).isEmpty());

    // Leaving reloads the grab page and the next grab counts from 0.
    const qint64 before = f->pageRequests();
    // The result page now leaves without the test having to play its animation.
    Kit::setAnimationsFinishAtOnce(true);
    // The page may be deleted or merely taken out of its parent. The guarded pointer lets the wait
    // accept either without touching a deleted object.
    QPointer<CaseDoughResultView> leaving(lost);
    lost->backClicked();
    QVERIFY(TestSupport::waitFor([&] { return leaving.isNull() || !leaving->parentWidget(); }));
    QVERIFY(f->quiet());
    QCOMPARE(f->pageRequests(), before + 1);
    QCOMPARE(page->count, 0);
    QCOMPARE(page->isRob, 0);

    // Second grab: five coins, each tapped once.
    Kit::setAnimationsFinishAtOnce(false);
    TestSupport::click(page->StartBtn);
    played = 0;
    // Five taps on five coins reach the event's threshold exactly, which makes the result page ask
    // for the outcome.
    for (int i = 0; i < 5; ++i) {
        played += playUntilACoin(page);
        QVERIFY(tapNewestCoin(page));
    }
    // At least a second must remain after the last tap so that its coin can land. The coin in the
    // first grab was counted within 500 ms, while a tap 400 ms before the end comes too late.
    QVERIFY(played <= 9000);
    play(10000 - played);
    auto *won = f->waitForPage<CaseDoughResultView>();
    QVERIFY(won);
    QCOMPARE(won->count, qint64(5));
    // isGet turns true only when the outcome reply has arrived, so the wallet is read after this
    // wait.
    QVERIFY(TestSupport::waitFor([won] { return won->isGet; }));
    QVERIFY(f->quiet());
    // The amount is not known beforehand. It is taken from the wallet's growth in fen, has to be
    // positive, and is then compared with the label.
    const qint64 paid = f->walletFen(QStringLiteral("virtual_amount")) - pocketBefore;
    QVERIFY(paid > 0);
    QCOMPARE(grabsPaid(), qint64(1));
    QCOMPARE(won->moneyLabel->text(), QStringLiteral("￥") + Money::fromFen(paid).toString());
    QCOMPARE(won->messageLabel->text(), QStringLiteral("恭喜您抢到私房钱"));
    QVERIFY(won->showOffLabel);
    QCOMPARE(won->bgImageView->image().cacheKey(), Kit::Image::named(QStringLiteral(" show_money_bg.jpg")).cacheKey());
    f->settle();
    play(400); // the result page has slid in
    TestSupport::screenshot(f->window->window(), QStringLiteral("grab-result-won"));

    // The server pays once: a second outcome request gets nothing and changes nothing.
    auto *again = ShareView::open<CaseDoughResultView>(Kit::Screen::bounds(), QString(), QStringLiteral("小店"), qint64(5), qint64(5));
    QVERIFY(TestSupport::waitFor([again] { return !again->messageLabel->text().isEmpty(); }));
    QCOMPARE(again->messageLabel->text(), QStringLiteral("今天什么都没抢到"));
    QVERIFY(!again->isGet);
    QVERIFY(again->moneyLabel->text().isEmpty());
    QVERIFY(!again->showOffLabel);
    // Compared with the wallet before the first grab, so any second payment would make the
    // difference larger than paid.
    QCOMPARE(f->walletFen(QStringLiteral("virtual_amount")) - pocketBefore, paid);
    QCOMPARE(grabsPaid(), qint64(1));
    f->settle();
    play(400);
    TestSupport::screenshot(f->window->window(), QStringLiteral("grab-result-lost"));

    // Back on the grab page the event is spent.
    Kit::setAnimationsFinishAtOnce(true);
    // The grab page did not open this result page, so the test supplies the callback that makes
    // leaving it reload the event.
    again->BackBlock = [page](int) { page->getData(); };
    again->backClicked();
    won->backClicked();
    // The reload now brings state 1, one of the closed states, although the time is still within
    // the event.
    QVERIFY(TestSupport::waitFor([page] { return page->isRob == 1; }));
    QVERIFY(!page->StartBtn->isEnabled());
}

// A tap counts when its coin's flight ends, and only if the grab is still running then. The first
// coin has time to land; the second is tapped at 9600 ms of 10,000 and does not.
void tst_NewCaseDoughView::lateTapIsNotCounted()
{
    NewCaseDoughView *page = openGrab(beijing(20, 5));
    QVERIFY(loaded(page));
    Kit::setAnimationsFinishAtOnce(false);
    TestSupport::click(page->StartBtn);
    const int played = playUntilACoin(page);
    QVERIFY(tapNewestCoin(page));
    // Brings the grab to 9600 ms, whatever time the first coin took to appear.
    play(9600 - played);
    // 0.4 s before the end: its flight outlasts the grab.
    QVERIFY(tapNewestCoin(page));
    play(400);
    auto *result = f->waitForPage<CaseDoughResultView>();
    QVERIFY(result);
    // The result page gets the count as it stood at the end, so a later landing could not be added
    // to it.
    QCOMPARE(result->count, qint64(1));
    // The overlay and its coins went with the end, flying or not.
    play(600);
    QCOMPARE(page->count, 1);
    f->flush();
    QVERIFY(coins(page).isEmpty());
}

void tst_NewCaseDoughView::pullDownReloads()
{
    NewCaseDoughView *page = openGrab(beijing(18, 0));
    QVERIFY(loaded(page));
    // Earlier requests have to finish first, or one of them could be taken for the reload.
    QVERIFY(f->quiet());
    const qint64 before = f->pageRequests();
    // An hour later the pull stops the countdown and asks again.
    TestSupport::setClocks(beijing(19, 0));
    // Starts the refresh through the scroll view's header, as a pull does, and not by calling
    // getData.
    page->mainScrollView->refreshHeader()->beginRefreshing();
    QVERIFY(f->quiet());
    QCOMPARE(f->pageRequests(), before + 1);
    QVERIFY(page->CountDownTimer);
    Kit::Clock::advance(1000);
    QCOMPARE(digits(page), QStringLiteral("01 00 00"));
}

// At 20:05 the event is open, so only the missing reply can keep a tap from starting a grab.
void tst_NewCaseDoughView::noGrabBeforeTheReply()
{
    f = std::make_unique<StatementFixture>();
    // Armed before the page opens, because opening it already sends the request.
    f->failNext(QStringLiteral("rob_log"));
    NewCaseDoughView *page = openGrab(beijing(20, 5));
    QVERIFY(f->quiet());
    QVERIFY(!page->loaded);
    // An empty label shows that nothing from the failed reply reached the page.
    QVERIFY(page->CurrentAmountlab->text().isEmpty());
    // The toast repeats the message of a default Fault, which is the one failNext is expected to
    // send.
    QCOMPARE(Kit::Toast::lastText(), Sandbox::Fault().message);
    TestSupport::click(page->StartBtn);
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!page->grab->bgView);
    QVERIFY(Kit::AlertView::visibleAlerts().isEmpty());
    // The pull asks again and the event arrives.
    page->mainScrollView->refreshHeader()->beginRefreshing();
    QVERIFY(loaded(page));
    QCOMPARE(page->isRob, 0);
}

// Going back ends the countdown and posts one refresh for the home page, even when asked twice.
void tst_NewCaseDoughView::backStopsEverything()
{
    NewCaseDoughView *page = openGrab(beijing(18, 0));
    QVERIFY(loaded(page));
    // Declared before the observer, so the counter is destroyed after it; the callback holds a
    // reference to this variable.
    int refreshes = 0;
    QObject observer;
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("HomePageViewRefresh"),
                                                         [&refreshes](const Kit::Notification &) { ++refreshes; });
    QPointer<NewCaseDoughView> leaving(page);
    page->ViewBack();
    // Comes while the page is still leaving and must not post the notification again.
    page->ViewBack();
    QVERIFY(!page->CountDownTimer);
    QCOMPARE(refreshes, 1);
    // With the countdown gone, two more seconds must pass without a tick reaching the page that is
    // leaving.
    Kit::Clock::advance(2000);
    QVERIFY(TestSupport::waitFor([&] { return leaving.isNull() || !leaving->parentWidget(); }));
}

void tst_NewCaseDoughView::rulesAndMoreMoney()
{
    NewCaseDoughView *page = openGrab(beijing(18, 0));
    QVERIFY(loaded(page));
    TestSupport::click(page->ruleButton);
    auto *rules = f->waitForPage<CaseCoughWebView>();
    QVERIFY(rules);
    QCOMPARE(rules->titleName, QStringLiteral("活动细则"));
    // Only the end of the address is checked, so the test does not depend on the server in front
    // of it.
    QVERIFY(CaseCoughWebView::rulesAddress().endsWith(QStringLiteral("/agreement/shifanqian.html")));
    QCOMPARE(rules->webView->frame().top(), 60.0);
    // Closes the rules first, so the next link is clicked with the grab page on top again.
    rules->back();

    TestSupport::click(page->moreButton);
    auto *partners = f->waitForPage<QDDView>();
    QVERIFY(partners);
    QVERIFY(!partners->isfromDaChuangGuan);
}

// The server answers, but with a code other than success. Its own message must reach the toast and
// no partner page may open.
void tst_NewCaseDoughView::moreMoneyRefusalShowsTheMessage()
{
    NewCaseDoughView *page = openGrab(beijing(18, 0));
    QVERIFY(loaded(page));
    Sandbox::Fault refusal;
    refusal.action = QStringLiteral("get_share_url");
    refusal.mode = Sandbox::Fault::Mode::Code;
    refusal.code = QStringLiteral("2001");
    refusal.message = QStringLiteral("分享地址暂不可用");
    // The refusal applies to one request only, so later ones are answered normally.
    refusal.times = 1;
    f->sandbox.server().addFault(refusal);
    TestSupport::click(page->moreButton);
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == QStringLiteral("分享地址暂不可用"); }));
    // Waits until all requests have ended; checked earlier, the missing page could simply be late.
    QVERIFY(f->quiet());
    QVERIFY(!f->newest<QDDView>());
}

void tst_NewCaseDoughView::disclaimerByEdition_data()
{
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<QString>("name");
    QTest::newRow("Tovima") << "com.tvmmall.b2bappios" << "Tovima";
    QTest::newRow("Lunebra") << "com.corvanti.lunebra" << "Lunebra";
    QTest::newRow("Q7R2") << "com.q7r2.b2bapp" << "Q7R2";
    QTest::newRow("Velhar") << "com.velharbaby.b2bappios" << "Velhar";
    // An unknown bundle has no name to put in the sentence, so the whole disclaimer is empty and
    // no text with a gap is shown.
    QTest::newRow("unknown") << "com.example.other" << "";
}

// The text depends only on the bundle identifier, so neither a page nor a fixture is made.
// cleanup() puts the identifier back.
void tst_NewCaseDoughView::disclaimerByEdition()
{
    QFETCH(QString, bundle);
    QFETCH(QString, name);
    Kit::Bundle::setBundleIdentifier(bundle);
    const QString expected = name.isEmpty()
        ? QString()
        : QStringLiteral("声明:本活动由“%1”主办，活动的奖品均是本公司提供，苹果公司与本应用相关的任何活动无关，不对抽奖或活动承担任何法律责任。").arg(name);
    QCOMPARE(NewCaseDoughView::disclaimer(), expected);
}

void tst_NewCaseDoughView::oddReplies_data()
{
    QTest::addColumn<QVariantMap>("data");
    // The hour digits show what is left after whole days. Counted from the start of 1970 in UTC,
    // an opening at 20:00 Beijing time is 12:00 UTC, so the remainder is 12 hours.
    QTest::addColumn<QString>("digits");     // after the first tick
    QTest::addColumn<bool>("countdownRuns"); // after it
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("grabMs");         // how long a grab lasts
    // A sound reply that each row changes in one place. The opening is an hour after now_date, a
    // grab lasts 2 seconds, and one amount is a number while the other is text.
    const QVariantMap base { { QStringLiteral("isRob"), 0 }, { QStringLiteral("valid_num"), 3 },
                             { QStringLiteral("valid_time"), 2 }, { QStringLiteral("balance"), 3.5 },
                             { QStringLiteral("virtual_amount"), QStringLiteral("1.25") },
                             { QStringLiteral("begin_date"), QStringLiteral("/Date(1748779200000)/") },
                             { QStringLiteral("now_date"), QStringLiteral("/Date(1748775600000)/") } };
    // Replaces one key of the base reply. An invalid value, written as {} in the rows, removes the
    // key instead, which is how the missing dates are made.
    const auto with = [&base](const QString &key, const QVariant &value) {
        QVariantMap data = base;
        if (value.isValid())
            data.insert(key, value);
        else
            data.remove(key);
        return data;
    };
    QTest::newRow("plain") << base << "01 00 00" << true << "20:00" << 2000;
    // Without an opening there is nothing to count down to: the first tick shows zeros and ends
    // the timer. A grab can still be played, since state and duration do not come from this date.
    QTest::newRow("no begin_date") << with(QStringLiteral("begin_date"), {}) << "00 00 00" << false << "" << 2000;
    QTest::newRow("begin_date without parentheses") << with(QStringLiteral("begin_date"), QStringLiteral("1748779200000"))
                                                    << "00 00 00" << false << "" << 2000;
    // Without a present the server's clock reads 1970: the opening lies decades away.
    QTest::newRow("no now_date") << with(QStringLiteral("now_date"), {}) << "12 00 00" << true << "20:00" << 2000;
    // No playing time at all: the timer's interval is 0, and the grab must still end through it
    // and open the result page.
    QTest::newRow("valid_time 0") << with(QStringLiteral("valid_time"), 0) << "01 00 00" << true << "20:00" << 0;
    // A huge duration is cut to the longest grab, so the interval is that many seconds times 1000
    // and not 100,000,000 ms.
    QTest::newRow("valid_time 100000") << with(QStringLiteral("valid_time"), 100000) << "01 00 00" << true << "20:00"
                                       << CaseDoughGrab::longestGrabSeconds * 1000;
}

void tst_NewCaseDoughView::oddReplies()
{
    QFETCH(QVariantMap, data);
    QFETCH(QString, digits);
    QFETCH(bool, countdownRuns);
    QFETCH(QString, time);
    QFETCH(int, grabMs);
    NewCaseDoughView *page = openGrab(beijing(18, 0));
    QVERIFY(loaded(page));
    // Applied over a reply already loaded, so the rows that expect an empty time also prove that
    // the earlier 20:00 is cleared.
    page->applyReply(data);
    QCOMPARE(page->CurrentAmountlab->text(), QStringLiteral("当前余额￥3.50"));
    QCOMPARE(page->MineCaseDoughLab->text(), QStringLiteral("￥ 1.25"));
    QCOMPARE(page->timeStr, time);
    Kit::Clock::advance(1000);
    // The fetched column hides the helper of the same name, hence the leading colons.
    QCOMPARE(::digits(page), digits);
    QCOMPARE(page->CountDownTimer != nullptr, countdownRuns);

    // The grab ends after its time (never later than the longest grab) and hands the count on.
    TestSupport::click(page->StartBtn);
    QVERIFY(page->grab->bgView);
    QVERIFY(page->grab->Time_Timer);
    // Checked before the clock moves, because the timer ends with the grab.
    QCOMPARE(page->grab->Time_Timer->interval(), grabMs);
    Kit::Clock::advance(grabMs);
    QVERIFY(!page->grab->bgView);
    auto *result = f->waitForPage<CaseDoughResultView>();
    QVERIFY(result);
    // The threshold travels from the reply through the grab to the result page unchanged.
    QCOMPARE(result->valid_num, qint64(3));
}

void tst_NewCaseDoughView::requestFaults_data()
{
    // Every fault kind is combined with both requests, so each row brings a request and a fault.
    FaultMatrix::addRows({ QStringLiteral("rob_log"), QStringLiteral("get_share_url") });
}

// The two requests need different preparation. For rob_log the step is opening the page itself;
// for get_share_url the page is loaded first without a fault, and only the tap on the link is put
// to the test.
void tst_NewCaseDoughView::requestFaults()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    // Made here because the matrix needs the sandbox, and for rob_log no page has been opened yet
    // to create it.
    f = std::make_unique<StatementFixture>();
    NewCaseDoughView *page = nullptr;
    FaultStep step;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (request == u"rob_log") {
        step.service = QStringLiteral("VirtualService");
        step.action = request;
        step.act = [&] {
            // A repeated step closes the page of the step before, so loaded is read from a page
            // that sent its own request.
            if (page)
                page->back();
            page = openGrab(beijing(18, 0));
        };
        step.succeeded = [&] { return page && page->loaded; };
    } else {
        page = openGrab(beijing(18, 0));
        QVERIFY(loaded(page));
        step.action = request;
        step.act = [&] { TestSupport::click(page->moreButton); };
        step.succeeded = [&] { return f->newest<QDDView>() != nullptr; };
    }
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // The page still takes the user's taps.
    QVERIFY(!page->grab->bgView);
    QVERIFY(page->isVisible());
}

MALL_TEST_MAIN(tst_NewCaseDoughView)
#include "tst_NewCaseDoughView.moc"
