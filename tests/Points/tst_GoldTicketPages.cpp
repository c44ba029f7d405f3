// The gold-ticket pages as users meet them against the sandbox: my tickets by tab, a sale from
// 1001 to 1002 paid with the local WeChat sheet, a cancelled trade, a payment the mall never
// heard of, the trade records and their detail from both sides.
#include "FaultMatrix.h"
#include "GoldPageSteps.h"
#include "TestMain.h"

#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "Platform/SandboxSheet.h"
#include "Platform/TestWeChatClient.h"
#include "Common/PaidCheck.h"
#include "Points/ConfirmOrderView.h"
#include "Points/GoldNoticeStrip.h"
#include "Points/GoldPlateNIBCell.h"
#include "Points/GoldPlateRules.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Points/GoldPlateView.h"
#include "Points/GoldenCardView.h"
#include "Points/GoldenBuyView.h"
#include "Points/GoldenOrderDetailsView.h"
#include "Points/GoldenOrderNIBView.h"
#include "Points/GoldenSellView.h"
#include "Points/TraingRecordCell.h"
#include "Points/TradingRecordView.h"
#include "sandbox/Server.h"

#include <QPointer>
#include <QPushButton>

using GoldSteps::rows;

namespace {

// Opens the ticket page for the account now logged in and waits until its first tab, the bound
// tickets, has rows. An account with no bound ticket would therefore run into the timeout and get
// nullptr, so callers check the result before using the page.
GoldPlateView *goldOpenMyTickets()
{
    auto *page = ShareView::open<GoldPlateView>(Kit::Screen::bounds(), qint64(1));
    if (!TestSupport::waitFor([page] { return rows(page->tables[0]) > 0 && AccountPageFixture::settle(1); }))
        return nullptr;
    return page;
}

// Scrolls the row to the top of its table and only then asks for its cell. The scroll stays in
// effect, which is why myTicketsByTab resets the offset before its screenshot. The result is null
// when there is no cell or it is of another type.
GoldPlateNIBCell *goldCard(GoldPlateView *page, int tab, int row)
{
    page->tables[tab]->scrollToRowAtIndexPath({0, row}, Kit::TableViewScrollPosition::Top, false);
    return qobject_cast<GoldPlateNIBCell *>(page->tables[tab]->cellForRowAtIndexPath({0, row}));
}

// The row of a ticket in a tab, or -1.
int goldRowOf(GoldPlateView *page, int tab, qint64 ticket)
{
    // The position in dataMutArray is also the table row, so the result can go straight to
    // goldCard. The -1 serves as a finding too: soldTicketIsPaidWithWeChat waits for it to see
    // that a ticket has left a tab.
    for (int i = 0; i < page->dataMutArray[tab].size(); ++i)
        if (page->dataMutArray[tab].at(i)->goldID.toLongLong() == ticket)
            return i;
    return -1;
}

// Taps a tab's button and waits for three things to hold together: the exact row count, no work
// left open, and the scroll view resting on that tab's page. expectedRows is compared for
// equality, so a caller has to count in the changes its own test made before.
bool goldChooseTab(GoldPlateView *page, int tab, int expectedRows)
{
    TestSupport::click(page->btnMutArray[tab]);
    // The lists have paged to the tab and its rows are in.
    return TestSupport::waitFor([page, tab, expectedRows] {
        // The + 1 on both sides is needed because qFuzzyCompare works relative to its operands and
        // is of no use against zero, which is the offset of tab 0. With a width of 375, tab 0
        // compares 1 with 1 and tab 2 compares 751 with 751.
        return rows(page->tables[tab]) == expectedRows && AccountPageFixture::settle(1)
            && qFuzzyCompare(page->mainScrollView->contentOffset().x() + 1, tab * Kit::Screen::width() + 1);
    });
}

// Takes the window of the session, not a single page. The callers drop the returned string, so a
// picture is a by-product and decides nothing about a test's result.
QString goldShot(const GoldSteps::Session &s, const QString &name)
{
    return TestSupport::screenshot(s.f->window->window(), name);
}

// The selling page of the bound ticket 200001 with the buyer 1002 found.
GoldenBuyView *goldSellingToTheMerchant()
{
    // Opens the page directly with a hand-made ticket model instead of going through the ticket
    // list, so tests about price and fee start with the buyer settled and no price entered.
    // Callers hold the result in a QPointer, because the page may be deleted once a sale goes
    // through.
    auto *sell = ShareView::open<GoldenBuyView>(Kit::Screen::bounds(), qint64(1),
                                                GoldPlateModel::fromElement({{QStringLiteral("goldSpId"), 200001},
                                                                             {QStringLiteral("amount"), 30}}),
                                                QStringLiteral("规则"));
    GoldSteps::enter(sell->JYDXTextView, QStringLiteral("13800000002"));
    // The buyer's label stays empty until the lookup of the phone number has answered, so its text
    // is the sign that the buyer was found. If it never comes, the caller gets nullptr.
    if (!TestSupport::waitFor([sell] { return !sell->JYDXLabel->text().isEmpty() && AccountPageFixture::settle(1); }))
        return nullptr;
    return sell;
}

// Makes the next fee request go wrong in the given way. The delay and the message are filled in
// whatever the mode, so one helper serves both the slow fee and the refused one.
void goldFeeFault(GoldSteps::Session &s, Sandbox::Fault::Mode mode)
{
    Sandbox::Fault fault;
    fault.service = QStringLiteral("CouponsService");
    fault.action = QStringLiteral("get_goldstamp_payinfo");
    fault.mode = mode;
    fault.delayMs = 1500;
    fault.message = TestSupport::FaultMatrix::serverMessage();
    // One time only: the request after the faulty one is answered normally, which lets a test go
    // on to the recovery without clearing the fault.
    fault.times = 1;
    s.f->sandbox.server().addFault(fault);
}

} // namespace

