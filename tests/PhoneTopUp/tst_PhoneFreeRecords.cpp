// The top-up records as a user meets them, against the sandbox: cards and buttons by state, the
// empty notice, a cancel that gives the deductions back and reloads the list once, a card
// opening its detail, and the load through every fault.
#include "FaultMatrix.h"
#include "LoggedInSeller.h"
#include "MineFixture.h"
#include "PhoneTopUpSeeds.h"
#include "TestMain.h"
#include "WalletLedger.h"
#include "Waiting.h"

#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/RefreshFooter.h"
#include "Kit/TableView.h"
#include "PhoneTopUp/OrderDetailPhoneViewV2.h"
#include "PhoneTopUp/PhoneFreeRecordCell.h"
#include "PhoneTopUp/PhoneFreeRecordView.h"
#include "sandbox/Server.h"

#include <QPointer>
#include <QSet>

// The tests share only cellAt(); each has its own sandbox, and therefore starts from a list that
// holds just the orders it seeds.
class tst_PhoneFreeRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cardsByState();
    void emptyNotice();
    void cancelReloadsOnce();
    void cancelOnTheSecondPageReloadsTheFirst();
    void loadSurvivesFaults_data();
    void loadSurvivesFaults();

private:
    // The card of a row once the list has laid it out.
    static PhoneFreeRecordCell *cellAt(PhoneFreeRecordView *page, int row)
    {
        // Stays null if the wait runs out, since the result of waitFor() is not used. The caller
        // sees a missing card as a null pointer.
        PhoneFreeRecordCell *cell = nullptr;
        TestSupport::waitFor([&] {
            // The cast also gives null for a cell of another type, so the wait goes on until a
            // real record card is there.
            cell = qobject_cast<PhoneFreeRecordCell *>(
                page->mainTableView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(row, 0)));
            return cell != nullptr;
        });
        return cell;
    }
};

// The unpaid order is seeded second and still appears in row 0, because the list shows the newest
// order first. Row 1 is therefore the finished order ending in 001.
void tst_PhoneFreeRecords::cardsByState()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    seedTopUpOrder(f.sandbox.server().store(), QStringLiteral("202612179201001"), 5);
    seedTopUpOrder(f.sandbox.server().store(), QStringLiteral("202612179201002"), 1);
    QPointer<PhoneFreeRecordView> page = new PhoneFreeRecordView(Kit::Screen::bounds(), 1);
    page->present(f.root());
    QVERIFY(TestSupport::waitFor([&] { return page && page->loadCount == 1; }));
    QVERIFY(page->mainTableView);
    // The page has either the table or the empty notice; emptyNotice() checks the opposite case.
    QVERIFY(!page->emptyView);
    QCOMPARE(page->dataMutArray.size(), 2);
    PhoneFreeRecordCell *unpaid = cellAt(page, 0);
    QVERIFY(unpaid);
    QCOMPARE(unpaid->payButton->title(), QStringLiteral("去支付"));
    QVERIFY(!unpaid->cancelButton->isHidden());
    // The card shows the 19.85 still to be paid after deductions, not the price of 29.85.
    QCOMPARE(unpaid->goodsAllMoneyLabel->text(), QStringLiteral("¥19.85"));
    QCOMPARE(unpaid->goodsCategoryLabel->text(), QStringLiteral("充值号码:13800138000"));
    QCOMPARE(unpaid->goodsAllNumLabel->text(), QStringLiteral("共1件商品 实付款："));
    QCOMPARE(unpaid->freightLabel->text(), QStringLiteral("(含运费0.00元)"));
    // State 5 offers a new purchase and no cancel, as a cancelled order does.
    PhoneFreeRecordCell *done = cellAt(page, 1);
    QCOMPARE(done->payButton->title(), QStringLiteral("再次购买"));
    QVERIFY(done->cancelButton->isHidden());
    TestSupport::screenshot(page, QStringLiteral("topup-records"));

    // A card opens its order's detail.
    page->didSelectRowAtIndexPath(page->mainTableView, Kit::IndexPath::indexPathForRow(1, 0));
    // The detail is looked up under the fixture's root, where opening a card places it. Its order
    // number proves that row 1 was used and not the first card.
    auto *detail = f.root()->findChild<OrderDetailPhoneViewV2 *>();
    QVERIFY(detail);
    QCOMPARE(detail->orderNo, QStringLiteral("202612179201001"));
}

