// The order confirmation of the cashier page's goods-list mode, as a user meets it against the
// sandbox: the address block, the deduction rows and their switches, the invoice block, the
// order the sandbox accepts to the fen and what opens after it; every request it sends through
// the fault matrix.
#include "../Cart/OldCartCatalogue.h"
#include "MineFixture.h"
#include "TestMain.h"
#include "WalletLedger.h"

#include "Cart/ShoppingCartInfo.h"
#include "Cart/YHJViewController.h"
#include "Checkout/PayDetailView.h"
#include "Checkout/SubmitOrderGoodsList.h"
#include "Checkout/SubmitOrderView.h"
#include "FaultMatrix.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Switch.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"

#include <QRegularExpression>
#include <QTest>

namespace {

const qint64 goodsListPlain = 1010011; // group 1, 50.00, 25.00 pocket money a piece, postage 10.00
const qint64 goodsListPocketOnly = 1010012; // group 1, 100.00, paid wholly with pocket money

// Puts both goods into the sandbox, matching the prices the order lines below carry. Without
// freight, the postage of the goods and the logistics_freight setting are both zero, which the
// page shows as 免运费.
void goodsListCatalogue(Sandbox::Server &server, bool freight)
{
    OldCartCatalogue::Goods plain { goodsListPlain, 1, 5000 };
    plain.pocketFen = 2500;
    plain.postageFen = freight ? 1000 : 0;
    plain.freeFen = 9999900;
    OldCartCatalogue::addGoods(server, plain);
    OldCartCatalogue::Goods pocket { goodsListPocketOnly, 1, 10000 };
    pocket.isVirtual = 2;
    pocket.postageFen = freight ? 1000 : 0;
    pocket.freeFen = 9999900;
    OldCartCatalogue::addGoods(server, pocket);
    if (!freight)
        server.store().exec(QStringLiteral("INSERT INTO config (key, value) VALUES ('logistics_freight', '0')"));
}

// Builds a line the way the page receives it. The price is given by the caller and has to agree
// with goodsListCatalogue(): 5000 for the plain goods, 10000 for the pocket-money ones.
SubProductInfo goodsListModeLine(qint64 goods, qint64 priceFen, int nums)
{
    SubProductInfo p;
    p.product_id = int(goods);
    p.goods_id = int(goods);
    p.goods_price = p.real_price = Money::fromFen(priceFen);
    p.goods_nums = nums;
    p.productName = OldCartCatalogue::name(goods);
    p.spec = QStringLiteral("红;");
    // The same id as the cart row that orderAcceptedToTheFen() stores before ordering.
    p.gouWuCheId = QStringLiteral("77");
    return p;
}

SubProductInfo goodsListPlainLine(int nums = 2)
{
    SubProductInfo p = goodsListModeLine(goodsListPlain, 5000, nums);
    p.IsCashDough = true;
    p.CashDough = Money::fromFen(2500);
    return p;
}

// Logs in on construction and keeps the open page at hand. Tests add goods and set the wallet
// before open(), because the page asks for its amounts when it opens, and call ready() before they
// tap anything that depends on the replies.
struct GoodsListFixture : MineFixture
{
    explicit GoodsListFixture(const Sandbox::SeedAccount &account = Sandbox::Seed::merchant)
    {
        storeLogin(account, 1);
        seller = account.sellerId;
        // 02:00 UTC is 10:00 in Beijing. The server's time is fixed so that the outcome does not
        // depend on the day the test runs.
        sandbox.server().setNow(QDateTime(QDate(2026, 12, 18), QTime(2, 0), QTimeZone::utc()));
    }
    void wallet(qint64 balanceFen, qint64 pocketFen)
    {
        TestSupport::setWalletBalance(sandbox.server().store(), seller, balanceFen, pocketFen);
    }
    // Shows a new page and returns its goods-list part, which the page holds. A second call points
    // page at the new one without removing the old; requestsSurviveFaults() does that itself.
    SubmitOrderGoodsList *open(const QList<SubProductInfo> &lines, int mode = 1, bool fromScore = false)
    {
        page = new SubmitOrderView(Kit::Screen::bounds(), lines, mode, fromScore);
        page->present(root());
        return page->goodsList;
    }
    // The account amounts, the freight and the address have come.
    bool ready(bool address = true)
    {
        // Needs open() to have been called, as page is used unchecked.
        SubmitOrderGoodsList *g = page->goodsList;
        // Polls the account, and the address unless the user has none. The freight is not polled
        // but left to the round trip and the settling that follow.
        return TestSupport::waitFor([g, address] {
                   return g->amounts.hb.has_value() && (!address || g->chooseAddressInfo != nullptr);
               })
            && TestSupport::roundTrip() && TestSupport::runQueued() && settle();
    }
    // The column name goes into the SQL text, since a name cannot be a bound parameter. Callers
    // pass fixed names, and the seller id is bound.
    qint64 walletFen(const char *column) const
    {
        return sandbox.server().store().value(QStringLiteral("SELECT %1 FROM wallets WHERE seller_id = ?").arg(QLatin1String(column)),
                                              { seller }).toLongLong();
    }
    // Counts all orders of the seller, so tests compare the count before and after rather than
    // expect a fixed number.
    int orders() const
    {
        return sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM orders WHERE seller_id = ?"), { seller }).toInt();
    }

