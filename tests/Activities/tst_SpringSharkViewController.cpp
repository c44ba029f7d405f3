// 摇奖 as a user meets it: the prize grid, shakes posted through Kit::ShakeEvent, the first and
// every third shake drawn by the sandbox (results in the day file), the shakes between answered
// by the timetable on the test clock, the timetable's alerts, and every request under the fault
// matrix.
#include "SpringPartyFixture.h"
#include "TestMain.h"

#include "Activities/Lottery/SpringSharkRules.h"
#include "Activities/Lottery/SpringSharkViewController.h"
#include "FaultMatrix.h"
#include "Kit/AlertView.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/ShakeEvent.h"

using Phase = Kit::ShakeEvent::Phase;

// Named, not anonymous: the test class below holds one of these.
namespace SpringSharkViewControllerTest {

// The tests look for this number again in the day file's meeting_id, and timetableAnswers sets the
// opening times under it.
constexpr qint64 kMeeting = 940001;

struct SharkFixture : SpringPartyFixture
{
    // The day file is named here because these tests open the shake page directly, without the web
    // page that names the file on opening.
    SharkFixture() { TxtFileObject::UpdateFileName(); }

    // The page is handed out only once it is first responder, since the tests shake through posted
    // events and not by calling the page. It returns null if that never happens within the wait,
    // so callers check the result before using it.
    SpringSharkViewController *open(qint64 meeting = kMeeting)
    {
        auto *page = SuperVC::open<SpringSharkViewController>(meeting);
        if (!TestSupport::waitFor([page] { return Kit::ShakeEvent::firstResponder() == page; }))
            return nullptr;
        return page;
    }

    // Shakes that are answered by the timetable need it loaded, so tests wait for this before
    // shaking.
    static bool timetableLoaded(SpringSharkViewController *page)
    {
        return TestSupport::waitFor([page] { return page->timetableLoaded; });
    }

    // A whole shake is both phases, posted in this order.
    static void shake()
    {
        Kit::ShakeEvent::post(Phase::Began);
        Kit::ShakeEvent::post(Phase::Ended);
    }

    // Closes the shown result as a tap on the overlay does.
    static bool closeResult(SpringSharkViewController *page)
    {
        // With no overlay there is nothing to tap, and the search for the button below would go
        // through a null pointer.
        if (!page->maskView)
            return false;
        TestSupport::click(page->maskView->findChild<Kit::Button *>());
        // Checked without a wait: the tap must remove the overlay and allow shaking again at once.
        return !page->maskView && page->IsCanShake;
    }

    // Closes what a failed try left (its alert, its overlay) and shakes until the server draws.
    void shakeUntilADraw(SpringSharkViewController *page)
    {
        for (Kit::AlertView *alert : Kit::AlertView::visibleAlerts())
            TestSupport::click(alert->buttonAtIndex(0));
        if (page->maskView)
            closeResult(page);
        // page->count holds the shakes already made, and 0 and 3 are draws. After a failed first
        // draw the count is 1, so two timetable shakes bring it to 3 and the shake after the loop
        // is the draw. After a failed service check the next shake is still a draw, and the loop
        // is skipped.
        while (!SpringSharkRules::drawsFromServer(page->count)) {
            shakeForTheTime(page);
            closeResult(page);
        }
        shake();
    }

    // A shake that gets the timetable's answer: the service check, two seconds on the clock,
    // then the server's time.
    bool shakeForTheTime(SpringSharkViewController *page)
    {
        shake();
        // The two seconds begin only after the service check, so the check must have settled
        // before the clock moves; an earlier advance would be spent before the wait had started.
        if (!TestSupport::waitFor([page] { return page->maskView; }) || !settled(page))
            return false;
        Kit::Clock::advance(2000);
        // This last wait covers the request for the server's time, which goes out once the two
        // seconds have passed.
        return settled(page);
    }
};

} // namespace SpringSharkViewControllerTest
using namespace SpringSharkViewControllerTest;

class tst_SpringSharkViewController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { f = std::make_unique<SharkFixture>(); }
    void cleanup() { f.reset(); }
    void prizeGridFromTheServer();
    void firstDrawsThenTheTimeThenDrawsAgain();
    void shakeWhileAResultShowsDoesNothing();
    void aLateDrawStaysOffTheNextOverlay();
    void timetableAnswers_data();
    void timetableAnswers();
    void unreadablePrizeList();
    void retryAfterAFailedCheck();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();

