// 我的奖品 and its delivery page as a user meets them, against the sandbox's prizes.
#include "TestMain.h"

#include "Activities/Lottery/MyEarnTableViewCell.h"
#include "Activities/Lottery/MyEarnView.h"
#include "Activities/Lottery/MyEarnWLView.h"
#include "Cart/SelectAddressView.h"
#include "Common/ShopAndGoodsShareView.h"
#include "FaultMatrix.h"
#include "HeldReply.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/SegmentedControl.h"
#include "MineFixture.h"
#include "Network/X_Net.h"
#include "Waiting.h"
#include "sandbox/Fault.h"
#include "sandbox/Store.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>

// Named, not anonymous: the test class below holds one of these.
namespace MyEarnViewTest {

// Gives the prize tests a sandbox server with its store, ways to prepare and count prizes in SQL,
// and helpers that find a row or tap a tab on an open page. A test first logs in and prepares the
// store, since a page starts loading as soon as it is opened; then it acts on the page, waits for
// the replies, and checks the page's fields, the store or both. Prizes are added and counted for
// user 1001, the seller whom logIn() signs in. The static helpers need only a page, not a fixture.
struct PrizeFixture : MineFixture
{
    Sandbox::Store &store() { return sandbox.server().store(); }

    void logIn() { storeLogin(Sandbox::Seed::seller, 0); }

    // More won prizes of seller 1001, older than the seeded ones, alternately finished.
    void addPrizes(int count)
    {
        // Even i gives state 0 and odd i gives state 1, so 8 prizes add four finished and four
        // unfinished ones. Draw ids start at 810200 on each call: a second call in the same test
        // would repeat them.
        for (int i = 0; i < count; ++i) {
            store().exec(QStringLiteral("INSERT INTO prizes (draw_id, user_id, activity_id, prize_name, type, value, state,"
                                        " won_at) VALUES (?, 1001, 810100, ?, 2, 100, ?, '2026-10-01 10:00:00')"),
                         { 810200 + i, QStringLiteral("红包%1").arg(i), i % 2 });
        }
    }

    int prizesOf(const QString &where)
    {
        // The condition is pasted in after AND, so one that contains OR needs its own brackets;
        // otherwise it would count prizes of other users too.
        return store().one(QStringLiteral("SELECT COUNT(*) AS n FROM prizes WHERE user_id = 1001 AND ") + where)
            .value(QStringLiteral("n")).toInt();
    }

    static QSet<qint64> drawIds(const MyPrizeModelList &list)
    {
        // A set drops repeats. Comparing its size with the size of the list therefore shows
        // whether paging brought the same prize twice.
        QSet<qint64> ids;
        for (const auto &prize : list)
            ids.insert(prize->draw_id.toLongLong());
        return ids;
    }

    static MyEarnTableViewCell *rowOf(MyEarnView *page, qint64 drawId)
    {
        // Searches only the rows loaded so far and gives nullptr for a prize that is not among
        // them, so callers first wait until drawIds() contains it.
        for (int row = 0; row < page->DataSource.size(); ++row) {
            if (page->DataSource.at(row)->draw_id.toLongLong() != drawId)
                continue;
            // The row is scrolled to the top and the events are run before its cell is asked for,
            // so that a row further down has been laid out by then.
            page->tableView->scrollToRowAtIndexPath({ 0, row }, Kit::TableViewScrollPosition::Top, false);
            QCoreApplication::processEvents();
            return static_cast<MyEarnTableViewCell *>(page->tableView->cellForRowAtIndexPath({ 0, row }));
        }
        return nullptr;
    }

    // Taps a tab of the segmented control where it is drawn.
    static void tapTab(MyEarnView *page, int index)
    {
        // The control is taken as three equal parts and the tap lands in the middle of one: at a
        // width of 300, index 2 is tapped at x = 250.
        const double w = page->segment->width() / 3.0;
        TestSupport::clickAt(page->segment, QPoint(int(w * index + w / 2), page->segment->height() / 2));
    }

    // Until every request the page sent has handed its reply over.
    static bool repliesDelivered(QObject *page)
    {
        // Each request lives as an X_Net object below the page, so none left means that none is
        // open. The queued events are run afterwards to let the last handlers finish. With nothing
        // sent yet this is true at once, so it belongs after the action that sends.
        return TestSupport::waitFor([page] { return page->findChildren<X_Net *>().isEmpty(); })
            && TestSupport::runQueued();
    }

