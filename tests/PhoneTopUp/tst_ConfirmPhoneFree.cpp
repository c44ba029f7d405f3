// The top-up confirmation as a user meets it, against the sandbox: the deductions as the rows
// offer them, the amount to pay, a fully deducted order opening its paid result, the cashier
// for the rest, one order however often "确认" is tapped, the gold tickets and the coupon through
// their choosers, and both requests through every fault.
#include "FaultMatrix.h"
#include "Clocks.h"
#include "LoggedInSeller.h"
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Cart/YHJViewController.h"
#include "Checkout/GoldenBuyGoodsView.h"
#include "Checkout/PayDetailView.h"
#include "Checkout/SubmitOrderView.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Switch.h"
#include "Kit/TextField.h"
#include "PhoneTopUp/ConfirmPhoneFreeView.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QPointer>

class tst_ConfirmPhoneFree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void balanceCoversThePrice();
    void typedBalance_data();
    void typedBalance();
    void oneOrderPerConfirmation();
    void goldTicketsAndCoupon();
    void goldTicketRowTakesTheTickedTickets_data();
    void goldTicketRowTakesTheTickedTickets();
    void goldTicketRowWithoutRoomStaysClosed();
    void refusedOrderChangesNothing();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();

private:
    // The dictionary the top-up page hands over for 30 yuan at 29.85 to a Guangdong number.
    static QVariantMap thirtyYuan()
    {
        return { { QStringLiteral("product_Id"), 920102 },
                 { QStringLiteral("phoneNum"), QStringLiteral("138 0013 8000") },
                 { QStringLiteral("affiliation"), QStringLiteral("广东移动") },
                 { QStringLiteral("phoneFeeMoney"), 30.0 },
                 { QStringLiteral("phonePayMoney"), 29.85 },
                 { QStringLiteral("maxCaseDoughMoney"), 5.0 },
                 { QStringLiteral("maxGoldTicketMoney"), 20.0 } };
    }
    static ConfirmPhoneFreeView *open(MineFixture &f)
    {
        f.storeLogin(Sandbox::Seed::seller, 1);
        auto *page = new ConfirmPhoneFreeView(Kit::Screen::bounds(), 1, thirtyYuan());
        page->present(f.root());
        if (!TestSupport::waitFor([page] { return page->accountLoads == 1; }) || !f.settle())
            return nullptr;
        return page;
    }
    static qint64 topUpOrders(MineFixture &f)
    {
        return f.sandbox.server().store().value(
            QStringLiteral("SELECT COUNT(*) FROM orders WHERE seller_id = 1001 AND type = 2")).toLongLong();
    }
    static qint64 walletFen(MineFixture &f, const QString &column)
    {
        return f.sandbox.server().store().value(
            QStringLiteral("SELECT %1 FROM wallets WHERE seller_id = 1001").arg(column)).toLongLong();
    }
    // The pages opened go, with what they still ask for, before the next test starts.
    static void closePages(MineFixture &f)
    {
        f.closePagesBut(nullptr);
        QVERIFY(f.settle());
    }
    static void flip(Kit::Switch *toggle)
    {
        QVERIFY(toggle);
        TestSupport::click(toggle);
        QVERIFY(TestSupport::runQueued());
    }
};