    qint64 seller = 0;
    // Becomes null by itself when the page is destroyed, which the fault steps check before they
    // look into it.
    QPointer<SubmitOrderView> page;
};

// Scrolls the page so that a control of its scroll area is on screen, as a user would, and taps it.
void goodsListTap(SubmitOrderGoodsList *g, QWidget *control)
{
    // mapTo() gives the place in the visible area, and adding the scroll offset turns it into a
    // place in the content. At y 200 on screen with the page scrolled by 300, the control is at
    // 500.
    const QPointF inContent = control->mapTo(g->mScrollView, QPoint(0, 0)) + g->mScrollView->contentOffset();
    const double room = g->mScrollView->frame().height() - control->height();
    // Centres the control: in a view 600 high, a control 40 high leaves 560, so one at 500 scrolls
    // the page to 220 and shows at 280. The lower bound of 0 is for controls near the top.
    g->mScrollView->setContentOffset(QPointF(0, qMax(0.0, inContent.y() - room / 2)));
    TestSupport::click(control);
}

// Takes the places of the rows below the switches, to compare before and after a switch goes on
// and off. The scroll area's content size is added as a last rectangle, so a page that grew is
// noticed even if no row moved.
QList<QRectF> goodsListLayout(SubmitOrderGoodsList *g)
{
    return { g->yhView->frame(), g->yeView->frame(), g->doughTitleView->frame(), g->goldenView->frame(),
             g->zfxxLabel->frame(), g->zfView->frame(), g->zsjzfLabel->frame(), g->submitButton->frame(),
             QRectF(QPointF(), g->mScrollView->contentSize()) };
}

} // namespace

class tst_GoodsListMode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void orderAcceptedToTheFen_data();
    void orderAcceptedToTheFen();
    void nothingToPayOpensTheResult();
    void pocketMoneyOnlyWithTooLittle();
    void couponButtonDisabled_data();
    void couponButtonDisabled();
    void couponChoiceDeducts();
    void pointsOnlyHasNoBalance();
    void pointsPriceTexts();
    void invoiceOnAndOff();
    void invoiceChecks();
    void typedCaps();
    void lateFreightCountsAtOnce();
    void noAddressBlock();
    void tradeNumbers();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
};

void tst_GoodsListMode::cleanup()
{
    // QtTest runs cleanup() after a failed test too, so a clock changed in one test does not reach
    // the next.
    Kit::Clock::useSystemClock();
}

void tst_GoodsListMode::orderAcceptedToTheFen_data()
{
    QTest::addColumn<bool>("balanceFirst");
    QTest::newRow("balance first") << true;
    QTest::newRow("pocket money first") << false;
}

