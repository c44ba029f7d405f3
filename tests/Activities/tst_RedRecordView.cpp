// The hand-out records as a seller meets them: pages of 10, 3 and none, the state of each
// kind of record, a failed page asked again, a pull-down showing page 1 only, a record's
// receivers with the new-user badge following each row's own flag, and both requests failing
// every way.
#include "TestMain.h"
#include "RedPacketFixture.h"

#include "Activities/PlayEarn/RedReceiveDetailsView.h"
#include "Activities/PlayEarn/RedRecordTableViewCell.h"
#include "Activities/PlayEarn/RedRecordView.h"
#include "Activities/PlayEarn/RedTableViewCell.h"
#include "FaultMatrix.h"
#include "Kit/Screen.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

// Works on a live page against the sandbox server, with a fixture built new for each test. The
// tests share one rhythm: open the records page, wait until the expected row count is there and
// nothing is loading, act through the same header, footer or cell a user would touch, then wait
// again before comparing.
class tst_RedRecordView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { f = std::make_unique<RedPacketFixture>(Sandbox::Seed::seller); }
    void cleanup() { f.reset(); }
    void pagesToTheEnd();
    void rows_data();
    void rows();
    void failedPageIsAskedAgain();
    void receivers();
    void requestFaults_data();
    void requestFaults();

private:
    static RedRecordView *openRecords() { return ShareView::open<RedRecordView>(Kit::Screen::bounds(), qint64(1)); }
    // A row count can be right while a request or a refresh indicator is still active, so this
    // asks for three things: no X_Net child left under the page, the footer at rest and the header
    // at rest. Tests join it with a row count or page number.
    static bool idle(RedRecordView *page)
    {
        return page->findChildren<X_Net *>().isEmpty() && !page->tableView->refreshFooter()->isRefreshing()
            && !page->tableView->refreshHeader()->isRefreshing();
    }
    static void loadMore(RedRecordView *page) { page->tableView->refreshFooter()->beginRefreshing(); }
    // Made in init and dropped in cleanup, so server data and faults added by one test do not
    // reach the next.
    std::unique_ptr<RedPacketFixture> f;
};

void tst_RedRecordView::pagesToTheEnd()
{
    RedRecordView *page = openRecords();
    QCOMPARE(page->titleName, QStringLiteral("发放记录"));
    QVERIFY(TestSupport::waitFor([page] { return page->dataMutArray.size() == 10 && idle(page); }));
    f->settle();
    TestSupport::screenshot(f->window->window(), QStringLiteral("red-hand-out-records"));
    loadMore(page);
    QVERIFY(TestSupport::waitFor([page] { return page->dataMutArray.size() == 13 && idle(page); }));
    // Three rows are fewer than a full page of ten, yet the footer must not announce the end here.
    // The announcement comes with the third request, which brings no rows: 10, then 13, then still
    // 13 with page() at 3.
    QVERIFY(!RedPacketFixture::footerSaysNoMore(page->tableView));
    loadMore(page);
    QVERIFY(TestSupport::waitFor([page] { return RedPacketFixture::footerSaysNoMore(page->tableView) && idle(page); }));
    QCOMPARE(page->dataMutArray.size(), 13);
    QCOMPARE(page->page(), 3);
    // A pull-down shows page 1 only.
    page->tableView->refreshHeader()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([page] { return idle(page) && page->page() == 1; }));
    // The rows fall from 13 to 10, which shows that a pull-down replaces the list; appending page
    // 1 would have given 23.
    QCOMPARE(page->dataMutArray.size(), 10);
    QCOMPARE(page->dataMutArray.first()->share_id.toLongLong(), 950213);
}

void tst_RedRecordView::rows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("count");
    QTest::newRow("being received") << 0 << "红包编码:HB950213" << "领\n取\n中" << "已领取2/5个";
    QTest::newRow("all received") << 1 << "红包编码:HB950212" << "已\n领\n完" << "已领取5/5个";
    QTest::newRow("expired") << 2 << "红包编码:HB950211" << "已\n过\n期" << "已领取3/5个";
}

void tst_RedRecordView::rows()
{
    QFETCH(int, row);
    RedRecordView *page = openRecords();
    QVERIFY(TestSupport::waitFor([page] { return page->dataMutArray.size() == 10 && idle(page); }));
    // The cast comes before the null check, which works because static_cast leaves a null pointer
    // null. Ten rows are loaded at this point, so rows 0 to 2 exist.
    auto *cell = static_cast<RedRecordTableViewCell *>(page->tableView->cellForRowAtIndexPath({ 0, row }));
    QVERIFY(cell);
    QTEST(cell->BMLabel->text(), "code");
    QTEST(cell->typeLabel->text(), "state");
    QTEST(cell->countLabel->text(), "count");
    QCOMPARE(cell->contentsLabel->text(), QStringLiteral("口令:恭喜发财"));
    // Of the three rows tested, row 0 is the one still being received and has the amber label; the
    // expired and the fully received ones share gray, so their text is what tells them apart.
    QCOMPARE(cell->typeLabel->backgroundColor(), row == 0 ? QColor(240, 182, 10) : QColor(Qt::gray));
}

