// The gold-ticket chooser as the order confirmation opens it: tickets ticked in an order come back
// in that order and set the deduction; the ticks are shared with the confirmation (they stay when
// the chooser is left by its back button, and show again on reopening), rows not loaded are
// skipped, and the next page follows the last ticket. Every load also meets the fault matrix.
#include "FaultMatrix.h"
#include "Clocks.h"
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Checkout/GoldenBuyGoodsView.h"
#include "Checkout/MySubmitOrderView.h"
#include "Checkout/OrderGoldenCell.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/RefreshComponent.h"
#include "Kit/RefreshFooter.h"
#include "Kit/Screen.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QPointer>

namespace {

std::shared_ptr<MyAllShopChatModel> chooserShop()
{
    auto line = std::make_shared<MyShoppingCartModel>();
    line->products_id = 170001;
    line->goods_id = 170001;
    line->cost_price = QStringLiteral("100.00");
    line->number = 1;
    line->name = QStringLiteral("商品");
    auto group = std::make_shared<MyAllShopChatModel>();
    group->PostageInfo = std::make_shared<PostageModel>();
    group->PostageInfo->vendor_id = 1;
    group->PostageInfo->vendor_name = QStringLiteral("店铺");
    group->PostageInfo->vendor_postage = 0;
    group->ProductCartInfo = {line};
    return group;
}

// Reads the shared ticks as plain row numbers. The order is kept, because the tests compare the
// order of ticking and not just the set of rows.
QList<int> chooserRows(const QVariantList &selection)
{
    QList<int> rows;
    for (const QVariant &row : selection)
        rows << row.toInt();
    return rows;
}

// Reduces the tickets handed back to their ids, in the order they were handed back, so that
// {200003, 200001} and {200001, 200003} count as different results.
QList<qint64> chooserIds(const QList<MySubmitOrderAmounts::GoldTicket> &tickets)
{
    QList<qint64> ids;
    for (const auto &ticket : tickets)
        ids << ticket.goldID.toLongLong();
    return ids;
}

} // namespace

class tst_GoldChooser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void ticksComeBackInTheirOrder();
    void backKeepsTicksNotTheDeduction();
    void rowsNotLoadedAreSkipped();
    void nextPageFollowsTheLastTicket();
    void noTicketsHandsBackNothing();
    void loadSurvivesFaults_data();
    void loadSurvivesFaults();

private:
    MySubmitOrderView *openConfirmation();
    GoldenBuyGoodsView *openChooser(MySubmitOrderView *page, int rows);
    void tick(GoldenBuyGoodsView *chooser, int row);

    // Made anew in init() and dropped in cleanup(), so changes one test makes to the ticket table
    // do not reach the next. The helpers use it unchecked and must run between those two.
    std::unique_ptr<MineFixture> f;
};

void tst_GoldChooser::init()
{
    f = std::make_unique<MineFixture>();
    // Inside the seeded tickets' time of use (to the end of 2027, Beijing time).
    TestSupport::setClocks(TestSupport::seededWindowMoment());
}

void tst_GoldChooser::cleanup()
{
    // Settling comes first, while the window and the sandbox still exist. Its result is not
    // checked here.
    AccountPageFixture::settle();
    f.reset();
}

// Logs in, opens the confirmation for one shop and waits for it. Returns null when the wait runs
// out, so every caller checks the pointer before using the page.
MySubmitOrderView *tst_GoldChooser::openConfirmation()
{
    f->storeLogin(Sandbox::Seed::seller, 1);
    auto *page = new MySubmitOrderView(Kit::Screen::bounds(), MyAllShopChatModelList{chooserShop()}, 1);
    page->present(f->root());
    // Both parts are needed: the account amounts have to be in, and the page has to have settled
    // before a test opens the chooser over it.
    if (!TestSupport::waitFor([page] { return page->Amounts.accountArrived() && AccountPageFixture::settle(1); }))
        return nullptr;
    return page;
}

// Opens the chooser through the confirmation, which passes it the ticks and takes back the
// deduction. Waits until the first section holds exactly the expected number of rows, and returns
// null if it never does.
GoldenBuyGoodsView *tst_GoldChooser::openChooser(MySubmitOrderView *page, int rows)
{
    page->openGoldTickets();
    GoldenBuyGoodsView *chooser = nullptr;
    const bool ready = TestSupport::waitFor([&] {
        // Looked up again on each poll. An earlier chooser may still be a child of the root when
        // one is reopened, so the last child found, the newest, is taken.
        const auto found = f->root()->findChildren<GoldenBuyGoodsView *>(QString(), Qt::FindDirectChildrenOnly);
        chooser = found.isEmpty() ? nullptr : found.last();
        return chooser && chooser->tableView->numberOfRowsInSection(0) == rows && AccountPageFixture::settle(1);
    });
    return ready ? chooser : nullptr;
}