private:
    std::unique_ptr<SharkFixture> f;
};

void tst_SpringSharkViewController::prizeGridFromTheServer()
{
    SpringSharkViewController *page = f->open();
    QVERIFY(page);
    // Cells are tagged from 1000 upwards, so four prizes end at 1003. Waiting for the last one and
    // finding no 1004 shows that there are exactly four.
    QVERIFY(TestSupport::waitFor([page] { return page->scrollView->viewWithTag(1003); }));
    QVERIFY(!page->scrollView->viewWithTag(1004));
    QStringList counts;
    for (int i = 0; i < 4; ++i) {
        auto *cell = page->scrollView->viewWithTag(1000 + i);
        // The expected place comes from the page's own layout rule, for four cells on a 375 by 667
        // screen.
        QCOMPARE(cell->frame(), SpringSharkRules::prizeCellFrame(i, 4, 375, 667));
        // The last label found in a cell is taken as its count.
        counts << cell->findChildren<Kit::Label *>().last()->text();
    }
    // The first prize shows a word in place of a number, so the counts are compared as text.
    QCOMPARE(counts, (QStringList{ "海量", "50份", "1份", "20份" }));
    QCOMPARE(page->disclaimerLab->text(), SpringSharkRules::disclaimer(Kit::Bundle::Edition::Tovima));
    TestSupport::screenshot(Kit::View::rootView()->window(), QStringLiteral("spring-shake-page"));
}

void tst_SpringSharkViewController::firstDrawsThenTheTimeThenDrawsAgain()
{
    SpringSharkViewController *page = f->open();
    QVERIFY(page);
    QVERIFY(SharkFixture::timetableLoaded(page));
    // Loaded alone doesn't mean that a timetable was read, so its content is checked separately.
    QVERIFY(page->dataTimeDict.has_value());

    // The first shake: the shake sound, then the server's draw.
    SharkFixture::shake();
    QVERIFY(TestSupport::waitFor([page] { return page->resultImage; }));
    QVERIFY(f->settled(page));
    QVERIFY(Kit::SoundPlayer::playedSounds().contains(QStringLiteral("shake.mp3")));
    QCOMPARE(f->grabs(1), qint64(1));
    // The outcome of a draw isn't known beforehand, so the expected look, sound and record are
    // taken from the newest row the server stored.
    const QVariantMap drawn = f->store().one(
        QStringLiteral("SELECT reward_type, result FROM meeting_grabs WHERE seller_id = 1001 ORDER BY id DESC LIMIT 1"));
    const int kind = drawn.value("reward_type").toInt();
    const auto look = SpringSharkRules::rewardLook(kind);
    QVERIFY(!page->resultImage->image().isNull());
    // After a draw the label exists in either case and is merely empty when this kind shows no
    // message. After a timetable answer there is no label at all, which is how the tests tell the
    // two apart.
    QCOMPARE(page->resultLabel->text(), look.showsMessage ? drawn.value("result").toString() : QString());
    // The meeting id is 1000 or more: a result sound of the prize's kind was chosen and played.
    const QString played = Kit::SoundPlayer::playedSounds().last();
    // Kind 0 is the no-prize result and has its own sounds; the other kinds play one that starts
    // with zj_.
    QVERIFY2(played.startsWith(kind != 0 ? QStringLiteral("zj_") : QStringLiteral("bzj_rvk")), qPrintable(played));
    QJsonArray records = SpringPartyFixture::dayFile();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.at(0).toObject().value("meeting_id").toInteger(), kMeeting);
    QCOMPARE(records.at(0).toObject().value("time").toString(), QStringLiteral("20261218"));
    QCOMPARE(records.at(0).toObject().value("RewardType").toInt(), kind);
    TestSupport::screenshot(Kit::View::rootView()->window(), QStringLiteral("spring-shake-result"));

    // The next two shakes ask the server's time only: the no-prize picture, nothing drawn.
    for (int shake = 2; shake <= 3; ++shake) {
        QVERIFY(SharkFixture::closeResult(page));
        // The count is one behind the shake about to be made: 1 before the second, 2 before the
        // third.
        QCOMPARE(page->count, qint64(shake - 1));
        QVERIFY(f->shakeForTheTime(page));
        QVERIFY(page->resultImage);
        QVERIFY(!page->resultLabel);
        QVERIFY(Kit::AlertView::visibleAlerts().isEmpty());
        // Neither a draw on the server nor a record in the day file may come from these shakes, so
        // both stay at 1.
        QCOMPARE(f->grabs(1), qint64(1));
        QCOMPARE(SpringPartyFixture::dayFile().size(), 1);
    }
    // The fourth draws again.
    QVERIFY(SharkFixture::closeResult(page));
    SharkFixture::shake();
    // The wait is on the server's own count, which shows that the fourth shake reached it as a
    // draw and was not answered by the timetable.
    QVERIFY(TestSupport::waitFor([this] { return f->grabs(1) == 2; }));
    QVERIFY(f->settled(page));
    QCOMPARE(SpringPartyFixture::dayFile().size(), 2);
}