// Qt Test runs the private slots as tests in the order declared, with init() before and cleanup()
// after each one, and once more for each row of a _data slot. No test can thus build on what
// another left behind, and fixed ids, row counts and balances can be expected from the start.
class tst_GoldTicketPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void myTicketsByTab();
    void nextPageOfAnEmptyTabStaysOnItsTab_data();
    void nextPageOfAnEmptyTabStaysOnItsTab();
    void soldTicketIsPaidWithWeChat();
    void saleWaitsForTheFeeOfThePriceOnView();
    void aFailedFeeSaysWhyAndIsAskedAgain();
    void aFeeWithoutReplySaysSo_data();
    void aFeeWithoutReplySaysSo();
    void saleTappedWhileThePriceIsEditedGoesWithThatPrice();
    void aPriceBelowTheSmallestFeeIsNotSold();
    void sellingFindsTheBuyerTyped();
    void cancelledTradeReturnsTheTicket();
    void paymentWithoutNoticeLeavesTheTradeUnpaid();
    void aSecondTapAsksOnePayment_data();
    void aSecondTapAsksOnePayment();
    void payPageOffersOnlyInstalledChannels_data();
    void payPageOffersOnlyInstalledChannels();
    void recordsAndDetailFromBothSides();

private:
    // The sandbox, the window and the login of the running test. It exists only between init() and
    // cleanup(); the helpers outside the class get it passed as a reference.
    std::unique_ptr<GoldSteps::Session> s;
};

void tst_GoldTicketPages::init()
{
    // A new session starts logged in as the seller 1001. Tests that need the other side call
    // logInAs themselves and then open their pages anew.
    s = std::make_unique<GoldSteps::Session>();
}

void tst_GoldTicketPages::cleanup()
{
    // Done here and not at the end of the tests, because a failing QVERIFY or QCOMPARE returns
    // from the test function at once, while cleanup() still runs.
    s.reset();
}

void tst_GoldTicketPages::myTicketsByTab()
{
    GoldPlateView *page = goldOpenMyTickets();
    QVERIFY(page);
    QCOMPARE(page->titleName, QStringLiteral("金票"));
    QCOMPARE(rows(page->tables[0]), 5);
    // The number in a tab's title is known before the tab is opened: the frozen and invalid counts
    // are checked here while the bound tab is still the one selected.
    QCOMPARE(page->btnMutArray[0]->title(), QStringLiteral("绑定(5)"));
    QCOMPARE(page->btnMutArray[1]->title(), QStringLiteral("冻结(1)"));
    QCOMPARE(page->btnMutArray[2]->title(), QStringLiteral("失效(1)"));
    QVERIFY(page->btnMutArray[0]->isSelected());
    // value(0) gives null for an empty list, and the cast passes null on, so a header without a
    // label fails at the check below instead of crashing here.
    auto *rule = qobject_cast<Kit::Label *>(page->tables[0]->tableHeaderView()->findChildren<Kit::Label *>().value(0));
    QVERIFY(rule && rule->tag() == 2000 && rule->text().startsWith(QStringLiteral("金票可在下单时抵扣货款")));
    GoldPlateNIBCell *card = goldCard(page, 0, 0);
    QVERIFY(card);
    QCOMPARE(card->noLabel->text(), QStringLiteral("No.200001"));
    QCOMPARE(card->moneyLabel->text(), QStringLiteral("30.00"));
    QCOMPARE(card->goldPlateLabel->text(), QStringLiteral("金票:30.00"));
    QCOMPARE(card->statusLabel->text(), QStringLiteral("立即\n转让"));
    QCOMPARE(card->statusLabel->tag(), 9000);
    // The expected text is built with the page's own rules from the page's own model, so this
    // compares the label with the data but would not notice a mistake in the rules. The fixed date
    // on the next check covers that.
    QCOMPARE(card->effectiveLabel->text(), GoldPlateRules::validityText(page->dataMutArray[0].first()->beginDt,
                                                                        page->dataMutArray[0].first()->endDt));
    QVERIFY(card->effectiveLabel->text().contains(QStringLiteral("2027.12.3")));
    page->tables[0]->setContentOffset(QPointF(0, 0)); // the rule text in view again
    goldShot(*s, QStringLiteral("gold-my-tickets"));

    // Each tab keeps its own rows: the frozen tab's one ticket leaves the bound table's five.
    QVERIFY(goldChooseTab(page, 1, 1));
    QCOMPARE(rows(page->tables[0]), 5);
    GoldPlateNIBCell *frozen = goldCard(page, 1, 0);
    QCOMPARE(frozen->statusLabel->text(), QStringLiteral("立即\n付款"));
    QCOMPARE(frozen->goldPlateLabel->textColor(), QColor(Qt::yellow));
    QVERIFY(goldChooseTab(page, 2, 1));
    // An invalid ticket does nothing when tapped.
    TestSupport::click(goldCard(page, 2, 0)->statusButton);
    // Lets queued work run first. A page opened by the tap through the event queue would otherwise
    // not exist yet, and the check for no page would pass too early.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!GoldSteps::topPage<GoldenBuyView>() && !GoldSteps::topPage<GoldenSellView>());
    goldShot(*s, QStringLiteral("gold-my-tickets-invalid"));
}

void tst_GoldTicketPages::nextPageOfAnEmptyTabStaysOnItsTab_data()
{
    // Tab 0 is left out on purpose: it is the one whose tickets must not turn up in the others,
    // and the test compares against its five rows.
    QTest::addColumn<int>("tab");
    QTest::newRow("冻结") << 1;
    QTest::newRow("失效") << 2;
}

