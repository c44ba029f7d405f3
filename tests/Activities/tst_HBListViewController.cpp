// The red-packet lists as a seller meets them: three tabs with their counts, paging all three
// at once, an unopened packet opened with the turning card on the test clock and its listed
// amount shown, the lists and counts following the server after it, the same packet refused
// a second time, the tab of a swipe, a stale page dropped after a refresh, and every request
// failing every way.
#include "TestMain.h"
#include "Clocks.h"
#include "RedPacketFixture.h"

#include "Activities/PlayEarn/HBCardView.h"
#include "Activities/PlayEarn/HBListViewController.h"
#include "Activities/PlayEarn/HBTableViewCell.h"
#include "FaultMatrix.h"
#include "Kit/Clock.h"
#include "Kit/Control.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/SegmentedControl.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

class tst_HBListViewController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { f = std::make_unique<RedPacketFixture>(); }
    void cleanup() { f.reset(); }
    void listsAndCounts();
    void openingOnTheClock();
    void openedPacketIsRefusedAgain();
    void onePacketAtATime();
    void swipeSelectsNearestTab_data();
    void swipeSelectsNearestTab();
    void refreshDropsStalePages();
    void requestFaults_data();
    void requestFaults();

private:
    static HBListViewController *openList(bool fromDetail = false)
    {
        return ShareView::open<HBListViewController>(Kit::Screen::bounds(), fromDetail);
    }
    static bool loaded(HBListViewController *page)
    {
        return TestSupport::waitFor([page] {
            return page->findChildren<X_Net *>().isEmpty() && !page->NO_Open_Data.isEmpty()
                && page->segment->titleForSegmentAtIndex(1).contains(u'(');
        }) && RedPacketFixture::settle();
    }
    static QStringList titles(HBListViewController *page)
    {
        return { page->segment->titleForSegmentAtIndex(0), page->segment->titleForSegmentAtIndex(1),
                 page->segment->titleForSegmentAtIndex(2) };
    }
    // Taps the first unopened packet's row, as a finger would.
    static void tapFirstUnopened(HBListViewController *page)
    {
        // The unopened tab is on screen once its scroll has ended.
        TestSupport::waitFor([page] { return page->MainScorllView->contentOffset().x() == Kit::Screen::width(); });
        page->No_Open_TableView->reloadData();
        QCoreApplication::processEvents();
        TestSupport::click(page->No_Open_TableView->cellForRowAtIndexPath({ 0, 0 }));
    }
    std::unique_ptr<RedPacketFixture> f;
};

void tst_HBListViewController::listsAndCounts()
{
    HBListViewController *page = openList();
    QVERIFY(loaded(page));
    QCOMPARE(titles(page), QStringList({ "已拆红包(9)", "未拆红包(12)", "已过期红包(1)" }));
    QCOMPARE(page->is_open_Data.size(), 9);
    QCOMPARE(page->NO_Open_Data.size(), 10);
    QCOMPARE(page->Over_Time_Data.size(), 1);
    QCOMPARE(page->NO_Open_Data.first()->Id, 950032);
    // The row of the newest unopened packet: its amount, its hint, its period.
    auto *cell = static_cast<HBTableViewCell *>(page->No_Open_TableView->cellForRowAtIndexPath({ 0, 0 }));
    QCOMPARE(cell->HBMoneyLab->text(), QStringLiteral("￥8.88"));
    QCOMPARE(cell->HBBMLab->text(), QStringLiteral("红包编码 : 950032"));
    QVERIFY(!cell->CYCLab->isHidden());
    QVERIFY(!cell->HBJZTimeLab->isHidden());
    QVERIFY(cell->HBUserTimeLab->isHidden());
    f->settle();
    TestSupport::screenshot(f->window->window(), QStringLiteral("red-packet-unopened-tab"));
    // Load-more on one table asks the next page of all three and the counts.
    const qint64 before = f->sandbox.server().requestCount();
    page->No_Open_TableView->refreshFooter()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([page] { return page->NO_Open_Data.size() == 12; }));
    QVERIFY(RedPacketFixture::idle(page));
    QCOMPARE(f->sandbox.server().requestCount() - before, 4);
    QCOMPARE(page->is_open_Data.size(), 9);
    QCOMPARE(page->Over_Time_Data.size(), 1);
}