void tst_ConfirmPhoneFree::balanceCoversThePrice()
{
    MineFixture f;
    QPointer<ConfirmPhoneFreeView> page = open(f);
    QVERIFY(page);
    const qint64 balance = walletFen(f, QStringLiteral("balance_amount"));
    QCOMPARE(page->balanceLabel->text(), QStringLiteral("可用余额128.50元"));
    // The pocket money that can be spent: 11.34 of 12.34, 1.00 not yet exchanged.
    QCOMPARE(page->pocketLabel->text(), QStringLiteral("私房钱11.34元,商品可用5.00元"));
    QCOMPARE(page->PayPriceLab->text(), QStringLiteral("￥29.85"));
    QVERIFY(page->goldButton);
    QCOMPARE(page->goldButton->title(), QStringLiteral("未使用"));
    flip(page->balanceSwitch);
    QCOMPARE(page->PayPriceLab->text(), QStringLiteral("￥0.00"));
    QCOMPARE(page->summaryText(2), QStringLiteral("-￥29.85"));
    QCOMPARE(page->couponButton->title(), QStringLiteral("无优惠劵可用"));
    // Nothing left for tickets: the chooser cannot be reached, and the pocket money has no switch.
    QVERIFY(!page->goldButton);
    QVERIFY(!page->pocketSwitch);
    QVERIFY(page->balanceField);
    QCOMPARE(page->balanceField->text(), QStringLiteral("29.85"));
    QCOMPARE(page->heightForRowAtIndexPath(page->mainTableView, Kit::IndexPath::indexPathForRow(1, 0)), 80.0);
    TestSupport::screenshot(page, QStringLiteral("topup-confirmation"));
    // The coupon text opens the chooser whatever it reads, here with nothing left for a coupon.
    QVERIFY(f.settle());
    TestSupport::click(page->couponButton);
    QVERIFY(TestSupport::waitFor([&] { return !f.pages<YHJViewController>().isEmpty(); }));
    QCOMPARE(f.pages<YHJViewController>().first()->couponID, 0);
    delete f.pages<YHJViewController>().first();
    QVERIFY(f.settle());

    TestSupport::click(page->SubmitBtn);
    QVERIFY(TestSupport::waitFor([&] { return !f.pages<PayDetailView>().isEmpty(); }));
    PayDetailView *result = f.pages<PayDetailView>().first();
    QCOMPARE(result->PayType, 2);
    QCOMPARE(result->PayState, 9000);
    QCOMPARE(result->type, 1);
    QVERIFY(f.pages<SubmitOrderView>().isEmpty());
    QCOMPARE(f.sandbox.server().store().value(QStringLiteral("SELECT status FROM orders WHERE order_no = ?"),
                                              { result->orderNo }).toInt(), 2);
    QCOMPARE(walletFen(f, QStringLiteral("balance_amount")), balance - 2985);
    closePages(f);
}

void tst_ConfirmPhoneFree::typedBalance_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("used");
    QTest::addColumn<QString>("toPay");
    QTest::newRow("more than the price") << QStringLiteral("100") << QStringLiteral("29.85") << QStringLiteral("￥0.00");
    QTest::newRow("five") << QStringLiteral("5") << QStringLiteral("5.00") << QStringLiteral("￥24.85");
    QTest::newRow("leading number") << QStringLiteral("7.5.1") << QStringLiteral("7.50") << QStringLiteral("￥22.35");
    QTest::newRow("emptied") << QString() << QStringLiteral("0.00") << QStringLiteral("￥29.85");
}

void tst_ConfirmPhoneFree::typedBalance()
{
    QFETCH(QString, typed);
    QFETCH(QString, used);
    QFETCH(QString, toPay);
    MineFixture f;
    QPointer<ConfirmPhoneFreeView> page = open(f);
    QVERIFY(page);
    flip(page->balanceSwitch);
    QVERIFY(page->balanceField);
    page->balanceField->becomeFirstResponder();
    page->balanceField->setSelectedRange(0, int(page->balanceField->text().size()));
    QTest::keyClick(page->balanceField->focusWidget(), Qt::Key_Backspace);
    QCOMPARE(page->balanceField->text(), QString());
    TestSupport::type(page->balanceField, typed);
    QCOMPARE(page->balanceField->text(), typed);
    // A tap beside the field hides the keyboard, which applies the typed amount.
    page->HideKeyBoard();
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(page->balanceField->text(), used);
    QCOMPARE(page->PayPriceLab->text(), toPay);
    QCOMPARE(page->summaryText(2), QStringLiteral("-￥") + used);
}