void tst_GoldTicketPages::nextPageOfAnEmptyTabStaysOnItsTab()
{
    QFETCH(int, tab);
    GoldPlateView *page = goldOpenMyTickets();
    QVERIFY(page);
    // Both tabs start with a single ticket, so deleting that one is enough to empty the tab.
    QVERIFY(goldChooseTab(page, tab, 1));
    // The tab's one ticket goes; pulled down, the tab is empty.
    s->f->sandbox.server().store().exec(QStringLiteral("DELETE FROM gold_tickets WHERE id = ?"),
                                        { page->dataMutArray[tab].first()->goldID });
    // The row is deleted behind the page's back, so the page learns of it only through this
    // reload.
    page->tables[tab]->refreshHeader()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return rows(page->tables[tab]) == 0 && AccountPageFixture::settle(1); }));
    QCOMPARE(page->btnMutArray[tab]->title(), tab == 1 ? QStringLiteral("冻结(0)") : QStringLiteral("失效(0)"));
    // Its end reached: the next page is its own first page, not the bound tickets.
    const qint64 before = s->f->sandbox.server().requestCount();
    page->tables[tab]->refreshFooter()->beginRefreshing();
    // The request count has to have grown since before the pull. Without that condition the wait
    // could end at once, as the tab is already empty and settled, and the checks below would prove
    // nothing about the next page.
    QVERIFY(TestSupport::waitFor([&] {
        return s->f->sandbox.server().requestCount() > before && AccountPageFixture::settle(1)
            && !page->tables[tab]->refreshFooter()->isRefreshing();
    }));
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(rows(page->tables[tab]), 0);
    QVERIFY(page->dataMutArray[tab].isEmpty());
    // The bound table must be untouched as well: rows loaded for another tab may neither land here
    // nor replace what is here.
    QCOMPARE(rows(page->tables[0]), 5);
}

// Follows one ticket through the whole trade: 1001 offers it, 1002 pays, then owner, wallet and
// the records of both accounts are checked. The database is read as well as the labels, so a page
// that merely shows success would not pass.
void tst_GoldTicketPages::soldTicketIsPaidWithWeChat()
{
    // Balances are kept in hundredths. The value is taken before the sale so that the end of the
    // test can compare the increase rather than a fixed total.
    const qint64 balanceBefore = s->sql(QStringLiteral("SELECT balance_amount FROM wallets WHERE seller_id = 1001"));
    GoldPlateView *mine = goldOpenMyTickets();
    QVERIFY(mine);
    TestSupport::click(goldCard(mine, 0, 0)->statusButton);
    GoldenBuyView *sell = GoldSteps::waitForPage<GoldenBuyView>();
    QVERIFY(sell);
    QCOMPARE(sell->goldenModel->goldID.toLongLong(), 200001);
    GoldSteps::enter(sell->JYMoneyTextView, QStringLiteral("33.33"));
    // The fee is 2 percent, rounded to hundredths: 33.33 gives 0.6666, so 0.67, and 33.33 - 0.67
    // leaves 32.66 for the seller. An uneven price is used so that the rounding is tested too.
    QVERIFY(TestSupport::waitFor([sell] { return sell->YSMoneyLabel->text() == QStringLiteral("32.66"); }));
    QCOMPARE(sell->JYMoneyLabel->text(), QStringLiteral("33.33"));
    QCOMPARE(sell->SXMoneyLabel->text(), QStringLiteral("0.67"));
    GoldSteps::enter(sell->JYDXTextView, QStringLiteral("13800000002"));
    QVERIFY(TestSupport::waitFor([sell] { return !sell->JYDXLabel->text().isEmpty() && AccountPageFixture::settle(1); }));
    QCOMPARE(sell->JYDXLabel->text(), QStringLiteral("王记商行(No.1002)"));
    // With a buyer found the middle block is 150 high; without one it is 75, as
    // sellingFindsTheBuyerTyped checks. The block below has to move along and keep its gap of 10.
    QCOMPARE(sell->centerView->frame().height(), 150.0);
    QCOMPARE(sell->bottomView->frame().top(), sell->centerView->frame().bottom() + 10);
    goldShot(*s, QStringLiteral("gold-selling"));
    // Counts the notices that tell the ticket list to reload. The lambda holds a reference to this
    // counter, so the counter is declared before the listener and outlives it.
    int reloads = 0;
    QObject listener;
    Kit::NotificationCenter::defaultCenter().addObserver(&listener, QStringLiteral("RefershGoldPlateView"),
                                                         [&reloads](const Kit::Notification &) { ++reloads; });
    // A finished sale may delete the page or just hide it, and the wait accepts both. From the tap
    // on, the raw pointer sell must not be used any more.
    QPointer<GoldenBuyView> gone(sell);
    TestSupport::click(sell->JYButton);
    QVERIFY(TestSupport::waitFor([&gone] { return gone.isNull() || !gone->isVisible(); }));
    QCOMPARE(reloads, 1);
    // The test does not refresh the list itself: the drop from 5 to 4 bound tickets has to come
    // from the notice counted above. The offered ticket now counts as frozen, which takes that tab
    // from 1 to 2.
    QVERIFY(TestSupport::waitFor([mine] { return rows(mine->tables[0]) == 4 && AccountPageFixture::settle(1); }));
    QCOMPARE(mine->btnMutArray[1]->title(), QStringLiteral("冻结(2)"));

    // 1002 finds it in the frozen tab and pays with the WeChat sheet.
    s->logInAs(Sandbox::Seed::merchant);
    GoldPlateView *theirs = goldOpenMyTickets();
    QVERIFY(theirs);
    QVERIFY(goldChooseTab(theirs, 1, 2));
    // The tab holds two tickets, so the row is looked up by id instead of relying on their order.
    const int row = goldRowOf(theirs, 1, 200001);
    QVERIFY(row >= 0);
    TestSupport::click(goldCard(theirs, 1, row)->statusButton);
    GoldenSellView *trade = GoldSteps::waitForPage<GoldenSellView>();
    QVERIFY(trade);
    // A valid orderId shows that the trade's data has arrived. Reading the labels before that
    // would compare them with their opening state.
    QVERIFY(TestSupport::waitFor([trade] { return trade->orderId.isValid(); }));
    QCOMPARE(trade->JYLabel->text(), QStringLiteral("33.33"));
    QCOMPARE(trade->SXMoneyLabel->text(), QStringLiteral("0.67"));
    // The fee is charged on both sides: the buyer pays 33.33 + 0.67 = 34.00, while the seller
    // receives 32.66.
    QCOMPARE(trade->YFMoneyLabel->text(), QStringLiteral("34.00"));
    QCOMPARE(trade->JYDXPhoneLabel->text(), QStringLiteral("13800000001"));
    QCOMPARE(trade->JYDXLabel->text(), QStringLiteral("小李优选(No.1001)"));
    QCOMPARE(trade->goldenBGImageView->noLabel->text(), QStringLiteral("No.200001"));
    goldShot(*s, QStringLiteral("gold-trade"));
    TestSupport::click(trade->JYButton);
    ConfirmOrderView *pay = GoldSteps::waitForPage<ConfirmOrderView>();
    QVERIFY(pay);
    // The channel rows do not exist as soon as the page does; they are null until the page has
    // built them, so both pointers are awaited before use.
    QVERIFY(TestSupport::waitFor([pay] { return pay->weChatRow && pay->alipayRow; }));
    QCOMPARE(pay->weChatRow->frame().top(), 100.0);
    QCOMPARE(pay->alipayRow->frame().top(), 200.0);
    goldShot(*s, QStringLiteral("gold-pay"));
    // Cleared before the tap so that a toast left from an earlier step cannot satisfy the wait for
    // the success text.
    Kit::Toast::clearLastText();
    TestSupport::click(pay->weChatRow);
    QVERIFY(TestSupport::waitFor([] { return Platform::SandboxSheet::visibleSheet() != nullptr; }));
    TestSupport::click(Platform::SandboxSheet::visibleSheet()->buttonWithTitle(QStringLiteral("支付")));
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == QStringLiteral("支付成功!"); }));
    // A paid trade closes two pages, the payment page and the trade page below it, which leaves
    // the ticket list in front again.
    QVERIFY(TestSupport::waitFor([] {
        return GoldSteps::pages<ConfirmOrderView>().isEmpty() && GoldSteps::pages<GoldenSellView>().isEmpty();
    }));
    // The ticket is 1002's and bound; 1001 got the receivable.
    QVERIFY(TestSupport::waitFor([theirs] { return goldRowOf(theirs, 1, 200001) < 0 && AccountPageFixture::settle(1); }));
    QCOMPARE(s->sql(QStringLiteral("SELECT owner FROM gold_tickets WHERE id = 200001")), 1002);
    // 3266 is the receivable of 32.66 in hundredths: the seller's wallet gets the price less the
    // fee, not the 34.00 that the buyer paid.
    QCOMPARE(s->sql(QStringLiteral("SELECT balance_amount FROM wallets WHERE seller_id = 1001")), balanceBefore + 3266);
    QVERIFY(goldChooseTab(theirs, 0, 4));
    QVERIFY(goldRowOf(theirs, 0, 200001) >= 0);
    // The trade is in the records of both sides, completed.
    auto *records = ShareView::open<TradingRecordView>(Kit::Screen::bounds(), qint64(1));
    // Either account starts with three records, as recordsAndDetailFromBothSides shows, so the
    // fourth is this trade. It is expected in row 0, ahead of the older ones.
    QVERIFY(TestSupport::waitFor([records] { return rows(records->tables[0]) == 4 && AccountPageFixture::settle(1); }));
    QCOMPARE(records->dataMutArray[0].first()->state_desc, QStringLiteral("已完成"));
    // The same trade is a purchase for 1002, with is_sell 0, and a sale for 1001, with is_sell 1
    // further down.
    QCOMPARE(records->dataMutArray[0].first()->is_sell.toInt(), 0);
    s->logInAs(Sandbox::Seed::seller);
    records = ShareView::open<TradingRecordView>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(TestSupport::waitFor([records] { return rows(records->tables[0]) == 4 && AccountPageFixture::settle(1); }));
    QCOMPARE(records->dataMutArray[0].first()->is_sell.toInt(), 1);
}

