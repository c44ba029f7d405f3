// The red-packet home as a seller meets it: balance, total received and counts from the
// server's packets and ledger, the two buttons opening the lists on their tabs (the unopened
// one hiding the personal centre's badge), back reloading the personal centre, and the counts
// request failing every way.
#include "TestMain.h"
#include "RedPacketFixture.h"

#include "Activities/PlayEarn/HBListViewController.h"
#include "Activities/PlayEarn/HBMainView.h"
#include "Activities/PlayEarn/HBdetailView.h"
#include "FaultMatrix.h"
#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Kit/SegmentedControl.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

// Opens the red-packet home on the fixture's sandbox and checks what it shows and which pages and
// notifications it sets off. Most tests follow one path: open the home, wait until its figures
// have arrived, then compare labels, click a button or post a notification. The fixture in f is
// shared state that holds the window, the store and the server; init() builds it anew before each
// test and each data row, and cleanup() destroys it.
class tst_HBMainView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { f = std::make_unique<RedPacketFixture>(); }
    void cleanup() { f.reset(); }
    void showsFigures();
    void buttonsOpenTheirTabs_data();
    void buttonsOpenTheirTabs();
    void backReloadsPersonalCentre();
    void requestFaults_data();
    void requestFaults();
    void sellerOfTheWalletPagesAgrees();

private:
    static HBMainView *openHome() { return ShareView::open<HBMainView>(Kit::Screen::bounds(), qint64(1)); }
    // The unopened button has no title until the counts are shown, so its title serves as the sign
    // that they arrived. Labels compared right after this wait must be set by then too.
    static bool filled(HBMainView *home) { return !home->HBRecordBtn->title().isEmpty(); }
    std::unique_ptr<RedPacketFixture> f;
};

void tst_HBMainView::showsFigures()
{
    HBMainView *home = openHome();
    // Compared before the wait, because the title must not depend on the figures.
    QCOMPARE(home->titleName, QStringLiteral("红包"));
    QVERIFY(TestSupport::waitFor([home] { return filled(home); }));
    // Usable: the red-packet ledger's sum; received: the opened packets; counts from the packets.
    QCOMPARE(home->Can_Use_MoneyLab->text(), QStringLiteral("9.74"));
    QCOMPARE(home->HBMoney->text(), QStringLiteral("13.24元"));
    QCOMPARE(home->HBNoOpenCount->text(), QStringLiteral("已拆开红包总数9个"));
    QCOMPARE(home->HBRecordBtn->title(), QStringLiteral("12个未拆红包"));
    QCOMPARE(home->namelab->text(), QStringLiteral("红包达人共收到"));
    f->settle();
    TestSupport::screenshot(f->window->window(), QStringLiteral("red-packet-home"));
    // 明细 opens the statement.
    TestSupport::click(home->detailBtn);
    // The statement page is looked up through the fixture, since the click hands back no pointer
    // to it.
    QVERIFY(TestSupport::waitFor([this] { return !f->pages<HBdetailView>().isEmpty(); }));
}

void tst_HBMainView::sellerOfTheWalletPagesAgrees()
{
    // Seller 1001: the red packets the balance page counts (8.80), from the same ledger.
    f.reset();
    // The fixture from init() is destroyed before this line; assigning alone would build the
    // second one while the first still exists.
    f = std::make_unique<RedPacketFixture>(Sandbox::Seed::seller);
    HBMainView *home = openHome();
    QVERIFY(TestSupport::waitFor([home] { return filled(home); }));
    QCOMPARE(home->Can_Use_MoneyLab->text(), QStringLiteral("8.80"));
    QCOMPARE(home->HBMoney->text(), QStringLiteral("20.00元"));
    QCOMPARE(home->HBNoOpenCount->text(), QStringLiteral("已拆开红包总数3个"));
    QCOMPARE(home->HBRecordBtn->title(), QStringLiteral("1个未拆红包"));
    f->settle();
    TestSupport::screenshot(f->window->window(), QStringLiteral("red-packet-home-1001"));
}

