// 抢红包 as a user meets it on the test clock: the grab button against the sandbox's clock and
// the timetable's window, the rain's packets caught by touches, a grab at each period's end that
// reached the catches, a win's banner and the total on the result page, nothing left falling or
// ticking afterwards, and the page's three requests under the fault matrix.
#include "SpringPartyFixture.h"
#include "TestMain.h"

#include "Activities/Lottery/SpringCaseColdenResultView.h"
#include "Activities/Lottery/SpringCaseGoldenView.h"
#include "FaultMatrix.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Timer.h"
#include "Kit/Toast.h"
#include "Wallet/CaseImageView.h"

// Named, not anonymous: the test class below holds one of these.
namespace SpringCaseGoldenViewTest {

// Plays the red-packet rain on a test clock that moves only when a test advances it, so catches,
// periods and the window's end fall at chosen moments. RainFixture sets the meeting's odds and
// window in the sandbox; its helpers open the page, press the grab button, touch packets and tick
// to the end of a period. The order matters: the window is set before the page opens, the rain
// exists only after a successful press, and catches count only for the period they fall in.
// Results are read from the page, the grabs stored by the sandbox, the day file and the result
// page.
constexpr qint64 kRain = 940002;

// Every test starts from these settings; those that need another window or other odds overwrite
// them before opening the page.
struct RainFixture : SpringPartyFixture
{
    RainFixture()
    {
        TxtFileObject::UpdateFileName();
        // Two catches in a three-second period earn a grab; every grab wins 2.50.
        store().exec(QStringLiteral("UPDATE meetings SET valid_num = 2, valid_time = 3, win_percent = 100,"
                                    " win_min = 250, win_max = 250 WHERE meeting_id = ?"), { kRain });
        // The test clock stands at noon when a test starts, so this window opens at that moment
        // and lasts a minute.
        setWindow(kRain, QStringLiteral("hb"), QStringLiteral("2026-12-18 12:00:00"), QStringLiteral("2026-12-18 12:01:00"));
    }

    // Returns null when the grab button doesn't appear in time, so callers check the page before
    // using it.
    SpringCaseGoldenView *open(qint64 meeting = kRain)
    {
        auto *page = new SpringCaseGoldenView(Kit::Screen::bounds(), QStringLiteral("http://x/logo.png"),
                                              QStringLiteral("测试卖家"), meeting);
        page->present(root());
        if (!TestSupport::waitFor([page] { return page->grabButton; }))
            return nullptr;
        return page;
    }

    // Presses the grab button and waits for the server's time to be answered.
    static bool press(SpringCaseGoldenView *page)
    {
        // The click asks for the server's time, and that answer decides between rain and an alert;
        // hence the wait before anything is read.
        TestSupport::click(page->grabButton);
        return settled(page);
    }

    // One rain tick on the clock.
    static void tick() { Kit::Clock::advance(300); }

    // Touches `n` falling packets and lets their flights land.
    static bool catchPackets(SpringCaseGoldenView *page, int n)
    {
        while (n > 0) {
            // Without the rain view no packet can come, and the loop would never end.
            if (!page->bgView)
                return false;
            // Gathered afresh on each pass, because packets come and go between catches.
            const auto packets = page->bgView->findChildren<CaseImageView *>();
            CaseImageView *target = nullptr;
            for (CaseImageView *packet : packets) {
                // On screen, clear of the close button and a win's banner, well above the bowl.
                const QRectF frame = packet->frame();
                // There is no break, so the last packet that fits is taken. A frame from 160 to
                // 240 fits, while one with its top at 120 must fall further first. isFalling
                // leaves out packets that were caught before.
                if (packet->isFalling() && frame.top() > 150 && frame.bottom() < 500 && frame.right() < Kit::Screen::width())
                    target = packet;
            }
            if (!target) {
                // A pass without a target moves the rain on and leaves n as it is. These ticks use
                // up the period too: three seconds are ten ticks of 300 ms.
                tick();
                continue;
            }
            TestSupport::click(target);
            if (!TestSupport::runQueued())
                return false;
            --n;
        }
        // Ends with the last catch landed, so the caller can read period.count straight away.
        return TestSupport::runQueued();
    }

    // Ticks until the period closes (countTime back at 0).
    static void toPeriodEnd(SpringCaseGoldenView *page)
    {
        // The body runs before the test because countTime may be 0 already when a period has just
        // begun; a plain while loop would then return without a tick.
        do
            tick();
        while (page->period.countTime != 0);
    }

    // Searches the whole window by object name, since the banner need not be a child of the page.
    // A hidden banner counts as none.
    static Kit::Button *banner()
    {
        for (Kit::Button *button : Kit::View::rootView()->window()->findChildren<Kit::Button *>(QStringLiteral("SpringWinBanner"))) {
            if (button->isVisible())
                return button;
        }
        return nullptr;
    }