void tst_SpringSharkViewController::shakeWhileAResultShowsDoesNothing()
{
    SpringSharkViewController *page = f->open();
    QVERIFY(page);
    QVERIFY(SharkFixture::timetableLoaded(page));
    SharkFixture::shake();
    QVERIFY(TestSupport::waitFor([page] { return page->resultImage; }));
    QVERIFY(f->settled(page));
    // The count is taken after the page has settled, so no late request from the first shake can
    // be mistaken for one from the second.
    const qint64 before = f->sandbox.server().requestCount();
    SharkFixture::shake();
    // The round trip sends a marker request of its own. Once it has been answered, a total of
    // exactly one more means the ignored shake sent nothing.
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(f->sandbox.server().requestCount(), before + 1); // the marker's only
    QCOMPARE(f->grabs(1), qint64(1));
}

void tst_SpringSharkViewController::aLateDrawStaysOffTheNextOverlay()
{
    SpringSharkViewController *page = f->open();
    QVERIFY(page);
    QVERIFY(SharkFixture::timetableLoaded(page));
    Sandbox::Fault slow;
    slow.action = QStringLiteral("rob_annualmeeting");
    slow.mode = Sandbox::Fault::Mode::Delay;
    // The answer is held back for 1.5 seconds, and only once, which leaves time to close the first
    // overlay and shake again while the draw is still out.
    slow.delayMs = 1500;
    slow.times = 1;
    f->sandbox.server().addFault(slow);
    SharkFixture::shake();
    // The single-use fault leaves the list when it is spent, so an empty list means the draw has
    // reached the server.
    QVERIFY(TestSupport::waitFor([this] { return f->sandbox.server().faults().isEmpty(); }));
    // The draw is out: its overlay is closed (the loading cover takes the finger's tap, so the
    // page's close runs as the tap would) and the next shake lays its own.
    page->tapGesturedDetected();
    QVERIFY(!page->maskView && page->IsCanShake);
    // The sounds of the first shake are dropped, so a result sound found later can only belong to
    // the late answer.
    Kit::SoundPlayer::clearPlayedSounds();
    SharkFixture::shake();
    QVERIFY(TestSupport::waitFor([page] { return page->maskView; }));
    // The second overlay is remembered to show that the late answer neither replaces it nor closes
    // it.
    QPointer<Kit::View> second(page->maskView);

    // The draw's answer: recorded and heard, but drawn nowhere.
    QVERIFY(TestSupport::waitFor([] { return SpringPartyFixture::dayFile().size() == 1; }));
    QVERIFY(f->settled(page));
    QCOMPARE(page->maskView, second);
    QVERIFY(!page->resultImage);
    QVERIFY(!page->resultLabel);
    const QStringList played = Kit::SoundPlayer::playedSounds();
    // "zj_" is also part of "bzj_rvk", so this accepts a win as well as no prize. The whole list
    // is searched because the second shake plays sounds too.
    QVERIFY2(std::any_of(played.begin(), played.end(), [](const QString &s) { return s.contains(QStringLiteral("zj_")); }),
             qPrintable(played.join(u',')));

    // The second shake's own answer still lands on its overlay.
    Kit::Clock::advance(2000);
    // Only now does the clock pass the two seconds of the second shake, so the result image below
    // must come from its timetable answer.
    QVERIFY(f->settled(page));
    QVERIFY(page->resultImage);
    QCOMPARE(page->resultImage->parentWidget(), second.data());
    QVERIFY(!page->resultLabel);
}