// No order is seeded, so a successful load returns nothing. The page must then build the notice
// and no table at all.
void tst_PhoneFreeRecords::emptyNotice()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    QPointer<PhoneFreeRecordView> page = new PhoneFreeRecordView(Kit::Screen::bounds(), 1);
    page->present(f.root());
    QVERIFY(TestSupport::waitFor([&] { return page && page->loadCount == 1; }));
    QVERIFY(page->emptyView);
    QVERIFY(!page->mainTableView);
    // The notice may hold several labels, so it is enough that one of them has the expected
    // sentence.
    bool noticed = false;
    for (auto *label : page->emptyView->findChildren<Kit::Label *>())
        noticed = noticed || label->text() == u"暂时没有充值记录，赶快去充值吧!";
    QVERIFY(noticed);
}

// Confirming a cancel must refund the wallet and load the list again exactly once, since a second
// reload would be a wasted request.
void tst_PhoneFreeRecords::cancelReloadsOnce()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    Sandbox::Store &store = f.sandbox.server().store();
    seedTopUpOrder(store, QStringLiteral("202612179201011"), 1);
    // Taken before the cancel and in hundredths, so the 10.00 refund shows below as balance +
    // 1000.
    const qint64 balance = store.value(QStringLiteral("SELECT balance_amount FROM wallets WHERE seller_id = 1001")).toLongLong();
    QPointer<PhoneFreeRecordView> page = new PhoneFreeRecordView(Kit::Screen::bounds(), 1);
    page->present(f.root());
    QVERIFY(TestSupport::waitFor([&] { return page && page->loadCount == 1; }));
    TestSupport::click(cellAt(page, 0)->cancelButton);
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    TestSupport::click(alert->buttonAtIndex(1));
    QVERIFY(waitForToast(QStringLiteral("操作成功")));
    QVERIFY(TestSupport::waitFor([&] { return page && page->loadCount == 2; }));
    QCOMPARE(store.value(QStringLiteral("SELECT balance_amount FROM wallets WHERE seller_id = 1001")).toLongLong(), balance + 1000);
    // A cancelled order stays in the list; only its button changes, to a new purchase.
    QCOMPARE(page->dataMutArray.size(), 1);
    QCOMPARE(cellAt(page, 0)->payButton->title(), QStringLiteral("再次购买"));
    // One reload: a marker request after it finds no second one pending.
    const int loads = page->loadCount;
    // Comparing at once could miss a reload still under way, so the count is checked only after
    // loadingCount() is back at 0.
    QVERIFY(TestSupport::waitFor([&] { return Singleton::shareInstance()->loadingCount() == 0; }));
    QCOMPARE(page->loadCount, loads);
}

