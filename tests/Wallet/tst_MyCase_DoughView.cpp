// The pocket-money account as a seller meets it: the card from the ledger, the menu rows and the
// help link opening their pages once the reply named them, the statement, back, and the
// account request failing.
#include "TestMain.h"
#include "StatementFixture.h"

#include "Common/UseTipWebView.h"
#include "FaultMatrix.h"
#include "Home/TopicWebView.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Wallet/MyCase_DoughListView.h"
#include "Wallet/MyCase_DoughView.h"
#include "Wallet/NewCaseDoughView.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

// Opens the pocket-money account page on a sandbox server and checks its figures, its links, its
// way back and its behaviour when the account request fails. The tests share the fixture `f`,
// which is built on first need and dropped after each run. Most of them open the page, wait until
// the reply has filled in the help address, and then act on its widgets. Tests that need the
// request to fail must build the fixture and arm the failure before the page opens, because
// opening it sends the request.
class tst_MyCase_DoughView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and after each data row, so every row of
    // menuOpensItsPages() and accountFaults() starts with a new sandbox.
    void cleanup() { f.reset(); }
    void cardShowsTheLedger();
    void menuOpensItsPages_data();
    void menuOpensItsPages();
    void linksOpenNothingBeforeTheReply();
    void detailOpensTheStatement();
    void backTellsThePersonalCentre();
    void accountFaults_data();
    void accountFaults();

private:
    MyCase_DoughView *openAccount()
    {
        // An existing fixture is kept. That lets a test arm a failure first and still open the
        // page here, and lets accountFaults() reopen the page on the same sandbox.
        if (!f)
            f = std::make_unique<StatementFixture>();
        return ShareView::open<MyCase_DoughView>(Kit::Screen::bounds(), qint64(1));
    }
    static bool loaded(MyCase_DoughView *page)
    {
        // The help address is empty until the account reply arrives, so it serves as the sign that
        // the reply is in. After a failed request it stays empty and this wait does not succeed;
        // such tests wait with quiet() instead.
        return TestSupport::waitFor([page] { return !page->HelpUrl.isEmpty(); });
    }
    // Row (section, row) as a finger taps it; (-1, 0) is the help link.
    void tap(MyCase_DoughView *page, int section, int row)
    {
        // The help link is no table cell but a button in the table's footer view, so a negative
        // section stands for it and the row is ignored.
        if (section < 0) {
            for (auto *button : page->TableView->tableFooterView()->findChildren<Kit::Button *>())
                TestSupport::click(button);
            return;
        }
        f->settle();
        TestSupport::click(page->TableView->cellForRowAtIndexPath({ section, row }));
    }
    std::unique_ptr<StatementFixture> f;
};

void tst_MyCase_DoughView::cardShowsTheLedger()
{
    MyCase_DoughView *page = openAccount();
    QCOMPARE(page->titleName, QStringLiteral("私房钱"));
    QVERIFY(loaded(page));
    // Seller 1001's pocket-money rows: 11.34 settled and 1.00 not yet exchanged.
    QCOMPARE(page->YSLab->text(), QStringLiteral("￥12.34"));
    // The four figures agree in two ways: 11.34 usable + 1.00 not exchanged = 12.34, and 15.84
    // gained - 3.50 used = 12.34, the total on the card.
    QCOMPARE(page->can_total_Lab->text(), QStringLiteral("可使用私房钱（元）：\n11.34"));
    QCOMPARE(page->frozen_Lab->text(), QStringLiteral("未兑换私房钱（元）：\n1.00"));
    QCOMPARE(page->shop_clearing_Lab->text(), QStringLiteral("累计获取私房钱（元）：\n15.84"));
    QCOMPARE(page->mention_Lab->text(), QStringLiteral("已使用私房钱（元）：\n3.50"));
    // The account agrees with the wallet the other pages show.
    QCOMPARE(f->walletFen(QStringLiteral("virtual_amount")), qint64(1234));
    // The read report reached the server.
    QVERIFY(TestSupport::waitFor([this] {
        // The labels being filled says nothing about the read report, so the store is polled until
        // its row is there instead of being read once.
        return f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM pocket_money_reads WHERE seller_id = 1001 AND type = 1")).toInt() == 1;
    }));
    QCOMPARE(page->TableView->numberOfSections(), 2);
    QCOMPARE(page->TableView->numberOfRowsInSection(1), 2);
    f->settle();
    TestSupport::screenshot(f->window->window(), QStringLiteral("pocket-money-account"));
}

void tst_MyCase_DoughView::menuOpensItsPages_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("address"); // of the web page opened
    // The first menu row opens a page of its own and not a web page, so its address stays empty
    // and is not compared. The other rows give only the path; the sandbox's base address is put in
    // front when comparing.
    QTest::newRow("grab") << 0 << 0 << "NewCaseDoughView" << "";
    QTest::newRow("feast") << 1 << 0 << "TopicWebView" << "/pocket_feast.html?from=pocket&day=1";
    QTest::newRow("ranking") << 1 << 1 << "UseTipWebView" << "/pocket_ranking.html";
    QTest::newRow("help") << -1 << 0 << "UseTipWebView" << "/pocket_help.html";
}