    // The grabs of the rain have been answered (their requests belong to the application).
    bool grabsAnswered(qint64 expected)
    {
        // The expected number is the total so far, not that of the last period. The stored grab
        // can be seen before its reply has reached the page, so a round trip and the queued work
        // follow.
        return TestSupport::waitFor([this, expected] { return grabs(2) == expected; }) && TestSupport::roundTrip()
            && TestSupport::runQueued();
    }
};

} // namespace SpringCaseGoldenViewTest
using namespace SpringCaseGoldenViewTest;

class tst_SpringCaseGoldenView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and data row, so each starts with fresh settings, an unspent
    // window and the clock at its start.
    void init() { f = std::make_unique<RainFixture>(); }
    void cleanup() { f.reset(); }
    void rainCatchesGrabsAndTotals();
    void tooFewCatchesSendNoGrab();
    void lostGrabToastsItsResult();
    void windowAnswers_data();
    void windowAnswers();
    void grabButtonNotOpen();
    void closeButtonEndsTheRainAtOnce();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();

private:
    std::unique_ptr<RainFixture> f;
};

void tst_SpringCaseGoldenView::rainCatchesGrabsAndTotals()
{
    // The window closes 10 s after the press: two periods of 3 s with a grab each, then more.
    f->setWindow(kRain, QStringLiteral("hb"), QStringLiteral("2026-12-18 11:00:00"), QStringLiteral("2026-12-18 12:00:10"));
    SpringCaseGoldenView *page = f->open();
    QVERIFY(page);
    TestSupport::screenshot(f->window->window(), QStringLiteral("spring-rain-ready"));
    QVERIFY(RainFixture::press(page));
    QVERIFY(page->bgView);
    QCOMPARE(page->balanceLabel->text(), QStringLiteral("第940002场"));
    // Both values come from the meeting's row that the fixture changed.
    QCOMPARE(page->period.valid_num, qint64(2));
    QCOMPARE(page->period.valid_time, qint64(3));

    for (int round = 1; round <= 2; ++round) {
        QVERIFY(RainFixture::catchPackets(page, 2));
        // Read before the period closes, because the end of the period sets the count back to 0.
        QCOMPARE(page->period.count, qint64(2));
        // The click sound follows the second catch.
        QVERIFY(Kit::SoundPlayer::playedSounds().contains(QStringLiteral("gold_click.mp3")));
        if (round == 1)
            TestSupport::screenshot(f->window->window(), QStringLiteral("spring-rain"));
        RainFixture::toPeriodEnd(page);
        QVERIFY(f->grabsAnswered(round));
        // countHB adds up the wins over all periods, while period.count starts again in each.
        QCOMPARE(page->countHB, round);
        QVERIFY(RainFixture::banner());
        QCOMPARE(RainFixture::banner()->title(), QStringLiteral("恭喜您！抽中2.50元红包"));
        QVERIFY(Kit::SoundPlayer::playedSounds().contains(QStringLiteral("gold_result.mp3")));
        const QJsonArray records = SpringPartyFixture::dayFile();
        // Each grab appends one record, so the second round finds two and the last one is its own.
        QCOMPARE(records.size(), round);
        const QJsonObject record = records.last().toObject();
        QCOMPARE(record.value("isGet").toBool(), true);
        QCOMPARE(record.value("meeting_id").toInteger(), kRain);
        // The day is fixed by the test clock. The time of day is left open, because it depends on
        // how many ticks the catches took.
        QVERIFY2(QRegularExpression(QStringLiteral("^2026-12-18-\\d\\d:\\d\\d:\\d\\d$")).match(record.value("time").toString()).hasMatch(),
                 qPrintable(record.value("time").toString()));
    }
    // Two wins of 250 fen each.
    QCOMPARE(page->totalMoney, Money::fromFen(500));
    // The banner goes after 3 s.
    Kit::Clock::advance(3000);
    QVERIFY(TestSupport::waitFor([] { return !RainFixture::banner(); }));

    // The window's end: the page goes at once, the result page shows the count and the total.
    QPointer<SpringCaseGoldenView> alive(page);
    // Two periods of 3 s, 3 s for the banner and this last second bring the clock to the window's
    // end, ten seconds after the press.
    Kit::Clock::advance(1000);
    QVERIFY(TestSupport::waitFor([&] {
        // Flushed on each pass so that a pending deletion of the page can take effect and clear
        // the pointer.
        MineFixture::flush();
        return !alive;
    }));
    auto results = f->pages<SpringCaseColdenResultView>();
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first()->countLabel->text(), QStringLiteral("恭喜您！共抢到2个红包,共"));
    QCOMPARE(results.first()->moneyLabel->text(), QStringLiteral("￥5.00元"));
    // Searched in the whole window, so a packet left outside the closed page would be found as
    // well.
    QVERIFY(f->window->window()->findChildren<CaseImageView *>().isEmpty());
    // Nothing ticks after the rain: more time sends nothing.
    const qint64 before = f->sandbox.server().requestCount();
    Kit::Clock::advance(10000);
    QVERIFY(TestSupport::roundTrip());
    // The one extra request is the round trip's own; ten more seconds on the clock have sent none.
    QCOMPARE(f->sandbox.server().requestCount(), before + 1);
    TestSupport::screenshot(f->window->window(), QStringLiteral("spring-rain-result"));
}