// Cancelling from a later page is the harder case: the reload must replace all loaded records with
// the first page, not append to them, and paging must still work afterwards.
void tst_PhoneFreeRecords::cancelOnTheSecondPageReloadsTheFirst()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    Sandbox::Store &store = f.sandbox.server().store();
    // Twelve top-ups, the oldest unpaid: it is the last card of the second page. Each took
    // 10.00 of revenue, which the seller held.
    TestSupport::setWalletAccounts(store, 1001, { { QStringLiteral("revenue"), 20000 } });
    // Seeded before the others, it becomes the oldest of twelve and ends up in row 11, beyond the
    // first page of ten.
    seedTopUpOrder(store, QStringLiteral("202612179201100"), 1);
    // The counter is padded to two digits, so the numbers run from 202612179201101 to
    // 202612179201111 and all have the same length.
    for (int i = 1; i <= 11; ++i)
        seedTopUpOrder(store, QStringLiteral("2026121792011%1").arg(i, 2, 10, QLatin1Char('0')), 5);
    QPointer<PhoneFreeRecordView> page = new PhoneFreeRecordView(Kit::Screen::bounds(), 1);
    page->present(f.root());
    QVERIFY(TestSupport::waitFor([&] { return page && page->loadCount == 1; }));
    QCOMPARE(page->dataMutArray.size(), 10);
    // The footer asks for the next page, which adds the remaining two records to the ten already
    // loaded.
    page->mainTableView->refreshFooter()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return page->loadCount == 2; }));
    QCOMPARE(page->dataMutArray.size(), 12);
    QCOMPARE(page->dataMutArray.last()->order_no, QStringLiteral("202612179201100"));

    // Scrolled to the end: the list asks for a third page, which is empty.
    page->mainTableView->scrollToRowAtIndexPath(Kit::IndexPath::indexPathForRow(11, 0), Kit::TableViewScrollPosition::Middle,
                                                false);
    // The request for the third page has to finish first. Otherwise its load could raise loadCount
    // after the value is saved below and be mistaken for the reload after the cancel.
    QVERIFY(f.quiet());
    PhoneFreeRecordCell *unpaid = cellAt(page, 11);
    QVERIFY(unpaid);
    QCOMPARE(unpaid->payButton->title(), QStringLiteral("去支付"));
    TestSupport::screenshot(page, QStringLiteral("topup-records-second-page"));
    // Saved only now because scrolling may have caused further loads, so the wait after the cancel
    // compares with this value instead of a fixed number.
    const int loads = page->loadCount;
    TestSupport::click(unpaid->cancelButton);
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    TestSupport::click(alert->buttonAtIndex(1));
    QVERIFY(waitForToast(QStringLiteral("操作成功")));
    QVERIFY(TestSupport::waitFor([&] { return page && page->loadCount > loads; }));
    QVERIFY(f.quiet());
    // The first page again, each record once.
    QCOMPARE(page->dataFrom1, 1);
    // Ten records mean that the twelve from before were dropped. Appending the first page to them
    // would give 22.
    QCOMPARE(page->dataMutArray.size(), 10);
    // A set keeps equal order numbers once, so ten entries prove that no record is listed twice.
    QSet<QString> numbers;
    for (const auto &record : page->dataMutArray)
        numbers.insert(record->order_no);
    QCOMPARE(numbers.size(), 10);
    // Further down, the cancelled top-up is no longer payable.
    page->mainTableView->refreshFooter()->beginRefreshing();
    // Waits for the number of records instead of loadCount, which by now depends on how many loads
    // the scrolling and the cancel caused.
    QVERIFY(TestSupport::waitFor([&] { return page->dataMutArray.size() == 12; }));
    QVERIFY(f.quiet());
    QCOMPARE(page->dataMutArray.last()->order_no, QStringLiteral("202612179201100"));
    // Row 11 has to be scrolled into view again so that the list lays out its card and cellAt()
    // can find it.
    page->mainTableView->scrollToRowAtIndexPath(Kit::IndexPath::indexPathForRow(11, 0), Kit::TableViewScrollPosition::Middle,
                                                false);
    QVERIFY(f.quiet());
    // Reaching the end again must not add anything to the twelve records.
    QCOMPARE(page->dataMutArray.size(), 12);
    QCOMPARE(cellAt(page, 11)->payButton->title(), QStringLiteral("再次购买"));
}

void tst_PhoneFreeRecords::loadSurvivesFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

// Runs the list request through the fault matrix and also records what the page tells the user
// between the failure and the retry.
void tst_PhoneFreeRecords::loadSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    seedTopUpOrder(f.sandbox.server().store(), QStringLiteral("202612179201021"), 1);
    QPointer<PhoneFreeRecordView> page;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("VexoRechargeService");
    step.method = QStringLiteral("VexoRechargeMain");
    step.action = QStringLiteral("get_vexorecharge_orders");
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    step.act = [&] {
        // Deleting the old page first means that a record or table seen later can only come from
        // the new attempt.
        delete page;
        page = new PhoneFreeRecordView(Kit::Screen::bounds(), 1);
        page->present(f.root());
    };
    // A failed first load says why in the empty notice, never that there are no records; only
    // a good one lists the order.
    QStringList noticeAfterFailure;
    step.retry = [&] {
        // The notice is read before act() runs, because act() deletes the page together with its
        // labels.
        if (page && page->emptyView) {
            for (auto *label : page->emptyView->findChildren<Kit::Label *>())
                noticeAfterFailure << label->text();
        }
        step.act();
    };
    // The record alone is not enough: the table must exist too, as a page that shows the empty
    // notice has none.
    step.succeeded = [&] { return page && page->dataMutArray.size() == 1 && page->mainTableView; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    // Comparing the whole list requires a single text, collected once. The "no records" sentence,
    // a second label or a failure without a notice would each make it differ.
    QCOMPARE(noticeAfterFailure, QStringList { QStringLiteral("网络异常") });
}

MALL_TEST_MAIN(tst_PhoneFreeRecords)
#include "tst_PhoneFreeRecords.moc"