// Taps a row as a user would, so a second call on the same row takes its tick away. The row is
// scrolled to the top first, since a cell is needed to tap and a row out of view may have none.
void tst_GoldChooser::tick(GoldenBuyGoodsView *chooser, int row)
{
    chooser->tableView->scrollToRowAtIndexPath({0, row}, Kit::TableViewScrollPosition::Top, false);
    Kit::TableViewCell *cell = chooser->tableView->cellForRowAtIndexPath({0, row});
    QVERIFY(cell);
    TestSupport::click(cell);
}

// Follows the ticks through a whole round: tick, confirm, reopen, untick, confirm again. Both the
// shared row list and the confirmed tickets are checked at each stage.
void tst_GoldChooser::ticksComeBackInTheirOrder()
{
    MySubmitOrderView *page = openConfirmation();
    QVERIFY(page);
    GoldenBuyGoodsView *chooser = openChooser(page, 5);
    QVERIFY(chooser);
    QCOMPARE(chooser->titleName, QStringLiteral("金票"));
    auto *first = qobject_cast<OrderGoldenCell *>(chooser->tableView->cellForRowAtIndexPath({0, 0}));
    QCOMPARE(first->noLabel->text(), QStringLiteral("No.200001"));
    QCOMPARE(first->moneyLabel->text(), QStringLiteral("30.00"));
    // Row 2 goes before row 0 on purpose: with ascending ticks, a list sorted by row would pass as
    // well.
    tick(chooser, 2);
    tick(chooser, 0);
    QCOMPARE(chooserRows(page->GoldSelectArr), (QList<int>{2, 0}));
    chooser->tableView->setContentOffset(QPointF(0, 0)); // the rule text in view again
    TestSupport::screenshot(f->window->window(), QStringLiteral("gold-chooser"));
    TestSupport::click(chooser->JYButton);
    QCOMPARE(chooserIds(page->Amounts.goldTickets()), (QList<qint64>{200003, 200001}));
    // Row 0 is worth 30.00, as its cell showed, and row 2 adds the other 5.00.
    QCOMPARE(page->Amounts.goldTicketsUsed().toString(), QStringLiteral("35.00"));
    // Reopened: the same rows ticked again, nothing called on the way.
    GoldenBuyGoodsView *again = openChooser(page, 5);
    QVERIFY(again);
    QList<int> marked;
    for (const Kit::IndexPath &path : again->tableView->indexPathsForSelectedRows())
        marked << path.row;
    // Sorted because the order in which the table lists its selected rows is not what is tested
    // here. The order of ticking is compared through GoldSelectArr below.
    std::sort(marked.begin(), marked.end());
    QCOMPARE(marked, (QList<int>{0, 2}));
    QCOMPARE(chooserRows(page->GoldSelectArr), (QList<int>{2, 0}));
    // Unticking row 3 leaves row 1.
    tick(again, 2);
    // The deduction changes when this button is tapped, so the tap has to come before the new
    // total of 30.00 is read.
    TestSupport::click(again->JYButton);
    QCOMPARE(chooserIds(page->Amounts.goldTickets()), QList<qint64>{200001});
    QCOMPARE(page->Amounts.goldTicketsUsed().toString(), QStringLiteral("30.00"));
}

// Confirms one ticket, then ticks a second and leaves by back(). The ticks and the deduction part
// ways at that point: the rows become {1, 3}, while the amounts still hold ticket 200002 alone.
void tst_GoldChooser::backKeepsTicksNotTheDeduction()
{
    MySubmitOrderView *page = openConfirmation();
    QVERIFY(page);
    GoldenBuyGoodsView *chooser = openChooser(page, 5);
    QVERIFY(chooser);
    tick(chooser, 1);
    TestSupport::click(chooser->JYButton);
    QCOMPARE(page->Amounts.goldTicketsUsed().toString(), QStringLiteral("10.00"));
    chooser = openChooser(page, 5);
    QVERIFY(chooser);
    tick(chooser, 3);
    chooser->back();
    QCOMPARE(chooserRows(page->GoldSelectArr), (QList<int>{1, 3}));
    QCOMPARE(chooserIds(page->Amounts.goldTickets()), QList<qint64>{200002});
    QCOMPARE(page->Amounts.goldTicketsUsed().toString(), QStringLiteral("10.00"));
}

