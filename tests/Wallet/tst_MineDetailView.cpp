// The income and cash-out records as a seller meets them: a withdrawal made on the withdrawal
// page under "提现记录", applied and, after the back office paid it and a pull, paid, with its
// detail; the money-flow entries paged to their end, opening their orders; the two income tabs
// by month number; and every request failing.
#include "TestMain.h"
#include "WalletLedger.h"
#include "StatementFixture.h"

#include "Common/ShareButton.h"
#include "FaultMatrix.h"
#include "Kit/ActionSheet.h"
#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "Orders/OrderDetailViewV2.h"
#include "Wallet/DepositAccountView.h"
#include "Wallet/DepositRecordDetailView.h"
#include "Wallet/DepositView.h"
#include "Wallet/IDepositView.h"
#include "Wallet/MineDetailView.h"
#include "Wallet/WithdrawalRules.h"
#include "sandbox/SoapClient.h"

#include <QJsonDocument>
#include <QJsonObject>

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

namespace {

// "title|state" of every row, section by section.
QStringList recordRows(MineDetailView *page)
{
    QStringList shown;
    for (const auto &section : page->rows)
        for (const auto &row : section)
            shown << row.title + u'|' + row.state;
    return shown;
}

// Adds up the month sections. The paging tests wait on this total, because a further page may
// lengthen a section already shown instead of adding one.
int recordCount(MineDetailView *page)
{
    int count = 0;
    for (const auto &section : page->rows)
        count += int(section.size());
    return count;
}

} // namespace

// Each test builds its own StatementFixture in f before it opens a page, then drives the page
// through clicks, pulls and load-more and waits for the rows to change. Page type 0 is the money
// flow, 1 the two income tabs and 3 the cash-out records.
class tst_MineDetailView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, also when a QVERIFY has
    // returned early, so no sandbox state carries over into the next case.
    void cleanup() { f.reset(); }
    // First: the screenshots of these show no notice left over from an earlier page's test.
    void incomeTabsByMonthNumber();
    void sellerWithoutCashOuts();
    void moneyFlowPagedByTheLastEntry();
    void withdrawalShowsUnderItsRecords();
    void requestFaults_data();
    void requestFaults();
    void moneyFlowEntryOpensItsOrder();
    void pullDuringANextPageShowsEachEntryOnce();

private:
    // Type 3 has its first load asked for here. The tests of types 0 and 1 wait for their rows
    // without such a call.
    MineDetailView *openRecords(int pageType)
    {
        auto *page = ShareView::open<MineDetailView>(Kit::Screen::bounds(), QVariantList { 1, pageType });
        if (pageType == 3)
            page->loadAndRefreshData();
        return page;
    }
    std::unique_ptr<StatementFixture> f;
};