// Places an order with both deductions, each switched on first in one run, and follows the same
// amounts through the page's texts, the order row, the wallet and the cashier page that opens.
void tst_GoodsListMode::orderAcceptedToTheFen()
{
    QFETCH(bool, balanceFirst);
    // Goods 100.00 (pocket money 50.00 allowed), freight 10.00, balance 30.00, 80.00 held.
    GoodsListFixture f;
    goodsListCatalogue(f.sandbox.server(), true);
    f.wallet(3000, 8000);
    // Gives the local cart table a row, so that finding it empty at the end means something.
    ShoppingCartInfo stored;
    stored.gouWuCheId = QStringLiteral("77");
    QVERIFY(ShoppingCartInfo::createTable());
    QVERIFY(ShoppingCartInfo::saveData(stored));
    SubmitOrderGoodsList *g = f.open({ goodsListPlainLine() });
    QVERIFY(f.ready());
    QCOMPARE(g->zyfLabel->text(), QStringLiteral("￥10.00"));
    QCOMPARE(g->zsjzfLabel->text(), QStringLiteral("实付人民币：110.00元"));
    QVERIFY(!g->yeSwitch->isHidden());
    const auto press = [g](Kit::Switch *sw) { goodsListTap(g, sw); };
    if (balanceFirst) {
        press(g->yeSwitch);
        press(g->doughSwitch);
    } else {
        press(g->doughSwitch);
        press(g->yeSwitch);
    }
    // Both flags have to be on before the texts are read, as each switch changes the sum the other
    // one is taken from.
    QVERIFY(TestSupport::waitFor([g] { return g->IsYe && g->IsDong; }));
    QCOMPARE(g->yeTextField->text(), QStringLiteral("30.00"));
    // 80.00 is held, but the two pieces allow 50.00. That leaves 110.00 - 30.00 - 50.00 = 30.00 in
    // either order.
    QCOMPARE(g->doughTextField->text(), QStringLiteral("50.00"));
    QCOMPARE(g->zyeLabel->text(), QStringLiteral("-30.00元"));
    QCOMPARE(g->zdoughLabel->text(), QStringLiteral("-50.00元"));
    QCOMPARE(g->zsjzfLabel->text(), QStringLiteral("实付人民币：30.00元"));
    QCOMPARE(g->tipdoughLabel->text(), QStringLiteral("元私房钱，使用50.00元"));
    if (balanceFirst) {
        // Invoice on with a title and a type, as the order carries it.
        goodsListTap(g, g->fpSwitch);
        // The type buttons come with a reply of their own, so they are waited for before one is
        // tapped.
        QVERIFY(TestSupport::waitFor([g] { return !g->fpButtons.isEmpty(); }));
        AccountPageFixture::typeInto(g->fpTextField, QStringLiteral("某某公司"));
        g->fpTextField->resignFirstResponder();
        goodsListTap(g, g->fpButtons.last());
        QVERIFY(f.settle());
        TestSupport::screenshot(f.root(), QStringLiteral("goods_list_invoice_deductions"));
    }

    const int before = f.orders();
    // Cleared so that any toast read later comes from this submission.
    Kit::Toast::clearLastText();
    goodsListTap(g, g->submitButton);
    // Ends on the cashier page or on a toast, whichever comes first. A refused order then fails at
    // the next check, with the toast's text in the message, instead of running into the time
    // limit.
    QVERIFY(TestSupport::waitFor([&f] {
        for (auto *page : f.pages<SubmitOrderView>()) {
            if (page->Type == 1)
                return true;
        }
        return !Kit::Toast::lastText().isEmpty();
    }));
    QCOMPARE(Kit::Toast::lastText(), QString());
    QCOMPARE(f.orders(), before + 1);
    const QVariantMap order = f.sandbox.server().store().one(
        QStringLiteral("SELECT * FROM orders WHERE seller_id = ? ORDER BY order_id DESC LIMIT 1"), { f.seller });
    // The goods and the freight are kept apart, and order_amount is what remains for the cashier:
    // 10000 + 1000 - 3000 - 5000 = 3000 fen.
    QCOMPARE(order.value(QStringLiteral("payable_amount")).toLongLong(), qint64(10000));
    QCOMPARE(order.value(QStringLiteral("payable_freight")).toLongLong(), qint64(1000));
    QCOMPARE(order.value(QStringLiteral("balance_used")).toLongLong(), qint64(3000));
    QCOMPARE(order.value(QStringLiteral("virtual_used")).toLongLong(), qint64(5000));
    QCOMPARE(order.value(QStringLiteral("order_amount")).toLongLong(), qint64(3000));
    QCOMPARE(f.walletFen("balance_amount"), qint64(0));
    // 80.00 held less the 50.00 used.
    QCOMPARE(f.walletFen("virtual_amount"), qint64(3000));
    SubmitOrderView *cashier = nullptr;
    // The goods list and the cashier are the same class, so Type tells them apart: 1 is the
    // cashier.
    for (auto *page : f.pages<SubmitOrderView>()) {
        if (page->Type == 1)
            cashier = page;
    }
    QVERIFY(cashier);
    QCOMPARE(cashier->orderNo, order.value(QStringLiteral("order_no")).toString());
    QCOMPARE(cashier->payOrderId, order.value(QStringLiteral("pay_orderid")).toString());
    QCOMPARE(cashier->Prepay_id, cashier->payOrderId);
    QVERIFY(!cashier->Order_ID.isEmpty());
    // The goods-list page underneath takes over the order number as well.
    QCOMPARE(f.page->orderNo, cashier->orderNo);
    // The local cart table is emptied after an order of cart lines.
    QVERIFY(ShoppingCartInfo::getAll().isEmpty());
}

