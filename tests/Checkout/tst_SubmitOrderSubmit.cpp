/*
 * Drives the checkout page against a sandbox server and checks three things together: what the
 * page shows, which page opens next and what the sandbox's store holds. init() builds a new
 * fixture for each test row, and open() logs in, notes the order count and presents the page once
 * its address and account have arrived. A test then adjusts the page's Amounts if needed, taps
 * SubmitBtn, waits for the next page or a toast, and reads the orders back through orders() and
 * latestOrder(). cleanup() lets running requests finish before the fixture goes.
 */
#include "MineFixture.h"
#include "TestMain.h"
#include "WalletLedger.h"

#include "Cart/MyShoppingCartRules.h"
#include "Cart/MyShoppingCartView.h"
#include "Checkout/FenQiPayWebVeiw.h"
#include "Checkout/MySubmitOrderView.h"
#include "Checkout/PayDetailView.h"
#include "Checkout/SubmitOrderView.h"
#include "Kit/Label.h"
#include "GoodsDetail/Models/GoodsStageModel.h"
#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "Waiting.h"
#include "Kit/Bundle.h"
#include "sandbox/Fault.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"

#include <QTimeZone>

namespace {

// One line of a product as the sandbox sells it (a cart line when it has a cart id).
std::shared_ptr<MyShoppingCartModel> submitLine(Sandbox::Store &store, qint64 product, qint64 quantity,
                                                const QVariant &cartId = QVariant())
{
    // The price comes from the same product row that the sandbox sells from, so a line starts out
    // with the right amount. A test that wants a wrong price changes the line afterwards.
    const QVariantMap row = store.one(QStringLiteral("SELECT * FROM goods_products WHERE id = ?"), { product });
    auto line = std::make_shared<MyShoppingCartModel>();
    line->Id = cartId;
    line->products_id = product;
    line->goods_id = row.value(QStringLiteral("goods_id"));
    // The store holds fen and the page model takes yuan text, for example 1250 becomes "12.50".
    line->cost_price = Sandbox::yuanText(row.value(QStringLiteral("cost_price")).toLongLong());
    line->number = quantity;
    // submitGroups() sorts the lines into shops by this field.
    line->vendor_id = row.value(QStringLiteral("vendor_id"));
    line->name = QStringLiteral("商品%1").arg(product);
    line->Rate_Amount = Sandbox::yuanText(row.value(QStringLiteral("rate_amount")).toLongLong());
    return line;
}

// The lines grouped by vendor in order, with the vendor's postage terms.
MyAllShopChatModelList submitGroups(Sandbox::Store &store, const QList<std::shared_ptr<MyShoppingCartModel>> &lines)
{
    MyAllShopChatModelList groups;
    for (const auto &line : lines) {
        std::shared_ptr<MyAllShopChatModel> group;
        // A shop has at most one group, so the search can run on to the end without a break.
        // Groups keep the order in which their shops first appear in the lines.
        for (const auto &g : groups) {
            if (g->PostageInfo->vendor_id == line->vendor_id)
                group = g;
        }
        // The postage terms are read from the product of the shop's first line only; later lines
        // of that shop join the group without another look at the store.
        if (!group) {
            const QVariantMap row = store.one(QStringLiteral("SELECT * FROM goods_products WHERE id = ?"), { line->products_id });
            group = std::make_shared<MyAllShopChatModel>();
            group->PostageInfo = std::make_shared<PostageModel>();
            group->PostageInfo->vendor_id = line->vendor_id;
            group->PostageInfo->vendor_postage = Sandbox::yuanText(row.value(QStringLiteral("postage_amount")).toLongLong());
            group->PostageInfo->free_postage = Sandbox::yuanText(row.value(QStringLiteral("free_amount")).toLongLong());
            group->PostageInfo->vendor_name = QStringLiteral("店铺%1").arg(line->vendor_id.toString());
            groups << group;
        }
        // The group and the line are both shared pointers. Adding to a group already in the list
        // therefore works, and a test can still change a line after the page has been opened with
        // it.
        group->ProductCartInfo << line;
    }
    return groups;
}

} // namespace