void tst_MineDetailView::withdrawalShowsUnderItsRecords()
{
    // The merchant has passed the real-name check and bound WeChat.
    f = std::make_unique<StatementFixture>(Sandbox::Seed::merchant);
    // The amount given here is the one expected back as ￥1.00 in the record row and in the detail.
    auto *withdraw = ShareView::open<IDepositView>(Kit::Screen::bounds(), QStringLiteral("1.00"), false);
    TestSupport::click(withdraw->accountRowButton);
    DepositAccountView *pick = f->waitForPage<DepositAccountView>();
    QVERIFY(pick);
    // The account list fills after the page has opened, so there is no cell to click until a
    // section exists.
    QVERIFY(TestSupport::waitFor([pick] { return pick->DATableView->numberOfSections() > 0; }));
    TestSupport::click(pick->DATableView->cellForRowAtIndexPath({ 0, 0 }));
    QVERIFY(TestSupport::waitFor([withdraw] { return withdraw->choseAcountInfo != nullptr; }));
    TestSupport::click(withdraw->CodeBtn);
    // The code is read from the sandbox server, so the test first waits for the button to leave
    // its touched state after the click.
    QVERIFY(TestSupport::waitFor([withdraw] { return !withdraw->CodeBtn->m_touch; }));
    AccountPageFixture::typeInto(withdraw->checkCodeTextField, f->sandbox.server().lastSentCode(QStringLiteral("13800000002")));
    TestSupport::click(withdraw->withdrawButton);
    // Two alerts follow each other: button 1 of this one goes on with the withdrawal, and button 0
    // of the next closes the result.
    Kit::AlertView *confirm = WalletFixture::alertTagged(WithdrawalRules::smallAlertTag);
    QVERIFY(confirm);
    TestSupport::click(confirm->buttonAtIndex(1));
    Kit::AlertView *result = WalletFixture::alertTagged(WithdrawalRules::resultAlertTag);
    QVERIFY(result);
    TestSupport::click(result->buttonAtIndex(0));
    QVERIFY(f->quiet());
    // The rate-the-app sheet that follows a withdrawal: not now.
    QVERIFY(TestSupport::waitFor([] { return !Kit::ActionSheet::visibleSheets().isEmpty(); }));
    Kit::ActionSheet *sheet = Kit::ActionSheet::visibleSheets().first();
    sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
    QVERIFY(f->quiet());

    // The withdrawal page's "提现记录" row.
    auto *deposit = ShareView::open<DepositView>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(f->quiet());
    TestSupport::click(deposit->MTableView->cellForRowAtIndexPath({ 0, 2 }));
    MineDetailView *records = f->waitForPage<MineDetailView>();
    QVERIFY(records);
    QCOMPARE(records->titleName, QStringLiteral("提现记录"));
    QVERIFY(records->iSNeedChangeColor);
    // The new cash-out on top of the two paid ones of months before.
    QVERIFY(TestSupport::waitFor([records] { return recordCount(records) == 3; }));
    QCOMPARE(records->rows.at(0).at(0).state, QStringLiteral("申请中"));
    // mid(1) leaves out the new cash-out, so the two matches must be the older rows. The bar in
    // the filter ties the match to the start of the state, not to a title.
    QCOMPARE(recordRows(records).mid(1).filter(QStringLiteral("|已到账")).size(), 2);
    QCOMPARE(records->rows.at(0).at(0).amount, QStringLiteral("￥1.00"));
    QVERIFY(records->rows.at(0).at(0).title.startsWith(QStringLiteral("微信 ")));
    QVERIFY(records->rows.at(0).at(0).arrow);
    QVERIFY(records->MDTableView->refreshHeader());

    // Paid by the back office, then a pull from the top.
    const qint64 id = f->sandbox.server().store().value(QStringLiteral("SELECT id FROM withdrawals WHERE state = 'applied'")).toLongLong();
    Sandbox::SoapClient control(f->sandbox.server().baseUrl());
    const QByteArray body = QJsonDocument(QJsonObject { { QStringLiteral("id"), id }, { QStringLiteral("state"), QStringLiteral("paid") } }).toJson();
    // This changes the state on the server alone. The open page has to pull before it can show the
    // payment.
    QCOMPARE(control.post(QStringLiteral("/sandbox/wallet/withdrawal"), body, QByteArray(), "application/json").status, 200);
    StatementFixture::pullDown(records->MDTableView);
    // value(0) gives an empty string when there are no rows, so the wait can go on polling if the
    // list is emptied during the reload. at(0) would assert there.
    QVERIFY(TestSupport::waitFor([records] { return recordRows(records).value(0).endsWith(QStringLiteral("|已到账")); }));
    f->settle();
    TestSupport::screenshot(f->window->window(), QStringLiteral("cash-out-records"));

    TestSupport::click(records->MDTableView->cellForRowAtIndexPath({ 0, 0 }));
    DepositRecordDetailView *detail = f->waitForPage<DepositRecordDetailView>();
    QVERIFY(detail);
    QCOMPARE(detail->titleName, QStringLiteral("提现记录详情"));
    // The labels are checked by position: 0 amount, 1 account kind, 3 state, 5 name, 6 withdrawal
    // id, 7 any text. A row added or moved on the detail page shifts these indexes.
    QCOMPARE(detail->valueLabels.size(), 8);
    QCOMPARE(detail->valueLabels.at(0)->text(), QStringLiteral("￥1.00"));
    QCOMPARE(detail->valueLabels.at(1)->text(), QStringLiteral("微信"));
    QCOMPARE(detail->valueLabels.at(3)->text(), QStringLiteral("已到账"));
    QCOMPARE(detail->valueLabels.at(5)->text(), QStringLiteral("王记商行"));
    QCOMPARE(detail->valueLabels.at(6)->text(), QString::number(id));
    QVERIFY(!detail->valueLabels.at(7)->text().isEmpty());
    f->settle();
    TestSupport::screenshot(f->window->window(), QStringLiteral("cash-out-detail"));
}

void tst_MineDetailView::sellerWithoutCashOuts()
{
    f = std::make_unique<StatementFixture>();
    MineDetailView *page = openRecords(3);
    // An empty list gives no row count to wait for, so the test waits for quiet before it looks.
    // Checking at once would also pass before the reply had come.
    QVERIFY(f->quiet());
    QVERIFY(page->rows.isEmpty());
    QCOMPARE(page->MDTableView->numberOfSections(), 0);
    // Neither pull-down nor load-more is offered.
    QVERIFY(!page->MDTableView->refreshHeader());
    QVERIFY(!page->MDTableView->refreshFooter());
}