// When the balance covers the whole order there is nothing for a cashier to collect, so the result
// page has to open directly.
void tst_GoodsListMode::nothingToPayOpensTheResult()
{
    // Balance 500.00 on goods 100.00 with free freight.
    GoodsListFixture f;
    goodsListCatalogue(f.sandbox.server(), false);
    f.wallet(50000, 0);
    SubmitOrderGoodsList *g = f.open({ goodsListPlainLine() }, 2);
    QVERIFY(f.ready());
    // Opened with mode 2, the page has no invoice switch at all; tests that use invoices open it
    // with mode 1.
    QVERIFY(!g->fpSwitchView);
    QCOMPARE(g->zyfLabel->text(), QStringLiteral("免运费"));
    goodsListTap(g, g->yeSwitch);
    // Of the 500.00 held, the order takes its price of 100.00, which leaves 400.00 in the wallet
    // below.
    QCOMPARE(g->amounts.yeMoney, Money::fromFen(10000));
    QCOMPARE(g->zsjzfLabel->text(), QStringLiteral("实付人民币：0.00元"));
    goodsListTap(g, g->submitButton);
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<PayDetailView>().isEmpty(); }));
    QCOMPARE(f.walletFen("balance_amount"), qint64(40000));
    // No cashier page may have opened on the way; the goods list itself has Type 0.
    for (auto *page : f.pages<SubmitOrderView>())
        QVERIFY(page->Type == 0);
}

void tst_GoodsListMode::pocketMoneyOnlyWithTooLittle()
{
    GoodsListFixture f;
    goodsListCatalogue(f.sandbox.server(), false);
    // The balance of 900.00 would pay for everything, so the balance row is unavailable because of
    // the goods and not for lack of money. The 60.00 of pocket money is short of the 100.00 price.
    f.wallet(90000, 6000);
    SubProductInfo line = goodsListModeLine(goodsListPocketOnly, 10000, 1);
    line.IsAllCashDough = true;
    SubmitOrderGoodsList *g = f.open({ line }, 2);
    QVERIFY(f.ready());
    // On without a tap: such goods leave the user no choice, so the switch is hidden and the field
    // is locked.
    QVERIFY(g->IsDong);
    QVERIFY(g->doughSwitch->isHidden());
    QVERIFY(!g->doughTextField->isEnabled());
    // The field shows what the account holds, while the amount for the order, checked at the end,
    // is the full price.
    QCOMPARE(g->doughTextField->text(), QStringLiteral("60.00"));
    QCOMPARE(g->submitButton->title(), QStringLiteral("私房钱不足"));
    QVERIFY(!g->submitButton->isEnabled());
    QCOMPARE(g->yhqButton->title(), QStringLiteral("不可用"));
    QVERIFY(!g->yhqButton->isEnabled());
    QVERIFY(g->yeUnavailable && g->yeUnavailable->text() == u"不可用");
    QVERIFY(g->yeSwitch->isHidden());
    // The order would use what it costs, never all the account holds.
    QCOMPARE(g->amounts.doughMoney, Money::fromFen(10000));
}

