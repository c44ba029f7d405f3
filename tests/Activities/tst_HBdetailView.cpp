// The red-packet statement as a seller meets it, in three device zones: the month sections of a
// month's end after the first and the second page (on the sandbox's own day and across a year's
// end on a clock the test sets), a spent line's row, no request while no line
// is held, a stale page dropped after a pull-down, back reloading the home, and its request
// failing every way.
#include "TestMain.h"
#include "Clocks.h"
#include "RedPacketFixture.h"
#include "SeedMonths.h"

#include "Activities/PlayEarn/HBdetailView.h"
#include "Activities/PlayEarn/RedDetailTableViewCell.h"
#include "DeviceZone.h"
#include "FaultMatrix.h"
#include "Kit/Screen.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

class tst_HBdetailView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { f = std::make_unique<RedPacketFixture>(); }
    void cleanup() { f.reset(); }
    void pagesAcrossTheYearEnd_data();
    void pagesAcrossTheYearEnd();
    void loadMoreWaitsForRefresh();
    void requestFaults_data();
    void requestFaults();

private:
    static HBdetailView *openStatement() { return ShareView::open<HBdetailView>(Kit::Screen::bounds(), qint64(1)); }
    static bool idle(HBdetailView *page)
    {
        return page->findChildren<X_Net *>().isEmpty() && !page->DetailTableView->refreshFooter()->isRefreshing()
            && !page->DetailTableView->refreshHeader()->isRefreshing();
    }
    std::unique_ptr<RedPacketFixture> f;
};

void tst_HBdetailView::pagesAcrossTheYearEnd_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("clock");
    QTest::addColumn<QString>("newerMonth");
    // The seeded lines lie in the two months before the sandbox's: on a February day those are
    // December and January, and the lines of the month's last night (23:30 and 00:10 Beijing)
    // are New Year's Eve's.
    const QDateTime february(QDate(2027, 2, 10), QTime(10, 0), QTimeZone(8 * 3600));
    // They fall in Beijing's months in every zone: New York's clock is still in the older month
    // for both, Tokyo's already in the newer one.
    for (const QByteArray &zone : { QByteArray("America/New_York"), QByteArray("Asia/Tokyo"), QByteArray("UTC") }) {
        QTest::newRow(QByteArray(zone + " on the sandbox's day").constData()) << zone << QDateTime() << QString();
        QTest::newRow(QByteArray(zone + " across a year's end").constData()) << zone << february << QStringLiteral("2027年01月");
    }
}

void tst_HBdetailView::pagesAcrossTheYearEnd()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, clock);
    QFETCH(QString, newerMonth);
    if (clock.isValid()) {
        // The clock is set before the sandbox seeds, so that its lines are dated from that day.
        f.reset();
        TestSupport::setClocks(clock);
        f = std::make_unique<RedPacketFixture>();
    }
    const QString newer = TestSupport::seededMonth(f->store(), 1);
    const QString older = TestSupport::seededMonth(f->store(), 2);
    if (!newerMonth.isEmpty())
        QCOMPARE(newer, newerMonth);
    DeviceZone device(zone);
    HBdetailView *page = openStatement();
    QCOMPARE(page->titleName, QStringLiteral("红包明细"));
    QVERIFY(TestSupport::waitFor([page] { return page->SaveArr.entries().size() == 10 && idle(page); }));
    QCOMPARE(RedPacketFixture::sections(page->DetailTableView), QStringList({ newer + ":7", older + ":3" }));
    if (zone == "Asia/Tokyo" && clock.isValid()) {
        f->settle();
        TestSupport::screenshot(f->window->window(), QStringLiteral("red-packet-statement"));
    }
    // The oldest month of the first page grows with the second instead of opening again.
    page->DetailTableView->refreshFooter()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([page] { return page->SaveArr.entries().size() == 12 && idle(page); }));
    QCOMPARE(RedPacketFixture::sections(page->DetailTableView), QStringList({ newer + ":7", older + ":5" }));
    page->DetailTableView->refreshFooter()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([page] { return RedPacketFixture::footerSaysNoMore(page->DetailTableView); }));
    QCOMPARE(page->SaveArr.entries().size(), 12);
    // The spent line: its order, amount and day.
    const int last = page->DetailTableView->numberOfSections() - 1;
    RedDetailTableViewCell *spent = nullptr;
    for (int row = 0; row < page->DetailTableView->numberOfRowsInSection(last); ++row) {
        page->DetailTableView->scrollToRowAtIndexPath({ last, row }, Kit::TableViewScrollPosition::Top, false);
        QCoreApplication::processEvents();
        auto *cell = static_cast<RedDetailTableViewCell *>(page->DetailTableView->cellForRowAtIndexPath({ last, row }));
        if (cell && cell->RedStatesLab->text().contains(QStringLiteral("950201")))
            spent = cell;
    }
    QVERIFY(spent);
    QCOMPARE(spent->RedStatesLab->text(), QStringLiteral("已使用红包，订单号:950201"));
    QCOMPARE(spent->RedMoneyLab->text(), QStringLiteral("￥-2.00"));
    QCOMPARE(spent->RedGetTimeLab->text(), TestSupport::seededMonth(f->store(), 2, QStringLiteral("yyyy.MM")) + QStringLiteral(".22"));
    RedPacketFixture::PostCounter home(QStringLiteral("RefreshHBMainView"));
    page->HBback();
    QCOMPARE(home.count, 1);
}

void tst_HBdetailView::loadMoreWaitsForRefresh()
{
    DeviceZone device("Asia/Tokyo");
    HBdetailView *page = openStatement();
    QVERIFY(TestSupport::waitFor([page] { return page->SaveArr.entries().size() == 10 && idle(page); }));
    // A pull-down, then a load-more before its reply: the load-more sends nothing, and the
    // first page shows once.
    const qint64 before = f->sandbox.server().requestCount();
    page->DetailTableView->refreshHeader()->beginRefreshing();
    page->DetailTableView->refreshFooter()->beginRefreshing();
    QVERIFY(RedPacketFixture::footerSaysNoMore(page->DetailTableView));
    QVERIFY(TestSupport::waitFor([page] { return idle(page); }));
    QVERIFY(RedPacketFixture::settle());
    QCOMPARE(f->sandbox.server().requestCount() - before, 1);
    QCOMPARE(page->SaveArr.entries().size(), 10);
    QCOMPARE(RedPacketFixture::sections(page->DetailTableView),
             QStringList({ TestSupport::seededMonth(f->store(), 1) + ":7", TestSupport::seededMonth(f->store(), 2) + ":3" }));
}

void tst_HBdetailView::requestFaults_data()
{
    FaultMatrix::addRows({ QStringLiteral("get_red_water") });
}

void tst_HBdetailView::requestFaults()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    QPointer<HBdetailView> page;
    FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.action = request;
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    step.act = [&] {
        if (page)
            page->back();
        page = openStatement();
    };
    step.succeeded = [&] { return page && !page->SaveArr.entries().isEmpty(); };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_HBdetailView)
#include "tst_HBdetailView.moc"