// Guards the rule that a sale carries the fee of the price on view. The slow reply opens a gap in
// which the old fee of 2.00 could still be taken for the new price of 1000.00.
void tst_GoldTicketPages::saleWaitsForTheFeeOfThePriceOnView()
{
    QPointer<GoldenBuyView> sell = goldSellingToTheMerchant();
    QVERIFY(sell);
    GoldSteps::enter(sell->JYMoneyTextView, QStringLiteral("100"));
    QVERIFY(TestSupport::waitFor([&] { return sell->YSMoneyLabel->text() == QStringLiteral("98.00") && AccountPageFixture::settle(1); }));
    // Another price, its fee slow to come: the sale is held meanwhile, and the former price's
    // fee and receivable are not shown beside it.
    goldFeeFault(*s, Sandbox::Fault::Mode::Delay);
    // The field is emptied first so that the new price stands alone and is not added to the 100
    // already there.
    sell->JYMoneyTextView->setText(QString());
    GoldSteps::enter(sell->JYMoneyTextView, QStringLiteral("1000"));
    // From here to the tap nothing is awaited: the placeholder and the disabled button must be in
    // place as soon as the price is entered, well within the 1500 ms the reply is held back.
    QCOMPARE(sell->JYMoneyLabel->text(), QStringLiteral("1000.00"));
    QCOMPARE(sell->SXMoneyLabel->text(), QStringLiteral("计算中"));
    QCOMPARE(sell->YSMoneyLabel->text(), QStringLiteral("计算中"));
    QVERIFY(!sell->JYButton->isEnabled());
    TestSupport::click(sell->JYButton);
    QVERIFY(TestSupport::waitFor([&] { return sell->YSMoneyLabel->text() == QStringLiteral("980.00") && AccountPageFixture::settle(1); }));
    QCOMPARE(sell->SXMoneyLabel->text(), QStringLiteral("20.00"));
    // Gives a sale wrongly sent by the tap above time to show in the database. The tap on the
    // disabled button must neither sell at once nor be made up for when the fee arrives.
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(sell && sell->isVisible());
    QCOMPARE(s->sql(QStringLiteral("SELECT COUNT(*) FROM gold_trades WHERE ticket_id = 200001")), 0);
    // With the fee of the price on view, "交易确认" places the sale with it.
    QVERIFY(sell->JYButton->isEnabled());
    TestSupport::click(sell->JYButton);
    QVERIFY(TestSupport::waitFor([&] { return sell.isNull() || !sell->isVisible(); }));
    QCOMPARE(s->sql(QStringLiteral("SELECT COUNT(*) FROM gold_trades WHERE ticket_id = 200001")), 1);
    // Amounts in the database are hundredths: price 1000.00 is 100000, the fee of 2 percent is
    // 2000, and 100000 - 2000 leaves 98000.
    QCOMPARE(s->sql(QStringLiteral("SELECT price FROM gold_trades WHERE ticket_id = 200001")), 100000);
    QCOMPARE(s->sql(QStringLiteral("SELECT fee FROM gold_trades WHERE ticket_id = 200001")), 2000);
    QCOMPARE(s->sql(QStringLiteral("SELECT receivable FROM gold_trades WHERE ticket_id = 200001")), 98000);
}