void tst_ConfirmPhoneFree::oneOrderPerConfirmation()
{
    MineFixture f;
    QPointer<ConfirmPhoneFreeView> page = open(f);
    QVERIFY(page);
    flip(page->pocketSwitch);
    QCOMPARE(page->pocketField->text(), QStringLiteral("5.00"));
    QCOMPARE(page->PayPriceLab->text(), QStringLiteral("￥24.85"));
    const qint64 before = topUpOrders(f);
    // Two taps before the server answers.
    TestSupport::click(page->SubmitBtn);
    page->SubmitBtn->sendActionsForControlEvent(Kit::ControlEvent::TouchUpInside);
    QVERIFY(TestSupport::waitFor([&] { return page->submitLoads >= 1; }));
    QVERIFY(f.settle());
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(page->submitLoads, 1);
    QCOMPARE(topUpOrders(f), before + 1);
    QCOMPARE(f.pages<SubmitOrderView>().size(), 1);
    SubmitOrderView *cashier = f.pages<SubmitOrderView>().first();
    QCOMPARE(cashier->Type, 1);
    QCOMPARE(cashier->orderType, 4);
    QCOMPARE(cashier->phoneType, 1);
    QCOMPARE(cashier->Prepay_id, cashier->payOrderId);
    QVERIFY(!cashier->Order_ID.isEmpty());
    const QVariantMap order = f.sandbox.server().store().one(
        QStringLiteral("SELECT * FROM orders WHERE order_no = ?"), { cashier->orderNo });
    QCOMPARE(order.value(QStringLiteral("status")).toInt(), 1);
    QCOMPARE(order.value(QStringLiteral("virtual_used")).toLongLong(), 500);
    QCOMPARE(order.value(QStringLiteral("order_amount")).toLongLong(), 2485);

    // Back from the cashier, "确认" opens the same order's cashier again.
    const QString orderNo = cashier->orderNo;
    delete cashier;
    QVERIFY(f.settle());
    TestSupport::click(page->SubmitBtn);
    QCOMPARE(f.pages<SubmitOrderView>().size(), 1);
    QCOMPARE(f.pages<SubmitOrderView>().first()->orderNo, orderNo);
    QVERIFY(f.settle());
    QCOMPARE(topUpOrders(f), before + 1);
    closePages(f);
}

void tst_ConfirmPhoneFree::goldTicketRowTakesTheTickedTickets_data()
{
    // Where on the row the user taps: its value text, its arrow, its title.
    QTest::addColumn<QString>("where");
    QTest::newRow("text") << "text";
    QTest::newRow("arrow") << "arrow";
    QTest::newRow("title") << "title";
}

void tst_ConfirmPhoneFree::goldTicketRowTakesTheTickedTickets()
{
    QFETCH(QString, where);
    MineFixture f;
    // Inside the seeded tickets' time of use (the year 2027, Beijing time).
    TestSupport::setClocks(TestSupport::seededWindowMoment());
    QPointer<ConfirmPhoneFreeView> page = open(f);
    QVERIFY(page);
    QVERIFY(page->goldButton);
    QWidget *row = page->mainTableView->cellForRowAtIndexPath({ 0, 3 });
    QVERIFY(row);
    if (where == u"text")
        TestSupport::click(page->goldButton);
    else
        TestSupport::clickAt(row, QPoint(where == u"arrow" ? row->width() - 15 : 25, row->height() / 2));
    QVERIFY(TestSupport::waitFor([&] { return !f.pages<GoldenBuyGoodsView>().isEmpty(); }));
    QPointer<GoldenBuyGoodsView> chooser = f.pages<GoldenBuyGoodsView>().first();
    QVERIFY(TestSupport::waitFor([&] { return !chooser->dataMutArray.isEmpty(); }) && f.settle());
    // The user ticks the first ticket and confirms.
    const Money ticket = GoldenBuyGoodsView::ticketOf(*chooser->dataMutArray.first()).amount.value_or(Money());
    QVERIFY(ticket > Money());
    auto *cell = chooser->tableView->cellForRowAtIndexPath({ 0, 0 });
    QVERIFY(cell);
    TestSupport::click(cell);
    QVERIFY(TestSupport::runQueued());
    TestSupport::screenshot(f.root(), QStringLiteral("topup-gold-chooser"));
    TestSupport::click(chooser->JYButton);
    QVERIFY(TestSupport::waitFor([&] { return !chooser; }));
    // At most the product's 20.00 for tickets.
    const Money used = std::min(ticket, Money::fromFen(2000));
    QVERIFY(page->goldButton);
    QCOMPARE(page->goldButton->title(), QStringLiteral("已抵扣￥%1").arg(used.toString()));
    QCOMPARE(page->PayPriceLab->text(), QStringLiteral("￥%1").arg((Money::fromFen(2985) - used).toString()));
    TestSupport::screenshot(page, QStringLiteral("topup-gold-row-used"));
    closePages(f);
}

