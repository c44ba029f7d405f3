// The points mall's head area against the sandbox: the carousel on the test clock, where
// adverts and entry buttons lead, and the entry strip after a refusal or a failed connection.
#include "FaultMatrix.h"
#include "Clocks.h"
#include "ScoreMallFixture.h"
#include "TestMain.h"

#include "Kit/Clock.h"
#include "Kit/Control.h"
#include "Kit/NotificationCenter.h"
#include "Kit/PageControl.h"
#include "Kit/ScrollView.h"
#include "Kit/Timer.h"
#include "Kit/WebView.h"
#include "Common/UseTipWebView.h"
#include "Points/ScoreMallCarousel.h"
#include "Points/ScoreMallRules.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"

// Opens a mall page against the fixture's sandbox server and checks its head: a scroll view of
// advert pages, a repeating timer and a strip of entry buttons. Each test gets a new fixture from
// init(), and a change to the server's tables or a planted fault has to come before the mall
// opens, since the page fetches its adverts and buttons while loading. openLoaded() is the usual
// way in, but tests that may end without a strip open the mall themselves. A test then advances
// the clock, moves the scroll view or taps, and compares offsets, the top page or the toast.
class tst_ScoreMallHead : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void carouselTurnsOnTheClock();
    void oneAdvertJumpsInPlace();
    void dragRestingOnACopyJumps();
    void timerStopsWithThePage();
    void advertTaps_data();
    void advertTaps();
    void aDataAdvertLoadsNothing();
    void entryButtons_data();
    void entryButtons();
    void entryStripAfterFailures_data();
    void entryStripAfterFailures();
    void noAdvertsNoHead();
    void challengeRequestSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void challengeRequestSurvivesFaults();

private:
    ScoreMall *openLoaded();
    std::unique_ptr<ScoreMallFixture> f;
};

void tst_ScoreMallHead::init()
{
    f = std::make_unique<ScoreMallFixture>();
    TestSupport::setClocks(QDateTime(QDate(2026, 12, 17), QTime(4, 0), QTimeZone::utc()));
}

// Settling comes first, while the fixture with its sandbox and window still exists; reset() then
// destroys them, so the next init() builds its own from the start.
void tst_ScoreMallHead::cleanup()
{
    AccountPageFixture::settle();
    f.reset();
}

// Waits for the page to load and then for the entry strip, whose request goes out only after the
// adverts are in. Answers null if either fails to come, so callers check the result with QVERIFY
// before using it; a QVERIFY in here would not do, as it returns without a value.
ScoreMall *tst_ScoreMallHead::openLoaded()
{
    auto *mall = f->openMall();
    if (!ScoreMallFixture::waitLoaded(mall) || !TestSupport::waitFor([mall] { return mall->ChooseBtnView != nullptr; }))
        return nullptr;
    // A toast left from loading would be taken for the result of the test's own action:
    // advertTaps() expects an empty last text in every row but type 4.
    Kit::Toast::clearLastText();
    return mall;
}

void tst_ScoreMallHead::carouselTurnsOnTheClock()
{
    ScoreMall *mall = openLoaded();
    QVERIFY(mall);
    const int n = int(mall->arr.size());
    QCOMPARE(n, 7);
    const double P = Kit::Screen::width() - 20;
    // There are two pages more than adverts: page 0 repeats the last advert and page n + 1 the
    // first, so 7 adverts make 9 pages. Advert i therefore lies on page i + 1.
    QCOMPARE(mall->AdsScroll->contentSize().width(), P * (n + 2));
    // The carousel scrolls to page 1 as it opens (the clock moves the animation on).
    Kit::Clock::advance(500);
    QVERIFY(TestSupport::waitFor([&] { return qFuzzyCompare(mall->AdsScroll->contentOffset().x(), P); }));
    QCOMPARE(mall->currentAdvert(), 0);
    // Covers the ticks that move forward, up to advert 6 on page 7. The index is compared at once
    // after the tick, while the offset is waited for because the scroll is animated.
    for (int expected = 1; expected < n; ++expected) {
        Kit::Clock::advance(ScoreMallCarousel::kTickMs);
        QCOMPARE(mall->currentAdvert(), expected);
        QVERIFY(TestSupport::waitFor([&] { return qFuzzyCompare(mall->AdsScroll->contentOffset().x(), P * (expected + 1)); }));
    }
    // From the last advert the tick jumps to page 1 without animation.
    Kit::Clock::advance(ScoreMallCarousel::kTickMs);
    QCOMPARE(mall->currentAdvert(), 0);
    // Compared without waiting: a jump has no animation to finish, so an offset still on its way
    // would rightly fail here.
    QCOMPARE(mall->AdsScroll->contentOffset().x(), P);
}