// Creating the order against the sandbox, which recomputes every amount in fen: what the page
// sends is accepted as it stands, one fen off is refused, one order per confirmation, the cart
// lines go only for a cart checkout, and what opens next.
class tst_SubmitOrderSubmit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void sandboxAcceptsWhatThePageSends_data();
    void sandboxAcceptsWhatThePageSends();
    void oneFenOffIsRefused();
    void doubleTapCreatesOneOrder_data();
    void doubleTapCreatesOneOrder();
    void cartLinesGoOnlyForACartCheckout_data();
    void cartLinesGoOnlyForACartCheckout();
    void cartCheckoutOfTwoShops();
    void installmentOrderOpensThePaymentPage();
    void allPocketMoneyOrderWithAPlanStillSubmits();
    void replyWithoutDataSendsNothingTwice();

private:
    // Returns null when the page does not get ready in time, so callers check it with QVERIFY
    // before use.
    MySubmitOrderView *open(const MyAllShopChatModelList &groups, int type = 1);
    // Orders of the account made since the page opened, and the latest one.
    int orders() const;
    QVariantMap latestOrder() const;
    // Baseline that orders() subtracts. The test object lives through all rows, so it has to be
    // set anew for each one.
    int m_ordersBefore = 0;
    // Counts the log lines that contain the text; a line that names it twice counts once.
    int sent(const QString &action) const;
    std::unique_ptr<MineFixture> f;
};

void tst_SubmitOrderSubmit::init()
{
    f = std::make_unique<MineFixture>();
    // Noon in Beijing on a day every seeded window is open.
    f->sandbox.server().setNow(QDateTime(QDate(2026, 12, 17), QTime(4, 0), QTimeZone::utc()));
    // Gives account 1001 a default address. open() waits for the page to have an address, so the
    // tests depend on this row.
    f->sandbox.server().store().exec(
        QStringLiteral("INSERT INTO addresses (id, user_id, accept_name, zip, province, city, area, address, mobile,"
                       " is_default, card_no) VALUES (210001, 1001, '李四', '310000', 330000, 330100, 330106,"
                       " '文一路 1 号', '13800000001', 1, '330106199001010011')"));
}

void tst_SubmitOrderSubmit::cleanup()
{
    // The pages a row opened (the cashier loads its channels) finish their requests against this
    // row's sandbox, not the next row's.
    MineFixture::settle();
    f.reset();
}

MySubmitOrderView *tst_SubmitOrderSubmit::open(const MyAllShopChatModelList &groups, int type)
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    // orders() subtracts this field, so it must be zero while the baseline is read. With an old
    // value of 4 and 5 orders in the store, the baseline would become 1 and the next count 4
    // instead of 0.
    m_ordersBefore = 0;
    m_ordersBefore = orders();
    auto *page = new MySubmitOrderView(Kit::Screen::bounds(), groups, type);
    page->present(f->root());
    // Address and account are both needed before a test touches the amounts. The remaining
    // requests and queued calls are then run down, so that a test starts from a page at rest.
    if (!TestSupport::waitFor([page] { return page->chooseAddressInfo && page->Amounts.accountArrived(); })
        || !f->settle() || !TestSupport::runQueued())
        return nullptr;
    return page;
}

int tst_SubmitOrderSubmit::orders() const
{
    return f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM orders WHERE seller_id = 1001")).toInt()
        - m_ordersBefore;
}

QVariantMap tst_SubmitOrderSubmit::latestOrder() const
{
    // The highest rowid is the row inserted last, which makes this the newest order without
    // relying on its time.
    return f->sandbox.server().store().one(QStringLiteral("SELECT * FROM orders WHERE seller_id = 1001 ORDER BY rowid DESC LIMIT 1"));
}

int tst_SubmitOrderSubmit::sent(const QString &action) const
{
    int count = 0;
    for (const QString &line : f->sandbox.server().recentLog())
        count += line.contains(action) ? 1 : 0;
    return count;
}