void tst_ConfirmPhoneFree::goldTicketRowWithoutRoomStaysClosed()
{
    MineFixture f;
    QPointer<ConfirmPhoneFreeView> page = open(f);
    QVERIFY(page);
    // The balance covers the whole price: no room is left for tickets.
    flip(page->balanceSwitch);
    QVERIFY(!page->goldButton);
    QWidget *row = page->mainTableView->cellForRowAtIndexPath({ 0, 3 });
    QVERIFY(row);
    TestSupport::clickAt(row, QPoint(row->width() - 15, row->height() / 2));
    QVERIFY(TestSupport::runQueued());
    QVERIFY(f.pages<GoldenBuyGoodsView>().isEmpty());
    closePages(f);
}

void tst_ConfirmPhoneFree::goldTicketsAndCoupon()
{
    MineFixture f;
    // Inside the seeded tickets' and coupons' time of use (the year 2027, Beijing time).
    TestSupport::setClocks(TestSupport::seededWindowMoment());
    QPointer<ConfirmPhoneFreeView> page = open(f);
    QVERIFY(page);
    QCOMPARE(page->goldCountLabel->text(), QStringLiteral("可用金票5张,商品可用20.00元"));
    TestSupport::click(page->goldButton);
    QVERIFY(TestSupport::waitFor([&] { return !f.pages<GoldenBuyGoodsView>().isEmpty(); }));
    GoldenBuyGoodsView *chooser = f.pages<GoldenBuyGoodsView>().first();
    // Tickets of 10.00 and 30.00, chosen in that order, within the cap of 20.00.
    const QList<MySubmitOrderAmounts::GoldTicket> chosen { { 200002, Money::fromFen(1000) },
                                                           { 200001, Money::fromFen(3000) } };
    // The chooser hands back what was chosen and closes.
    chooser->TotalMoneyBlock(chosen, { 1, 0 });
    delete chooser;
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(page->goldButton->title(), QStringLiteral("已抵扣￥20.00"));
    QCOMPARE(page->PayPriceLab->text(), QStringLiteral("￥9.85"));
    QCOMPARE(page->summaryText(4), QStringLiteral("-￥20.00"));

    // A coupon larger than what is left for it counts only up to that.
    QVERIFY(f.settle());
    TestSupport::click(page->couponButton);
    QVERIFY(TestSupport::waitFor([&] { return !f.pages<YHJViewController>().isEmpty(); }));
    YHJViewController *coupons = f.pages<YHJViewController>().first();
    QCOMPARE(coupons->GoodList, QVariantList { 920102 });
    QVERIFY(f.settle());
    coupons->SelectCoupon(180002, 50.0);
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(page->couponButton->title(), QStringLiteral("已抵扣9.85"));
    QCOMPARE(page->PayPriceLab->text(), QStringLiteral("￥0.00"));
    coupons->SelectCoupon(180002, 9.90);
    delete coupons;
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(page->couponButton->title(), QStringLiteral("已抵扣9.85"));

    TestSupport::click(page->SubmitBtn);
    QVERIFY(TestSupport::waitFor([&] { return !f.pages<PayDetailView>().isEmpty(); }));
    const QString orderNo = f.pages<PayDetailView>().first()->orderNo;
    Sandbox::Store &store = f.sandbox.server().store();
    QCOMPARE(store.value(QStringLiteral("SELECT amount FROM gold_ticket_spends WHERE order_no = ? AND ticket_id = 200002"),
                         { orderNo }).toLongLong(), 1000);
    QCOMPARE(store.value(QStringLiteral("SELECT amount FROM gold_ticket_spends WHERE order_no = ? AND ticket_id = 200001"),
                         { orderNo }).toLongLong(), 1000);
    // The chosen tickets as the chooser handed them: the part sent is no change to them.
    QCOMPARE(page->GoldTicketModelArr.at(1).amount, Money::fromFen(3000));
    closePages(f);
}

