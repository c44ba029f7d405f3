// The withdrawal quota packs as a seller meets them: pages to the end in month sections, the
// button by state, a pack received once by a double tap (one request, the quota grows once, no
// "already received" after the success, the gift account and the withdrawal page show the new quota), a
// failed next page asked again, and every request failing.
#include "TestMain.h"
#include "sandbox/GiftSeedAccounts.h"
#include "StatementFixture.h"

#include "Clocks.h"
#include "FaultMatrix.h"
#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Network/X_Net.h"
#include "Wallet/DepositLimitTableCell.h"
#include "Wallet/DepositLimitView.h"
#include "Wallet/DepositView.h"
#include "Wallet/DonateAccountView.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

class tst_DepositLimitView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // A December day: the sections run from the packs to receive down, so that the taps
        // find them on the first screen, above the list's end that would load its next page.
        TestSupport::setClocks(QDateTime(QDate(2026, 12, 17), QTime(12, 0), QTimeZone(8 * 3600)));
        f = std::make_unique<StatementFixture>(Sandbox::Seed::giftSeller);
    }
    void cleanup()
    {
        f.reset();
        Kit::Clock::useSystemClock();
    }
    void pagesToTheEnd();
    void pullDuringANextPageShowsEachPackOnce();
    void buttons_data();
    void buttons();
    void doubleTapReceivesOnce();
    void failedNextPageIsAskedAgain();
    void cellBeforeTheReplyReceivesNothing();
    void requestFaults_data();
    void requestFaults();

private:
    static DepositLimitView *openPacks()
    {
        return ShareView::open<DepositLimitView>(Kit::Screen::bounds(), qint64(1));
    }
    static bool idle(DepositLimitView *page)
    {
        return page->findChildren<X_Net *>().isEmpty() && !page->TableView->refreshFooter()->isRefreshing()
            && !page->TableView->refreshHeader()->isRefreshing();
    }
    // The cell the table shows for the pack with that id, or null.
    static DepositLimitTableCell *cellOf(DepositLimitView *page, int lid)
    {
        for (int s = 0; s < page->TableView->numberOfSections(); ++s) {
            for (int r = 0; r < page->TableView->numberOfRowsInSection(s); ++r) {
                // The sections follow the months of the sandbox's day: the row is brought on screen.
                page->TableView->scrollToRowAtIndexPath({ s, r }, Kit::TableViewScrollPosition::Middle, false);
                auto *cell = static_cast<DepositLimitTableCell *>(page->TableView->cellForRowAtIndexPath({ s, r }));
                if (cell && cell->info && cell->info->lid.toInt() == lid)
                    return cell;
            }
        }
        return nullptr;
    }
    // Receive requests the sandbox has had.
    qsizetype receivesSent() const
    {
        return f->sandbox.server().recentLog().filter(QStringLiteral("receive_limit")).size();
    }
    std::unique_ptr<StatementFixture> f;
};

void tst_DepositLimitView::pagesToTheEnd()
{
    DepositLimitView *page = openPacks();
    QCOMPARE(page->titleName, QStringLiteral("提现额度包"));
    QVERIFY(TestSupport::waitFor([page] { return page->LastData.entries().size() == 10; }));
    f->settle();
    // The two packs of months two years apart share a section.
    QCOMPARE(StatementFixture::sections(page->TableView), f->monthNumberSections({ 11, 10, -3, -4, -5, -6, -7, -8, -13, -10 }));
    TestSupport::screenshot(f->window->window(), QStringLiteral("quota-packs"));
    StatementFixture::loadMore(page->TableView);
    QVERIFY(TestSupport::waitFor([page] { return page->LastData.entries().size() == 13 && idle(page); }));
    QCOMPARE(page->Offid(), 2);
    // The pack without a month is loaded but shown nowhere; the unknown state shows no button.
    QCOMPARE(StatementFixture::sections(page->TableView),
             f->monthNumberSections({ 11, 10, -3, -4, -5, -6, -7, -8, -13, -10, -11, -12 }));
    StatementFixture::loadMore(page->TableView);
    QVERIFY(TestSupport::waitFor([page] { return StatementFixture::footerSaysNoMore(page->TableView); }));
    QCOMPARE(page->LastData.entries().size(), 13);
    QCOMPARE(page->TableView->numberOfSections(), 11);
}

