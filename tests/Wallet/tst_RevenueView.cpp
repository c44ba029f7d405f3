// The revenue account as a seller meets it: the header of the seller's figures, the revenue
// flow by month loaded to its end, a pull from the top, a failed next page asked again, an
// entry opening its order (a top-up entry the top-up page), and every request failing.
#include "TestMain.h"
#include "StatementFixture.h"

#include "FaultMatrix.h"
#include "Kit/Screen.h"
#include "Orders/OrderDetailViewV2.h"
#include "PhoneTopUp/OrderDetailPhoneViewV2.h"
#include "Wallet/RevenueTableviewCellTableViewCell.h"
#include "Wallet/RevenueView.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

class tst_RevenueView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { f.reset(); }
    void headerAndFlowLoadedToTheEnd();
    void pullFromTheTopStartsAgain();
    void pullDuringANextPageShowsEachRowOnce();
    void failedNextPageIsAskedAgain();
    void entriesOpenTheirOrders_data();
    void entriesOpenTheirOrders();
    void entryWithoutAnOrderOpensNothing();
    void requestFaults_data();
    void requestFaults();

private:
    RevenueView *openRevenue(const Sandbox::SeedAccount &account = Sandbox::Seed::seller)
    {
        if (!f)
            f = std::make_unique<StatementFixture>(account);
        return ShareView::open<RevenueView>(Kit::Screen::bounds(), qint64(1));
    }
    static bool shows(RevenueView *page, const QStringList &sections)
    {
        return TestSupport::waitFor([&] { return StatementFixture::sections(page->RevenueTableiView) == sections; });
    }
    // Seller 1001's revenue months, the newest the month before the sandbox's: the first page,
    // and the whole flow, whose second page adds to the seventh month and brings the eighth.
    QStringList revenueFirstPage() { return f->monthSections({ { 1, 1 }, { 2, 2 }, { 3, 1 }, { 4, 1 }, { 5, 2 }, { 6, 2 }, { 7, 1 } }); }
    QStringList revenueWhole()
    {
        return f->monthSections({ { 1, 1 }, { 2, 2 }, { 3, 1 }, { 4, 1 }, { 5, 2 }, { 6, 2 }, { 7, 2 }, { 8, 2 } });
    }
    // Seller 1002's revenue, newest first: the profits of two customer orders completed 32 and
    // 66 days before the sandbox's day, then the fourth month before with its own orders and top-ups.
    QStringList merchantSections()
    {
        const QDate day = f->sandbox.server().store().seedDay();
        return { QStringLiteral("%1:1").arg(day.addDays(-32).toString(QStringLiteral("yyyy年MM月"))),
                 QStringLiteral("%1:1").arg(day.addDays(-66).toString(QStringLiteral("yyyy年MM月"))),
                 f->monthSections({ { 4, 4 } }).first() };
    }
    std::unique_ptr<StatementFixture> f;
};