// The fourth row fixes which reason wins when two apply: the button names the points mall, while
// the special price still hides the coupon count.
void tst_GoodsListMode::couponButtonDisabled_data()
{
    QTest::addColumn<bool>("special");
    QTest::addColumn<bool>("score");
    QTest::addColumn<bool>("allPocket");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("countShown");
    QTest::newRow("plain goods") << false << false << false << "未使用>" << true;
    QTest::newRow("special price") << true << false << false << "特价/促销商品暂不可使用>" << false;
    QTest::newRow("points mall") << false << true << false << "积分商品暂不可使用>" << true;
    QTest::newRow("special in the points mall") << true << true << false << "积分商品暂不可使用>" << false;
    QTest::newRow("pocket money only") << false << false << true << "不可用" << true;
}

void tst_GoodsListMode::couponButtonDisabled()
{
    QFETCH(bool, special);
    QFETCH(bool, score);
    QFETCH(bool, allPocket);
    QFETCH(QString, title);
    QFETCH(bool, countShown);
    GoodsListFixture f;
    SubProductInfo line = goodsListPlainLine();
    line.IsSpecialPrice = special;
    line.IsAllCashDough = allPocket;
    line.integral_type = score ? 3 : 0;
    // ready() is not called, as the button's state follows from the lines and the mode alone and
    // is checked as soon as the page is open.
    SubmitOrderGoodsList *g = f.open({ line }, 2, score);
    QCOMPARE(g->yhqButton->title(), title);
    // Just the first row's title belongs to a button that can be tapped; it then has to open the
    // coupon chooser.
    QCOMPARE(g->yhqButton->isEnabled(), title == u"未使用>");
    QCOMPARE(!g->yhqLabel->isHidden(), countShown);
    if (title == u"未使用>") {
        goodsListTap(g, g->yhqButton);
        QVERIFY(TestSupport::waitFor([&f] { return !f.pages<YHJViewController>().isEmpty(); }));
    }
}

// Carries a coupon from the chooser into the order: its id is kept, the button and the deduction
// row show 20.00, and 110.00 falls to 90.00.
void tst_GoodsListMode::couponChoiceDeducts()
{
    GoodsListFixture f;
    goodsListCatalogue(f.sandbox.server(), true);
    SubmitOrderGoodsList *g = f.open({ goodsListPlainLine() });
    QVERIFY(f.ready());
    // Kept to show that the total moves down once the coupon's own row, hidden until now, takes up
    // space.
    const QRectF toPayBefore = g->zsjzfLabel->frame();
    QVERIFY(g->tyhLabel->isHidden());
    goodsListTap(g, g->yhqButton);
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<YHJViewController>().isEmpty(); }));
    YHJViewController *picker = f.pages<YHJViewController>().first();
    // The callback has to be set by the page before the chooser opens; calling an unset one would
    // throw.
    QVERIFY(picker->SelectCoupon);
    // The chooser hands back the chosen coupon as a tap on its row does.
    picker->SelectCoupon(160001, 20.0);
    QCOMPARE(g->couponID, 160001);
    QCOMPARE(g->yhqButton->title(), QStringLiteral("已抵用¥20.00>"));
    QCOMPARE(g->zyhLabel->text(), QStringLiteral("-20.00元"));
    QVERIFY(!g->tyhLabel->isHidden());
    QCOMPARE(g->zsjzfLabel->text(), QStringLiteral("实付人民币：90.00元"));
    QVERIFY(g->zsjzfLabel->frame().top() > toPayBefore.top());
}