    bool post(const QString &path, const QJsonObject &body)
    {
        // Talks to the sandbox without going through the app's own network code, standing in for
        // the mall's side of the story. The path is appended to the services address as it is.
        QNetworkAccessManager manager;
        QNetworkRequest request(QUrl(sandbox.servicesUrl() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply *reply = manager.post(request, QJsonDocument(body).toJson());
        // Runs the event loop until the answer is there, which makes the call synchronous for the
        // test. An HTTP error status counts as a network error in Qt, so a refusal by the server
        // gives false.
        TestSupport::waitFor([reply] { return reply->isFinished(); });
        const bool ok = reply->error() == QNetworkReply::NoError;
        reply->deleteLater();
        return ok;
    }
};

} // namespace MyEarnViewTest
using namespace MyEarnViewTest;

// Drives the real pages against the sandbox server. Qt Test calls init() before and cleanup()
// after every single run, each data row included, and cleanup() also after a failed check, so each
// run has its own fixture. Nothing arrives synchronously: checks on loaded data sit behind
// waitFor(), while a check directly after a tap demands that the page changed within the tap
// itself.
class tst_MyEarnView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void tabsAndPagingToTheEnd();
    void rowsShowTheirPrizes_data();
    void rowsShowTheirPrizes();
    void swipeChangesTabs();
    void replyOfAFormerTabNeverShows();
    void failedPageStepsBack();
    void emptyTab();
    void shareFillsThePanel();
    void goodsPrizeDeliveredEndToEnd();
    void deliveryStripOfAShippedPrize();
    void quickPicksClaimThePrizeOnce();
    void listSurvivesFaults_data();
    void listSurvivesFaults();
    void shareSurvivesFaults_data();
    void shareSurvivesFaults();

private:
    // The prize 810001's delivery strip opened from its row, and the address picker from it.
    SelectAddressView *openPrizePicker(MyEarnView *&page, MyEarnWLView *&delivery);
    // Null outside a test run. Two tests insert an address with the same id 810050, which relies
    // on each run getting a new fixture.
    std::unique_ptr<PrizeFixture> f;
};

SelectAddressView *tst_MyEarnView::openPrizePicker(MyEarnView *&page, MyEarnWLView *&delivery)
{
    // Walks from the list to the address picker and gives nullptr at the first step that does not
    // turn out as expected, so callers check the result before using page or delivery. An address
    // must be in the store beforehand, because the last step waits for the picker to have a row.
    page = ShareView::open<MyEarnView>(Kit::Screen::bounds(), qint64(1));
    PrizeFixture::tapTab(page, 2); // 未完成
    if (!TestSupport::waitFor([&] { return PrizeFixture::drawIds(page->DataSource).contains(810001); }))
        return nullptr;
    // The button title is checked before the click because the same button opens tracking for
    // prizes in other states.
    MyEarnTableViewCell *cell = PrizeFixture::rowOf(page, 810001);
    if (!cell || cell->DeliveryBtn->title() != u"选择收货地址")
        return nullptr;
    TestSupport::click(cell->DeliveryBtn);
    delivery = nullptr;
    // The new page is looked up afresh on each try, since it may not exist yet. Exactly one label
    // on the strip means the prompt to choose an address; a loaded address would show its name,
    // phone and text in labels of their own.
    if (!TestSupport::waitFor([&] {
            const auto pages = f->pages<MyEarnWLView>();
            delivery = pages.isEmpty() ? nullptr : pages.last();
            return delivery && delivery->BGView->findChildren<Kit::Label *>().size() == 1;
        }))
        return nullptr;
    if (!delivery->stripTakesTaps
        || delivery->BGView->findChildren<Kit::Label *>().first()->text() != u"选择地址" || !f->quiet())
        return nullptr;
    TestSupport::screenshot(delivery, QStringLiteral("prize-delivery-empty"));
    TestSupport::click(delivery->BGView);
    SelectAddressView *picker = nullptr;
    // The result of the wait is not used; the return below tests the same condition once more and
    // so covers a timeout too.
    TestSupport::waitFor([&] {
        const auto pages = f->pages<SelectAddressView>();
        picker = pages.isEmpty() ? nullptr : pages.last();
        return picker && !picker->DataSource.isEmpty();
    });
    return picker && !picker->DataSource.isEmpty() ? picker : nullptr;
}

void tst_MyEarnView::init()
{
    f = std::make_unique<PrizeFixture>();
}

void tst_MyEarnView::cleanup()
{
    f.reset();
}

void tst_MyEarnView::tabsAndPagingToTheEnd()
{
    f->logIn();
    f->addPrizes(8); // 7 seeded + 8: pages of 10 and 5
    auto *page = ShareView::open<MyEarnView>(Kit::Screen::bounds(), qint64(1));
    // The first page of the "全部" tab, full with 10 of the 15 prizes.
    QVERIFY(TestSupport::waitFor([&] { return page->DataSource.size() == 10; }));
    QVERIFY(page->No_ResultView->isHidden());
    page->loadMore();
    QVERIFY(TestSupport::waitFor([&] { return page->DataSource.size() == 15; }));
    // 15 different draw ids among 15 rows: the second page continues where the first stopped and
    // repeats nothing.
    QCOMPARE(PrizeFixture::drawIds(page->DataSource).size(), 15);
    QCOMPARE(page->offset_id, 2);
    // Asks beyond the last prize. The footer has to end in NoMoreData and the rows must stay as
    // they are.
    page->loadMore();
    QVERIFY(TestSupport::waitFor([&] { return page->tableView->refreshFooter()->state() == Kit::RefreshState::NoMoreData; }));
    QCOMPARE(page->DataSource.size(), 15);
    TestSupport::screenshot(page, QStringLiteral("prizes"));

    PrizeFixture::tapTab(page, 2);
    // These three are compared without waiting: a tap must switch the filter and go back to page 1
    // at once, before any reply. The page's state here is the chosen tab, not the state of a
    // prize: 1 asks for finished prizes and 2 for unfinished ones.
    QCOMPARE(page->segindex, 2);
    QCOMPARE(page->state, 2);
    QCOMPARE(page->offset_id, 1);
    // The expected number comes from the store instead of being fixed, capped at 10 below because
    // only one page is loaded.
    const int unfinished = f->prizesOf(QStringLiteral("state <> 0"));
    QVERIFY(TestSupport::waitFor([&] { return page->DataSource.size() == qMin(unfinished, 10); }));
    for (const auto &prize : page->DataSource)
        QVERIFY(prize->state.toInt() != 0);
    // The end reached in the previous tab must not carry over, or this tab could not load more.
    QVERIFY(page->tableView->refreshFooter()->state() != Kit::RefreshState::NoMoreData);

    // Finished means state 0 in the store, so tab 1 is the exact opposite of tab 2.
    PrizeFixture::tapTab(page, 1);
    const int finished = f->prizesOf(QStringLiteral("state = 0"));
    QVERIFY(TestSupport::waitFor([&] { return page->DataSource.size() == qMin(finished, 10); }));
    for (const auto &prize : page->DataSource)
        QCOMPARE(prize->state.toInt(), 0);
}

void tst_MyEarnView::rowsShowTheirPrizes_data()
{
    QTest::addColumn<qint64>("drawId");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("delivery"); // empty: hidden
    QTest::addColumn<QString>("state");
    // The expected texts depend on kind and state together: state 0 reads "已发货" for goods but
    // "已发放" for cash, and only goods have a delivery button.
    QTest::newRow("goods waiting for an address") << qint64(810001) << "x 1" << "选择收货地址" << "待填地址";
    QTest::newRow("goods shipped") << qint64(810002) << "x 2" << "查看物流信息" << "已发货";
    QTest::newRow("goods waiting to ship") << qint64(810003) << "x 1" << "查看物流信息" << "待发货";
    QTest::newRow("cash 0.50") << qint64(810004) << "￥ 0.50" << "" << "已发放";
    QTest::newRow("cash 12.50") << qint64(810005) << "￥ 12.50" << "" << "待领取";
    QTest::newRow("cash 1234567.89") << qint64(810006) << "￥ 1234567.89" << "" << "发放中";
}

void tst_MyEarnView::rowsShowTheirPrizes()
{
    QFETCH(qint64, drawId);
    QFETCH(QString, delivery);
    f->logIn();
    auto *page = ShareView::open<MyEarnView>(Kit::Screen::bounds(), qint64(1));
    // The seeded prizes fit on the first page of 10, so the row turns up without loading more.
    QVERIFY(TestSupport::waitFor([&] { return PrizeFixture::drawIds(page->DataSource).contains(drawId); }));
    MyEarnTableViewCell *cell = PrizeFixture::rowOf(page, drawId);
    QVERIFY(cell);
    QTEST(cell->AmountLab->text(), "amount");
    QTEST(cell->StateLab->text(), "state");
    // The comparison stops after the month, leaving the day and the time open.
    QVERIFY(cell->DateLab->text().startsWith(QStringLiteral("中奖日期：2026-12-")));
    QCOMPARE(cell->DeliveryBtn->isHidden(), delivery.isEmpty());
    if (!delivery.isEmpty())
        QCOMPARE(cell->DeliveryBtn->title(), delivery);
    QVERIFY(!cell->ShareBtn->isHidden());
}

void tst_MyEarnView::swipeChangesTabs()
{
    f->logIn();
    auto *page = ShareView::open<MyEarnView>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(TestSupport::waitFor([&] { return !page->DataSource.isEmpty(); }));
    // The two points differ by only 10 in height, so a drag between them is clearly sideways. On a
    // table 320 wide it runs from x = 290 to x = 30.
    const QPoint right(page->tableView->width() - 30, 100), left(30, 110);
    QVERIFY(f->settle());
    // Each tab's load covers the window with its loading view, which takes the next touch:
    // the next swipe comes once it is down, as a finger's would.
    TestSupport::drag(page->tableView, right, left);
    QCOMPARE(page->segindex, 1);
    // A swipe does not touch the segmented control, so the page has to move its selection along
    // with the list.
    QCOMPARE(page->segment->selectedSegmentIndex(), 1);
    QVERIFY(f->settle());
    TestSupport::drag(page->tableView, right, left);
    QCOMPARE(page->segindex, 2);
    QVERIFY(f->settle());
    TestSupport::drag(page->tableView, right, left); // no tab after the last
    QCOMPARE(page->segindex, 2);
    QVERIFY(f->settle());
    TestSupport::drag(page->tableView, left, right);
    QCOMPARE(page->segindex, 1);
    QCOMPARE(page->state, 1);
}

void tst_MyEarnView::replyOfAFormerTabNeverShows()
{
    f->logIn();
    Sandbox::Fault slow;
    slow.service = QStringLiteral("ActivityService");
    slow.action = QStringLiteral("get_prize");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 1500;
    // Only the first get_prize is slow, the one sent by opening the page. The request of the
    // tapped tab is answered at normal speed and so overtakes it. The fault must be in place
    // before the page opens.
    slow.times = 1;
    f->sandbox.server().addFault(slow);
    auto *page = ShareView::open<MyEarnView>(Kit::Screen::bounds(), qint64(1)); // "全部", held
    PrizeFixture::tapTab(page, 1);
    const int finished = f->prizesOf(QStringLiteral("state = 0"));
    // Compared without a cap, since the finished ones among the seeded prizes fit on one page.
    QVERIFY(TestSupport::waitFor([&] { return page->DataSource.size() == finished; }));
    QVERIFY(PrizeFixture::repliesDelivered(page)); // the held "全部" page has come too
    // Had the late reply been accepted, unfinished prizes would now be in the list or its length
    // would have changed. It must be dropped because its tab is no longer the chosen one.
    QCOMPARE(page->DataSource.size(), finished);
    for (const auto &prize : page->DataSource)
        QCOMPARE(prize->state.toInt(), 0);
}

void tst_MyEarnView::failedPageStepsBack()
{
    f->logIn();
    f->addPrizes(8);
    auto *page = ShareView::open<MyEarnView>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(TestSupport::waitFor([&] { return page->DataSource.size() == 10; }));
    Sandbox::Fault refused;
    refused.service = QStringLiteral("ActivityService");
    refused.action = QStringLiteral("get_prize");
    refused.mode = Sandbox::Fault::Mode::Code;
    refused.code = QStringLiteral("9999");
    refused.message = QStringLiteral("稍后再试");
    // The fault is added after page 1 has arrived and is used up by one request, so it hits
    // exactly the first attempt at page 2.
    refused.times = 1;
    f->sandbox.server().addFault(refused);
    // Started through the footer rather than by calling loadMore(), so that the test can also see
    // the footer leave its refreshing state after the refusal.
    page->tableView->refreshFooter()->beginRefreshing();
    QVERIFY(PrizeFixture::repliesDelivered(page));
    QCOMPARE(page->DataSource.size(), 10);
    // The page number has to return to 1. If it stayed at 2, the next attempt would ask for page 3
    // and the five rows of page 2 would never appear.
    QCOMPARE(page->offset_id, 1);
    QVERIFY(!page->tableView->refreshFooter()->isRefreshing());
    QVERIFY(!page->tableView->refreshHeader()->isRefreshing());
    // The next load-more asks for page 2 again and gets its rows.
    page->tableView->refreshFooter()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return page->DataSource.size() == 15; }));
    QCOMPARE(PrizeFixture::drawIds(page->DataSource).size(), 15);
}