void tst_SubmitOrderSubmit::sandboxAcceptsWhatThePageSends_data()
{
    QTest::addColumn<QList<qint64>>("products"); // product, quantity, product, quantity...
    QTest::addColumn<int>("type");
    // Keywords that the test looks for inside the text, so "coupon+balance" switches on both.
    QTest::addColumn<QString>("deduction");
    QTest::addColumn<QString>("toPay");
    QTest::addColumn<QString>("next");

    // Goods: 12.50 x 2 + 3.33 + 19.90 x 3 = 25.00 + 3.33 + 59.70 = 88.03. The two shops charge
    // 10.00 of freight each, which makes 108.03.
    QTest::newRow("two shops, freight each, 19.90 x 3") << QList<qint64> { 170001, 2, 170002, 1, 170003, 3 } << 1 << ""
                                                        << "108.03" << "SubmitOrderView";
    // 12.50 x 8 is exactly 100.00, and the total shows no freight: reaching the threshold is
    // enough, it need not be passed.
    QTest::newRow("free postage at the threshold") << QList<qint64> { 170001, 8 } << 1 << "" << "100.00" << "SubmitOrderView";
    // The next two rows use order type 2 and stand on either side of the tax limit that their
    // names give: at 50.00 nothing is added, above it the tax is part of the total.
    QTest::newRow("cross-border tax above 50.00") << QList<qint64> { 200002, 1 } << 2 << "" << "350.01" << "SubmitOrderView";
    QTest::newRow("cross-border tax of 50.00 free") << QList<qint64> { 200001, 2 } << 2 << "" << "200.00" << "SubmitOrderView";
    // The remaining rows buy 12.50 x 2 with 10.00 of freight, 35.00 in all. A typed balance of 20
    // leaves 15.00, and the coupon of 9.90 leaves 25.10.
    QTest::newRow("balance typed") << QList<qint64> { 170001, 2 } << 1 << "balance" << "15.00" << "SubmitOrderView";
    QTest::newRow("coupon") << QList<qint64> { 170001, 2 } << 1 << "coupon" << "25.10" << "SubmitOrderView";
    // With the whole balance switched on, the 25.10 left after the coupon is covered too. Nothing
    // is left to pay, so the result page opens instead of the cashier.
    QTest::newRow("coupon and the whole balance") << QList<qint64> { 170001, 2 } << 1 << "coupon+balance" << "0.00"
                                                  << "PayDetailView";
    // Tickets of 30.00 and 10.00 are worth 40.00 against 35.00, so the second one gives only 5.00.
    QTest::newRow("gold tickets cut to the total") << QList<qint64> { 170001, 2 } << 1 << "tickets" << "0.00"
                                                   << "PayDetailView";
}

void tst_SubmitOrderSubmit::sandboxAcceptsWhatThePageSends()
{
    QFETCH(QList<qint64>, products);
    QFETCH(int, type);
    QFETCH(QString, deduction);
    QFETCH(QString, toPay);
    QFETCH(QString, next);
    Sandbox::Store &store = f->sandbox.server().store();
    QList<std::shared_ptr<MyShoppingCartModel>> lines;
    // Products come in pairs of id and quantity; the bound i + 1 keeps the second read inside the
    // list.
    for (int i = 0; i + 1 < products.size(); i += 2)
        lines << submitLine(store, products[i], products[i + 1]);
    auto *page = open(submitGroups(store, lines), type);
    QVERIFY(page);
    if (deduction.contains(QStringLiteral("coupon")))
        page->takeCoupon(180002, 9.90);
    // Only the exact word types an amount. The combined case falls to the branch below, which
    // switches the balance on without a typed limit and so uses as much as the order needs.
    if (deduction == u"balance") {
        page->Amounts.setBalanceOn(true);
        page->Amounts.typeBalance(QStringLiteral("20"));
    } else if (deduction.contains(QStringLiteral("balance"))) {
        page->Amounts.setBalanceOn(true);
    }
    if (deduction == u"tickets")
        page->takeGoldTickets({ { 200001, Money::fromFen(3000) }, { 200002, Money::fromFen(1000) } }, { 0, 1 });
    // The amounts were changed directly and not through the page's controls, so the page is
    // reloaded before its total is read.
    page->reload();
    QCOMPARE(page->PayPriceLab->text(), QStringLiteral("￥") + toPay);

    TestSupport::click(page->SubmitBtn);
    QVERIFY(TestSupport::waitFor([this, next] {
        // The next page is known only by name from the test data, so the direct children of the
        // root are compared by class name.
        for (QWidget *child : f->root()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (QString::fromLatin1(child->metaObject()->className()) == next)
                return true;
        }
        return false;
    }));
    // A refusal would show as a toast, and its text is printed when this check fails.
    QVERIFY2(Kit::Toast::lastText().isEmpty(), qPrintable(Kit::Toast::lastText()));
    QCOMPARE(orders(), 1);
    const QVariantMap order = latestOrder();
    // The store keeps fen, so the amount is turned into yuan text and must equal the total the
    // page showed before the tap.
    QCOMPARE(Sandbox::yuanText(order.value(QStringLiteral("order_amount")).toLongLong()), toPay);
    if (next == u"PayDetailView") {
        auto *result = f->pages<PayDetailView>().first();
        QCOMPARE(result->PayType, 2);
        QCOMPARE(result->PayState, 9000);
        QCOMPARE(result->orderNo, order.value(QStringLiteral("order_no")).toString());
        // Nothing was left to pay: the reloaded order shows paid.
        QVERIFY(TestSupport::waitFor([result] { return result->label1->text() == QStringLiteral("支付成功"); }));
    } else {
        auto *cashier = f->pages<SubmitOrderView>().first();
        QCOMPARE(cashier->Type, 1);
        QCOMPARE(cashier->orderType, 0);
        QCOMPARE(cashier->orderNo, order.value(QStringLiteral("order_no")).toString());
        // The prepay id in these tests is the letter P followed by the order number, so it also
        // shows that the cashier belongs to this order.
        QCOMPARE(cashier->Prepay_id, QStringLiteral("P") + cashier->orderNo);
        QCOMPARE(cashier->Order_ID, order.value(QStringLiteral("order_id")).toString());
    }
    if (deduction == u"tickets") {
        // Sent as 30 and 5: the first is used up, the second keeps its other 5.00; the chosen
        // tickets keep their own amounts.
        QCOMPARE(store.value(QStringLiteral("SELECT COUNT(*) FROM gold_tickets WHERE used = 1 AND owner = 1001")).toInt(), 2);
        // The ticket was worth 10.00 and gave 5.00, which leaves 500 fen.
        QCOMPARE(store.value(QStringLiteral("SELECT amount FROM gold_tickets WHERE id = 200002")).toLongLong(), 500);
        QCOMPARE(page->Amounts.goldTickets()[1].amount, std::optional(Money::fromFen(1000)));
    }
    // Picks out the first data row, the only one with three products (six entries). It buys from
    // two shops and must leave one invoice record for each.
    if (products.first() == 170001 && products.size() == 6) {
        // The invoice title goes with the shop that needs one.
        QCOMPARE(store.value(QStringLiteral("SELECT COUNT(*) FROM order_invoices")).toInt(), 2);
    }
}

