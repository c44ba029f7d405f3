// 积分抽奖 as a user meets it, against the sandbox's wheel: set-up, draws that stop in the
// sector of the prize the server recorded, refusals, the winner lists, and every request under
// the fault matrix.
#include "TestMain.h"
#include "Clocks.h"

#include "Activities/Lottery/Models/RotaryPrizeModel.h"
#include "Activities/Lottery/RotaryCell.h"
#include "Activities/Lottery/RotaryRules.h"
#include "Activities/Lottery/RotaryView.h"
#include "FaultMatrix.h"
#include "Common/SharePicture.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/PhotoAlbum.h"
#include "Kit/QRCodeReader.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Random.h"
#include "Kit/Screen.h"
#include "Kit/Timer.h"
#include "Kit/Toast.h"
#include "MineFixture.h"
#include "Network/X_Net.h"
#include "Platform/TestWeChatClient.h"
#include "Waiting.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QDir>
#include <QTimeZone>

// Named, not anonymous: the test class below holds one of these.
namespace RotaryViewTest {

// Adds to the shared fixture what a wheel needs to behave the same in each run: a fixed time, a
// fixed random seed and a logged-in seller. The helpers split a draw into steps that wait for the
// network in real time and steps that move animation and timers by advancing the test clock.
struct WheelFixture : MineFixture
{
    WheelFixture()
    {
        // Noon in Beijing on the 17th; the test clock moves the wheel and the timers.
        TestSupport::setClocks(QDateTime(QDate(2026, 12, 17), QTime(4, 0), QTimeZone::utc()));
        // With a fixed seed, Kit::Random gives the same sequence in each run.
        Kit::Random::seed(870);
        storeLogin(Sandbox::Seed::seller, 0);
    }
    ~WheelFixture()
    {
        // The random source and the album folder outlive this object, so both are put back here.
        // An emptied album also lets the sharing test compare plain file counts.
        Kit::Random::reseedFromSystem();
        QDir(Kit::PhotoAlbum::folder()).removeRecursively();
    }

    // Every draw wins the 1.88 red packet, whose popup offers the share.
    void onlyCash() { store().exec(QStringLiteral("UPDATE lottery_prizes SET weight = CASE id WHEN 870002 THEN 1 ELSE 0 END")); }

    // Replaces the client used by the whole process and hands over its ownership. The installed
    // flag is set before that, while the object is still held here.
    static void setWeChat(bool installed)
    {
        auto wechat = std::make_unique<Platform::TestWeChatClient>();
        wechat->setInstalled(installed);
        Platform::WeChatClient::setApi(std::move(wechat));
    }

    // A folder that does not exist lists no files, so this gives 0 before a first picture is
    // saved.
    static int albumFiles() { return int(QDir(Kit::PhotoAlbum::folder()).entryList(QDir::Files).size()); }

    Sandbox::Store &store() { return sandbox.server().store(); }

    // A NULL or a value that is not a number reads as 0, because toLongLong falls back to it. That
    // suits the counts and scores asked for here.
    qint64 number(const QString &sql, const QVariantList &args = {})
    {
        return store().value(sql, args).toLongLong();
    }

    // The wheel picture and the winner list come from separate replies, so both are awaited before
    // the page counts as open. A null result means one did not arrive or the network did not
    // settle; callers check it before touching the page.
    RotaryView *openWheel()
    {
        auto *page = ShareView::open<RotaryView>(Kit::Screen::bounds(), qint64(1));
        if (!TestSupport::waitFor([page] { return page->BackIMG && !page->DataSource.isEmpty(); }))
            return nullptr;
        if (!quiet())
            return nullptr;
        return page;
    }