// The wallet holds 500.00, so the missing switch comes from the points kind of the goods and not
// from an empty balance.
void tst_GoodsListMode::pointsOnlyHasNoBalance()
{
    GoodsListFixture f;
    f.wallet(50000, 0);
    SubProductInfo line = goodsListPlainLine();
    line.integral_type = 1;
    SubmitOrderGoodsList *g = f.open({ line }, 2, true);
    QVERIFY(f.ready());
    QCOMPARE(g->amounts.BuyType(), 1);
    QCOMPARE(g->yeLabel->text(), QStringLiteral("余额暂不可用"));
    QVERIFY(g->yeSwitch->isHidden());
}

// Both fields are totals for the two pieces: the row shows 30 / 2 = 15.00 and 200 / 2 = 100
// points, the summary the undivided figures.
void tst_GoodsListMode::pointsPriceTexts()
{
    GoodsListFixture f;
    SubProductInfo line = goodsListPlainLine(2);
    line.integral_type = 2;
    line.zmoney_integral = 30;
    line.zintegral_money = 200;
    SubmitOrderGoodsList *g = f.open({ line }, 2, true);
    // Found by its object name.
    Kit::Label *price = f.page->findChild<Kit::Label *>(QStringLiteral("price"));
    QVERIFY(price);
    QCOMPARE(price->text(), QStringLiteral("人民币：15.00元\n积分：100"));
    QCOMPARE(g->summoneyLabel->text(), QStringLiteral("人民币：30.00元\n积分：200"));
}

void tst_GoodsListMode::invoiceOnAndOff()
{
    GoodsListFixture f;
    goodsListCatalogue(f.sandbox.server(), true);
    f.wallet(3000, 8000);
    SubmitOrderGoodsList *g = f.open({ goodsListPlainLine() });
    QVERIFY(f.ready());
    // With one deduction already on, its row has to keep its place too while the invoice block
    // opens and closes.
    goodsListTap(g, g->yeSwitch);
    QVERIFY(f.settle());
    const QList<QRectF> start = goodsListLayout(g);
    QCOMPARE(g->getInvoiceType(), QStringLiteral("无"));
    // Repeated, so that a small error in moving the rows would show even if a single round
    // happened to hide it.
    for (int i = 0; i < 4; ++i) {
        goodsListTap(g, g->fpSwitch);
        QVERIFY(g->getInvoice());
        QVERIFY(!g->fpView->isHidden());
        // The block opens above the deduction rows and has to push them down, not cover them.
        QVERIFY(g->yhView->frame().top() >= g->fpView->frame().bottom());
        // Switching on picks 明细 without a tap on any type, and switching off goes back to 无.
        QCOMPARE(g->getInvoiceType(), QStringLiteral("明细"));
        goodsListTap(g, g->fpSwitch);
        QVERIFY(!g->getInvoice());
        QCOMPARE(g->getInvoiceType(), QStringLiteral("无"));
        QCOMPARE(goodsListLayout(g), start);
    }
    // The other deduction switches also come back to where they were.
    goodsListTap(g, g->doughSwitch);
    goodsListTap(g, g->doughSwitch);
    QCOMPARE(goodsListLayout(g), start);
}

// An invoice without a title stops the order on the page itself: a toast asks for the title and no
// order is made.
void tst_GoodsListMode::invoiceChecks()
{
    GoodsListFixture f;
    goodsListCatalogue(f.sandbox.server(), true);
    SubmitOrderGoodsList *g = f.open({ goodsListPlainLine() });
    QVERIFY(f.ready());
    const int before = f.orders();
    goodsListTap(g, g->fpSwitch);
    goodsListTap(g, g->submitButton);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请填写发票抬头"));
    // Waits before counting, so that an order sent in spite of the toast would be noticed.
    QVERIFY(f.quiet());
    QCOMPARE(f.orders(), before);
}