void tst_ScoreMallHead::oneAdvertJumpsInPlace()
{
    // Leaves advert 21 as the only enabled one in position 2, which makes n = 1, the smallest
    // carousel there is.
    f->sandbox.server().store().exec(QStringLiteral("UPDATE ads SET enabled = 0 WHERE position = 2 AND id <> 21"));
    ScoreMall *mall = openLoaded();
    QVERIFY(mall);
    QCOMPARE(mall->arr.size(), 1);
    // Only direct children are the advert pages; a search through all levels could also count
    // controls nested inside them. One advert gives three pages, the advert and its two copies,
    // all with tag 0.
    const auto pages = mall->AdsScroll->findChildren<Kit::Control *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(pages.size(), 3);
    for (auto *page : pages)
        QCOMPARE(page->tag(), 0);
    const double P = Kit::Screen::width() - 20;
    // With one advert, the first is also the last, so the tick goes straight to the wrap: index 0
    // again, page 1, no animation.
    Kit::Clock::advance(ScoreMallCarousel::kTickMs);
    QCOMPARE(mall->currentAdvert(), 0);
    QCOMPARE(mall->AdsScroll->contentOffset().x(), P);
}

// Sets the offset and emits didEndDecelerating by hand in place of a real drag. The jump hangs on
// that signal: moving the offset alone leaves the carousel on the copy.
void tst_ScoreMallHead::dragRestingOnACopyJumps()
{
    ScoreMall *mall = openLoaded();
    QVERIFY(mall);
    const double P = Kit::Screen::width() - 20;
    const int n = int(mall->arr.size());
    mall->AdsScroll->setContentOffset(QPointF(0, 0));
    // Page 0 shows the last advert but counts as index 0. Only after the jump to page n, where the
    // same advert really lies, does the index become n - 1, here 6.
    QCOMPARE(mall->currentAdvert(), 0);
    Q_EMIT mall->AdsScroll->didEndDecelerating();
    QCOMPARE(mall->AdsScroll->contentOffset().x(), P * n);
    QCOMPARE(mall->currentAdvert(), n - 1);
    mall->AdsScroll->setContentOffset(QPointF(P * (n + 1), 0));
    Q_EMIT mall->AdsScroll->didEndDecelerating();
    QCOMPARE(mall->AdsScroll->contentOffset().x(), P);
    QCOMPARE(mall->currentAdvert(), 0);
}

void tst_ScoreMallHead::timerStopsWithThePage()
{
    ScoreMall *mall = openLoaded();
    QVERIFY(mall);
    // A QPointer turns null when the timer is destroyed, so the checks after back() can look at it
    // without touching a deleted object.
    QPointer<Kit::Timer> timer = mall->timer;
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), ScoreMallCarousel::kTickMs);
    QVERIFY(timer->repeats());
    mall->back();
    // Right after back() the timer may be gone already or merely stopped; both are accepted here,
    // and its destruction is required only at the end.
    QVERIFY(!timer || !timer->isActive());
    // Lets three intervals pass while the page is leaving, so that a timer still running would
    // fire during that time.
    Kit::Clock::advance(3 * ScoreMallCarousel::kTickMs);
    QVERIFY(TestSupport::waitFor([&] { return f->pages<ScoreMall>().isEmpty(); }));
    QVERIFY(!timer);
}

void tst_ScoreMallHead::advertTaps_data()
{
    // An empty "opens" means that no page lies over the mall after the tap, and an empty "toast"
    // that none was shown.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("toast");
    QTest::newRow("1 goods page") << 1 << "GoodsDetailView" << "";
    QTest::newRow("2 web page") << 2 << "UseTipWebView" << "";
    QTest::newRow("3 invitation") << 3 << "QDDView" << "";
    QTest::newRow("4 not open yet") << 4 << "" << "内测期间，暂未开放";
    QTest::newRow("5 nothing") << 5 << "" << "";
    QTest::newRow("7 challenge list") << 7 << "BigPassList" << "";
    QTest::newRow("8 lottery wheel") << 8 << "RotaryView" << "";
}