void tst_MyEarnView::emptyTab()
{
    f->logIn();
    // With every prize unfinished, "全部" still has rows while the finished tab has none, so the
    // notice can only come from the change of tab.
    f->store().exec(QStringLiteral("UPDATE prizes SET state = 1 WHERE user_id = 1001"));
    auto *page = ShareView::open<MyEarnView>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(TestSupport::waitFor([&] { return !page->DataSource.isEmpty(); }));
    PrizeFixture::tapTab(page, 1);
    QVERIFY(TestSupport::waitFor([&] { return !page->No_ResultView->isHidden(); }));
    QVERIFY(page->DataSource.isEmpty());
    // An empty first page is also the last one, so the footer must not offer more.
    QCOMPARE(page->tableView->refreshFooter()->state(), Kit::RefreshState::NoMoreData);
    const auto labels = page->No_ResultView->findChildren<Kit::Label *>();
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](Kit::Label *l) { return l->text() == u"没有数据"; }));
}

void tst_MyEarnView::shareFillsThePanel()
{
    f->logIn();
    auto *page = ShareView::open<MyEarnView>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(TestSupport::waitFor([&] { return PrizeFixture::drawIds(page->DataSource).contains(810001); }));
    MyEarnTableViewCell *cell = PrizeFixture::rowOf(page, 810001);
    QVERIFY(cell);
    TestSupport::click(cell->ShareBtn);
    // The mask appears only after the share text has come from the server; the panel's fields are
    // read after that.
    QVERIFY(TestSupport::waitFor([&] { return page->MaskedView; }));
    QCOMPARE(page->ShareView->Name, QStringLiteral("我抽中了蓝牙音箱，快来一起抽蓝牙音箱吧！"));
    QVERIFY(!page->ShareView->url.contains(u'#'));
    // The separators of the server's link have become & by now, so its parameters can be found as
    // one run of text.
    QVERIFY(page->ShareView->url.contains(QStringLiteral("activity_id=810100&from=prize&seller_id=1001")));
    QCOMPARE(page->ShareView->title, QStringLiteral("我在商城中奖啦"));
    // The panel slides in from below: its top edge lies above the bottom of the screen once it has
    // started to show.
    QVERIFY(TestSupport::waitFor([&] { return page->ShareView->y() < Kit::Screen::height(); }));
    TestSupport::click(page->MaskedView);
    // A tap beside the panel closes it, and the mask pointer must be empty again, since the page
    // treats it as the sign of an open panel.
    QVERIFY(TestSupport::waitFor([&] { return !page->MaskedView; }));
}