void tst_HBListViewController::openingOnTheClock()
{
    HBListViewController *page = openList();
    QVERIFY(loaded(page));
    const qint64 redBefore = f->redFen();
    // The test clock from here on, at the sandbox's moment.
    TestSupport::setClocks(Kit::Clock::now());
    tapFirstUnopened(page);
    QVERIFY(page->BeginView);
    QCOMPARE(page->RedMoney, QStringLiteral("￥8.88"));
    f->settle();
    TestSupport::screenshot(f->window->window(), QStringLiteral("red-packet-card"));
    // Only the card acts: a tap on it opens the packet while it turns.
    TestSupport::click(page->Redimageview);
    QVERIFY(!page->Redimageview->isEnabled());
    QVERIFY(TestSupport::waitFor([page] { return page->findChildren<X_Net *>().isEmpty(); }));
    QCOMPARE(f->redFen(), redBefore + 888);
    Kit::Clock::advance(500);
    QVERIFY(page->BeginView);
    QVERIFY(!page->RedBackView);
    QVERIFY(qAbs(page->Redimageview->angle() - 90) < 5);
    // A second after the reply the opened packet shows the listed amount.
    Kit::Clock::advance(500);
    QVERIFY(TestSupport::waitFor([page] { return page->RedBackView != nullptr; }));
    QVERIFY(!page->BeginView);
    QCOMPARE(page->moneyLabel->text(), QStringLiteral("￥8.88"));
    f->settle();
    TestSupport::screenshot(f->window->window(), QStringLiteral("red-packet-opened"));
    // The ledger line the statement lists: money in, its packet named.
    const QVariantMap line = f->store().one(QStringLiteral("SELECT * FROM money_flows WHERE red_id = 950032"));
    QCOMPARE(line.value(QStringLiteral("order_no")).toString(), QStringLiteral("0"));
    QCOMPARE(line.value(QStringLiteral("fen")).toLongLong(), 888);
    // A tap closes it; lists and titles show the packet as the server files it.
    Kit::Clock::useSystemClock();
    TestSupport::click(page->RedBackView);
    QVERIFY(!page->RedBackView);
    QVERIFY(TestSupport::waitFor([page] { return titles(page).at(0) == QStringLiteral("已拆红包(10)"); }));
    QVERIFY(RedPacketFixture::idle(page));
    QCOMPARE(titles(page), QStringList({ "已拆红包(10)", "未拆红包(11)", "已过期红包(1)" }));
    QCOMPARE(page->NO_Open_Data.first()->Id, 950031);
    QCOMPARE(page->is_open_Data.first()->Id, 950032);
}

void tst_HBListViewController::openedPacketIsRefusedAgain()
{
    HBListViewController *page = openList();
    QVERIFY(loaded(page));
    // The row still lists the packet when another device opened it meanwhile.
    f->store().exec(QStringLiteral("UPDATE red_packets SET opened_at = ? WHERE id = 950032"),
                    { Kit::Clock::beijingNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) });
    const qint64 redBefore = f->redFen();
    tapFirstUnopened(page);
    TestSupport::click(page->Redimageview);
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == QStringLiteral("拆红包失败"); }));
    QVERIFY(!page->BeginView);
    QVERIFY(!page->RedBackView);
    QCOMPARE(f->redFen(), redBefore);
    // Another seller's packet is refused too, and the page stays usable.
    HBModel other;
    other.Id = 950051;
    other.amount = 9.99;
    page->showCard(other);
    TestSupport::click(page->Redimageview);
    QVERIFY(TestSupport::waitFor([page] { return !page->BeginView; }));
    QCOMPARE(f->redFen(1156), qint64(0));
}

void tst_HBListViewController::onePacketAtATime()
{
    HBListViewController *page = openList();
    QVERIFY(loaded(page));
    const qint64 redBefore = f->redFen();
    const auto opens = [this] { return f->sandbox.server().recentLog().filter(QStringLiteral("open_red")).size(); };
    const auto tapRow = [page](int row) {
        TestSupport::tapThrough(page->No_Open_TableView->cellForRowAtIndexPath({ 0, row }));
    };
    // A second row tap in the same moment as the first, under the card: still the one card.
    tapFirstUnopened(page);
    QVERIFY(page->BeginView);
    tapRow(1);
    QCOMPARE(page->findChildren<HBCardView *>().size(), 1);
    QCOMPARE(page->RedMoney, QStringLiteral("￥8.88"));
    // Two taps on the card: one opening.
    TestSupport::tapThrough(page->Redimageview);
    TestSupport::tapThrough(page->Redimageview);
    QVERIFY(TestSupport::waitFor([page] { return page->RedBackView != nullptr; }));
    QVERIFY(RedPacketFixture::idle(page));
    QCOMPARE(opens(), 1);
    QCOMPARE(f->redFen(), redBefore + 888);
    // Under the opened packet a row shows no card either.
    tapRow(0);
    QVERIFY(!page->BeginView);
    // Closed, the list opens the next packet.
    TestSupport::click(page->RedBackView);
    QVERIFY(TestSupport::waitFor([page] { return titles(page).at(0) == QStringLiteral("已拆红包(10)"); }));
    QVERIFY(RedPacketFixture::idle(page));
    tapFirstUnopened(page);
    QVERIFY(page->BeginView);
    QCOMPARE(page->RedMoney, HBListRules::amountText(page->NO_Open_Data.first()->amount));
}