    // Turns the wheel to its end on the test clock.
    static bool finishSpin(RotaryView *page)
    {
        // The turn has to be under way before the clock moves, or the advance below would pass
        // before there was anything to animate. A popup without a turn also ends this wait.
        if (!TestSupport::waitFor([page] { return page->isSpinning() || page->MaskView; }))
            return false;
        Kit::Clock::advance(5100);
        // The popup follows the end of the turn, so waiting for both conditions keeps a caller
        // from reading the result too early.
        return TestSupport::waitFor([page] { return !page->isSpinning() && page->MaskView; });
    }

    // A request object can be gone while calls it queued are still waiting, so the queue is run as
    // well before a test claims that a reply changed nothing.
    static bool repliesDelivered(QObject *page)
    {
        return TestSupport::waitFor([page] { return page->findChildren<X_Net *>().isEmpty(); })
            && TestSupport::runQueued();
    }
};

// Labels may not have been created yet. A null one reads as an empty string, so the comparison
// fails with a message instead of crashing the program.
QString labelText(Kit::Label *label)
{
    return label ? label->text() : QString();
}

} // namespace RotaryViewTest
using namespace RotaryViewTest;

// Each test gets its own WheelFixture, prepares the sandbox tables if needed, opens the page and
// then acts through its controls. What the page shows is compared with what the server stored, and
// geometry is checked through RotaryRules. Since the clock stands still unless a test advances it,
// timers and turns can be stopped at an exact moment.
class tst_RotaryView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { f = std::make_unique<WheelFixture>(); }
    void cleanup() { f.reset(); }
    void setUpBuildsTheWheel();
    void fiveDrawsStopInTheirPrizesSectors();
    void refusalsShowTheirPopupWithoutASpin_data();
    void refusalsShowTheirPopupWithoutASpin();
    void doubleTapSendsOneDraw();
    void unknownPrizeTurnsOneRadian();
    void emptyWheelNeverCrashes();
    void winnerListsSwitchAndScroll();
    void aLateListStaysOffTheOtherTab();
    void closingStopsTimersAndTurn();
    void cashResultSharesItsPicture_data();
    void cashResultSharesItsPicture();
    void shareSurvivesFaults_data();
    void shareSurvivesFaults();
    void drawSurvivesFaults_data();
    void drawSurvivesFaults();
    void listsSurviveFaults_data();
    void listsSurviveFaults();

private:
    std::unique_ptr<WheelFixture> f;
};

void tst_RotaryView::setUpBuildsTheWheel()
{
    RotaryView *page = f->openWheel();
    QVERIFY(page);
    QCOMPARE(page->IMGArr.size(), 8);
    QCOMPARE(page->MuDic.size(), 8);
    QCOMPARE(labelText(page->RemainScoreLab), QStringLiteral("剩余560积分"));
    QCOMPARE(labelText(page->TimeCountLab), QStringLiteral("还有5次机会"));
    QVERIFY(page->handsEnabled());
    QVERIFY(page->turnplate.endsWith(QStringLiteral("/lottery/turnplate.png")));
    // Six prizes have a kind and are not "谢谢参与": two full rows of the grid.
    const auto cells = page->PrizeGrid->findChildren<Kit::ImageView *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(cells.size(), 6);
    const double c = (Kit::Screen::width() - 30) / 3;
    // Three cells share the width left after 30 points of spacing. On a width of 375 a cell is
    // 115, and two rows with one gap of 5 make 235.
    QCOMPARE(page->PrizeGrid->frame().height(), 2 * c + 5);
    // The closing line lies below the grid.
    QVERIFY(page->BGIMG3->frame().height() > page->PrizeGrid->frame().bottom() + 20);
    QVERIFY(page->MainScrollView->contentSize().height() > Kit::Screen::height());
    QVERIFY(page->IsTHShow);
    QCOMPARE(page->DataSource.first().toMap().value(QStringLiteral("pname")).toString(), QStringLiteral("10元优惠券"));
    // Pictures load after the page has been laid out, so they are awaited separately; otherwise
    // the screenshot could show an empty wheel.
    QVERIFY(TestSupport::waitFor([&] { return !page->BackIMG->image().isNull() && !page->HandsIMG->image().isNull(); }));
    QVERIFY(page->ShowView);
    TestSupport::screenshot(Kit::View::rootView(), QStringLiteral("lottery-wheel-idle"));
    // The notice goes after 5 s.
    Kit::Clock::advance(4900);
    // The two advances stand on either side of the limit: at 4900 ms the notice must still be
    // there, and at 5100 ms it must go.
    QVERIFY(page->ShowView);
    Kit::Clock::advance(200);
    QVERIFY(TestSupport::waitFor([&] { return !page->ShowView; }));
}