void tst_GoldChooser::rowsNotLoadedAreSkipped()
{
    MySubmitOrderView *page = openConfirmation();
    QVERIFY(page);
    // Row 12 lies beyond the five tickets that get loaded, and row 4 is the last of them, ticket
    // 200005. One row can therefore be marked, and one ticket comes back.
    page->GoldSelectArr = {12, 4};
    GoldenBuyGoodsView *chooser = openChooser(page, 5);
    QVERIFY(chooser);
    QCOMPARE(chooser->tableView->indexPathsForSelectedRows().size(), 1);
    TestSupport::click(chooser->JYButton);
    QCOMPARE(chooserIds(page->Amounts.goldTickets()), QList<qint64>{200005});
    // Row 12 stays in the shared list after confirming. It is skipped when tickets are collected,
    // not removed.
    QCOMPARE(chooserRows(page->GoldSelectArr), (QList<int>{12, 4}));
}

void tst_GoldChooser::nextPageFollowsTheLastTicket()
{
    // Ids 760300 to 760307 join the five seeded tickets, making 13. The first page of ten then
    // ends at the fifth new one, 760304, and three are left for the next page.
    for (int i = 0; i < 8; ++i)
        f->sandbox.server().store().exec(QStringLiteral("INSERT INTO gold_tickets (id, owner, amount) VALUES (?, 1001, 100)"),
                                         {760300 + i});
    MySubmitOrderView *page = openConfirmation();
    QVERIFY(page);
    GoldenBuyGoodsView *chooser = openChooser(page, 10);
    QVERIFY(chooser);
    chooser->refreshViewBeginRefreshing(false);
    // Read straight after the call, before any reply can have been handled: the request has to
    // start from the last ticket loaded.
    QCOMPARE(chooser->GoldID.toLongLong(), 760304);
    QCOMPARE(chooser->goldStampType, 0);
    QVERIFY(TestSupport::waitFor([chooser] { return chooser->tableView->numberOfRowsInSection(0) == 13; }));
    QCOMPARE(chooser->dataMutArray.last()->goldID.toLongLong(), 760307);
}

// Builds the chooser directly rather than through the confirmation, so the test can pass its own
// callback and see exactly what an empty list hands back.
void tst_GoldChooser::noTicketsHandsBackNothing()
{
    f->sandbox.server().store().exec(QStringLiteral("UPDATE gold_tickets SET used = 1 WHERE owner = 1001"));
    MySubmitOrderView *page = openConfirmation();
    QVERIFY(page);
    page->Amounts.setGoldTickets({{200001, Money::fromFen(3000)}});
    auto *chooser = new GoldenBuyGoodsView(Kit::Screen::bounds(), 1, {}, {});
    // Starts with one ticket in it, so that an empty list at the end must have come from the
    // callback. The flag below tells "called with nothing" from "not called".
    QList<MySubmitOrderAmounts::GoldTicket> got{{1, Money()}};
    bool called = false;
    chooser->setTotalMoneyBlock([&](const QList<MySubmitOrderAmounts::GoldTicket> &tickets, const QVariantList &) {
        called = true;
        got = tickets;
    });
    chooser->present(f->root());
    // The row count is 0 both before and after the load, so it cannot show that the reply came.
    // The footer's end state can.
    QVERIFY(TestSupport::waitFor([chooser] {
        return chooser->tableView->refreshFooter()->state() == Kit::RefreshState::NoMoreData && AccountPageFixture::settle(1);
    }));
    QVERIFY(!chooser->descString.isEmpty());
    TestSupport::click(chooser->JYButton);
    QVERIFY(called);
    QVERIFY(got.isEmpty());
}

void tst_GoldChooser::loadSurvivesFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

void tst_GoldChooser::loadSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    MySubmitOrderView *page = openConfirmation();
    QVERIFY(page);
    QPointer<GoldenBuyGoodsView> chooser;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("CouponsService");
    step.method = QStringLiteral("GoldStempMain");
    step.action = QStringLiteral("get_goldstamp");
    // A refused load is expected to bring up no notice; the chooser just stays without rows.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.mayChangeTables = {QStringLiteral("tb_userbehavior")};
    step.act = [page] { page->openGoldTickets(); };
    // Judges the newest chooser, as an earlier one may still stand under the root. Five rows are
    // the seeded tickets.
    step.succeeded = [this] {
        const auto found = f->root()->findChildren<GoldenBuyGoodsView *>(QString(), Qt::FindDirectChildrenOnly);
        return !found.isEmpty() && found.last()->tableView->numberOfRowsInSection(0) == 5;
    };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    // The failed chooser is still usable: "确定" hands back nothing and the deduction stays 0.
    const auto found = f->root()->findChildren<GoldenBuyGoodsView *>(QString(), Qt::FindDirectChildrenOnly);
    TestSupport::click(found.first()->JYButton);
    QCOMPARE(page->Amounts.goldTicketsUsed().toString(), QStringLiteral("0.00"));
}

// The test class is declared in this .cpp with Q_OBJECT, so its generated moc code has to be
// included here as well; without it the program does not link.
MALL_TEST_MAIN(tst_GoldChooser)
#include "tst_GoldChooser.moc"