void tst_ConfirmPhoneFree::refusedOrderChangesNothing()
{
    MineFixture f;
    // Inside the seeded tickets' and coupons' time of use (the year 2027, Beijing time).
    TestSupport::setClocks(TestSupport::seededWindowMoment());
    QPointer<ConfirmPhoneFreeView> page = open(f);
    QVERIFY(page);
    TestSupport::click(page->goldButton);
    QVERIFY(TestSupport::waitFor([&] { return !f.pages<GoldenBuyGoodsView>().isEmpty(); }));
    GoldenBuyGoodsView *chooser = f.pages<GoldenBuyGoodsView>().first();
    chooser->TotalMoneyBlock({ { 200002, Money::fromFen(1000) }, { 200003, Money::fromFen(500) } }, { 1, 2 });
    delete chooser;
    QVERIFY(TestSupport::runQueued());
    // The ticket is spent elsewhere meanwhile: the server refuses the order by name.
    f.sandbox.server().store().exec(QStringLiteral("UPDATE gold_tickets SET used = 1 WHERE id = 200003"));
    const qint64 before = topUpOrders(f);
    const QVariantMap sent = page->Amounts.orderParams(1001);
    QVERIFY(f.settle());
    TestSupport::click(page->SubmitBtn);
    QVERIFY(waitForToast(QStringLiteral("金票不可用")));
    QVERIFY(f.settle());
    QCOMPARE(topUpOrders(f), before);
    QVERIFY(!page->hasOrder());
    QVERIFY(f.pages<SubmitOrderView>().isEmpty());
    QCOMPARE(page->PayPriceLab->text(), QStringLiteral("￥14.85"));
    // A second try sends what was chosen, not what the first one left behind.
    QCOMPARE(page->Amounts.orderParams(1001), sent);
    f.sandbox.server().store().exec(QStringLiteral("UPDATE gold_tickets SET used = 0 WHERE id = 200003"));
    TestSupport::click(page->SubmitBtn);
    QVERIFY(TestSupport::waitFor([&] { return !f.pages<SubmitOrderView>().isEmpty(); }));
    QCOMPARE(topUpOrders(f), before + 1);
    closePages(f);
}

void tst_ConfirmPhoneFree::requestsSurviveFaults_data()
{
    TestSupport::FaultMatrix::addRows({ QStringLiteral("get_order_account"), QStringLiteral("set_vexorecharge_order") });
}

void tst_ConfirmPhoneFree::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    QPointer<ConfirmPhoneFreeView> page;
    TestSupport::FaultStep step;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    step.action = request;
    if (request == u"get_order_account") {
        step.service = QStringLiteral("OrderService");
        step.act = [&] {
            delete page;
            page = new ConfirmPhoneFreeView(Kit::Screen::bounds(), 1, thirtyYuan());
            page->present(f.root());
        };
        step.succeeded = [&] { return page && page->balanceSwitch; };
    } else {
        page = open(f);
        QVERIFY(page);
        flip(page->pocketSwitch);
        step.service = QStringLiteral("VexoRechargeService");
        step.act = [&] { TestSupport::click(page->SubmitBtn); };
        step.succeeded = [&] { return !f.pages<SubmitOrderView>().isEmpty(); };
    }
    const qint64 before = topUpOrders(f);
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    QVERIFY(page);
    // The retry made an order; a refused or unread account load makes none.
    if (request == u"set_vexorecharge_order")
        QVERIFY(topUpOrders(f) >= before + 1);
    else
        QCOMPARE(topUpOrders(f), before);
}

MALL_TEST_MAIN(tst_ConfirmPhoneFree)
#include "tst_ConfirmPhoneFree.moc"