// A unit price of 12.49 against the sandbox's 12.50 must stop the order. The sandbox's message
// reaches the shopper, no order is stored, no cashier opens and the page stops submitting.
void tst_SubmitOrderSubmit::oneFenOffIsRefused()
{
    Sandbox::Store &store = f->sandbox.server().store();
    auto line = submitLine(store, 170001, 2);
    line->cost_price = QStringLiteral("12.49");
    auto *page = open(submitGroups(store, { line }));
    QVERIFY(page);
    TestSupport::click(page->SubmitBtn);
    QVERIFY(TestSupport::waitFor([] { return !Kit::Toast::lastText().isEmpty(); }));
    // The toast can appear while work is still running, so the counts are read only after the page
    // has come to rest.
    QVERIFY(f->settle());
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("goods_price与商品价格不符，应为12.50"));
    QCOMPARE(orders(), 0);
    QVERIFY(f->pages<SubmitOrderView>().isEmpty());
    QVERIFY(!page->isSubmitting());
    // The page stays usable: with the right price the same page creates the order.
    // The shopper comes back with the right price.
    line->cost_price = QStringLiteral("12.50");
    page->Amounts = MySubmitOrderAmounts(page->DataSource, 1);
    Kit::Toast::clearLastText();
    TestSupport::click(page->SubmitBtn);
    QVERIFY(TestSupport::waitFor([this] { return !f->pages<SubmitOrderView>().isEmpty(); }));
    QCOMPARE(orders(), 1);
}

void tst_SubmitOrderSubmit::doubleTapCreatesOneOrder_data()
{
    QTest::addColumn<bool>("sameMoment"); // the second tap reaches the button, not the loading cover
    QTest::newRow("second tap on the cover") << false;
    QTest::newRow("second tap in the same moment") << true;
}