void tst_HBListViewController::swipeSelectsNearestTab_data()
{
    QTest::addColumn<double>("pages");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("badgePosts");
    QTest::newRow("1.4 widths: unopened") << 1.4 << 1 << 1;
    QTest::newRow("1.5 widths: expired") << 1.5 << 2 << 0;
    QTest::newRow("0.4 widths: opened") << 0.4 << 0 << 0;
}

void tst_HBListViewController::swipeSelectsNearestTab()
{
    QFETCH(double, pages);
    HBListViewController *page = openList(true);
    QVERIFY(loaded(page));
    RedPacketFixture::PostCounter badge(QStringLiteral("HideHBBadge"));
    const double w = Kit::Screen::width();
    page->MainScorllView->setContentOffset(QPointF(pages * w, 0));
    page->scrollViewDidEndDecelerating(page->MainScorllView);
    QTEST(page->segment->selectedSegmentIndex(), "tab");
    QTEST(badge.count, "badgePosts");
    QVERIFY(TestSupport::waitFor([page, w] { return page->MainScorllView->contentOffset().x() == page->segment->selectedSegmentIndex() * w; }));
}

void tst_HBListViewController::refreshDropsStalePages()
{
    HBListViewController *page = openList();
    QVERIFY(loaded(page));
    // A load-more goes out, then a pull-down before its replies come: the old page must not
    // follow the new first page.
    page->No_Open_TableView->refreshFooter()->beginRefreshing();
    page->No_Open_TableView->refreshHeader()->beginRefreshing();
    // The rows stay until their replacement comes.
    QCOMPARE(page->NO_Open_Data.size(), 10);
    QVERIFY(RedPacketFixture::idle(page));
    QCOMPARE(page->NO_Open_Data.size(), 10);
    QSet<int> ids;
    for (const auto &packet : page->NO_Open_Data)
        ids.insert(packet->Id);
    QCOMPARE(ids.size(), 10);
    QCOMPARE(page->NO_Open_Data.first()->Id, 950032);
}

void tst_HBListViewController::requestFaults_data()
{
    FaultMatrix::addRows({ QStringLiteral("get_red"), QStringLiteral("get_redall"), QStringLiteral("open_red") });
}

void tst_HBListViewController::requestFaults()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    HBListViewController *page = openList();
    QVERIFY(loaded(page));
    FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.action = request;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (request == u"open_red") {
        step.refusal = TestSupport::RefusalNotice::Fixed;
        step.refusalText = QStringLiteral("拆红包失败");
        step.noReplyNotice = QStringLiteral("拆红包失败");
        step.act = [page] {
            tapFirstUnopened(page);
            if (page->Redimageview)
                TestSupport::click(page->Redimageview);
        };
        // The card stays up, turning, once the packet opened.
        step.succeeded = [page] { return page->BeginView || page->RedBackView; };
    } else {
        step.refusal = TestSupport::RefusalNotice::Nothing;
        step.act = [page] { page->No_Open_TableView->refreshHeader()->beginRefreshing(); };
        if (request == u"get_red") {
            // A failed pull-down keeps the rows and says there is nothing more.
            step.succeeded = [page] {
                return page->findChildren<X_Net *>().isEmpty() && !RedPacketFixture::footerSaysNoMore(page->No_Open_TableView);
            };
        } else {
            page->segment->setTitle(QStringLiteral("未拆红包"), 1);
            step.succeeded = [page] { return page->segment->titleForSegmentAtIndex(1).contains(u'('); };
        }
    }
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    QVERIFY(RedPacketFixture::idle(page));
    QCOMPARE(page->NO_Open_Data.size(), 10);
}

MALL_TEST_MAIN(tst_HBListViewController)
#include "tst_HBListViewController.moc"