void tst_RotaryView::fiveDrawsStopInTheirPrizesSectors()
{
    RotaryView *page = f->openWheel();
    QVERIFY(page);
    int refreshes = 0;
    // Counts the announcements that tell other pages to refresh. The check inside the loop expects
    // draw + 1, so a draw that announces twice or not at all is noticed at once.
    Kit::NotificationCenter::defaultCenter().addObserver(page, QStringLiteral("RefreshMineView"),
                                                         [&](const Kit::Notification &) { ++refreshes; });
    const qint64 seller = Sandbox::Seed::seller.sellerId;
    float previousRandom = 0;
    for (int draw = 0; draw < 5; ++draw) {
        // Has to be read before the tap, because by the end of the spin startValue already holds
        // the start of the next one.
        const float startBefore = page->startValue;
        TestSupport::click(page->HandsTap);
        QVERIFY(TestSupport::waitFor([&] { return page->isSpinning(); }));
        QVERIFY(!page->handsEnabled());
        if (draw == 0) {
            // Stops the clock partway through the turn for the picture. finishSpin then advances
            // by its full 5100 ms, which carries the turn past its end.
            Kit::Clock::advance(2500);
            TestSupport::screenshot(Kit::View::rootView(), QStringLiteral("lottery-wheel-mid-spin"));
        }
        QVERIFY(WheelFixture::finishSpin(page));
        // The row with the highest id is the draw just made. Taking the prize from the table, not
        // from the page, makes the following checks compare two independent sides.
        const QVariantMap recorded = f->store().one(
            QStringLiteral("SELECT prize_id, type FROM lottery_draws WHERE seller_id = ? ORDER BY id DESC LIMIT 1"), { seller });
        const qint64 prizeId = recorded.value(QStringLiteral("prize_id")).toLongLong();
        QCOMPARE(page->ResultInfo->gid.toLongLong(), prizeId);
        // The pointer stands in the recorded prize's sector.
        const auto *sector = RotaryRules::findSector(page->MuDic, prizeId);
        QVERIFY(sector);
        // The view keeps its rotation in degrees while the rules work in radians, hence the
        // conversion before asking which point of the wheel is at the top.
        const double under = RotaryRules::pointUnderPointer(qDegreesToRadians(page->BackIMG->rotation()));
        QVERIFY2(under > sector->bounds.min - 0.01 && under <= sector->bounds.max + 0.01,
                 qPrintable(QStringLiteral("%1 not in (%2, %3]").arg(under).arg(sector->bounds.min).arg(sector->bounds.max)));
        // Six turns and the landing angle the first time; later ten turns and the difference
        // of the landing angles.
        const double turned = double(page->endValue) - double(startBefore);
        // 12π is six turns and 20π is ten. A later landing angle may be smaller than the one
        // before: going from 300 to 240 gives ten turns minus 60 degrees, which still turns
        // forward.
        const double expected = draw == 0 ? 12 * M_PI + qDegreesToRadians(double(page->random))
                                          : 20 * M_PI + qDegreesToRadians(double(page->random - previousRandom));
        QVERIFY2(qAbs(turned - expected) < 1e-3, qPrintable(QStringLiteral("%1 vs %2").arg(turned).arg(expected)));
        // Stored after the comparison above, which needs the angle of the draw before this one.
        previousRandom = page->random;
        QCOMPARE(page->startValue, RotaryRules::nextStartValue(page->endValue));
        // The strips follow the server.
        QCOMPARE(labelText(page->TimeCountLab), QStringLiteral("还有%1次机会").arg(4 - draw));
        QCOMPARE(labelText(page->RemainScoreLab),
                 QStringLiteral("剩余%1积分").arg(f->number(QStringLiteral("SELECT score FROM sellers WHERE seller_id = ?"), { seller })));
        QVERIFY(page->MaskView && page->RewardIMG);
        QVERIFY(!page->handsEnabled());
        const int kind = recorded.value(QStringLiteral("type")).toInt();
        // The expected popup is worked out from the kind the server recorded. Prizes without a
        // text have no label, so a null RewardLab counts as an empty string, and the share button
        // must exist exactly when the rules ask for it.
        const auto popup = RotaryRules::rewardPopup(QStringLiteral("1"), kind, page->ResultInfo->value, Kit::Bundle::edition());
        QCOMPARE(page->RewardLab ? page->RewardLab->text() : QString(), popup.text);
        QCOMPARE(!page->ShareBtn.isNull(), popup.shareButton);
        QCOMPARE(refreshes, draw + 1);
        TestSupport::screenshot(Kit::View::rootView(), QStringLiteral("lottery-popup-%1").arg(draw));
        // A tap on the popup closes it and the pointer takes taps again.
        TestSupport::click(page->RewardIMG);
        QVERIFY(TestSupport::waitFor([&] { return !page->MaskView && !page->RewardIMG; }));
        QVERIFY(page->handsEnabled());
        // Lets the requests of this round end before the next tap, so a late reply cannot be
        // mistaken for one of the next draw.
        QVERIFY(f->quiet());
    }
    // Every goods prize waits for its address among the seller's prizes.
    QCOMPARE(f->number(QStringLiteral("SELECT COUNT(*) FROM prizes WHERE user_id = ? AND activity_id = 870000"), { seller }),
             f->number(QStringLiteral("SELECT COUNT(*) FROM lottery_draws WHERE seller_id = ? AND type = 1"), { seller }));
    QCOMPARE(f->number(QStringLiteral("SELECT COUNT(*) FROM lottery_draws WHERE seller_id = ?"), { seller }), 5);
}