void tst_MyCase_DoughView::menuOpensItsPages()
{
    QFETCH(int, section);
    QFETCH(int, row);
    QFETCH(QString, page);
    QFETCH(QString, address);
    MyCase_DoughView *account = openAccount();
    QVERIFY(loaded(account));
    tap(account, section, row);
    // Waiting for the class name first means the expected page is already on top when the branches
    // below look for it by type.
    QVERIFY(TestSupport::waitFor([&] { return MineFixture::className(f->topPage(account)) == page; }));
    const QString base = f->sandbox.server().baseUrl();
    // The branch is chosen by which page exists, not by the data row. The last one serves both the
    // ranking and the help row, which differ only in path and title.
    if (auto *grab = f->newest<NewCaseDoughView>()) {
        QCOMPARE(grab->SellerName, Singleton::shareInstance()->sellerInfo->seller_name);
        QCOMPARE(grab->SellerUrl, Singleton::shareInstance()->sellerInfo->logo_url);
    } else if (auto *feast = f->newest<TopicWebView>()) {
        QCOMPARE(feast->webUrl, base + address);
        QCOMPARE(feast->titleString, QStringLiteral("饕餮盛宴"));
        QVERIFY(!feast->strUrl.isEmpty());
        QVERIFY(feast->isNeedChangeColor());
    } else {
        auto *web = f->newest<UseTipWebView>();
        QVERIFY(web);
        QCOMPARE(web->url, base + address);
        QCOMPARE(web->titile, section < 0 ? QStringLiteral("私房钱介绍") : QStringLiteral("私房钱排行榜"));
        QVERIFY(web->isNeedChangeColor());
    }
}

void tst_MyCase_DoughView::linksOpenNothingBeforeTheReply()
{
    f = std::make_unique<StatementFixture>();
    // This has to come before openAccount(), which sends the account request at once and would
    // otherwise get a normal reply.
    f->failNext(QStringLiteral("get_virtual_water"));
    MyCase_DoughView *page = openAccount();
    QVERIFY(f->quiet());
    QVERIFY(page->YSLab->text().isEmpty());
    QVERIFY(page->HelpUrl.isEmpty());
    // Counted after the failed account request, so any difference at the end can only come from
    // the three taps.
    const qint64 sent = f->pageRequests();
    tap(page, 1, 0);
    tap(page, 1, 1);
    tap(page, -1, 0);
    QVERIFY(f->quiet());
    // No configuration request and no page: there is no address to open.
    QCOMPARE(f->pageRequests(), sent);
    QVERIFY(!f->topPage(page));
}

void tst_MyCase_DoughView::detailOpensTheStatement()
{
    MyCase_DoughView *page = openAccount();
    // The button is found by its tag. The cast gives null if the tag is missing or belongs to
    // another kind of view, and the check below then stops the test before the click.
    auto *detail = qobject_cast<Kit::Button *>(page->topImageView->viewWithTag(4000));
    QVERIFY(detail);
    QCOMPARE(detail->title(), QStringLiteral("明细"));
    TestSupport::click(detail);
    auto *statement = f->waitForPage<MyCase_DoughListView>();
    QVERIFY(statement);
    QCOMPARE(statement->showType, qint64(1));
    QCOMPARE(statement->titleName, QStringLiteral("私房钱明细"));
}

void tst_MyCase_DoughView::backTellsThePersonalCentre()
{
    f = std::make_unique<StatementFixture>();
    // Even when the account reply never came.
    f->failNext(QStringLiteral("get_virtual_water"));
    // Declared before the observer, so it is destroyed after it; the callback holds a reference to
    // this counter.
    int posted = 0;
    QObject observer;
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("RefreshMineView"),
                                                         [&posted](const Kit::Notification &) { ++posted; });
    // A guarded pointer, since going back may delete the page; it then reads as null in the last
    // check instead of dangling.
    QPointer<MyCase_DoughView> page = openAccount();
    QVERIFY(f->quiet());
    // Going back twice must post the notification once. The second call also needs the page to
    // exist still, so it may not be deleted inside the first.
    page->ViewBack();
    page->ViewBack();
    QCOMPARE(posted, 1);
    QVERIFY(TestSupport::waitFor([&] { return page.isNull() || !page->parentWidget(); }));
}

void tst_MyCase_DoughView::accountFaults_data()
{
    FaultMatrix::addRows();
}

void tst_MyCase_DoughView::accountFaults()
{
    QFETCH(FaultKind, fault);
    // Built here and not left to openAccount(), because the matrix takes the sandbox before the
    // step has opened any page.
    f = std::make_unique<StatementFixture>();
    MyCase_DoughView *page = nullptr;
    FaultStep step;
    step.service = QStringLiteral("VirtualService");
    step.action = QStringLiteral("get_virtual_water");
    step.refusal = TestSupport::RefusalNotice::Nothing;
    // Opening the page also reports a read, which adds to pocket_money_reads, so a change there is
    // expected.
    step.mayChangeTables = { QStringLiteral("tb_userbehavior"), QStringLiteral("pocket_money_reads") };
    // The step can be run more than once. Each run leaves the page of the run before and opens a
    // new one; the pointer is shared with the success check below, which therefore looks at the
    // latest page.
    step.act = [&] {
        if (page)
            page->back();
        page = openAccount();
    };
    // The total stays empty when the account request fails, so any text in it means that a reply
    // was shown.
    step.succeeded = [&] { return page && !page->YSLab->text().isEmpty(); };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_MyCase_DoughView)
#include "tst_MyCase_DoughView.moc"