void tst_ScoreMallHead::advertTaps()
{
    QFETCH(int, type);
    QFETCH(QString, opens);
    QFETCH(QString, toast);
    // The mall seeds no advert that leads nowhere: that row lays one of its own.
    if (type == 5)
        f->sandbox.server().store().exec(QStringLiteral("INSERT INTO ads (id, position, name, type, sort_order, content)"
                                                        " VALUES (770299, 2, '无去处的广告', 5, 99,"
                                                        " '{base}/pictures/advert/770201/750x250.png')"));
    ScoreMall *mall = openLoaded();
    QVERIFY(mall);
    int tag = -1;
    // The tag is the advert's index in arr, not its type or id. The loop has no break, so the last
    // advert of the type is taken if there are several.
    for (int i = 0; i < mall->arr.size(); ++i) {
        if (mall->arr.at(i)->type == type)
            tag = i;
    }
    QVERIFY(tag >= 0);
    int discovered = 0;
    QObject watcher;
    Kit::NotificationCenter::defaultCenter().addObserver(&watcher, QStringLiteral("GoDisCory"),
                                                         [&](const Kit::Notification &) { ++discovered; });
    // A tap on the advert's page in the carousel.
    for (auto *page : mall->AdsScroll->findChildren<Kit::Control *>(QString(), Qt::FindDirectChildrenOnly)) {
        // An advert can have two pages with the same tag. The offset test leaves out page 0, the
        // copy of the last advert, and the break keeps the first advert, found on pages 1 and n +
        // 1, from being tapped twice.
        if (page->tag() == tag && page->frame().x() > 0) {
            page->sendActionsForControlEvent(Kit::ControlEvent::TouchUpInside);
            break;
        }
    }
    QVERIFY(ScoreMallFixture::quiet());
    QCOMPARE(f->topName(mall), opens);
    QCOMPARE(Kit::Toast::lastText(), toast);
    // The challenge advert does two things, opening its list and posting GoDisCory once; for the
    // other types the count has to stay 0.
    QCOMPARE(discovered, type == 7 ? 1 : 0);
}

// An advert whose link is HTML the server made, with a script in it: its page opens as a web
// page's does, and shows nothing of it.
void tst_ScoreMallHead::aDataAdvertLoadsNothing()
{
    // Each part leaves its own trace: the title if the page is parsed, the paragraph if it is
    // shown, and the title 'ran' if the script runs.
    const QByteArray html = QStringLiteral("<title>广告</title><p>服务器的页面</p><script>document.title='ran'</script>").toUtf8();
    // Base64 also makes the link fit for the SQL text below: the HTML has single quotes that would
    // end the literal, while the encoded form has none.
    const QString link = QStringLiteral("data:text/html;charset=utf-8;base64,") + QString::fromLatin1(html.toBase64());
    f->sandbox.server().store().exec(QStringLiteral("UPDATE ads SET link = '%1' WHERE id = 770201").arg(link));
    ScoreMall *mall = openLoaded();
    QVERIFY(mall);
    int tag = -1;
    for (int i = 0; i < mall->arr.size(); ++i) {
        // Matching the whole link also proves that it came through the server and the page's model
        // unchanged.
        if (mall->arr.at(i)->link == link)
            tag = i;
    }
    QVERIFY(tag >= 0);
    for (auto *page : mall->AdsScroll->findChildren<Kit::Control *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (page->tag() == tag && page->frame().x() > 0) {
            page->sendActionsForControlEvent(Kit::ControlEvent::TouchUpInside);
            break;
        }
    }
    QVERIFY(ScoreMallFixture::quiet());
    QCOMPARE(f->topName(mall), QStringLiteral("UseTipWebView"));
    UseTipWebView *page = f->pages<UseTipWebView>().first();
    Kit::WebView *web = page->webView();
    QVERIFY(TestSupport::waitFor([page] { return !page->isLoadingIndicatorShown(); }));
    QCOMPARE(web->requestCount(), 0);
    QVERIFY(web->url().isEmpty());
    // The page's answer comes after anything the link could have shown.
    bool answered = false;
    QString text;
    // Title and body text are joined into one string, so either of them would make it non-empty.
    // The body is tested first because a document may have none.
    web->evaluateJavaScript(QStringLiteral("document.title + (document.body ? document.body.innerText : '')"),
                            [&](const QVariant &value) {
                                text = value.toString();
                                answered = true;
                            });
    QVERIFY(TestSupport::waitFor([&] { return answered; }));
    QCOMPARE(text, QString());
    QCOMPARE(web->title(), QString());
    TestSupport::screenshot(f->window->window(), QStringLiteral("ScoreMall_data_advert"));
}

void tst_ScoreMallHead::entryButtons_data()
{
    // "index" is the button's place in the strip counting from 0, while the row names count from
    // 1.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("opens");
    QTest::newRow("1 earn points") << 0 << "EarnScoreView";
    QTest::newRow("2 points statement") << 1 << "MyScoreView";
    QTest::newRow("3 lottery wheel") << 2 << "RotaryView";
    QTest::newRow("4 coupons for points") << 3 << "ScoreDuiHuanView";
    QTest::newRow("5 nothing") << 4 << "";
}