void tst_RotaryView::refusalsShowTheirPopupWithoutASpin_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("used");
    QTest::addColumn<QString>("picture");
    // Five used draws exhaust the day although 560 points would pay for more; in the other row all
    // draws are free but 10 points are too few. Each row thus breaks one condition alone.
    QTest::newRow("no draws left") << 560 << 5 << "csyw";
    QTest::newRow("too few points") << 10 << 0 << "jfbg";
}

void tst_RotaryView::refusalsShowTheirPopupWithoutASpin()
{
    QFETCH(int, score);
    QFETCH(int, used);
    QFETCH(QString, picture);
    f->store().exec(QStringLiteral("UPDATE sellers SET score = ? WHERE seller_id = 1001"), { score });
    // These rows carry the date 2026-12-17, the day the fixture's clock shows in Beijing, so they
    // count against the current day. They are inserted before the page opens, which lets its
    // labels start from them.
    for (int i = 0; i < used; ++i)
        f->store().exec(QStringLiteral("INSERT INTO lottery_draws (seller_id, prize_id, uname, pname, type, day, drawn_at)"
                                       " VALUES (1001, 870004, '王**', '谢谢参与', 0, '2026-12-17', '2026-12-17 11:00:00')"));
    RotaryView *page = f->openWheel();
    QVERIFY(page);
    // Kept from before the tap, because a refusal must leave both strips as they were.
    const QString points = labelText(page->RemainScoreLab);
    const QString draws = labelText(page->TimeCountLab);
    TestSupport::click(page->HandsTap);
    QVERIFY(TestSupport::waitFor([&] { return page->MaskView; }));
    QVERIFY(!page->isSpinning());
    QCOMPARE(page->startValue, 0.0f);
    QCOMPARE(page->BackIMG->rotation(), 0.0);
    QVERIFY(!page->RewardIMG->image().isNull());
    // The server's status picks the picture: 2 for no draws left, 3 for too few points.
    QCOMPARE(page->ResultInfo->status, picture == u"csyw" ? QStringLiteral("2") : QStringLiteral("3"));
    QVERIFY(!page->ShareBtn);
    QCOMPARE(labelText(page->RemainScoreLab), points);
    QCOMPARE(labelText(page->TimeCountLab), draws);
    TestSupport::screenshot(Kit::View::rootView(), QStringLiteral("lottery-popup-") + picture);
    TestSupport::click(page->RewardIMG);
    QVERIFY(TestSupport::waitFor([&] { return !page->MaskView; }));
    QVERIFY(page->handsEnabled());
    // The points are also read from the database, since an unchanged label alone would not show
    // that the refused draw was free.
    QCOMPARE(f->number(QStringLiteral("SELECT score FROM sellers WHERE seller_id = 1001")), qint64(score));
}