void tst_SpringCaseGoldenView::tooFewCatchesSendNoGrab()
{
    SpringCaseGoldenView *page = f->open();
    QVERIFY(page);
    QVERIFY(RainFixture::press(page));
    // One catch is below the two that the meeting asks for, so neither the sound nor a grab may
    // follow.
    QVERIFY(RainFixture::catchPackets(page, 1));
    QVERIFY(!Kit::SoundPlayer::playedSounds().contains(QStringLiteral("gold_click.mp3")));
    RainFixture::toPeriodEnd(page);
    // The single catch is dropped at the period's end and not carried over, or one more catch
    // would be enough in the next period.
    QCOMPARE(page->period.count, qint64(0));
    QVERIFY(TestSupport::roundTrip() && TestSupport::runQueued());
    QCOMPARE(f->grabs(2), qint64(0));
    // The next period starts from nothing and grabs after two catches.
    QVERIFY(RainFixture::catchPackets(page, 2));
    RainFixture::toPeriodEnd(page);
    // One grab in total, which belongs to the second period.
    QVERIFY(f->grabsAnswered(1));
}

void tst_SpringCaseGoldenView::lostGrabToastsItsResult()
{
    // At 0 percent every grab loses. It is still sent and stored, which sets this case apart from
    // having too few catches.
    f->store().exec(QStringLiteral("UPDATE meetings SET win_percent = 0 WHERE meeting_id = ?"), { kRain });
    SpringCaseGoldenView *page = f->open();
    QVERIFY(page);
    QVERIFY(RainFixture::press(page));
    QVERIFY(RainFixture::catchPackets(page, 2));
    RainFixture::toPeriodEnd(page);
    QVERIFY(f->grabsAnswered(1));
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == QStringLiteral("很遗憾，这次没有抢到红包"); }));
    // countHB counts wins, so a lost grab leaves it at 0.
    QCOMPARE(page->countHB, 0);
    QVERIFY(!RainFixture::banner());
    QCOMPARE(SpringPartyFixture::dayFile().size(), 1);
    // The default is true on purpose: a record without the key would then fail the check and not
    // pass for a lost grab.
    QCOMPARE(SpringPartyFixture::dayFile().first().toObject().value("isGet").toBool(true), false);
}

void tst_SpringCaseGoldenView::windowAnswers_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("tag"); // 0: the rain starts
    // The clock reads 12:00:00 at the press. The four rows put each end of the window on that
    // second or one second off it, and show that both ends belong to the window.
    QTest::newRow("a second before begin") << "2026-12-18 12:00:01" << "2026-12-18 12:05:00" << 10020;
    QTest::newRow("at begin") << "2026-12-18 12:00:00" << "2026-12-18 12:05:00" << 0;
    QTest::newRow("at end") << "2026-12-18 11:55:00" << "2026-12-18 12:00:00" << 0;
    QTest::newRow("a second after end") << "2026-12-18 11:55:00" << "2026-12-18 11:59:59" << 10030;
}

void tst_SpringCaseGoldenView::windowAnswers()
{
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(int, tag);
    f->setWindow(kRain, QStringLiteral("hb"), begin, end);
    SpringCaseGoldenView *page = f->open();
    QVERIFY(page);
    QVERIFY(RainFixture::press(page));
    if (tag == 0) {
        QVERIFY(page->bgView);
        QVERIFY(Kit::AlertView::visibleAlerts().isEmpty());
        return;
    }
    QVERIFY(TestSupport::waitFor([tag] { return TestSupport::alertWithTag(tag); }));
    Kit::AlertView *alert = TestSupport::alertWithTag(tag);
    QVERIFY(!page->bgView);
    // Too early leaves the button enabled, too late disables it. In both cases the second press
    // below sends nothing.
    QCOMPARE(page->grabButton->isEnabled(), tag == 10020);
    // A second press does nothing.
    const qint64 before = f->sandbox.server().requestCount();
    TestSupport::click(page->grabButton);
    QVERIFY(TestSupport::roundTrip());
    // The round trip accounts for the single request.
    QCOMPARE(f->sandbox.server().requestCount(), before + 1);
    QPointer<SpringCaseGoldenView> alive(page);
    // Dismissing either alert closes the page.
    TestSupport::click(alert->buttonAtIndex(0));
    QVERIFY(TestSupport::waitFor([&] {
        MineFixture::flush();
        return !alive;
    }));
}