// In the first case the loading cover can take the second tap. In the second the tap goes straight
// to the button, so the cover is no help and the page itself has to refuse it.
void tst_SubmitOrderSubmit::doubleTapCreatesOneOrder()
{
    QFETCH(bool, sameMoment);
    Sandbox::Store &store = f->sandbox.server().store();
    auto *page = open(submitGroups(store, { submitLine(store, 170001, 2) }));
    QVERIFY(page);
    TestSupport::click(page->SubmitBtn);
    if (sameMoment)
        TestSupport::tapThrough(page->SubmitBtn);
    else
        TestSupport::click(page->SubmitBtn);
    QVERIFY(TestSupport::waitFor([this] { return !f->pages<SubmitOrderView>().isEmpty(); }));
    // Waiting again after the cashier has opened gives a second request or a second cashier time
    // to turn up; counting at once could miss it.
    QVERIFY(f->settle() && TestSupport::runQueued());
    QCOMPARE(orders(), 1);
    QCOMPARE(f->pages<SubmitOrderView>().size(), 1);
    // After the success "确认" opens the cashier of that order again, and creates nothing.
    // The shopper leaves the cashier and taps again.
    const QString orderNo = f->pages<SubmitOrderView>().first()->orderNo;
    f->pages<SubmitOrderView>().first()->back();
    QVERIFY(TestSupport::waitFor([this] {
        // Each pass flushes the fixture, until the closed cashier is no longer found among the
        // pages.
        f->flush();
        return f->pages<SubmitOrderView>().isEmpty();
    }));
    TestSupport::click(page->SubmitBtn);
    QVERIFY(TestSupport::waitFor([this] { return f->pages<SubmitOrderView>().size() == 1; }));
    // An order wrongly created by this tap would reach the sandbox after the cashier shows, so the
    // count waits for a round trip.
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(orders(), 1);
    QCOMPARE(f->pages<SubmitOrderView>().first()->orderNo, orderNo);
}

void tst_SubmitOrderSubmit::cartLinesGoOnlyForACartCheckout_data()
{
    QTest::addColumn<bool>("fromCart");
    QTest::newRow("cart checkout") << true;
    QTest::newRow("buy now") << false;
}

// The seller's cart starts with three lines. A cart checkout buys two and leaves one; buying the
// same products directly leaves all three.
void tst_SubmitOrderSubmit::cartLinesGoOnlyForACartCheckout()
{
    QFETCH(bool, fromCart);
    Sandbox::Store &store = f->sandbox.server().store();
    // For a cart checkout, each of these two lines carries its product id as its cart id too. For
    // a direct purchase the id stays invalid.
    const auto line = submitLine(store, 170001, 2, fromCart ? QVariant(170001) : QVariant());
    auto *page = open(submitGroups(store, { line, submitLine(store, 170002, 1, fromCart ? QVariant(170002) : QVariant()) }));
    QVERIFY(page);
    // The page is told separately where the goods come from; the ids on the lines and this flag
    // are set to agree in both rows.
    page->setIsFromGouWuChe(fromCart);
    TestSupport::click(page->SubmitBtn);
    QVERIFY(TestSupport::waitFor([this] { return !f->pages<SubmitOrderView>().isEmpty(); }));
    QVERIFY(TestSupport::roundTrip());
    const int left = store.value(QStringLiteral("SELECT COUNT(*) FROM cart_lines WHERE seller_id = 1001")).toInt();
    // The third line (another shop) was not bought and stays.
    QCOMPARE(left, fromCart ? 1 : 3);
    // Both bought lines go in a single removal request, and a direct purchase sends none.
    QCOMPARE(sent(QStringLiteral("delcart_info")), fromCart ? 1 : 0);
}