void tst_RotaryView::doubleTapSendsOneDraw()
{
    RotaryView *page = f->openWheel();
    QVERIFY(page);
    // Counts requests in the server's own log. Later checks use the difference from an earlier
    // count, so entries already in the log do not matter.
    const auto drawsSent = [this] {
        const QStringList log = f->sandbox.server().recentLog();
        return log.filter(QStringLiteral("action=getdrawresult")).size();
    };
    const qsizetype before = drawsSent();
    TestSupport::click(page->HandsTap);
    TestSupport::click(page->HandsTap);
    // The third tap goes to the pointer's picture, not to the tap target used twice above, and
    // must be ignored in the same way while the first draw is running.
    TestSupport::click(page->HandsIMG);
    QVERIFY(WheelFixture::finishSpin(page));
    QVERIFY(f->quiet());
    QCOMPARE(drawsSent() - before, 1);
    QCOMPARE(f->number(QStringLiteral("SELECT COUNT(*) FROM lottery_draws WHERE seller_id = 1001")), 1);
    // While the popup shows, its mask takes the taps: the pointer sends nothing.
    TestSupport::click(page->HandsIMG);
    QVERIFY(f->quiet());
    QCOMPARE(drawsSent() - before, 1);
}

void tst_RotaryView::unknownPrizeTurnsOneRadian()
{
    RotaryView *page = f->openWheel();
    QVERIFY(page);
    // The server's prizes change under the open page: the won id is unknown to it.
    f->store().exec(QStringLiteral("UPDATE lottery_prizes SET id = id + 1000"));
    // The prizes were renumbered after the page had built its sector table, so the id won is not
    // in it. The old angle is kept here to show that no new one is picked.
    const float randomBefore = page->random;
    TestSupport::click(page->HandsTap);
    QVERIFY(WheelFixture::finishSpin(page));
    QCOMPARE(page->endValue, 1.0f);
    QCOMPARE(page->random, randomBefore);
    // The turn ends at 1 radian, about 57.3 degrees, with no full turns added. The popup still has
    // to appear, which finishSpin has already checked.
    QVERIFY(qAbs(page->BackIMG->rotation() - qRadiansToDegrees(1.0)) < 1e-3);
}