// Types too much into both fields. The filter shapes the text while typing, and the cap is applied
// when the field loses focus.
void tst_GoodsListMode::typedCaps()
{
    GoodsListFixture f;
    goodsListCatalogue(f.sandbox.server(), true);
    f.wallet(3000, 10000);
    SubmitOrderGoodsList *g = f.open({ goodsListPlainLine() });
    QVERIFY(f.ready());
    goodsListTap(g, g->doughSwitch);
    g->doughTextField->becomeFirstResponder();
    // Emptied first, since the switch has already filled in 50.00 and the typed digits would join
    // it.
    g->doughTextField->setText(QString());
    AccountPageFixture::typeInto(g->doughTextField, QStringLiteral("1234567.891"));
    QCOMPARE(g->doughTextField->text(), QStringLiteral("123456.89"));
    g->doughTextField->resignFirstResponder();
    // The limit hit is the allowance of 50.00, not the 100.00 held, and the wording of the toast
    // shows which.
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("使用额不能超过最大抵用私房钱!"));
    QCOMPARE(g->doughTextField->text(), QStringLiteral("50.00"));
    // After typing, the label is written with ¥ in front, unlike the "-50.00元" a switch leaves.
    QCOMPARE(g->zdoughLabel->text(), QStringLiteral("-¥50.00"));
    goodsListTap(g, g->yeSwitch);
    g->yeTextField->becomeFirstResponder();
    g->yeTextField->setText(QString());
    AccountPageFixture::typeInto(g->yeTextField, QStringLiteral("80"));
    g->yeTextField->resignFirstResponder();
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("使用额不能超过最大可用余额!"));
    QCOMPARE(g->yeTextField->text(), QStringLiteral("30.00"));
    // 110.00 - 50.00 - 30.00, using the corrected amounts rather than the typed ones.
    QCOMPARE(g->zsjzfLabel->text(), QStringLiteral("实付人民币：30.00元"));
}

// Holds back the freight reply by 400 ms, so the page is up with its goods total first. The total
// has to rise to 110.00 by itself when the reply comes, with no tap in between.
void tst_GoodsListMode::lateFreightCountsAtOnce()
{
    GoodsListFixture f;
    goodsListCatalogue(f.sandbox.server(), true);
    Sandbox::Fault late;
    late.action = QStringLiteral("search_logistics");
    late.delayMs = 400;
    f.sandbox.server().addFault(late);
    SubmitOrderGoodsList *g = f.open({ goodsListPlainLine() });
    QVERIFY(TestSupport::waitFor([g] { return g->amounts.yfMoney == Money::fromFen(1000); }));
    QVERIFY(f.settle());
    QCOMPARE(g->zsjzfLabel->text(), QStringLiteral("实付人民币：110.00元"));
}

void tst_GoodsListMode::noAddressBlock()
{
    // Logs in as the seller, whose addresses are deleted before the page opens and asks for them.
    GoodsListFixture f(Sandbox::Seed::seller);
    f.sandbox.server().store().exec(QStringLiteral("DELETE FROM addresses WHERE user_id = 1001"));
    SubmitOrderGoodsList *g = f.open({ goodsListPlainLine() });
    // Without an address the wait for one would run out, so just the account is polled.
    QVERIFY(f.ready(false));
    QVERIFY(!g->isAddress);
    bool placeholder = false;
    for (auto *label : g->addressView->findChildren<Kit::Label *>())
        placeholder = placeholder || label->text() == u"您暂时没有地址，新增？？？";
    QVERIFY(placeholder);
    TestSupport::screenshot(f.root(), QStringLiteral("goods_list_no_address"));
}