void tst_GoldTicketPages::aFailedFeeSaysWhyAndIsAskedAgain()
{
    QPointer<GoldenBuyView> sell = goldSellingToTheMerchant();
    QVERIFY(sell);
    // Set after the buyer has been found and before the price is entered, so the single fault
    // meets the first fee request.
    goldFeeFault(*s, Sandbox::Fault::Mode::Code);
    Kit::Toast::clearLastText();
    GoldSteps::enter(sell->JYMoneyTextView, QStringLiteral("100"));
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == TestSupport::FaultMatrix::serverMessage(); }));
    QVERIFY(AccountPageFixture::settle(1));
    // No fee for this price: none shown beside it (not the opening "0.00").
    QCOMPARE(sell->JYMoneyLabel->text(), QStringLiteral("100.00"));
    QCOMPARE(sell->SXMoneyLabel->text(), QString());
    QCOMPARE(sell->YSMoneyLabel->text(), QString());
    // "交易确认" asks for the fee again instead of selling without it.
    QVERIFY(sell->JYButton->isEnabled());
    // This tap does not sell. With no fee at hand it asks for one, and as the fault is used up,
    // the reply brings 98.00. It takes a second tap, with the fee on view, to place the sale.
    TestSupport::click(sell->JYButton);
    QVERIFY(TestSupport::waitFor([&] { return sell->YSMoneyLabel->text() == QStringLiteral("98.00") && AccountPageFixture::settle(1); }));
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(sell && sell->isVisible());
    QCOMPARE(s->sql(QStringLiteral("SELECT COUNT(*) FROM gold_trades WHERE ticket_id = 200001")), 0);
    TestSupport::click(sell->JYButton);
    QVERIFY(TestSupport::waitFor([&] { return sell.isNull() || !sell->isVisible(); }));
    QCOMPARE(s->sql(QStringLiteral("SELECT COUNT(*) FROM gold_trades WHERE ticket_id = 200001")), 1);
}

void tst_GoldTicketPages::aFeeWithoutReplySaysSo_data()
{
    // The mode travels as an int, a type that test data columns handle without registration, and
    // is cast back where the fault is made.
    QTest::addColumn<int>("mode");
    QTest::newRow("connection closed") << int(Sandbox::Fault::Mode::Close);
    QTest::newRow("not UTF-8") << int(Sandbox::Fault::Mode::NotUtf8);
    QTest::newRow("no JSON") << int(Sandbox::Fault::Mode::NotJson);
}

// Unlike a refusal, these replies carry no message that could be shown, so the page puts its own
// text for a network failure in place of both amounts. The earlier fee for 100.00 is loaded first
// so that there is an old figure which could wrongly remain.
void tst_GoldTicketPages::aFeeWithoutReplySaysSo()
{
    QFETCH(int, mode);
    QPointer<GoldenBuyView> sell = goldSellingToTheMerchant();
    QVERIFY(sell);
    GoldSteps::enter(sell->JYMoneyTextView, QStringLiteral("100"));
    QVERIFY(TestSupport::waitFor([&] { return sell->YSMoneyLabel->text() == QStringLiteral("98.00") && AccountPageFixture::settle(1); }));
    // Built by hand because goldFeeFault ends after one request. Here a retry must fail as well,
    // or it would fetch the fee and the failure would never show.
    Sandbox::Fault fault;
    fault.service = QStringLiteral("CouponsService");
    fault.action = QStringLiteral("get_goldstamp_payinfo");
    fault.mode = Sandbox::Fault::Mode(mode);
    s->f->sandbox.server().addFault(fault); // also the transport's own second try
    sell->JYMoneyTextView->setText(QString());
    GoldSteps::enter(sell->JYMoneyTextView, QStringLiteral("1000"));
    QVERIFY(TestSupport::waitFor([&] { return sell->SXMoneyLabel->text() == QStringLiteral("网络异常") && AccountPageFixture::settle(1); }));
    QCOMPARE(sell->YSMoneyLabel->text(), QStringLiteral("网络异常"));
    QCOMPARE(sell->JYMoneyLabel->text(), QStringLiteral("1000.00"));
    // The fault does not end by itself within this test, so it has to be removed before the tap
    // that asks for the fee again.
    s->f->sandbox.server().clearFaults();
    // Nothing sold on the fee of 100.00; the next tap asks again and then it is 1000.00's.
    TestSupport::click(sell->JYButton);
    QVERIFY(TestSupport::waitFor([&] { return sell->YSMoneyLabel->text() == QStringLiteral("980.00") && AccountPageFixture::settle(1); }));
    QCOMPARE(s->sql(QStringLiteral("SELECT COUNT(*) FROM gold_trades WHERE ticket_id = 200001")), 0);
}