void tst_MyEarnView::goodsPrizeDeliveredEndToEnd()
{
    f->logIn();
    // The user has one address to pick.
    f->store().exec(QStringLiteral("INSERT INTO addresses (id, user_id, accept_name, mobile, telphone, address, is_default) VALUES"
                                   " (810050, 1001, '李四', '13800001080', '13800001080', '北京市海淀区中关村1号', 1)"));
    MyEarnView *page = nullptr;
    MyEarnWLView *delivery = nullptr;
    SelectAddressView *picker = openPrizePicker(page, delivery);
    QVERIFY(picker);
    // The picker must know that it serves a prize, and which one, because choosing a row then
    // claims the prize with that address.
    QVERIFY(picker->isFromPrize);
    QCOMPARE(picker->draw_id.toLongLong(), 810001);
    // Calls the table's selection handler directly for the first row, the only address this test
    // has put in.
    picker->didSelectRowAtIndexPath(picker->TableView, { 0, 0 });
    // The name label is null until an address is shown, so the pointer is tested before its text
    // on every try.
    const bool named = TestSupport::waitFor([&] { return delivery->NameLab && delivery->NameLab->text() == u"李四"; });
    QVERIFY(named);
    QCOMPARE(delivery->PhoneLab->text(), QStringLiteral("13800001080"));
    QCOMPARE(delivery->Addresslab->text(), QStringLiteral("北京市海淀区中关村1号"));
    // The claim must have reached the store too: the prize has moved from state 1, waiting for an
    // address, to state 2, waiting to ship.
    QCOMPARE(f->prizesOf(QStringLiteral("draw_id = 810001 AND state = 2")), 1);
    QVERIFY(f->quiet());
    TestSupport::screenshot(delivery, QStringLiteral("prize-delivery-address"));

    // The mall ships it; the prize is finished and its tracking page opens at the built address.
    QVERIFY(f->post(QStringLiteral("sandbox/prizes/ship"),
                    { { "draw_id", 810001 }, { "company_code", "zto" }, { "delivery_code", "ZT 81" } }));
    delivery->back();
    // Shipping sets the prize to state 0, so it is now looked for among the finished ones.
    PrizeFixture::tapTab(page, 1);
    QVERIFY(TestSupport::waitFor([&] { return PrizeFixture::drawIds(page->DataSource).contains(810001); }));
    MyEarnTableViewCell *cell = PrizeFixture::rowOf(page, 810001);
    QCOMPARE(cell->DeliveryBtn->title(), QStringLiteral("查看物流信息"));
    TestSupport::click(cell->DeliveryBtn);
    // The newest delivery page is the one just opened. Its address is filled in by a later reply,
    // so the wait goes on until it is no longer empty.
    QVERIFY(TestSupport::waitFor([&] {
        const auto pages = f->pages<MyEarnWLView>();
        delivery = pages.isEmpty() ? nullptr : pages.last();
        return delivery && !delivery->trackingAddress.isEmpty();
    }));
    // The blank in "ZT 81" arrives as %20, and the key is fdCode for the reason shown by the
    // template rows in tst_MyEarnRules.
    QCOMPARE(delivery->trackingAddress,
             f->sandbox.server().baseUrl() + QStringLiteral("/express.html?fcode=zto&fdCode=ZT%2081&type=b2b"));
}