void tst_SubmitOrderSubmit::cartCheckoutOfTwoShops()
{
    // The seller's cart: 12.50 x 2 and 3.33 of shop 1, 19.90 x 3 of shop 2, which needs an
    // invoice title.
    f->storeLogin(Sandbox::Seed::seller, 0);
    m_ordersBefore = 0;
    m_ordersBefore = orders();
    auto *cart = new MyShoppingCartView(Kit::Screen::bounds(), 1, 1);
    f->root()->addSubview(cart);
    static_cast<QWidget *>(cart)->show();
    QVERIFY(TestSupport::waitFor([cart] { return cart->DataSource.size() == 2; }));
    // Selection is set in the data, not by taps, so the table has to be reloaded before the button
    // is used.
    MyShoppingCartRules::selectAll(cart->DataSource, true);
    cart->TableView->reloadData();
    TestSupport::click(cart->BalanceBtn);
    QVERIFY(TestSupport::waitFor([this] { return !f->pages<MySubmitOrderView>().isEmpty(); }));
    auto *page = f->pages<MySubmitOrderView>().first();
    QVERIFY(TestSupport::waitFor([page] { return page->chooseAddressInfo && page->Amounts.accountArrived(); }));
    QVERIFY(f->settle() && TestSupport::runQueued());
    // Shop 1 has two goods lines and five rows. Shop 2 has one goods line but six rows, among them
    // the invoice title field at row 3.
    QCOMPARE(page->MainTableView->numberOfRowsInSection(0), 5);
    QCOMPARE(page->MainTableView->numberOfRowsInSection(1), 6);
    // The same goods as the first row of the sums test, 88.03 with 20.00 of freight, now arriving
    // through the real cart.
    QCOMPARE(page->PayPriceLab->text(), QStringLiteral("￥108.03"));

    // The row is brought into view first, because the next line uses its cell directly and a table
    // may have no cell for a row off screen.
    page->MainTableView->scrollToRowAtIndexPath({ 1, 3 }, Kit::TableViewScrollPosition::Top, false);
    // The field is found by its tag; the cast gives null if the view there is not a text field,
    // and the check below stops the test.
    auto *title = qobject_cast<Kit::TextField *>(page->MainTableView->cellForRowAtIndexPath({ 1, 3 })->contentView()->viewWithTag(200));
    QVERIFY(title);
    MineFixture::typeInto(title, QStringLiteral("某某科技有限公司"));
    // Leaving the field ends the editing, and the queued calls then run, so that the title has
    // been taken over before the order is sent.
    title->resignFirstResponder();
    QVERIFY(TestSupport::runQueued());
    page->MainTableView->setContentOffset(QPointF(0, 0));
    TestSupport::screenshot(f->window->window(), QStringLiteral("submit-order-cart-two-shops"));

    TestSupport::click(page->SubmitBtn);
    QVERIFY(TestSupport::waitFor([this] { return !f->pages<SubmitOrderView>().isEmpty(); }));
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(orders(), 1);
    Sandbox::Store &store = f->sandbox.server().store();
    const QString orderNo = latestOrder().value(QStringLiteral("order_no")).toString();
    QCOMPARE(store.value(QStringLiteral("SELECT invoice_title FROM order_invoices WHERE order_no = ? AND vendor_id = 2"), { orderNo })
                 .toString(),
             QStringLiteral("某某科技有限公司"));
    // Shop 1 was given no title. An empty and a null QString compare equal, so either form in the
    // store passes.
    QCOMPARE(store.value(QStringLiteral("SELECT invoice_title FROM order_invoices WHERE order_no = ? AND vendor_id = 1"), { orderNo })
                 .toString(),
             QString());
    // The title stays on the cart's own shop record; the bought lines left the server cart.
    QCOMPARE(cart->DataSource[1]->PostageInfo->InvoiceTitle, QStringLiteral("某某科技有限公司"));
    QCOMPARE(store.value(QStringLiteral("SELECT COUNT(*) FROM cart_lines WHERE seller_id = 1001")).toInt(), 0);
}

void tst_SubmitOrderSubmit::installmentOrderOpensThePaymentPage()
{
    // Set before the page opens, as in the other test with a plan, so the two tests differ in
    // goods and plan and not in this setting.
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.tvmmall.b2bappios"));
    Sandbox::Store &store = f->sandbox.server().store();
    auto groups = submitGroups(store, { submitLine(store, 120101, 1) });
    // The plan hangs on the first shop group and must be there before open(), since the page works
    // out its amounts from the groups it is given.
    groups.first()->StageModel = std::make_shared<GoodsStageModel>();
    groups.first()->StageModel->stage_num = 6;
    groups.first()->StageModel->allcharge = QStringLiteral("20.97");
    groups.first()->StageModel->funshareid = 2;
    auto *page = open(groups);
    QVERIFY(page);
    // Installments are on without any tap, just because the group came with a plan; the button
    // text follows.
    QVERIFY(page->Amounts.installmentsOn());
    QCOMPARE(page->SubmitBtn->title(), QStringLiteral("提交分期订单"));
    TestSupport::click(page->SubmitBtn);
    QVERIFY(TestSupport::waitFor([this] { return !f->pages<FenQiPayWebVeiw>().isEmpty(); }));
    QVERIFY2(Kit::Toast::lastText().isEmpty(), qPrintable(Kit::Toast::lastText()));
    const QVariantMap order = latestOrder();
    // The stored order must be marked as paid in stages, and the payment page must carry that
    // order's number.
    QCOMPARE(order.value(QStringLiteral("is_stages")).toInt(), 1);
    QCOMPARE(f->pages<FenQiPayWebVeiw>().first()->orderNo, order.value(QStringLiteral("order_no")).toString());
}