void tst_GoldTicketPages::saleTappedWhileThePriceIsEditedGoesWithThatPrice()
{
    QPointer<GoldenBuyView> sell = goldSellingToTheMerchant();
    QVERIFY(sell);
    // 2 percent of 1.50 would be 0.03, below the smallest fee of 0.10, so 0.10 is taken and 1.40
    // remains.
    GoldSteps::enter(sell->JYMoneyTextView, QStringLiteral("1.50"));
    QVERIFY(TestSupport::waitFor([&] { return sell->YSMoneyLabel->text() == QStringLiteral("1.40") && AccountPageFixture::settle(1); }));
    // 1.90 typed, the input still being edited when "交易确认" is tapped.
    sell->JYMoneyTextView->setText(QString());
    // typeInto leaves the field in editing, whereas enter also finishes the input. That is why the
    // label still shows 1.50 after it.
    GoldSteps::typeInto(sell->JYMoneyTextView, QStringLiteral("1.90"));
    QVERIFY(sell->JYMoneyTextView->isEditing());
    QCOMPARE(sell->JYMoneyLabel->text(), QStringLiteral("1.50"));
    // One tap has to do everything in order: end the editing, take over 1.90, get its fee and then
    // place the sale. In contrast to a tap on the disabled button, this one is carried through.
    TestSupport::click(sell->JYButton);
    QVERIFY(!sell->JYMoneyTextView->isEditing());
    QCOMPARE(sell->JYMoneyLabel->text(), QStringLiteral("1.90"));
    QVERIFY(TestSupport::waitFor([&] { return sell.isNull() || !sell->isVisible(); }));
    QCOMPARE(s->sql(QStringLiteral("SELECT COUNT(*) FROM gold_trades WHERE ticket_id = 200001")), 1);
    // Both prices fall under the smallest fee, so the fee of 10 says nothing about which was sold.
    // Price and receivable do: 190 and 180 for 1.90, against 150 and 140 for the former 1.50.
    QCOMPARE(s->sql(QStringLiteral("SELECT price FROM gold_trades WHERE ticket_id = 200001")), 190);
    QCOMPARE(s->sql(QStringLiteral("SELECT fee FROM gold_trades WHERE ticket_id = 200001")), 10);
    QCOMPARE(s->sql(QStringLiteral("SELECT receivable FROM gold_trades WHERE ticket_id = 200001")), 180);
}

void tst_GoldTicketPages::aPriceBelowTheSmallestFeeIsNotSold()
{
    // 0.05 against the smallest fee of 0.10: the figure shows what the seller would lose, and
    // the mall's refusal says so; nothing is sold.
    QPointer<GoldenBuyView> sell = goldSellingToTheMerchant();
    QVERIFY(sell);
    GoldSteps::enter(sell->JYMoneyTextView, QStringLiteral("0.05"));
    // 0.05 - 0.10 = -0.05: the page shows a negative receivable as it is, without cutting it off
    // at zero.
    QVERIFY(TestSupport::waitFor([&] { return sell->YSMoneyLabel->text() == QStringLiteral("-0.05") && AccountPageFixture::settle(1); }));
    QCOMPARE(sell->SXMoneyLabel->text(), QStringLiteral("0.10"));
    Kit::Toast::clearLastText();
    // The page lets the tap through and leaves the decision to the mall, so the refusal arrives as
    // a toast and the page stays open.
    TestSupport::click(sell->JYButton);
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == QStringLiteral("应收款不能为负"); }));
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(sell && sell->isVisible());
    QCOMPARE(s->sql(QStringLiteral("SELECT COUNT(*) FROM gold_trades WHERE ticket_id = 200001")), 0);
}

void tst_GoldTicketPages::sellingFindsTheBuyerTyped()
{
    GoldPlateView *mine = goldOpenMyTickets();
    QVERIFY(mine);
    TestSupport::click(goldCard(mine, 0, 1)->statusButton);
    GoldenBuyView *sell = GoldSteps::waitForPage<GoldenBuyView>();
    QVERIFY(sell);
    // Nothing found yet: the page's own text, nothing sent.
    Kit::Toast::clearLastText();
    TestSupport::click(sell->JYButton);
    // Compared directly after the tap with no wait, since the page rejects the missing input
    // itself before any request.
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("输入有误，请重新输入"));
    GoldSteps::enter(sell->JYDXTextView, QStringLiteral("13800000002"));
    QVERIFY(TestSupport::waitFor([sell] { return !sell->JYDXLabel->text().isEmpty() && AccountPageFixture::settle(1); }));
    // Another number that is nobody's: its message, and the earlier buyer is gone.
    sell->JYDXTextView->setText(QString());
    GoldSteps::enter(sell->JYDXTextView, QStringLiteral("13900000000"));
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == QStringLiteral("该手机号未注册"); }));
    QVERIFY(AccountPageFixture::settle());
    // The middle block shrinks from 150 back to 75, and the label and buyID are emptied with it.
    // If buyID stayed, the next sale would go to the earlier buyer while another number is on
    // view.
    QCOMPARE(sell->centerView->frame().height(), 75.0);
    QVERIFY(sell->JYDXLabel->text().isEmpty());
    QVERIFY(!sell->buyID.isValid());
    // A valid price with its fee is put in so that the missing buyer is the one thing left that
    // can stop the sale.
    GoldSteps::enter(sell->JYMoneyTextView, QStringLiteral("10"));
    QVERIFY(TestSupport::waitFor([sell] { return sell->YSMoneyLabel->text() == QStringLiteral("9.80"); }));
    Kit::Toast::clearLastText();
    TestSupport::click(sell->JYButton);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("输入有误，请重新输入"));
    QVERIFY(TestSupport::roundTrip());
    // Three trades are there from the start. The whole table is counted because this sale is for
    // the second ticket in the list, not for 200001.
    QCOMPARE(s->sql(QStringLiteral("SELECT COUNT(*) FROM gold_trades")), 3);
    // Thirty characters at most, typed or pasted.
    sell->JYDXTextView->setText(QString(25, QLatin1Char('1')));
    sell->JYDXTextView->becomeFirstResponder();
    // Puts the cursor behind the 25 characters with nothing selected, so that the insertion adds
    // to the text and replaces nothing.
    sell->JYDXTextView->setSelectedRange(25, 0);
    sell->JYDXTextView->insertText(QStringLiteral("2345678901"));
    // 25 + 10 would make 35, so just the first five of the inserted digits fit: the text is cut at
    // the limit, not refused as a whole. The outer QString gives both sides of the comparison the
    // same type.
    QCOMPARE(sell->JYDXTextView->text(), QString(QString(25, QLatin1Char('1')) + QStringLiteral("23456")));
    // The field is full now. This key goes through the real editor, so typing is checked on its
    // own path besides insertText.
    QTest::keyClicks(sell->JYDXTextView->editor(), QStringLiteral("9"));
    QCOMPARE(sell->JYDXTextView->text().size(), 30);
    // The notice runs one point a tick.
    const double x = sell->notice->iconView->frame().x();
    // The tick is called by hand instead of waited for. No event loop runs between reading x and
    // comparing it, so the notice's own timer cannot add a step.
    sell->notice->timerAction();
    QCOMPARE(sell->notice->iconView->frame().x(), x - 1);
}