// Taps on the address while the prize's claim is on its way claim nothing more: one default
// change and one claim.
void tst_MyEarnView::quickPicksClaimThePrizeOnce()
{
    f->logIn();
    f->store().exec(QStringLiteral("INSERT INTO addresses (id, user_id, accept_name, mobile, telphone, address, is_default) VALUES"
                                   " (810050, 1001, '李四', '13800001080', '13800001080', '北京市海淀区中关村1号', 1)"));
    MyEarnView *page = nullptr;
    MyEarnWLView *delivery = nullptr;
    SelectAddressView *picker = openPrizePicker(page, delivery);
    QVERIFY(picker);
    const auto sent = [this](const char *action) {
        // The blank after the action name keeps a longer name that begins the same way from being
        // counted.
        return f->sandbox.server().recentLog().filter(QStringLiteral("action=%1 ").arg(QLatin1String(action))).size();
    };
    // Holding the claim's answer keeps the picker open with its request under way, which is the
    // moment the extra taps are meant for.
    TestSupport::holdNextReply(f->sandbox.server(), QStringLiteral("set_prize_address"));
    QPointer<SelectAddressView> weak(picker);
    picker->didSelectRowAtIndexPath(picker->TableView, { 0, 0 });
    // The claim has reached the mall (its held answer used the fault up): tap again meanwhile.
    QVERIFY(TestSupport::waitFor([&] { return f->sandbox.server().faults().isEmpty(); }));
    // The picker may delete itself once its work is done. The weak pointer turns that into a
    // failed check here instead of a call on a destroyed object.
    QVERIFY(weak);
    picker->didSelectRowAtIndexPath(picker->TableView, { 0, 0 });
    picker->didSelectRowAtIndexPath(picker->TableView, { 0, 0 });
    QVERIFY(TestSupport::waitFor([&] { return delivery->NameLab && delivery->NameLab->text() == u"李四"; }));
    QVERIFY(f->quiet());
    // The first tap sends two requests in a row, the change of the default address and then the
    // claim. Both are counted, since a repeated tap could slip in at either one.
    QCOMPARE(sent("updateuser_address"), 1);
    QCOMPARE(sent("set_prize_address"), 1);
    QCOMPARE(f->prizesOf(QStringLiteral("draw_id = 810001 AND state = 2")), 1);
}