void tst_RotaryView::emptyWheelNeverCrashes()
{
    f->store().exec(QStringLiteral("DELETE FROM lottery_prizes"));
    RotaryView *page = ShareView::open<RotaryView>(Kit::Screen::bounds(), qint64(1));
    // Waits for the wheel picture alone, unlike openWheel, which also insists on a filled winner
    // list.
    QVERIFY(TestSupport::waitFor([&] { return page->BackIMG != nullptr; }));
    QVERIFY(f->quiet());
    QVERIFY(page->IMGArr.isEmpty());
    QVERIFY(page->MuDic.isEmpty());
    QCOMPARE(page->PrizeGrid->frame().height(), 0.0);
    // The server refuses the draw: its message, no spin, and the pointer still answers.
    Kit::Toast::clearLastText();
    TestSupport::click(page->HandsTap);
    // The last toast text was cleared before the tap, so a message left from earlier cannot
    // satisfy this wait.
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"活动未开始"; }));
    QVERIFY(!page->isSpinning());
    QVERIFY(!page->MaskView);
    // A refused draw shows no popup here, so there is no popup to close and the pointer has to be
    // enabled again by the reply itself.
    QVERIFY(page->handsEnabled());
}

void tst_RotaryView::winnerListsSwitchAndScroll()
{
    RotaryView *page = f->openWheel();
    QVERIFY(page);
    QCOMPARE(page->DataSource.size(), 12);
    auto firstRow = [page] {
        // Until the table has a first cell the cast gives null and the helper returns an empty
        // string, so waits simply keep polling during a reload.
        auto *cell = qobject_cast<RotaryCell *>(page->ListTableView->cellForRowAtIndexPath({ 0, 0 }));
        return cell ? cell->ValueLab->text() + QLatin1Char('|') + cell->keyLab->text() : QString();
    };
    QCOMPARE(firstRow(), QStringLiteral("周**|10元优惠券"));
    TestSupport::click(page->RealTimeTab);
    QVERIFY(TestSupport::waitFor([&] { return firstRow() == QStringLiteral("孙**|20积分"); }));
    QVERIFY(!page->IsTHShow);
    TestSupport::click(page->RichTab);
    QVERIFY(TestSupport::waitFor([&] { return firstRow() == QStringLiteral("周**|10元优惠券"); }));
    QVERIFY(page->IsTHShow);
    // Twelve rows move a point each tick and start over after 240 points.
    Kit::Clock::advance(100 * 10);
    // A tick is 100 ms and moves one point, so 1000 ms give 10. Another 229 ticks reach 239, and
    // the next would be 12 rows * 20 = 240, which starts over at 0.
    QCOMPARE(page->high, 10.0);
    Kit::Clock::advance(100 * 229);
    QCOMPARE(page->high, 239.0);
    Kit::Clock::advance(100);
    QCOMPARE(page->high, 0.0);
    QCOMPARE(page->ListTableView->contentOffset().y(), 0.0);
}

void tst_RotaryView::aLateListStaysOffTheOtherTab()
{
    RotaryView *page = f->openWheel();
    QVERIFY(page);
    auto firstRow = [page] {
        auto *cell = qobject_cast<RotaryCell *>(page->ListTableView->cellForRowAtIndexPath({ 0, 0 }));
        return cell ? cell->ValueLab->text() + QLatin1Char('|') + cell->keyLab->text() : QString();
    };
    Sandbox::Fault slow;
    slow.action = QStringLiteral("getsdrawlog");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 1500;
    // One use is enough: the delay applies to the rich list asked for by the next tap, and later
    // requests are answered at once.
    slow.times = 1;
    f->sandbox.server().addFault(slow);
    TestSupport::click(page->RichTab);
    // The server drops the fault once a request has used it up. An empty list therefore proves
    // that the rich list's request has arrived and its reply is still to come, which is the order
    // this test needs.
    QVERIFY(TestSupport::waitFor([this] { return f->sandbox.server().faults().isEmpty(); }));
    // The rich list is out when the real-time tab is chosen (the loading cover takes a finger's
    // tap meanwhile; the tab's action runs as the tap would).
    page->GoReal_Time();
    QVERIFY(TestSupport::waitFor([&] { return firstRow() == QStringLiteral("孙**|20积分"); }));
    // Without this wait the checks below could pass simply because the delayed reply had not come
    // in yet.
    QVERIFY(f->repliesDelivered(page));
    QVERIFY(!page->IsTHShow);
    QCOMPARE(firstRow(), QStringLiteral("孙**|20积分"));
}