void tst_SpringCaseGoldenView::grabButtonNotOpen()
{
    // This meeting, unlike the fixture's own, is not open for grabbing.
    SpringCaseGoldenView *page = f->open(940003);
    QVERIFY(page);
    const qint64 before = f->sandbox.server().requestCount();
    TestSupport::click(page->grabButton);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("活动还未开始"));
    QVERIFY(TestSupport::roundTrip());
    // The toast is decided on the page: beyond the round trip's own request, no question about the
    // server's time goes out.
    QCOMPARE(f->sandbox.server().requestCount(), before + 1);
    QVERIFY(!page->touch);
}

void tst_SpringCaseGoldenView::closeButtonEndsTheRainAtOnce()
{
    SpringCaseGoldenView *page = f->open();
    QVERIFY(page);
    QVERIFY(RainFixture::press(page));
    // One tick is enough for the first packets, so the rain is stopped while some are still
    // falling.
    RainFixture::tick();
    QVERIFY(!page->bgView->findChildren<CaseImageView *>().isEmpty());
    QPointer<SpringCaseGoldenView> alive(page);
    // Relies on the close button being the first Button that findChildren meets under the rain
    // view.
    auto *close = page->bgView->findChildren<Kit::Button *>().first();
    TestSupport::click(close);
    QVERIFY(TestSupport::waitFor([&] {
        MineFixture::flush();
        return !alive;
    }));
    auto results = f->pages<SpringCaseColdenResultView>();
    QCOMPARE(results.size(), 1);
    // Closing early leads to the same result page as the window's end, even with nothing won.
    QCOMPARE(results.first()->countLabel->text(), QStringLiteral("恭喜您！共抢到0个红包,共"));
    QCOMPARE(results.first()->moneyLabel->text(), QStringLiteral("￥0.00元"));
    QVERIFY(f->window->window()->findChildren<CaseImageView *>().isEmpty());
}

void tst_SpringCaseGoldenView::requestsSurviveFaults_data()
{
    // Each of the three requests is paired with the fault kinds; the test reads both back from the
    // request and fault columns.
    TestSupport::FaultMatrix::addRows({ QStringLiteral("log"), QStringLiteral("time"), QStringLiteral("grab") });
}

void tst_SpringCaseGoldenView::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    TestSupport::FaultStep step;
    step.service = QStringLiteral("AnnualMeetingService");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // The lambdas hold this pointer by reference, so a page opened by a retry is the one that the
    // success check looks at.
    SpringCaseGoldenView *page = nullptr;
    auto reopen = [&] {
        // The old page leaves first, so that two pages never work side by side.
        if (page)
            page->removeFromSuperview();
        page = f->open();
    };
    if (request == u"log") {
        step.action = QStringLiteral("get_rob_annualmeeting_log");
        step.act = [&] {
            // Built by hand and not through open, which would wait for a grab button that may not
            // come while this request is failing.
            page = new SpringCaseGoldenView(Kit::Screen::bounds(), QString(), QString(), kRain);
            page->present(f->root());
        };
        step.retry = reopen;
        step.succeeded = [&] { return page && page->grabButton && page->grabButton->isEnabled(); };
    } else if (request == u"time") {
        // Opened before the step is set up, so the request for the log is over and the fault meets
        // the question about the time.
        page = f->open();
        QVERIFY(page);
        step.action = QStringLiteral("get_server_time");
        step.act = [&] { TestSupport::click(page->grabButton); };
        // The button stays inert after a failed answer: the user opens the page again.
        step.retry = [&] {
            reopen();
            TestSupport::click(page->grabButton);
        };
        step.succeeded = [&] { return page && page->bgView; };
    } else {
        page = f->open();
        QVERIFY(page);
        // The rain must already be running, so that the grab is the request that meets the fault.
        QVERIFY(RainFixture::press(page));
        step.action = QStringLiteral("rob_annualmeeting");
        step.act = [&] {
            // The two catches are what makes the period's end send a grab.
            RainFixture::catchPackets(page, 2);
            RainFixture::toPeriodEnd(page);
        };
        // Both numbers must be exactly 1: a failed attempt may neither count as a win nor leave a
        // record of its own in the day file.
        step.succeeded = [&] { return page->countHB == 1 && SpringPartyFixture::dayFile().size() == 1; };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_SpringCaseGoldenView)
#include "tst_SpringCaseGoldenView.moc"