void tst_RevenueView::headerAndFlowLoadedToTheEnd()
{
    RevenueView *page = openRevenue();
    QCOMPARE(page->titleName, QStringLiteral("营收"));
    QVERIFY(shows(page, revenueFirstPage()));
    QVERIFY(TestSupport::waitFor([page] { return !page->frozen_Lab->text().isEmpty(); }));
    QCOMPARE(page->can_total_Lab->text(), QStringLiteral("￥84.70"));
    QCOMPARE(page->frozen_Lab->text(), QStringLiteral("未结算营收(元)：\n49.52"));
    QCOMPARE(page->shop_clearing_Lab->text(), QStringLiteral("已结算总营收(元)：\n143.80"));
    QCOMPARE(page->mention_Lab->text(), QStringLiteral("已使用营收(元)：\n59.10"));
    f->settle();
    auto *row = static_cast<RevenueTableviewCellTableViewCell *>(page->RevenueTableiView->cellForRowAtIndexPath({ 0, 0 }));
    QVERIFY(row);
    QCOMPARE(row->GetMoney->text(), QStringLiteral("￥ 24.76"));
    QCOMPARE(row->GetTypeName->text(), QStringLiteral("未结算"));
    QCOMPARE(row->GetTime->text(), f->month(1, QStringLiteral("yyyy.MM.02 09:30:00")));
    QVERIFY(!row->ConnectLab->text().isEmpty());
    TestSupport::screenshot(f->window->window(), QStringLiteral("revenue-account"));

    // The next page adds to January and brings December of the year before; then the end.
    StatementFixture::loadMore(page->RevenueTableiView);
    QVERIFY(shows(page, revenueWhole()));
    QCOMPARE(page->statement.page(), 2);
    StatementFixture::loadMore(page->RevenueTableiView);
    QVERIFY(TestSupport::waitFor([page] { return StatementFixture::footerSaysNoMore(page->RevenueTableiView); }));
    QCOMPARE(StatementFixture::sections(page->RevenueTableiView), revenueWhole());
}

void tst_RevenueView::pullFromTheTopStartsAgain()
{
    RevenueView *page = openRevenue();
    QVERIFY(shows(page, revenueFirstPage()));
    StatementFixture::loadMore(page->RevenueTableiView);
    QVERIFY(shows(page, revenueWhole()));
    StatementFixture::pullDown(page->RevenueTableiView);
    // Emptied at once; the first page alone comes back.
    QCOMPARE(page->RevenueTableiView->numberOfSections(), 0);
    QVERIFY(shows(page, revenueFirstPage()));
    QCOMPARE(page->statement.page(), 1);
    QVERIFY(!StatementFixture::footerSaysNoMore(page->RevenueTableiView));
}

void tst_RevenueView::failedNextPageIsAskedAgain()
{
    RevenueView *page = openRevenue();
    QVERIFY(shows(page, revenueFirstPage()));
    f->failNext(QStringLiteral("seller_get_earning"));
    StatementFixture::loadMore(page->RevenueTableiView);
    QVERIFY(TestSupport::waitFor([page] { return StatementFixture::footerSaysNoMore(page->RevenueTableiView); }));
    QCOMPARE(StatementFixture::sections(page->RevenueTableiView), revenueFirstPage());
    // The failed page is the next one asked for: its entries show, none is skipped.
    StatementFixture::pullDown(page->RevenueTableiView);
    QVERIFY(shows(page, revenueFirstPage()));
    StatementFixture::loadMore(page->RevenueTableiView);
    QVERIFY(shows(page, revenueWhole()));
}

// A pull from the top while a next page is out: that page belongs to the old list and is dropped.
void tst_RevenueView::pullDuringANextPageShowsEachRowOnce()
{
    RevenueView *page = openRevenue();
    QVERIFY(shows(page, revenueFirstPage()));
    QVERIFY(StatementFixture::repliesIn(page));
    f->holdNext(QStringLiteral("seller_get_earning"));
    StatementFixture::loadMore(page->RevenueTableiView);
    StatementFixture::pullDown(page->RevenueTableiView);
    QVERIFY(StatementFixture::repliesIn(page));
    QCOMPARE(StatementFixture::sections(page->RevenueTableiView), revenueFirstPage());
    QCOMPARE(page->statement.page(), 1);
    StatementFixture::loadMore(page->RevenueTableiView);
    QVERIFY(shows(page, revenueWhole()));
    QCOMPARE(page->statement.page(), 2);
}

void tst_RevenueView::entriesOpenTheirOrders_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("orderNo");
    // Seller 1002's March: 6 March, then the top-up of 5 March 11:30.
    QTest::newRow("an order: the order page") << 0 << "OrderDetailViewV2" << "201603060001";
    QTest::newRow("a top-up order: the top-up page") << 1 << "OrderDetailPhoneViewV2" << "201603050002";
}