// A pull from the top while a next page is out: that page belongs to the old list and is dropped.
void tst_DepositLimitView::pullDuringANextPageShowsEachPackOnce()
{
    DepositLimitView *page = openPacks();
    QVERIFY(TestSupport::waitFor([page] { return page->LastData.entries().size() == 10 && idle(page); }));
    f->holdNext(QStringLiteral("get_limit"));
    StatementFixture::loadMore(page->TableView);
    StatementFixture::pullDown(page->TableView);
    QVERIFY(StatementFixture::repliesIn(page));
    QCOMPARE(page->LastData.entries().size(), 10);
    QCOMPARE(page->Offid(), 1);
    QVERIFY(TestSupport::waitFor([page] { return idle(page); }));
    StatementFixture::loadMore(page->TableView);
    QVERIFY(TestSupport::waitFor([page] { return page->LastData.entries().size() == 13 && idle(page); }));
    QCOMPARE(page->Offid(), 2);
}

void tst_DepositLimitView::buttons_data()
{
    QTest::addColumn<int>("lid");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("tappable");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("endMonth");
    QTest::addColumn<int>("endDay");
    // The packs end on a day of a seeded month (-3: three months before the sandbox's).
    QTest::newRow("to receive") << 820101 << "立即领取" << true << "提现额度：5.00元" << 11 << 31;
    QTest::newRow("received") << 820103 << "已领取" << false << "提现额度：2.00元" << -3 << 31;
    QTest::newRow("used") << 820104 << "已使用" << false << "提现额度：4.00元" << -4 << 31;
}

void tst_DepositLimitView::buttons()
{
    QFETCH(int, lid);
    DepositLimitView *page = openPacks();
    QVERIFY(TestSupport::waitFor([page] { return idle(page) && !page->LastData.entries().isEmpty(); }));
    DepositLimitTableCell *cell = cellOf(page, lid);
    QVERIFY(cell);
    QTEST(cell->GetBtn->title(), "title");
    QTEST(cell->GetBtn->isUserInteractionEnabled(), "tappable");
    QVERIFY(!cell->GetBtn->isHidden());
    QTEST(cell->DepositLab->text(), "amount");
    QFETCH(int, endMonth);
    QFETCH(int, endDay);
    QCOMPARE(cell->TimeLab->text(),
             QStringLiteral("领取有效期：") + TestSupport::seededDay(f->sandbox.server().store(), -endMonth, endDay).toString(Qt::ISODate));
}

void tst_DepositLimitView::doubleTapReceivesOnce()
{
    const qint64 quota = f->walletFen(QStringLiteral("limit_amount"), 1085);
    DepositLimitView *page = openPacks();
    QVERIFY(TestSupport::waitFor([page] { return idle(page) && !page->LastData.entries().isEmpty(); }));
    DepositLimitTableCell *cell = cellOf(page, 820101);
    QVERIFY(cell);
    // Taps before the first reply: the later ones land on the button itself, as taps that came
    // before the loading indicator covered the page. One request; no "already received" follows.
    const qsizetype sent = receivesSent();
    f->holdNext(QStringLiteral("receive_limit"));
    TestSupport::click(cell->GetBtn);
    TestSupport::tapThrough(cell->GetBtn);
    TestSupport::tapThrough(cell->GetBtn);
    QVERIFY(f->quiet());
    QCOMPARE(receivesSent(), sent + 1);
    QVERIFY(Kit::Toast::lastText() != u"该额度包已领取");
    QCOMPARE(f->walletFen(QStringLiteral("limit_amount"), 1085), quota + 500);
    // The list came again from page 1 with the pack received.
    QCOMPARE(page->Offid(), 1);
    DepositLimitTableCell *received = cellOf(page, 820101);
    QVERIFY(received);
    QCOMPARE(received->GetBtn->title(), QStringLiteral("已领取"));
    QVERIFY(!received->GetBtn->isUserInteractionEnabled());

    // The gift account and the withdrawal page show the new quota.
    auto *account = ShareView::open<DonateAccountView>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(TestSupport::waitFor([account] { return account->DataSource.size() == 2; }));
    QCOMPARE(account->CanDepositLab->text(), QStringLiteral("可用提现额度（元）\n13.00"));
    auto *deposit = ShareView::open<DepositView>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(TestSupport::waitFor([deposit] { return deposit->Can_Use_GiveLab->text() == u"可用提现额度（元）\n13.00"; }));
}