void tst_RotaryView::closingStopsTimersAndTurn()
{
    RotaryView *page = f->openWheel();
    QVERIFY(page);
    TestSupport::click(page->HandsTap);
    QVERIFY(TestSupport::waitFor([&] { return page->isSpinning(); }));
    QPointer<RotaryView> alive(page);
    // Watches the timer separately from the page, since a timer that outlived the page would keep
    // ticking for an object that is gone.
    QPointer<Kit::Timer> timer(page->Timer);
    page->ViewBack();
    QVERIFY(TestSupport::waitFor([&] { return alive.isNull(); }));
    QVERIFY(timer.isNull());
    // Time moving on reaches nothing of the closed page.
    Kit::Clock::advance(6000);
    // The 6000 ms are more than a turn needs and cover many list ticks. Running the queue
    // afterwards gives a leftover callback the chance to act while the test is still watching.
    QVERIFY(TestSupport::runQueued());
}

void tst_RotaryView::cashResultSharesItsPicture_data()
{
    QTest::addColumn<bool>("weChat");
    // The index of the button to press: 1 saves the picture and 0 cancels. The WeChat row shares
    // directly and sees no question, so it has -1.
    QTest::addColumn<int>("button"); // of the album question; -1 none
    QTest::addColumn<int>("saved");
    QTest::newRow("to the timeline") << true << -1 << 0;
    QTest::newRow("no WeChat, saved") << false << 1 << 1;
    QTest::newRow("no WeChat, cancelled") << false << 0 << 0;
}

void tst_RotaryView::cashResultSharesItsPicture()
{
    QFETCH(bool, weChat);
    QFETCH(int, button);
    QFETCH(int, saved);
    // The client and the prize weights are both set before the page opens, so the page meets them
    // from its first request on.
    WheelFixture::setWeChat(weChat);
    f->onlyCash();
    RotaryView *page = f->openWheel();
    QVERIFY(page);
    TestSupport::click(page->HandsTap);
    QVERIFY(WheelFixture::finishSpin(page));
    QVERIFY(page->ShareBtn);
    TestSupport::click(page->ShareBtn);
    if (weChat) {
        QVERIFY(TestSupport::waitFor([&] { return !f->social->shares().isEmpty(); }));
        const auto item = f->social->shares().constLast();
        QCOMPARE(item.platform, Platform::SharePlatform::WechatTimeLine);
        // The screen with the popup, and the band below it with the link's QR code.
        QCOMPARE(item.content.image.size(), QSize(750, 1334 + 200));
        // The band lies below the 1334 pixels of the screen picture, and the code fills the 200 by
        // 200 square at its left end.
        const QImage qr = item.content.image.copy(0, 1334, 200, 200);
        // Decoding gives an optional; value_or turns an unreadable code into an empty string,
        // which then fails the endsWith check in the normal way.
        QVERIFY(Kit::QRCodeReader::qrTextInImage(qr).value_or(QString()).endsWith(QStringLiteral("seller_id=1001")));
        TestSupport::screenshot(item.content.image, QStringLiteral("lottery-share-picture"));
    } else {
        QVERIFY(TestSupport::waitFor([] { return !Kit::AlertView::visibleAlerts().isEmpty(); }));
        Kit::AlertView *alert = Kit::AlertView::visibleAlerts().constLast();
        QCOMPARE(alert->tag(), SharePicture::AlertTag);
        TestSupport::click(alert->buttonAtIndex(button));
        // The confirmation is awaited in the row that saves. The cancelled row expects no such
        // message and goes straight on to the file count, which must stay at 0.
        if (saved)
            QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"保存成功"; }));
        QVERIFY(f->quiet());
        QCOMPARE(WheelFixture::albumFiles(), saved);
        QVERIFY(f->social->shares().isEmpty());
    }
    // The popup stays until it is tapped.
    QVERIFY(page->MaskView && page->RewardIMG);
}