void tst_ScoreMallHead::entryButtons()
{
    QFETCH(int, index);
    QFETCH(QString, opens);
    // The mall seeds four buttons, each leading somewhere; the fifth row lays a button of a type
    // that opens nothing.
    if (index == 4)
        f->sandbox.server().store().exec(QStringLiteral("INSERT INTO diy_buttons (id, location, name, img, type, sort_order)"
                                                        " VALUES (770599, 1, '无去处', '{base}/pictures/button/770501/60x60.png',"
                                                        " 5, 5)"));
    ScoreMall *mall = openLoaded();
    QVERIFY(mall);
    // A missing tag and a view that is not a Control both end as null here, and the next check
    // catches them.
    auto *entry = qobject_cast<Kit::Control *>(mall->ChooseBtnView->viewWithTag(ScoreMallRules::kEntryTagBase + index));
    QVERIFY(entry);
    // The buttons share the width.
    const int buttons = index == 4 ? 5 : 4;
    QCOMPARE(mall->BtnArr.size(), buttons);
    // The width depends on how many buttons came: a quarter of the screen for the seeded four, a
    // fifth in the row that adds one.
    QCOMPARE(entry->frame().width(), Kit::Screen::width() / buttons);
    TestSupport::click(entry);
    QVERIFY(ScoreMallFixture::quiet());
    QCOMPARE(f->topName(mall), opens);
}

void tst_ScoreMallHead::entryStripAfterFailures_data()
{
    // The mode travels as an int, which QTest can store without a metatype declaration for the
    // enum, and is cast back when the fault is built.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("strip");
    QTest::newRow("refused: bands only") << int(Sandbox::Fault::Mode::Code) << true;
    QTest::newRow("no result element: bands only") << int(Sandbox::Fault::Mode::NoResult) << true;
    QTest::newRow("connection closed: no strip") << int(Sandbox::Fault::Mode::Close) << false;
    QTest::newRow("not JSON: no strip") << int(Sandbox::Fault::Mode::NotJson) << false;
}

void tst_ScoreMallHead::entryStripAfterFailures()
{
    QFETCH(int, mode);
    QFETCH(bool, strip);
    Sandbox::Fault fault;
    fault.action = QStringLiteral("get_diy_button");
    fault.mode = Sandbox::Fault::Mode(mode);
    f->sandbox.server().addFault(fault);
    auto *mall = f->openMall();
    // openLoaded() would not do here: it waits for the strip and answers null in the two rows that
    // have none.
    QVERIFY(ScoreMallFixture::waitLoaded(mall));
    // The strip's request goes once the adverts are in; its answer has come when all is quiet.
    QVERIFY(TestSupport::waitFor([&] { return mall->AdsScroll != nullptr; }));
    QVERIFY(ScoreMallFixture::quiet());
    QCOMPARE(mall->ChooseBtnView != nullptr, strip);
    if (strip) {
        QVERIFY(mall->BtnArr.isEmpty());
        // The search goes through all levels, so a button nested inside one of the bands would be
        // found as well.
        QVERIFY(mall->ChooseBtnView->findChildren<Kit::Control *>().isEmpty());
    }
    QVERIFY(mall->AdsScroll);
}

void tst_ScoreMallHead::noAdvertsNoHead()
{
    f->sandbox.server().store().exec(QStringLiteral("UPDATE ads SET enabled = 0 WHERE position = 2"));
    auto *mall = f->openMall();
    QVERIFY(ScoreMallFixture::waitLoaded(mall));
    QVERIFY(!mall->AdsScroll);
    QVERIFY(!mall->ChooseBtnView);
    QVERIFY(!mall->timer);
    // The strip's request follows the adverts, so without adverts it is never sent; the strip is
    // missing for that reason and not because its answer failed.
    QCOMPARE(f->sent(QStringLiteral("get_diy_button")), 0);
}

void tst_ScoreMallHead::challengeRequestSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    // The carousel tests advance the clock by hand. Nothing here does, so the system clock is
    // switched on before the mall opens.
    Kit::Clock::useSystemClock();
    ScoreMall *mall = openLoaded();
    QVERIFY(mall);
    int tag = -1;
    for (int i = 0; i < mall->arr.size(); ++i) {
        if (mall->arr.at(i)->type == 7)
            tag = i;
    }
    QVERIFY(tag >= 0);
    TestSupport::FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.action = QStringLiteral("get_wealth_detail_task");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // Calls the page's handler with the advert's index instead of tapping, so it does not matter
    // which page the carousel shows. The lambdas hold mall and tag by reference, which is sound
    // because run() is called within this function.
    step.act = [&] { mall->selectIMG(tag); };
    step.succeeded = [&] { return f->topName(mall) == u"BigPassList"; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_ScoreMallHead)
#include "tst_ScoreMallHead.moc"