void tst_MineDetailView::moneyFlowPagedByTheLastEntry()
{
    f = std::make_unique<StatementFixture>();
    MineDetailView *page = openRecords(0);
    QCOMPARE(page->titleName, QStringLiteral("明细"));
    // The seeded money flow has 25 entries, which arrive as pages of 10, 10 and 5.
    QVERIFY(TestSupport::waitFor([page] { return recordCount(page) == 10; }));
    QCOMPARE(page->monthArray.first(), f->month(1));
    // A revenue entry with its order shows the arrow.
    QVERIFY(page->rows.at(0).at(0).arrow);
    QVERIFY(page->rows.at(0).at(0).title.startsWith(QStringLiteral("补贴-")) || page->rows.at(0).at(0).title.startsWith(QStringLiteral("营收-")));
    f->settle();
    TestSupport::screenshot(f->window->window(), QStringLiteral("money-flow-details"));
    // Kept from before the second page, to show below that the cursor moves on to a smaller id. A
    // cursor that stood still would ask for the same entries again.
    const qint64 cursor = page->details.nextCursor();
    StatementFixture::loadMore(page->MDTableView);
    QVERIFY(TestSupport::waitFor([page] { return recordCount(page) == 20; }));
    QVERIFY(page->details.nextCursor() < cursor);
    StatementFixture::loadMore(page->MDTableView);
    QVERIFY(TestSupport::waitFor([page] { return recordCount(page) == 25; }));
    QCOMPARE(page->monthArray.last(), f->month(8));
    // Past the end: nothing changes and both controls stop.
    StatementFixture::loadMore(page->MDTableView);
    // The count is 25 already, so waiting for 25 would succeed before any reply. Quiet comes
    // first, and then the count is checked.
    QVERIFY(f->quiet());
    QCOMPARE(recordCount(page), 25);
    QVERIFY(!page->MDTableView->refreshFooter()->isRefreshing());
    // A pull from the top: the first page again.
    StatementFixture::pullDown(page->MDTableView);
    // Falling from 25 to 10 shows that the pull replaces the list; appending the first page would
    // give 35.
    QVERIFY(TestSupport::waitFor([page] { return recordCount(page) == 10; }));
}

// A pull from the top while a next page is out: that page belongs to the old list and is dropped.
void tst_MineDetailView::pullDuringANextPageShowsEachEntryOnce()
{
    f = std::make_unique<StatementFixture>();
    MineDetailView *page = openRecords(0);
    QVERIFY(TestSupport::waitFor([page] { return recordCount(page) == 10; }));
    // The first page's replies must be in before the hold is set, so that the request it catches
    // is the load-more and not one left from opening the page.
    QVERIFY(StatementFixture::repliesIn(page));
    f->holdNext(QStringLiteral("seller_get_allearns"));
    // The order matters: the load-more goes out first and is held, then the pull starts a new
    // list. The other way round, the hold would catch the pull's request.
    StatementFixture::loadMore(page->MDTableView);
    StatementFixture::pullDown(page->MDTableView);
    QVERIFY(StatementFixture::repliesIn(page));
    // Ten entries are the new first page alone. Had the late page been added as well, there would
    // be 20.
    QCOMPARE(recordCount(page), 10);
    QVERIFY(TestSupport::waitFor([page] { return !page->MDTableView->refreshHeader()->isRefreshing(); }));
    // Dropping the late page must not block paging: the same ten entries can be asked for again
    // and bring the list to 20.
    StatementFixture::loadMore(page->MDTableView);
    QVERIFY(TestSupport::waitFor([page] { return recordCount(page) == 20; }));
}

void tst_MineDetailView::moneyFlowEntryOpensItsOrder()
{
    f = std::make_unique<StatementFixture>();
    MineDetailView *page = openRecords(0);
    QVERIFY(TestSupport::waitFor([page] { return recordCount(page) == 10; }));
    f->settle();
    TestSupport::click(page->MDTableView->cellForRowAtIndexPath({ 0, 0 }));
    OrderDetailViewV2 *detail = f->waitForPage<OrderDetailViewV2>();
    QVERIFY(detail);
    // The order number is compared with the entry behind the clicked cell, so this also checks
    // that the table rows and the statement's entries are in step.
    QCOMPARE(detail->orderNo, page->details.entryAt(0, 0)->order_no);
    QVERIFY(f->quiet());
}