// The tags tell the cases apart where the message can't: 10030 and 10040 show the same text, one
// for a window that is over and one for a server that says closed.
void tst_SpringSharkViewController::timetableAnswers_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("message");
    // The time is asked two seconds into the test (12:00:02 on both clocks).
    QTest::newRow("not started") << "2026-12-18 12:00:03" << "2026-12-18 13:00:00" << false << 10020 << "活动未开始";
    // The end itself is already outside the window: asked at 12:00:02 with an end of 12:00:02, the
    // answer is that it has ended. In the row above, a begin one second later still counts as not
    // started.
    QTest::newRow("ends now") << "2026-12-18 11:00:00" << "2026-12-18 12:00:02" << false << 10030 << "活动已结束";
    // The time lies well inside this window, so only the server's closed setting can bring the
    // alert.
    QTest::newRow("closed by the server") << "2026-12-18 11:00:00" << "2026-12-18 13:00:00" << true << 10040 << "活动已结束";
}

void tst_SpringSharkViewController::timetableAnswers()
{
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(bool, closed);
    QFETCH(int, tag);
    QFETCH(QString, message);
    // The window is set before the page opens because the page loads its timetable on opening.
    f->setWindow(kMeeting, QStringLiteral("yj"), begin, end);
    SpringSharkViewController *page = f->open();
    QVERIFY(page);
    QVERIFY(SharkFixture::timetableLoaded(page));
    // The first shake is drawn by the server, which refuses outside the window: no prize.
    SharkFixture::shake();
    QVERIFY(TestSupport::waitFor([page] { return page->resultImage; }));
    QVERIFY(f->settled(page));
    // A refused draw must leave no record. Only the row with the open window can have a grab here,
    // so the expected size follows the server's count.
    QCOMPARE(SpringPartyFixture::dayFile().size(), f->grabs(1) > 0 ? 1 : 0);
    // The server is closed only after the first shake, so that shake is still an ordinary draw and
    // the second one meets the closed setting.
    if (closed)
        f->store().exec(QStringLiteral("INSERT OR REPLACE INTO sandbox_settings (key, value) VALUES ('annual_meeting_closed', '1')"));
    QVERIFY(SharkFixture::closeResult(page));
    QVERIFY(f->shakeForTheTime(page));
    QVERIFY(TestSupport::waitFor([tag] { return TestSupport::alertWithTag(tag); }));
    Kit::AlertView *alert = TestSupport::alertWithTag(tag);
    QCOMPARE(alert->message(), message);
    QVERIFY(page->maskView); // the overlay stays under the alert
    // Tapping the alert's button closes the whole page, so the page is watched through a QPointer
    // from before the tap.
    QPointer<SpringSharkViewController> alive(page);
    TestSupport::click(alert->buttonAtIndex(0));
    QVERIFY(TestSupport::waitFor([&] {
        MineFixture::flush();
        return !alive;
    }));
}

void tst_SpringSharkViewController::unreadablePrizeList()
{
    Sandbox::Fault fault;
    fault.action = QStringLiteral("get_annualmeeting_rewardlist");
    fault.mode = Sandbox::Fault::Mode::NotJson;
    // The fault has to be in place before the page opens, since opening is what asks for the prize
    // list.
    f->sandbox.server().addFault(fault);
    SpringSharkViewController *page = f->open();
    QVERIFY(page);
    // Once everything has settled, a missing first cell means the list was rejected and is not
    // merely late.
    QVERIFY(f->settled(page));
    QVERIFY(!page->scrollView->viewWithTag(1000));
    // The page still takes a shake.
    SharkFixture::shake();
    QVERIFY(TestSupport::waitFor([page] { return page->resultImage; }));
}

void tst_SpringSharkViewController::retryAfterAFailedCheck()
{
    SpringSharkViewController *page = f->open();
    QVERIFY(page);
    Sandbox::Fault fault;
    fault.service = QStringLiteral("UploadService");
    fault.method = QStringLiteral("AppIsAnIntranet");
    fault.mode = Sandbox::Fault::Mode::Code;
    fault.times = 1;
    f->sandbox.server().addFault(fault);
    // The shake stops at the service check: the alert comes up and IsCanShake stays false until
    // its button is tapped.
    SharkFixture::shake();
    QVERIFY(TestSupport::waitFor([] { return TestSupport::alertWithTag(18888); }));
    Kit::AlertView *alert = TestSupport::alertWithTag(18888);
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("重试"));
    QVERIFY(!page->IsCanShake);
    TestSupport::click(alert->buttonAtIndex(0));
    // The retry button only makes the page ready again; the user has to shake once more. The first
    // successful shake is still a draw, because the failed check did not use up its turn.
    QVERIFY(page->IsCanShake);
    SharkFixture::shake();
    QVERIFY(TestSupport::waitFor([page] { return page->resultImage; }));
    QVERIFY(f->settled(page));
    QCOMPARE(f->grabs(1), qint64(1));
}