void tst_RedRecordView::failedPageIsAskedAgain()
{
    RedRecordView *page = openRecords();
    QVERIFY(TestSupport::waitFor([page] { return page->dataMutArray.size() == 10 && idle(page); }));
    Sandbox::Fault refuse;
    refuse.action = QStringLiteral("get_share_detail_list");
    refuse.mode = Sandbox::Fault::Mode::Code;
    // The fault is spent on one request. It is added after page 1 has arrived, so it hits the
    // request for page 2 and leaves the second pull-up to succeed.
    refuse.times = 1;
    f->sandbox.server().addFault(refuse);
    loadMore(page);
    // The counter has to return to 1 after the refusal. From there the next pull-up asks for page
    // 2 and brings the three missing rows; had it stayed at 2, page 3 would be asked for and the
    // list would remain at 10.
    QVERIFY(TestSupport::waitFor([page] { return idle(page) && page->page() == 1; }));
    QCOMPARE(page->dataMutArray.size(), 10);
    loadMore(page);
    QVERIFY(TestSupport::waitFor([page] { return page->dataMutArray.size() == 13 && idle(page); }));
    QCOMPARE(page->page(), 2);
}

void tst_RedRecordView::receivers()
{
    RedRecordView *page = openRecords();
    QVERIFY(TestSupport::waitFor([page] { return page->dataMutArray.size() == 10 && idle(page); }));
    TestSupport::click(page->tableView->cellForRowAtIndexPath({ 0, 0 }));
    QVERIFY(TestSupport::waitFor([this] { return !f->pages<RedReceiveDetailsView>().isEmpty(); }));
    RedReceiveDetailsView *details = f->pages<RedReceiveDetailsView>().last();
    QCOMPARE(details->titleName, QStringLiteral("领取明细"));
    QCOMPARE(details->shareID.toLongLong(), 950213);
    QVERIFY(TestSupport::waitFor([details] { return details->dataMutArray.size() == 2; }));
    QVERIFY(RedPacketFixture::settle());
    // One reused cell across both rows: the badge follows each row's own flag.
    for (int pass = 0; pass < 2; ++pass) {
        auto *isNew = static_cast<RedTableViewCell *>(details->tableView->cellForRowAtIndexPath({ 0, 0 }));
        // Checked before row 1 is fetched, because the reused cell may be the same object and
        // would then carry row 1's state. The second pass matters too: row 1 has hidden the badge
        // by then, so row 0 must show it again explicitly.
        QVERIFY(!isNew->newUserLabel->isHidden());
        auto *known = static_cast<RedTableViewCell *>(details->tableView->cellForRowAtIndexPath({ 0, 1 }));
        QVERIFY(known->newUserLabel->isHidden());
        details->tableView->reloadData();
    }
    f->settle();
    TestSupport::screenshot(f->window->window(), QStringLiteral("red-hand-out-receivers"));
    // Another seller's hand-out shows no receivers.
    auto *other = new RedReceiveDetailsView(Kit::Screen::bounds(), qint64(1), QVariant(950999));
    other->present(f->root());
    QVERIFY(RedPacketFixture::idle(other));
    QCOMPARE(other->dataMutArray.size(), 0);
}

void tst_RedRecordView::requestFaults_data()
{
    FaultMatrix::addRows({ QStringLiteral("get_share_detail_list"), QStringLiteral("get_more_share_detail_list") });
}

void tst_RedRecordView::requestFaults()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    RedRecordView *records = openRecords();
    QVERIFY(TestSupport::waitFor([records] { return records->dataMutArray.size() == 10 && idle(records); }));
    // Becomes null by itself when the page is destroyed, so the action below can test it before
    // calling back() on a page from an earlier run.
    QPointer<RedReceiveDetailsView> details;
    FaultStep step;
    step.service = QStringLiteral("RedCompetitionService");
    step.action = request;
    step.refusal = TestSupport::RefusalNotice::Nothing;
    // Names the one table whose contents may differ after a run.
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (request == u"get_share_detail_list") {
        step.act = [records] { records->tableView->refreshHeader()->beginRefreshing(); };
        step.succeeded = [records] { return idle(records) && records->dataMutArray.size() == 10; };
    } else {
        // Written to be run repeatedly: an earlier receivers page is closed first, then a new one
        // is opened, which loads its list afresh. The captures by reference hold because the
        // matrix runs the step before this function returns.
        step.act = [&] {
            if (details)
                details->back();
            details = new RedReceiveDetailsView(Kit::Screen::bounds(), qint64(1), QVariant(950213));
            details->present(records);
        };
        step.succeeded = [&] { return details && details->dataMutArray.size() == 2; };
    }
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_RedRecordView)
#include "tst_RedRecordView.moc"