void tst_RevenueView::entriesOpenTheirOrders()
{
    QFETCH(int, row);
    QFETCH(QString, page);
    QFETCH(QString, orderNo);
    RevenueView *revenue = openRevenue(Sandbox::Seed::merchant);
    QVERIFY(shows(revenue, merchantSections()));
    // The fourth month before the sandbox's: the own orders and top-ups.
    const int section = int(merchantSections().size()) - 1;
    QCOMPARE(merchantSections().at(section), f->monthSections({ { 4, 4 } }).first());
    revenue->RevenueTableiView->scrollToRowAtIndexPath({ section, row }, Kit::TableViewScrollPosition::Top, false);
    f->settle();
    Kit::TableViewCell *cell = revenue->RevenueTableiView->cellForRowAtIndexPath({ section, row });
    QVERIFY(cell);
    TestSupport::click(cell);
    QVERIFY(TestSupport::waitFor([&] { return MineFixture::className(f->topPage(revenue)) == page; }));
    if (auto *detail = f->newest<OrderDetailViewV2>()) {
        QCOMPARE(detail->orderNo, orderNo);
        QVERIFY(detail->iSNeedChangeColor);
    } else {
        QCOMPARE(f->newest<OrderDetailPhoneViewV2>()->orderNo, orderNo);
    }
}

void tst_RevenueView::entryWithoutAnOrderOpensNothing()
{
    f = std::make_unique<StatementFixture>(Sandbox::Seed::merchant);
    f->sandbox.server().store().exec(QStringLiteral("INSERT INTO money_flows (id, seller_id, account, kind, state, fen, order_no,"
                                                    " created_at, note) VALUES (720400, 1002, 'revenue', 'earning', 'done', 100,"
                                                    " NULL, ?, '')"),
                                     { f->sandbox.server().store().seedDay().addDays(-1).toString(QStringLiteral("yyyy-MM-dd 10:00:00")) });
    RevenueView *revenue = openRevenue(Sandbox::Seed::merchant);
    // The newest entry, yesterday's.
    QVERIFY(TestSupport::waitFor([&] { return revenue->statement.entries().size() == 7; }));
    QVERIFY(revenue->statement.entryAt(0, 0)->order_no.isEmpty());
    f->settle();
    QVERIFY(f->quiet());
    const qint64 sent = f->pageRequests();
    TestSupport::click(revenue->RevenueTableiView->cellForRowAtIndexPath({ 0, 0 }));
    QVERIFY(f->quiet());
    // No lookup went out and no page opened.
    QCOMPARE(f->pageRequests(), sent);
    QVERIFY(!f->topPage(revenue));
}

void tst_RevenueView::requestFaults_data()
{
    FaultMatrix::addRows({ QStringLiteral("seller_get_earning"), QStringLiteral("seller_get_overview"),
                           QStringLiteral("order lookup") });
}

void tst_RevenueView::requestFaults()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    RevenueView *page = nullptr;
    FaultStep step;
    step.service = request == u"order lookup" ? QStringLiteral("OrderService") : QStringLiteral("LoginService");
    step.action = request == u"order lookup" ? QString() : request;
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (request == u"order lookup") {
        page = openRevenue();
        QVERIFY(shows(page, revenueFirstPage()));
        f->settle();
        step.act = [&] { TestSupport::click(page->RevenueTableiView->cellForRowAtIndexPath({ 0, 0 })); };
        step.succeeded = [&] { return f->newest<OrderDetailViewV2>() != nullptr; };
    } else {
        f = std::make_unique<StatementFixture>();
        step.act = [&] {
            if (page)
                page->back();
            page = openRevenue();
        };
        if (request == u"seller_get_earning")
            step.succeeded = [&] { return page && page->RevenueTableiView->numberOfSections() > 0; };
        else
            step.succeeded = [&] { return page && !page->frozen_Lab->text().isEmpty(); };
    }
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_RevenueView)
#include "tst_RevenueView.moc"