void tst_DepositLimitView::failedNextPageIsAskedAgain()
{
    DepositLimitView *page = openPacks();
    QVERIFY(TestSupport::waitFor([page] { return page->LastData.entries().size() == 10 && idle(page); }));
    f->failNext(QStringLiteral("get_limit"));
    StatementFixture::loadMore(page->TableView);
    QVERIFY(TestSupport::waitFor([page] { return idle(page) && page->Offid() == 1; }));
    QVERIFY(!Kit::Toast::lastText().isEmpty());
    // What was shown stays.
    QCOMPARE(page->TableView->numberOfSections(), 9);
    StatementFixture::loadMore(page->TableView);
    QVERIFY(TestSupport::waitFor([page] { return page->LastData.entries().size() == 13 && idle(page); }));
    QCOMPARE(page->Offid(), 2);
}

void tst_DepositLimitView::cellBeforeTheReplyReceivesNothing()
{
    const qint64 quota = f->walletFen(QStringLiteral("limit_amount"), 1085);
    DepositLimitView *page = openPacks();
    QVERIFY(TestSupport::waitFor([page] { return page->LastData.entries().size() == 10 && idle(page); }));
    // A pull-down empties the sections at once; the reply comes in a later turn.
    StatementFixture::pullDown(page->TableView);
    QCOMPARE(page->LastData.sectionCount(), 0);
    auto *cell = static_cast<DepositLimitTableCell *>(page->cellForRowAtIndexPath(page->TableView, { 0, 0 }));
    QVERIFY(cell);
    QVERIFY(!cell->info);
    cell->GetLimit();
    QVERIFY(f->quiet());
    QCOMPARE(f->walletFen(QStringLiteral("limit_amount"), 1085), quota);
    QCOMPARE(page->LastData.entries().size(), 10);
}

void tst_DepositLimitView::requestFaults_data()
{
    FaultMatrix::addRows({ QStringLiteral("get_limit"), QStringLiteral("receive_limit") });
}

void tst_DepositLimitView::requestFaults()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    DepositLimitView *page = nullptr;
    FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.action = request;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (request == u"get_limit") {
        step.act = [&] {
            if (page)
                page->back();
            page = openPacks();
        };
        step.succeeded = [&] { return page && !page->LastData.entries().isEmpty(); };
    } else {
        page = openPacks();
        QVERIFY(TestSupport::waitFor([&] { return idle(page) && !page->LastData.entries().isEmpty(); }));
        step.act = [&] {
            DepositLimitTableCell *cell = cellOf(page, 820101);
            QVERIFY(cell);
            TestSupport::click(cell->GetBtn);
        };
        step.retry = [&] {
            if (DepositLimitTableCell *cell = cellOf(page, 820101))
                TestSupport::click(cell->GetBtn);
        };
        step.succeeded = [&] {
            DepositLimitTableCell *cell = cellOf(page, 820101);
            return cell && cell->GetBtn->title() == u"已领取";
        };
    }
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_DepositLimitView)
#include "tst_DepositLimitView.moc"