void tst_RotaryView::shareSurvivesFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

void tst_RotaryView::shareSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    f->onlyCash();
    RotaryView *page = f->openWheel();
    QVERIFY(page);
    TestSupport::click(page->HandsTap);
    QVERIFY(WheelFixture::finishSpin(page));
    QVERIFY(page->ShareBtn);
    // The draw's own requests must be finished before the matrix starts, so that what it observes
    // belongs to the share link.
    QVERIFY(f->quiet());
    TestSupport::FaultStep step;
    step.service = QStringLiteral("AddressService");
    step.action = QStringLiteral("get_share_url");
    step.act = [&] { TestSupport::click(page->ShareBtn); };
    step.succeeded = [&] { return !f->social->shares().isEmpty(); };
    // A link that did not come does nothing: the popup stays, nothing is said.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    // The share button must survive as well as the popup, so that the user can try again after a
    // failure.
    QVERIFY(page->MaskView && page->ShareBtn);
}

void tst_RotaryView::drawSurvivesFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

void tst_RotaryView::drawSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    // The page is opened before any fault is set, so its set-up succeeds and the matrix concerns
    // the draw alone.
    RotaryView *page = f->openWheel();
    QVERIFY(page);
    TestSupport::FaultStep step;
    step.service = QStringLiteral("LuckyDrawService");
    step.method = QStringLiteral("LuckyDrawMain");
    step.action = QStringLiteral("getdrawresult");
    step.act = [&] { TestSupport::click(page->HandsTap); };
    // The reply may lead to a turn or directly to a popup, and either one shows that the draw was
    // answered.
    step.succeeded = [&] { return page->isSpinning() || page->MaskView; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    QVERIFY(WheelFixture::finishSpin(page));
    // One row must be left after the fault and the attempts around it; a second row would mean the
    // user had paid twice for one result.
    QCOMPARE(f->number(QStringLiteral("SELECT COUNT(*) FROM lottery_draws WHERE seller_id = 1001")), 1);
}

void tst_RotaryView::listsSurviveFaults_data()
{
    TestSupport::FaultMatrix::addRows({ QStringLiteral("getdrawlog"), QStringLiteral("getdrawinit") });
}

void tst_RotaryView::listsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    // The set-up case opens the page inside the action, possibly more than once, so this starts
    // null and is given the newest page each time.
    QPointer<RotaryView> page;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("LuckyDrawService");
    step.method = QStringLiteral("LuckyDrawMain");
    step.action = request;
    // Neither reply is told: the page keeps what it shows.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    if (request == u"getdrawlog") {
        page = f->openWheel();
        QVERIFY(page);
        step.act = [&] { TestSupport::click(page->RealTimeTab); };
        step.succeeded = [&] {
            // openWheel leaves the rich list on show, whose first winner is another name, so this
            // name at the top means the real-time list has arrived. It also guarantees a filled
            // list, which first() needs.
            return page->DataSource.first().toMap().value(QStringLiteral("uname")).toString() == u"孙**";
        };
    } else {
        // A wheel that never got its set-up stays an empty shell; a new opening builds it.
        step.act = [&] { page = ShareView::open<RotaryView>(Kit::Screen::bounds(), qint64(1)); };
        // BackIMG is created from the set-up reply, so its presence tells a built wheel from the
        // empty shell.
        step.succeeded = [&] { return page && page->BackIMG; };
        step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    // Holds for both requests: after the faults and the final success the pointer must accept a
    // tap.
    QVERIFY(page->handsEnabled());
}

MALL_TEST_MAIN(tst_RotaryView)
#include "tst_RotaryView.moc"