void tst_GoldTicketPages::cancelledTradeReturnsTheTicket()
{
    GoldPlateView *mine = goldOpenMyTickets();
    QVERIFY(mine);
    // Here 1001 is the buyer: the frozen ticket belongs to a trade that still waits for payment.
    QVERIFY(goldChooseTab(mine, 1, 1));
    TestSupport::click(goldCard(mine, 1, 0)->statusButton);
    GoldenSellView *trade = GoldSteps::waitForPage<GoldenSellView>();
    QVERIFY(trade);
    QVERIFY(TestSupport::waitFor([trade] { return trade->orderId.isValid(); }));
    QCOMPARE(trade->YFMoneyLabel->text(), QStringLiteral("85.00"));
    QPointer<GoldenSellView> gone(trade);
    // A second tap in the same moment as the first, before the loading indicator covers the page.
    TestSupport::click(trade->QXButton);
    // The page may already be closing from the first tap, and the second must not send another
    // cancellation. The count of logged requests further down checks this.
    TestSupport::tapThrough(trade->QXButton);
    QVERIFY(TestSupport::waitFor([&gone] { return gone.isNull() || !gone->isVisible(); }));
    QVERIFY(TestSupport::waitFor([mine] { return rows(mine->tables[1]) == 0 && AccountPageFixture::settle(1); }));
    QVERIFY(TestSupport::roundTrip());
    // The filter text has to match the action name exactly as the service spells it. The count is
    // taken after the round trip so that a second request would have been logged by then.
    QCOMPARE(s->f->sandbox.server().recentLog().filter(QStringLiteral("cancle_goldsporder")).size(), 1);
    // A cancelled trade keeps its row and moves from state 0 to 2, while its ticket is no longer
    // frozen.
    QCOMPARE(s->sql(QStringLiteral("SELECT frozen FROM gold_tickets WHERE id = 760011")), 0);
    QCOMPARE(s->sql(QStringLiteral("SELECT state FROM gold_trades WHERE id = 760101")), 2);
}

void tst_GoldTicketPages::paymentWithoutNoticeLeavesTheTradeUnpaid()
{
    auto client = std::make_unique<Platform::TestWeChatClient>(); // says paid, the mall hears nothing
    // Replaces the WeChat client for the application and hands over ownership, so client is null
    // afterwards. Anything that depends on the client has to be opened after this.
    Platform::WeChatClient::setApi(std::move(client));
    auto *pay = ShareView::open<ConfirmOrderView>(Kit::Screen::bounds(), qint64(1), QVariant(760101));
    QVERIFY(TestSupport::waitFor([pay] { return pay->weChatRow != nullptr; }));
    Kit::Toast::clearLastText();
    TestSupport::click(pay->weChatRow);
    // The client's word alone is no success: the page asks the mall, which has the trade open.
    QVERIFY(TestSupport::waitFor([pay] { return pay->paidCheck && pay->paidCheck->answers() >= 1; }));
    // The client reports success, yet the page shows that the payment is being processed, because
    // the mall's answer decides.
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("正在处理中，请稍等"));
    QVERIFY(!pay->paidCheck->isPaid());
    QVERIFY(pay->isVisible());
    QVERIFY(TestSupport::roundTrip());
    // State 0 is a trade still waiting for payment, and the ticket stays with its seller 1002.
    QCOMPARE(s->sql(QStringLiteral("SELECT state FROM gold_trades WHERE id = 760101")), 0);
    QCOMPARE(s->sql(QStringLiteral("SELECT owner FROM gold_tickets WHERE id = 760011")), 1002);
    // The trade page still offers to pay: the mall has it waiting.
    auto *trade = ShareView::open<GoldenSellView>(Kit::Screen::bounds(), qint64(1),
                                                  GoldPlateModel::fromElement({{QStringLiteral("goldSpId"), 760011}}),
                                                  QStringLiteral("规则"));
    // The page was given just the ticket's id, so finding trade 760101 shows that the mall still
    // links the open trade to it.
    QVERIFY(TestSupport::waitFor([trade] { return trade->orderId.toLongLong() == 760101; }));
}

void tst_GoldTicketPages::aSecondTapAsksOnePayment_data()
{
    QTest::addColumn<bool>("weChat");
    QTest::newRow("微信支付") << true;
    QTest::newRow("支付宝") << false;
}

// Both channels need the test, as each has a row of its own. A second request would ask the mall
// for payment data twice for the same trade.
void tst_GoldTicketPages::aSecondTapAsksOnePayment()
{
    QFETCH(bool, weChat);
    auto *pay = ShareView::open<ConfirmOrderView>(Kit::Screen::bounds(), qint64(1), QVariant(760101));
    QVERIFY(TestSupport::waitFor([pay] { return pay->weChatRow && pay->alipayRow && AccountPageFixture::settle(1); }));
    Kit::Button *row = weChat ? pay->weChatRow : pay->alipayRow;
    // Two taps in the same moment, before the loading indicator covers the page.
    TestSupport::tapThrough(row);
    // tapThrough delivers the tap even where something covers the row, so the loading indicator
    // cannot be what holds off the second request.
    TestSupport::tapThrough(row);
    QVERIFY(TestSupport::waitFor([] { return Platform::SandboxSheet::visibleSheet() != nullptr; }));
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(TestSupport::roundTrip());
    // Counted after the page has settled and a round trip is done; right after the sheet appears,
    // a second request could still be on its way.
    QCOMPARE(s->f->sandbox.server().recentLog().filter(QStringLiteral("get_goldsporder_payinfo")).size(), 1);
}

void tst_GoldTicketPages::payPageOffersOnlyInstalledChannels_data()
{
    QTest::addColumn<bool>("weChat");
    QTest::newRow("WeChat installed") << true;
    QTest::newRow("no WeChat: Alipay keeps its place") << false;
}