void tst_MyEarnView::deliveryStripOfAShippedPrize()
{
    f->logIn();
    // The prize is built by hand and the page opened without the list, with only the ids and the
    // state filled in.
    auto prize = std::make_shared<MyPrizeModel>();
    prize->draw_id = 810002;
    prize->activity_id = 810100;
    prize->state = 0;
    auto *delivery = new MyEarnWLView(Kit::Screen::bounds(), qint64(1));
    // The prize is set before the address is loaded, since the request needs to know which draw it
    // is for.
    delivery->setMyPrizeModel(prize);
    delivery->LoadAddress();
    delivery->present();
    QVERIFY(TestSupport::waitFor([&] { return delivery->NameLab && delivery->NameLab->text() == u"张三"; }));
    QVERIFY(!delivery->stripTakesTaps);
    // Neither the arrow nor the tap may suggest a choice: the address of a shipped prize is fixed.
    QVERIFY(!delivery->BGView->findChild<QWidget *>(QStringLiteral("arrow")));
    // The request count is taken before the tap and compared after things have gone quiet, so even
    // a request without visible effect would be noticed.
    const qint64 before = f->pageRequests();
    TestSupport::click(delivery->BGView);
    QVERIFY(f->quiet());
    QCOMPARE(f->pageRequests(), before);
    QVERIFY(f->pages<SelectAddressView>().isEmpty());
}