void tst_SpringSharkViewController::requestsSurviveFaults_data()
{
    // The names fill the request column, so the fault kinds are tried against each of the four
    // requests.
    TestSupport::FaultMatrix::addRows({ QStringLiteral("rewardlist"), QStringLiteral("check"), QStringLiteral("draw"),
                                        QStringLiteral("time") });
}

void tst_SpringSharkViewController::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    TestSupport::FaultStep step;
    step.service = QStringLiteral("AnnualMeetingService");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // The lambdas below capture this variable by reference, because act and retry may replace the
    // page it points to.
    SpringSharkViewController *page = nullptr;
    // This request is sent while the page opens, so opening is itself the step under test and this
    // branch returns before the shared setup below.
    if (request == u"rewardlist") {
        step.action = QStringLiteral("get_annualmeeting_rewardlist");
        step.act = [&] { page = SuperVC::open<SpringSharkViewController>(kMeeting); };
        step.retry = [&] {
            // The failed page is dismissed first, and a new one asks for the list again.
            page->dismissViewControllerAnimated(false);
            page = SuperVC::open<SpringSharkViewController>(kMeeting);
        };
        step.succeeded = [&] { return page && page->scrollView->viewWithTag(1000); };
        FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
        return;
    }
    page = f->open();
    QVERIFY(page);
    // The page's opening requests are finished before the matrix starts, so the fault meets the
    // request being tested.
    QVERIFY(SharkFixture::timetableLoaded(page));
    QVERIFY(f->settled(page));
    if (request == u"check") {
        step.service = QStringLiteral("UploadService");
        step.method = QStringLiteral("AppIsAnIntranet");
        step.refusal = TestSupport::RefusalNotice::Fixed;
        // The page shows its own fixed text for a failed check, and the same text when no reply
        // comes.
        step.refusalText = QStringLiteral("耽误您的时间，我们很抱歉。请检查您的网络接入");
        step.noReplyNotice = step.refusalText;
        step.act = [] { SharkFixture::shake(); };
        step.retry = [&] { f->shakeUntilADraw(page); };
        step.succeeded = [&] { return page->resultImage && f->grabs(1) == 1; };
    } else if (request == u"draw") {
        step.action = QStringLiteral("rob_annualmeeting");
        // The server's refusal shows the no-prize picture, not its message.
        step.refusal = TestSupport::RefusalNotice::Nothing;
        step.act = [] { SharkFixture::shake(); };
        // The next draw is the fourth shake: two timetable answers first.
        step.retry = [&] { f->shakeUntilADraw(page); };
        // Exactly one grab and one record: a retry may neither draw twice nor write the result
        // twice.
        step.succeeded = [&] { return f->grabs(1) == 1 && SpringPartyFixture::dayFile().size() == 1 && page->resultImage; };
    } else {
        step.action = QStringLiteral("get_server_time");
        // The first shake is a draw and never asks the time, so it is made and closed before the
        // step. That leaves the second shake for act and the third for a retry, both answered by
        // the timetable; the fourth would draw again.
        SharkFixture::shake();
        QVERIFY(TestSupport::waitFor([page] { return page->resultImage; }));
        QVERIFY(f->settled(page));
        QVERIFY(SharkFixture::closeResult(page));
        // The clock moves last, once the overlay is up and the service check has settled, so the
        // time request is what the fault meets.
        step.act = [&] {
            SharkFixture::shake();
            TestSupport::waitFor([page] { return page->maskView; });
            f->settled(page);
            Kit::Clock::advance(2000);
        };
        step.retry = [&] {
            for (Kit::AlertView *alert : Kit::AlertView::visibleAlerts())
                TestSupport::click(alert->buttonAtIndex(0));
            // A shake does nothing while an overlay is up, so one left by the failed try is closed
            // before shaking again.
            if (page->maskView)
                SharkFixture::closeResult(page);
            step.act();
        };
        // The missing label shows that the image came from the timetable answer and not from a
        // draw.
        step.succeeded = [&] { return page->resultImage && !page->resultLabel; };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

// Q_OBJECT is used in a source file here, so the generated moc code is included below, after the
// class it describes.
MALL_TEST_MAIN(tst_SpringSharkViewController)
#include "tst_SpringSharkViewController.moc"