void tst_SubmitOrderSubmit::allPocketMoneyOrderWithAPlanStillSubmits()
{
    // A pocket-money-only goods of 800.00, a plan of 6 chosen on the goods page, and an account
    // holding 1000.00 of pocket money.
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.tvmmall.b2bappios"));
    Sandbox::Store &store = f->sandbox.server().store();
    // The price is changed before submitLine() reads the row, so the line and the sandbox agree on
    // 800.00 (80000 fen).
    store.exec(QStringLiteral("UPDATE goods_products SET cost_price = 80000, virtual_amount = 80000 WHERE id = 120401"));
    TestSupport::setWalletAccounts(store, 1001, { { QStringLiteral("virtual"), 100000 } });
    auto line = submitLine(store, 120401, 1);
    // submitLine() does not fill the pocket-money fields, so they are set by hand to match the
    // changed product.
    line->is_virtual = 2;
    line->virtual_amount = QStringLiteral("800.00");
    auto groups = submitGroups(store, { line });
    groups.first()->StageModel = std::make_shared<GoodsStageModel>();
    groups.first()->StageModel->stage_num = 6;
    groups.first()->StageModel->allcharge = QStringLiteral("27.96");
    auto *page = open(groups);
    QVERIFY(page);
    // Pocket money pays the whole order: no installments, and the deduction stays.
    QVERIFY(!page->Amounts.installmentEligible());
    QVERIFY(!page->Amounts.installmentsOn());
    // Switching installments on and off again must not cost the order its pocket-money deduction;
    // the 800.00 below is checked after both calls.
    page->Amounts.setInstallmentsOn(true);
    page->Amounts.setInstallmentsOn(false);
    page->reload();
    QCOMPARE(page->Amounts.pocketMoneyUsed().toString(), QStringLiteral("800.00"));
    QCOMPARE(page->PayPriceLab->text(), QStringLiteral("￥0.00"));
    QCOMPARE(page->SubmitBtn->title(), QStringLiteral("确认"));
    TestSupport::click(page->SubmitBtn);
    QVERIFY(TestSupport::waitFor([this] { return !f->pages<PayDetailView>().isEmpty(); }));
    QVERIFY2(Kit::Toast::lastText().isEmpty(), qPrintable(Kit::Toast::lastText()));
    QCOMPARE(orders(), 1);
    // The plan is still on the group, but the order must be stored as an ordinary one.
    QCOMPARE(latestOrder().value(QStringLiteral("is_stages")).toInt(), 0);
    // 100000 fen less the 80000 used leaves 20000, so the deduction was booked exactly once.
    QCOMPARE(store.value(QStringLiteral("SELECT can_virtual_amount FROM wallets WHERE seller_id = 1001")).toLongLong(), 20000);
}

void tst_SubmitOrderSubmit::replyWithoutDataSendsNothingTwice()
{
    Sandbox::Store &store = f->sandbox.server().store();
    auto *page = open(submitGroups(store, { submitLine(store, 170001, 2) }));
    QVERIFY(page);
    // A refusal whose reply carries no "Data": the message shows and the page can try again.
    Sandbox::Fault refusal;
    // The fault is tied to the one call that creates orders, so the page's other requests still
    // get normal replies.
    refusal.service = QStringLiteral("OrderService");
    refusal.method = QStringLiteral("InsertOrderInfo");
    refusal.mode = Sandbox::Fault::Mode::Code;
    refusal.message = QStringLiteral("库存不足");
    f->sandbox.server().addFault(refusal);
    TestSupport::click(page->SubmitBtn);
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"库存不足"; }));
    QVERIFY(f->settle());
    // The page must leave its submitting state after such a reply, or the second tap below would
    // do nothing.
    QVERIFY(!page->isSubmitting());
    QCOMPARE(orders(), 0);
    // With the fault removed, the same page and the same amounts go through. The single order at
    // the end shows that the refused try left nothing behind.
    f->sandbox.server().clearFaults();
    TestSupport::click(page->SubmitBtn);
    QVERIFY(TestSupport::waitFor([this] { return !f->pages<SubmitOrderView>().isEmpty(); }));
    QCOMPARE(orders(), 1);
}

MALL_TEST_MAIN(tst_SubmitOrderSubmit)
#include "tst_SubmitOrderSubmit.moc"