void tst_MyEarnView::listSurvivesFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

void tst_MyEarnView::listSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    f->logIn();
    auto *page = ShareView::open<MyEarnView>(Kit::Screen::bounds(), qint64(1));
    // The first list loads without a fault, so that the fault strikes only the request sent by the
    // tap on tab 2.
    QVERIFY(TestSupport::waitFor([&] { return !page->DataSource.isEmpty(); }));
    QVERIFY(f->quiet());
    TestSupport::FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.method = QStringLiteral("ActivityMain");
    step.action = QStringLiteral("get_prize");
    step.act = [&] { PrizeFixture::tapTab(page, 2); };
    // The tab's list failed with nothing shown: the empty notice says why, never "没有数据".
    std::optional<QString> noticeAfterFailure;
    // The notice is read before refreshList() is called, because a new load may change or hide it.
    step.retry = [&] {
        if (!page->No_ResultView->isHidden())
            noticeAfterFailure = page->noResultLabel->text();
        page->refreshList();
    };
    // This works as a sign of success only because changing tabs empties the list first; rows left
    // from "全部" would make it true at once.
    step.succeeded = [&] { return !page->DataSource.isEmpty(); };
    // A list that did not come keeps quiet; the user pulls again.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    // The optional also tells a wrong text from no text: if the notice was hidden at each retry,
    // it stays empty and the comparison fails.
    QCOMPARE(noticeAfterFailure, std::optional<QString>(QStringLiteral("网络异常")));
    QVERIFY(!page->tableView->refreshHeader()->isRefreshing());
    QVERIFY(TestSupport::waitFor([&] { return !page->DataSource.isEmpty(); }));
}

void tst_MyEarnView::shareSurvivesFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

void tst_MyEarnView::shareSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    f->logIn();
    auto *page = ShareView::open<MyEarnView>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(TestSupport::waitFor([&] { return PrizeFixture::drawIds(page->DataSource).contains(810001); }));
    QVERIFY(f->quiet());
    MyEarnTableViewCell *cell = PrizeFixture::rowOf(page, 810001);
    QVERIFY(cell);
    TestSupport::FaultStep step;
    // The share text is served by AddressService, unlike the prize list, which comes from
    // ActivityService. The fault has to name the right one or it would not strike this request.
    step.service = QStringLiteral("AddressService");
    step.action = QStringLiteral("get_share_prize");
    // Every attempt presses the same button; the cell stays usable because nothing in this test
    // reloads the list.
    step.act = [&] { TestSupport::click(cell->ShareBtn); };
    // An open panel is recognised by its mask, which must not appear for a reply that failed.
    step.succeeded = [&] { return !page->MaskedView.isNull(); };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_MyEarnView)
#include "tst_MyEarnView.moc"