void tst_HBMainView::buttonsOpenTheirTabs_data()
{
    QTest::addColumn<bool>("records");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("badgePosts");
    // The number of posts is exact: one click on the unopened button must give two HideHBBadge
    // posts, so a single post fails as well.
    QTest::newRow("unopened button: unopened tab, badge hidden") << false << 1 << 2;
    QTest::newRow("records button: opened tab, nothing posted") << true << 0 << 0;
}

void tst_HBMainView::buttonsOpenTheirTabs()
{
    QFETCH(bool, records);
    HBMainView *home = openHome();
    QVERIFY(TestSupport::waitFor([home] { return filled(home); }));
    // Counting starts once the home is filled, so posts made while it opens are left out, and
    // before the click, so none of the click's own are missed.
    RedPacketFixture::PostCounter badge(QStringLiteral("HideHBBadge"));
    TestSupport::click(records ? home->recordsBtn : home->HBRecordBtn);
    QVERIFY(TestSupport::waitFor([this] { return !f->pages<HBListViewController>().isEmpty(); }));
    HBListViewController *list = f->pages<HBListViewController>().last();
    QTEST(list->segment->selectedSegmentIndex(), "tab");
    QTEST(badge.count, "badgePosts");
    // Tabs 0 and 1 scroll there animated.
    QFETCH(int, tab);
    // An animated scroll passes through other offsets first, so the test waits for the resting
    // one: tab 1 rests at one screen width, tab 0 at 0.
    QVERIFY(TestSupport::waitFor([list, tab] { return list->MainScorllView->contentOffset().x() == tab * Kit::Screen::width(); }));
}

void tst_HBMainView::backReloadsPersonalCentre()
{
    HBMainView *home = openHome();
    QVERIFY(TestSupport::waitFor([home] { return filled(home); }));
    // Another packet filed meanwhile shows when a closing list asks the home to reload.
    const QDate today = f->store().seedDay();
    // The packet runs from midnight of the sandbox's day to the end of the day 30 days later and
    // is inserted without an opening time. It therefore counts as unopened and not expired, which
    // takes the title from 12 to 13.
    const QString granted = today.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    f->store().exec(QStringLiteral("INSERT INTO red_packets (id, seller_id, name, fen, begin_at, end_at, created_at)"
                                   " VALUES (950090, 1155, '加急红包', 100, ?, ?, ?)"),
                    { granted, QString(today.addDays(30).toString(Qt::ISODate) + QStringLiteral(" 23:59:59")), granted });
    // Posting the notification by hand stands in for the closing list, so no list has to be opened
    // here.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshHBMainView"));
    QVERIFY(TestSupport::waitFor([home] { return home->HBRecordBtn->title() == QStringLiteral("13个未拆红包"); }));
    RedPacketFixture::PostCounter mine(QStringLiteral("RefreshMineView"));
    home->ViewBack();
    // The count is read straight after ViewBack() with no wait, so the post has to happen within
    // that call.
    QCOMPARE(mine.count, 1);
}

void tst_HBMainView::requestFaults_data()
{
    FaultMatrix::addRows({ QStringLiteral("get_redall") });
}

void tst_HBMainView::requestFaults()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    // QPointer turns null when the page is destroyed, so the steps below can test it without
    // touching a dead page.
    QPointer<HBMainView> home;
    FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.action = request;
    // A refused counts request is expected to show the seller no notice.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // The counts are requested by opening the page, so a repeated run closes the home still open
    // and opens a new one. The lambdas capture by reference because home is assigned only when
    // this step runs; a copy would stay empty.
    step.act = [&] {
        if (home)
            home->back();
        home = openHome();
    };
    // The pointer is checked first, since filled() reads the page's button.
    step.succeeded = [&] { return home && filled(home); };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_HBMainView)
#include "tst_HBMainView.moc"