void tst_GoldTicketPages::payPageOffersOnlyInstalledChannels()
{
    QFETCH(bool, weChat);
    auto client = std::make_unique<Platform::TestWeChatClient>();
    // Has to be set before the client is moved into setApi, and before the page opens and decides
    // which rows to build.
    client->setInstalled(weChat);
    Platform::WeChatClient::setApi(std::move(client));
    auto *pay = ShareView::open<ConfirmOrderView>(Kit::Screen::bounds(), qint64(1), QVariant(760101));
    // Waits for the Alipay row because it is there in both cases. By then a missing WeChat row
    // means it was not offered, rather than not built yet.
    QVERIFY(TestSupport::waitFor([pay] { return pay->alipayRow != nullptr && AccountPageFixture::settle(1); }));
    QCOMPARE(pay->weChatRow != nullptr, weChat);
    // 200 is also its place when both rows are shown, so without WeChat the space above stays
    // empty and nothing moves up.
    QCOMPARE(pay->alipayRow->frame().top(), 200.0);
    QCOMPARE(pay->alipayRow->tag(), 2003);
}

void tst_GoldTicketPages::recordsAndDetailFromBothSides()
{
    auto *records = ShareView::open<TradingRecordView>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(TestSupport::waitFor([records] { return rows(records->tables[0]) == 3 && AccountPageFixture::settle(1); }));
    // Row 1 is a completed trade of 300.00 between the two accounts, and it is in the same row for
    // both. The detail checks below rely on that.
    auto *row = qobject_cast<TraingRecordCell *>(records->tables[0]->cellForRowAtIndexPath({0, 1}));
    QVERIFY(row);
    QCOMPARE(row->GoldMoneyLabel->text(), QStringLiteral("金票面额:￥300.00"));
    QCOMPARE(row->JYMoneyLabel->text(), QStringLiteral("交易金额:￥300.00"));
    QCOMPARE(row->stateLabel->text(), QStringLiteral("已完成"));
    QCOMPARE(row->stateLabel->textColor(), QColor(Qt::red));
    goldShot(*s, QStringLiteral("gold-records"));
    // 待付款: its own rows, in blue; the 全部 table keeps its three.
    TestSupport::click(records->btnMutArray[2]);
    // Buttons and tables share their index, so button 2 fills table 2 and the first table must
    // keep its rows.
    QVERIFY(TestSupport::waitFor([records] { return rows(records->tables[2]) == 1 && AccountPageFixture::settle(1); }));
    QCOMPARE(rows(records->tables[0]), 3);
    QCOMPARE(qobject_cast<TraingRecordCell *>(records->tables[2]->cellForRowAtIndexPath({0, 0}))->stateLabel->textColor(),
             QColor(Qt::blue));
    // The completed trade 1001 sold: the seller's wording.
    TestSupport::click(records->btnMutArray[0]);
    QVERIFY(TestSupport::waitFor([records] { return rows(records->tables[0]) == 3 && AccountPageFixture::settle(1); }));
    // Calls the selection handler directly instead of tapping the cell, so the row does not have
    // to be scrolled into view.
    records->didSelectRowAtIndexPath(records->tables[0], {0, 1});
    GoldenOrderDetailsView *detail = GoldSteps::waitForPage<GoldenOrderDetailsView>();
    QVERIFY(detail);
    // The trade number is empty until the detail has loaded, so it tells when the other labels can
    // be read.
    QVERIFY(TestSupport::waitFor([detail] { return !detail->godView->JYDHLabel->text().isEmpty(); }));
    GoldenOrderNIBView *v = detail->godView;
    QCOMPARE(v->JYDXMLabel->text(), QStringLiteral("交易对象(买家)"));
    QCOMPARE(v->SXFLabel->text(), QStringLiteral("-手续费"));
    QCOMPARE(v->YFLabel->text(), QStringLiteral("应收款"));
    // The seller gets the price less 2 percent: 300.00 - 6.00 = 294.00, which fits the minus sign
    // in front of the fee's caption.
    QCOMPARE(v->YFMoneyLabel->text(), QStringLiteral("294.00"));
    QCOMPARE(v->buyNameLabel->text(), QStringLiteral("王记商行(No.1002)"));
    QCOMPARE(v->JYStatusLabel->textColor(), QColor(Qt::red));
    goldShot(*s, QStringLiteral("gold-detail-seller"));
    // The same trade seen by its buyer.
    s->logInAs(Sandbox::Seed::merchant);
    records = ShareView::open<TradingRecordView>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(TestSupport::waitFor([records] { return rows(records->tables[0]) == 3 && AccountPageFixture::settle(1); }));
    records->didSelectRowAtIndexPath(records->tables[0], {0, 1});
    detail = GoldSteps::waitForPage<GoldenOrderDetailsView>();
    // detail and records now point to the buyer's pages. v still points into the seller's page
    // until it is set anew below, so it must not be read before that.
    QVERIFY(TestSupport::waitFor([detail] { return !detail->godView->JYDHLabel->text().isEmpty(); }));
    v = detail->godView;
    QCOMPARE(v->JYDXMLabel->text(), QStringLiteral("交易对象(卖家)"));
    QCOMPARE(v->SXFLabel->text(), QStringLiteral("+手续费"));
    QCOMPARE(v->YFLabel->text(), QStringLiteral("应付款"));
    // The buyer pays the fee on top: 300.00 + 6.00 = 306.00. The party shown is the other one, now
    // the seller 1001.
    QCOMPARE(v->YFMoneyLabel->text(), QStringLiteral("306.00"));
    QCOMPARE(v->buyNameLabel->text(), QStringLiteral("小李优选(No.1001)"));
    goldShot(*s, QStringLiteral("gold-detail-buyer"));
}

// The class is declared with Q_OBJECT in a .cpp, so the generated .moc has to be included here,
// after the class, or its meta-object would be missing at link time.
MALL_TEST_MAIN(tst_GoldTicketPages)
#include "tst_GoldTicketPages.moc"