void tst_MineDetailView::incomeTabsByMonthNumber()
{
    f = std::make_unique<StatementFixture>();
    MineDetailView *page = openRecords(1);
    QCOMPARE(page->titleName, QStringLiteral("我的收入"));
    QCOMPARE(page->incomeTotal->currentTitle(), QStringLiteral("￥193.32元"));
    QCOMPARE(page->subsidyTotal->currentTitle(), QStringLiteral("￥230.40元"));
    // Seller 1001's revenue of the eight months before the sandbox's, by month number.
    const QStringList revenueSections = f->monthNumberSections({ -1, -2, -2, -3, -4, -5, -5, -6, -6, -7, -7, -8, -8 });
    QStringList revenueMonths;
    // Keeps the part before the first colon, which is the month title.
    for (const QString &section : revenueSections)
        revenueMonths << section.section(u':', 0, 0);
    // Sections go by month number from 12 down, not by date. If the sandbox's month were May, the
    // eight months before it would be 4, 3, 2, 1, 12, 11, 10 and 9, and December would come first.
    QVERIFY(TestSupport::waitFor([&] { return page->monthArray == revenueMonths; }));
    QCOMPARE(page->superType, 1);
    QCOMPARE(recordCount(page), 13);
    // The eighth month before and no month of another year: its two entries share it with nothing else.
    const qsizetype eighth = page->monthArray.indexOf(QStringLiteral("%1月").arg(f->monthNumber(-8)));
    QVERIFY(eighth >= 0);
    QCOMPARE(page->rows.at(eighth).size(), 2);
    // The marker sits at the left edge for the revenue tab and moves to half the screen width for
    // the subsidy tab.
    QCOMPARE(page->hView->frame().x(), 0.0);
    f->settle();
    TestSupport::screenshot(f->window->window(), QStringLiteral("my-income-revenue"));

    TestSupport::click(page->subsidyTotal);
    // The count and titles are read straight after this wait, so the page must not switch
    // superType before the subsidy rows are in place.
    QVERIFY(TestSupport::waitFor([page] { return page->superType == 2; }));
    QCOMPARE(page->hView->frame().x(), Kit::Screen::width() / 2);
    QCOMPARE(recordCount(page), 12);
    // first() is the highest month number among the eight, which is not always the latest month.
    QCOMPARE(page->monthArray.first(), f->monthNumberSections({ -1, -2, -3, -4, -5, -6, -7, -8 }).first().section(u':', 0, 0));
    QVERIFY(page->rows.at(0).at(0).title.contains(QStringLiteral("下级")));
    f->settle();
    TestSupport::screenshot(f->window->window(), QStringLiteral("my-income-subsidy"));
    // A subsidy row opens nothing.
    TestSupport::click(page->MDTableView->cellForRowAtIndexPath({ 0, 0 }));
    QVERIFY(f->quiet());
    QVERIFY(!f->topPage(page));
}

void tst_MineDetailView::requestFaults_data()
{
    // Supplies the request and fault columns that requestFaults() fetches. A new request here also
    // needs its page type, and its own step if opening the page doesn't send it.
    FaultMatrix::addRows({ QStringLiteral("seller_get_mention"), QStringLiteral("seller_get_allearns"),
                           QStringLiteral("seller_get_earning"), QStringLiteral("seller_get_detailcommi") });
}

void tst_MineDetailView::requestFaults()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    f = std::make_unique<StatementFixture>();
    // A cash-out on record for the records page.
    f->sandbox.server().store().exec(QStringLiteral("INSERT INTO withdrawals (seller_id, account_keyid, amount, state, day, created_at)"
                                                    " VALUES (1001, 'wx-unionid-1001', 500, 'paid', ?, ?)"),
                                     { f->month(2, QStringLiteral("yyyy-MM-01")), f->month(2, QStringLiteral("yyyy-MM-01 10:00:00")) });
    // The account figure is set to the same 500 as the cash-out just inserted.
    TestSupport::setWalletAccounts(f->sandbox.server().store(), 1001, { { QStringLiteral("mention"), 500 } });
    // The two remaining requests both belong to the income page, one for each tab.
    const int pageType = request == u"seller_get_mention" ? 3 : request == u"seller_get_allearns" ? 0 : 1;
    // Declared outside the lambdas, which capture it by reference: act puts a new page here and
    // succeeded reads it.
    MineDetailView *page = nullptr;
    FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.action = request;
    // A refusal by the server is expected to raise no notice, and tb_userbehavior is named as the
    // table that may change meanwhile.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (request == u"seller_get_detailcommi") {
        page = openRecords(1);
        // The revenue tab has to load first, so that the step under fault is the click on the
        // subsidy tab and not the opening of the page.
        QVERIFY(TestSupport::waitFor([page] { return recordCount(page) > 0; }));
        step.act = [&] { TestSupport::click(page->subsidyTotal); };
        // Revenue rows already make the count positive, so superType must be 2 as well before this
        // counts as success.
        step.succeeded = [&] { return page->superType == 2 && recordCount(page) > 0; };
    } else {
        // Opening the page is what sends the request. The step can be run again, so a page from an
        // earlier run is closed before a new one opens.
        step.act = [&] {
            if (page)
                page->back();
            page = openRecords(pageType);
        };
        // The page is still null until act has run once.
        step.succeeded = [&] { return page && recordCount(page) > 0; };
    }
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_MineDetailView)
#include "tst_MineDetailView.moc"