// Trade numbers have 15 characters, digits or capital letters.
void tst_GoodsListMode::tradeNumbers()
{
    static const QRegularExpression form(QStringLiteral("^[0-9A-Z]{15}$"));
    const QString first = SubmitOrderGoodsList::generateTradeNO();
    QVERIFY2(form.match(first).hasMatch(), qPrintable(first));
    // Drawn, not fixed: numbers made one right after the other are not all the same.
    bool differs = false;
    // A repeat by chance is allowed: the loop stops at the first number that differs and fails if
    // 20 in a row equal the first.
    for (int i = 0; i < 20 && !differs; ++i)
        differs = SubmitOrderGoodsList::generateTradeNO() != first;
    QVERIFY(differs);
}

void tst_GoodsListMode::requestsSurviveFaults_data()
{
    // Each row carries both a request and a fault, which the test fetches by those names.
    TestSupport::FaultMatrix::addRows({ QStringLiteral("InsertOrderInfo"), QStringLiteral("search_logistics"),
                                        QStringLiteral("search_invoice"), QStringLiteral("get_order_coupons"),
                                        QStringLiteral("get_redall"), QStringLiteral("getuser_address") });
}

// Runs one request of the page through one fault. The order is sent by a tap on a loaded page and
// has a branch of its own; the other requests go out when the page opens, so reopening it repeats
// them.
void tst_GoodsListMode::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    GoodsListFixture f;
    goodsListCatalogue(f.sandbox.server(), true);
    f.wallet(3000, 8000);
    TestSupport::FaultStep step;
    step.action = request;
    step.noReplyNotice = QStringLiteral("网络异常");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    const auto reopen = [&f] {
        // The old page is taken away first, so that f.page and the checks below deal with the one
        // just opened.
        if (f.page)
            f.page->removeFromSuperview();
        f.open({ goodsListPlainLine() });
    };
    if (request == u"InsertOrderInfo") {
        reopen();
        // Everything else has to be loaded before the fault is set, so that it meets the order and
        // not a loading request.
        QVERIFY(f.ready());
        step.service = QStringLiteral("OrderService");
        step.method = request;
        // This request is picked out by service and method, so the action set above is emptied.
        step.action.clear();
        const int before = f.orders();
        step.act = [&f] { goodsListTap(f.page->goodsList, f.page->goodsList->submitButton); };
        step.succeeded = [&f, before] { return f.orders() > before; };
        FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
        // The step succeeds with any new order; this asks for exactly one, so trying again may not
        // place a second.
        QCOMPARE(f.orders(), before + 1);
        return;
    }
    step.act = reopen;
    if (request == u"get_redall" || request == u"getuser_address") {
        // Without them the page keeps its first texts and lets the user go on.
        step.refusal = TestSupport::RefusalNotice::Nothing;
        step.noReplyNotice.clear();
    }
    // Each request is judged by what its reply changes on the page, such as the freight amount or
    // the invoice buttons.
    if (request == u"search_logistics")
        step.succeeded = [&f] { return f.page && f.page->goodsList->amounts.yfMoney == Money::fromFen(1000); };
    else if (request == u"search_invoice")
        step.succeeded = [&f] { return f.page && !f.page->goodsList->fpButtons.isEmpty(); };
    else if (request == u"get_order_coupons")
        step.succeeded = [&f] { return f.page && f.page->goodsList->yhqLabel->text().endsWith(QStringLiteral("可用")) && !f.page->goodsList->yhqLabel->text().startsWith(QStringLiteral("可用红包")); };
    else if (request == u"get_redall")
        step.succeeded = [&f] { return f.page && f.page->goodsList->amounts.hb.has_value(); };
    else
        step.succeeded = [&f] { return f.page && f.page->goodsList->chooseAddressInfo != nullptr; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    // The page stays usable: the balance switch still takes what is left to pay.
    SubmitOrderGoodsList *g = f.page->goodsList;
    QVERIFY(TestSupport::waitFor([g] { return g->amounts.hb.has_value(); }));
    goodsListTap(g, g->yeSwitch);
    // With at least 100.00 of goods to pay, the whole balance of 30.00 is used.
    QCOMPARE(g->amounts.yeMoney, Money::fromFen(3000));
}

MALL_TEST_MAIN(tst_GoodsListMode)
#include "tst_GoodsListMode.moc"
