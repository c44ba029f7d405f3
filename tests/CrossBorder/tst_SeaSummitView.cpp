// The cross-border order page as a buyer meets it against the sandbox: the confirmation with the
// receiver's identity card, the invoice, coupon and balance, the order accepted to the fen, its
// cashier and the local Alipay sheet up to the paid result; a fully deducted order, an address
// without identity number, a double tap; the goods rows, the invoice panel and the cashier's
// channels.
#include "../Checkout/PaymentTestSupport.h"
#include "TestMain.h"
#include "WalletLedger.h"

#include "Cart/AddNewAddressView.h"
#include "Cart/YHJViewController.h"
#include "Common/Community/ShareMethod.h"
#include "CrossBorder/SeaSummitView.h"
#include "Kit/Clock.h"
#include "Kit/Label.h"
#include "Kit/ScrollView.h"
#include "Kit/Settings.h"
#include "Platform/SandboxSheet.h"
#include "Kit/Switch.h"
#include "Kit/TextField.h"
#include "Kit/TextView.h"
#include "Kit/Toast.h"

#include <QPushButton>
#include <QTest>

namespace {

// Cross-border goods of the catalogue that charge postage 10.00 (logistics 1's figure).
constexpr qint64 seaPan = 900023;       // 320.00, tax 32.00 a piece
constexpr qint64 seaChocolate = 900018; // 108.00, tax 10.80 a piece

// The product id is the goods id with 01 after it: 900023 gives 90002301. Prices are in fen, but
// the tax is text in yuan and for one piece, so a line of two carries it twice.
SubProductInfo seaLine(qint64 goods, qint64 priceFen, int nums, const QString &taxEach)
{
    SubProductInfo p;
    p.product_id = int(goods * 100 + 1);
    p.goods_id = int(goods);
    p.goods_price = p.real_price = Money::fromFen(priceFen);
    p.goods_nums = nums;
    p.productName = QStringLiteral("跨境商品 %1").arg(goods);
    p.spec = QStringLiteral("标准装");
    p.Rate_Amount = taxEach;
    return p;
}

// 320.00 + 2 × 108.00 = 536.00, tax 32.00 + 21.60 = 53.60 charged, postage 10.00: 599.60.
QList<SubProductInfo> seaOrderLines()
{
    return { seaLine(seaPan, 32000, 1, QStringLiteral("32.00")), seaLine(seaChocolate, 10800, 2, QStringLiteral("10.80")) };
}

// A signed-in buyer with a fixed server time and enough balance, and the last confirmation opened.
// The counting methods read the sandbox's store and not the page, so a test can tell an order that
// exists from one the page only shows.
struct SeaFixture : MineFixture
{
    SeaFixture()
    {
        storeLogin(Sandbox::Seed::merchant, 1);
        sandbox.server().setNow(QDateTime(QDate(2026, 12, 18), QTime(2, 0), QTimeZone::utc()));
        // A balance that pays a whole cross-border order.
        TestSupport::setWalletBalance(sandbox.server().store(), 1002, 268000);
    }
    SeaSummitView *open(const QList<SubProductInfo> &lines, int mode = 1, bool fromScore = false)
    {
        // Keeps the page for ready(), which waits on the one opened last. QPointer turns null once
        // that page is deleted.
        page = new SeaSummitView(Kit::Screen::bounds(), lines, mode, fromScore);
        page->present(root());
        return page;
    }
    // The account amounts, the postage and (when asked) the address have come.
    bool ready(bool address = true)
    {
        // Postage counts as arrived once its label no longer reads 免运费, so the goods opened must
        // charge postage or the wait runs out. Pass false for a buyer without an address, as none
        // would ever come.
        SeaSummitView *p = page;
        return TestSupport::waitFor([p, address] {
                   return p->amounts->accountArrived() && p->zyfLabel->text() != u"免运费"
                       && (!address || p->chooseAddressInfo != nullptr);
               })
            && settle();
    }
    int orders() const
    {
        return sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM orders WHERE seller_id = 1002")).toInt();
    }
    QVariantMap lastOrder() const
    {
        // The highest order_id is taken as the newest order. Its amounts are whole fen, so tests
        // compare 46960 and not 469.60.
        return sandbox.server().store().one(QStringLiteral("SELECT * FROM orders WHERE seller_id = 1002 ORDER BY order_id DESC LIMIT 1"));
    }
    qint64 balanceFen() const
    {
        return sandbox.server().store().value(QStringLiteral("SELECT balance_amount FROM wallets WHERE seller_id = 1002")).toLongLong();
    }
    QList<SeaSummitView *> cashiers() const
    {
        // The confirmation under the cashier is a SeaSummitView too and would be counted without
        // the type check.
        QList<SeaSummitView *> found;
        for (auto *p : pages<SeaSummitView>()) {
            if (p->type == 1)
                found << p;
        }
        return found;
    }

    QPointer<SeaSummitView> page;
};

// Scrolls the page so that a control of its scroll area is on screen, as a user would, and taps it.
void seaTap(SeaSummitView *page, QWidget *control)
{
    // The position in the view plus the scroll offset gives the position in the content, which is
    // then brought to the middle. Near the top that would be negative: at 100 with a room of 560
    // the sum gives -180, and qMax keeps it at 0.
    const QPointF inContent = control->mapTo(page->mScrollView, QPoint(0, 0)) + page->mScrollView->contentOffset();
    const double room = page->mScrollView->frame().height() - control->height();
    page->mScrollView->setContentOffset(QPointF(0, qMax(0.0, inContent.y() - room / 2)));
    TestSupport::click(control);
}

// Replaces an amount the way a user does. The field is emptied first because the balance switch
// has already filled it: typing 100 after 569.60 would otherwise add to that text. Giving up the
// focus ends the edit, and the tests read the labels only after that.
void seaTypeAmount(SeaSummitView *page, Kit::TextField *field, const QString &text)
{
    seaTap(page, field);
    field->becomeFirstResponder();
    field->setText(QString());
    AccountPageFixture::typeInto(field, text);
    field->resignFirstResponder();
}

QString seaCardText(SeaSummitView *page)
{
    // A missing label gives an empty string, which differs from the bare 身份证： shown for an address
    // without a number, so the two cases can't be confused.
    auto *label = page->addressView->findChild<Kit::Label *>(QStringLiteral("card"));
    return label ? label->text() : QString();
}

} // namespace

// Each test builds its own SeaFixture, so stored orders, wallets and addresses don't carry over
// from one to the next. The toast's last text is static, though: tests that judge a submit by its
// toast clear it just before the tap. Amounts on the page are checked as text in yuan, and stored
// ones as whole fen.
class tst_SeaSummitView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void orderPaidThroughTheAlipaySheet();
    void fullyDeductedOpensTheResult();
    void addressWithoutIdentityNumberRefused();
    void doubleTapMakesOneOrder_data();
    void doubleTapMakesOneOrder();
    void createdOrderKeepsItsRoad_data();
    void pocketMoneyCapTakesTheTax();
    void createdOrderKeepsItsRoad();
    void goodsRows_data();
    void goodsRows();
    void invoicePanel();
    void noAddressOpensTheEditor();
    void otherTypesShowTheTitleOnly();
};

void tst_SeaSummitView::cleanup()
{
    // The fixture is a local of each test and already gone; the clock is static and has to be put
    // back here.
    Kit::Clock::useSystemClock();
}

void tst_SeaSummitView::orderPaidThroughTheAlipaySheet()
{
    SeaFixture f;
    // Declared after the fixture and therefore destroyed before it.
    PaymentTest::LocalPayClients clients;
    SeaSummitView *page = f.open(seaOrderLines());
    QVERIFY(f.ready());
    QCOMPARE(seaCardText(page), QStringLiteral("身份证：%1").arg(ShareMethod::CardNoHandle(QStringLiteral("230103199001011234"))));
    // The line above gets its expected text from CardNoHandle itself, so it would pass even if
    // that changed nothing. This one makes sure the full number isn't shown.
    QVERIFY(seaCardText(page) != u"身份证：230103199001011234");
    QCOMPARE(page->zyfLabel->text(), QStringLiteral("￥10.00"));
    QCOMPARE(page->zsfLabel->text(), QStringLiteral("+53.60元"));
    QCOMPARE(page->zsjzfLabel->text(), QStringLiteral("实付人民币：599.60元"));
    TestSupport::screenshot(f.root(), QStringLiteral("sea_summit_confirmation"));

    // Invoice to a company, the third content.
    seaTap(page, page->fpSwitch);
    // The content buttons come from a request, so their number is waited for before one is tapped
    // by index.
    QVERIFY(TestSupport::waitFor([page] { return page->fpButtons.size() == 3; }));
    AccountPageFixture::typeInto(page->fpTextField, QStringLiteral("某某公司"));
    page->fpTextField->resignFirstResponder();
    seaTap(page, page->fpButtons.at(2));
    QCOMPARE(page->getInvoiceType(), page->fpButtons.at(2)->title());

    // The buyer's coupon (30.00 from 300.00), as a tap on its row hands it back.
    seaTap(page, page->yhqButton);
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<YHJViewController>().isEmpty(); }));
    // The chooser is really opened, but its callback is called directly with coupon 180007 worth
    // 30.00. back() then closes it, so the confirmation is on top again for the next taps.
    YHJViewController *picker = f.pages<YHJViewController>().first();
    QVERIFY(f.settle()); // the chooser's coupons are in
    QVERIFY(picker->SelectCoupon);
    picker->SelectCoupon(180007, 30.0);
    picker->back();
    QVERIFY(TestSupport::waitFor([&f] { return f.pages<YHJViewController>().isEmpty(); }));
    QCOMPARE(page->yhqButton->title(), QStringLiteral("已抵用¥30.00>"));
    QCOMPARE(page->zsjzfLabel->text(), QStringLiteral("实付人民币：569.60元"));

    // Balance on takes everything left; 100.00 typed instead.
    seaTap(page, page->yeSwitch);
    // The balance of 2680.00 is larger than the 569.60 left, so the amount due limits the field.
    QCOMPARE(page->yeTextField->text(), QStringLiteral("569.60"));
    seaTypeAmount(page, page->yeTextField, QStringLiteral("100"));
    QCOMPARE(page->zyeLabel->text(), QStringLiteral("-¥100.00"));
    QCOMPARE(page->zsjzfLabel->text(), QStringLiteral("实付人民币：469.60元"));

    const int before = f.orders();
    // Read before the submit, because the balance is taken when the order is made and not when
    // Alipay pays.
    const qint64 balanceBefore = f.balanceFen();
    Kit::Toast::clearLastText();
    seaTap(page, page->submitButton);
    // Waits for either end, the cashier or a toast. After a refusal the next line then fails with
    // the toast's text and not with a bare timeout.
    QVERIFY(TestSupport::waitFor([&f] { return !f.cashiers().isEmpty() || !Kit::Toast::lastText().isEmpty(); }));
    QCOMPARE(Kit::Toast::lastText(), QString());
    QCOMPARE(f.orders(), before + 1);
    const QVariantMap order = f.lastOrder();
    QCOMPARE(order.value(QStringLiteral("payable_amount")).toLongLong(), qint64(53600));
    QCOMPARE(order.value(QStringLiteral("payable_freight")).toLongLong(), qint64(1000));
    QCOMPARE(order.value(QStringLiteral("tax_amount")).toLongLong(), qint64(5360));
    QCOMPARE(order.value(QStringLiteral("balance_used")).toLongLong(), qint64(10000));
    // 536.00 + 10.00 + 53.60 − 30.00 − 100.00 = 469.60. The server has to reach the page's figure
    // from its own sums, down to the fen.
    QCOMPARE(order.value(QStringLiteral("order_amount")).toLongLong(), qint64(46960));
    // The 100.00 has left the wallet although the Alipay part is still unpaid at this point.
    QCOMPARE(f.balanceFen(), balanceBefore - 10000);

    SeaSummitView *cashier = PaymentTest::waitForPage<SeaSummitView>();
    // The confirmation has the same class, so finding a SeaSummitView alone doesn't prove that the
    // cashier opened.
    QVERIFY(cashier && cashier->type == 1);
    QVERIFY(TestSupport::waitFor([cashier] { return cashier->channelScrollView != nullptr; }));
    // Both ids are compared with the stored row, since the cashier needs the pay order id as well
    // as the order number.
    QCOMPARE(cashier->orderNo, order.value(QStringLiteral("order_no")).toString());
    QCOMPARE(cashier->payOrderId, order.value(QStringLiteral("pay_orderid")).toString());
    QVERIFY(f.settle());
    TestSupport::screenshot(f.root(), QStringLiteral("sea_summit_cashier"));

    Kit::Button *alipay = nullptr;
    for (Kit::Button *b : cashier->channelButtons)
        alipay = b->tag() == 7 ? b : alipay;
    QVERIFY(alipay);
    TestSupport::click(alipay);
    QVERIFY(TestSupport::waitFor([] { return Platform::SandboxSheet::visibleSheet() != nullptr; }));
    TestSupport::click(Platform::SandboxSheet::visibleSheet()->buttonWithTitle(QStringLiteral("支付")));
    QVERIFY(PaymentTest::waitForResult());
    PayDetailView *detail = PaymentTest::resultPage();
    QCOMPARE(detail->label1->text(), QStringLiteral("支付成功"));
    // The label above is the page's word; this is the order's status in the sandbox.
    QCOMPARE(PaymentTest::payStatus(f, order.value(QStringLiteral("order_no")).toString()), 1);
}

// With nothing left to pay the cashier is skipped, and submit leads straight to the result page.
void tst_SeaSummitView::fullyDeductedOpensTheResult()
{
    SeaFixture f;
    SeaSummitView *page = f.open(seaOrderLines(), 0);
    QVERIFY(f.ready());
    seaTap(page, page->yeSwitch);
    QCOMPARE(page->zsjzfLabel->text(), QStringLiteral("实付人民币：0.00元"));
    const int before = f.orders();
    seaTap(page, page->submitButton);
    PayDetailView *detail = PaymentTest::waitForPage<PayDetailView>();
    QVERIFY(detail);
    QCOMPARE(f.orders(), before + 1);
    // 536.00 + 10.00 + 53.60, all from the balance.
    QCOMPARE(f.lastOrder().value(QStringLiteral("balance_used")).toLongLong(), qint64(59960));
    QCOMPARE(detail->PayType, 2);
    // The same type 2 and state 9000 that a paid Alipay order gives, though no Alipay sheet was
    // opened.
    QCOMPARE(detail->PayState, 9000);
    QVERIFY(f.cashiers().isEmpty());
}

void tst_SeaSummitView::addressWithoutIdentityNumberRefused()
{
    SeaFixture f;
    // The buyer's default address has no identity number.
    f.sandbox.server().store().exec(QStringLiteral("UPDATE addresses SET is_default = (id = 180002) WHERE user_id = 1002"));
    // The UPDATE above sets is_default from a comparison, so one statement gives the mark to
    // address 180002 and takes it from the buyer's others. It has to run before the page loads its
    // address.
    SeaSummitView *page = f.open(seaOrderLines());
    QVERIFY(f.ready());
    QCOMPARE(seaCardText(page), QStringLiteral("身份证："));
    const int before = f.orders();
    Kit::Toast::clearLastText();
    seaTap(page, page->submitButton);
    QVERIFY(TestSupport::waitFor([] { return !Kit::Toast::lastText().isEmpty(); }));
    QVERIFY2(Kit::Toast::lastText().contains(QStringLiteral("身份证")), qPrintable(Kit::Toast::lastText()));
    // Lets everything under way finish before counting, so an order made after the toast would
    // still be noticed.
    QVERIFY(f.settle());
    QCOMPARE(f.orders(), before);
    QVERIFY(f.cashiers().isEmpty());
    // The page stays usable: a second try sends again.
    Kit::Toast::clearLastText();
    seaTap(page, page->submitButton);
    QVERIFY(TestSupport::waitFor([] { return !Kit::Toast::lastText().isEmpty(); }));
}

void tst_SeaSummitView::doubleTapMakesOneOrder_data()
{
    QTest::addColumn<bool>("sameMoment"); // the second tap reaches the button, not the loading cover
    QTest::newRow("second tap on the cover") << false;
    QTest::newRow("second tap in the same moment") << true;
}

void tst_SeaSummitView::doubleTapMakesOneOrder()
{
    QFETCH(bool, sameMoment);
    SeaFixture f;
    SeaSummitView *page = f.open(seaOrderLines());
    QVERIFY(f.ready());
    const int before = f.orders();
    seaTap(page, page->submitButton);
    // The two rows test different guards. click lands on whatever covers the button, while
    // tapThrough reaches the button itself, where only the page's own check can stop a second
    // request.
    if (sameMoment)
        TestSupport::tapThrough(page->submitButton);
    else
        TestSupport::click(page->submitButton);
    QVERIFY(TestSupport::waitFor([&f] { return !f.cashiers().isEmpty(); }));
    // A second order or cashier could come after the first, so the counts wait until all is quiet.
    QVERIFY(f.settle());
    QCOMPARE(f.orders(), before + 1);
    QCOMPARE(f.cashiers().size(), 1);
    // Once the order exists, submit reopens its cashier and makes no second order.
    f.cashiers().first()->removeFromSuperview();
    // The closed cashier has to be gone, or the wait after the next tap would be met by the old
    // one.
    QVERIFY(f.settle());
    seaTap(page, page->submitButton);
    QVERIFY(TestSupport::waitFor([&f] { return !f.cashiers().isEmpty(); }));
    QVERIFY(f.settle());
    QCOMPARE(f.orders(), before + 1);
    // The reopened cashier must carry the number of the order already made.
    QCOMPARE(f.cashiers().last()->orderNo, f.lastOrder().value(QStringLiteral("order_no")).toString());
}

void tst_SeaSummitView::createdOrderKeepsItsRoad_data()
{
    QTest::addColumn<bool>("balanceFirst"); // the balance switch when the order is made
    QTest::newRow("made fully deducted, balance off after") << true;
    QTest::newRow("made to pay, balance on after") << false;
}

// What an order still had to be paid when it was made decides where submit leads: to the result
// page when everything was deducted, to the cashier otherwise. Turning the balance switch
// afterwards changes the page's figures but not the order, so submit has to go the first way
// again.
void tst_SeaSummitView::createdOrderKeepsItsRoad()
{
    QFETCH(bool, balanceFirst);
    SeaFixture f;
    SeaSummitView *page = f.open(seaOrderLines(), 0);
    QVERIFY(f.ready());
    if (balanceFirst)
        seaTap(page, page->yeSwitch);
    const int before = f.orders();
    seaTap(page, page->submitButton);
    QVERIFY(TestSupport::waitFor([&] { return f.orders() == before + 1; }));
    QVERIFY(f.settle());
    // Exactly one of the two pages may open, so both counts are checked: 1 and 0, or 0 and 1.
    QCOMPARE(f.pages<PayDetailView>().size(), balanceFirst ? 1 : 0);
    QCOMPARE(f.cashiers().size(), balanceFirst ? 0 : 1);
    // Both kinds of page are closed, so that the counts after the second submit see only what that
    // tap opened.
    for (auto *opened : f.pages<PayDetailView>())
        opened->removeFromSuperview();
    for (auto *cashier : f.cashiers())
        cashier->removeFromSuperview();
    QVERIFY(f.settle());

    // The switch turned after the order exists: submit opens what the order was made for.
    seaTap(page, page->yeSwitch);
    // The figures now contradict the order: made fully deducted, the page shows an amount to pay,
    // and made to pay, it shows 0.00. Without this check a switch that did nothing would let the
    // rest pass.
    QCOMPARE(page->zsjzfLabel->text() == QStringLiteral("实付人民币：0.00元"), !balanceFirst);
    seaTap(page, page->submitButton);
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<PayDetailView>().isEmpty() || !f.cashiers().isEmpty(); }));
    QVERIFY(f.settle());
    QCOMPARE(f.orders(), before + 1);
    QCOMPARE(f.pages<PayDetailView>().size(), balanceFirst ? 1 : 0);
    QCOMPARE(f.cashiers().size(), balanceFirst ? 0 : 1);
    if (!balanceFirst)
        QCOMPARE(f.cashiers().first()->orderNo, f.lastOrder().value(QStringLiteral("order_no")).toString());
}

void tst_SeaSummitView::pocketMoneyCapTakesTheTax()
{
    SeaFixture f;
    Sandbox::Store &store = f.sandbox.server().store();
    // The chocolate takes 10.00 pocket money a piece; the buyer holds 100.00.
    store.exec(QStringLiteral("UPDATE goods_products SET virtual_amount = 1000 WHERE goods_id = ?"), { seaChocolate });
    // 100.00 is more than the cap of 41.60, so the cap decides and not the wallet.
    TestSupport::setWalletAccounts(store, 1002, { { QStringLiteral("virtual"), 10000 } });
    SubProductInfo line = seaLine(seaChocolate, 10800, 2, QStringLiteral("10.80"));
    line.IsCashDough = true;
    // The same 10.00 a piece as in the store's product, so that the page and the server reckon
    // with one figure.
    line.CashDough = Money::fromFen(1000);
    SeaSummitView *page = f.open({ line }, 0);
    QVERIFY(f.ready());
    // The switch may not exist yet or may still be hidden, so both are checked before it is
    // tapped.
    QVERIFY(TestSupport::waitFor([page] { return page->doughSwitch && !page->doughSwitch->isHidden(); }));
    // 2 × 10.00 and the tax of 2 × 10.80: 41.60 of the 226.00 to pay.
    seaTap(page, page->doughSwitch);
    QCOMPARE(page->doughTextField->text(), QStringLiteral("41.60"));
    // Goods 216.00 and postage 10.00 make 226.00. The tax of 21.60 isn't part of that sum but
    // still raises the cap to 41.60, which leaves 184.40.
    QCOMPARE(page->zsjzfLabel->text(), QStringLiteral("实付人民币：184.40元"));
    const int before = f.orders();
    Kit::Toast::clearLastText();
    seaTap(page, page->submitButton);
    QVERIFY(TestSupport::waitFor([&f] { return !f.cashiers().isEmpty() || !Kit::Toast::lastText().isEmpty(); }));
    QCOMPARE(Kit::Toast::lastText(), QString());
    QCOMPARE(f.orders(), before + 1);
    // The server must allow the same cap, or it would refuse the order or store another amount.
    QCOMPARE(f.lastOrder().value(QStringLiteral("order_amount")).toLongLong(), qint64(18440));
}

void tst_SeaSummitView::goodsRows_data()
{
    QTest::addColumn<bool>("fromScore");
    // kind goes into integral_type. The money rows leave it at 0, and the rows opened from points
    // take the values 1 to 3.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("special");
    QTest::addColumn<bool>("pocket");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QStringList>("badges");
    QTest::newRow("money") << false << 0 << false << false << QStringLiteral("人民币：108.00元") << QStringList();
    QTest::newRow("points kind 2 over 2 pieces") << true << 2 << false << false
                                                 << QStringLiteral("人民币：10.00元\n积分：150") << QStringList();
    QTest::newRow("points kind 1") << true << 1 << false << false << QStringLiteral("积分：40") << QStringList();
    QTest::newRow("points kind 3") << true << 3 << false << false << QStringLiteral("人民币：12.50元") << QStringList();
    QTest::newRow("special price with pocket money") << false << 0 << true << true << QStringLiteral("人民币：108.00元")
                                                     << QStringList { QStringLiteral("特价"), QStringLiteral("私") };
}

void tst_SeaSummitView::goodsRows()
{
    QFETCH(bool, fromScore);
    QFETCH(int, kind);
    QFETCH(bool, special);
    QFETCH(bool, pocket);
    QFETCH(QString, price);
    QFETCH(QStringList, badges);
    SeaFixture f;
    SubProductInfo line = seaLine(seaChocolate, 10800, 2, QStringLiteral("10.80"));
    // The points and money set below are for the whole line, and the row shows them for one of its
    // 2 pieces. Kind 2 shows 20 / 2 = 10.00 and 300 / 2 = 150 points, kind 1 shows 80 / 2 = 40
    // points and kind 3 shows 25 / 2 = 12.50.
    line.integral_type = kind;
    line.zmoney_integral = 20;
    line.zintegral_money = 300;
    line.zintegral = 80;
    line.zmoney = 25;
    line.IsSpecialPrice = special;
    line.IsCashDough = pocket;
    line.CashDough = Money::fromFen(1000);
    SeaSummitView *page = f.open({ line }, 0, fromScore);
    // Looked up without waiting for any load, as the row is built from the line handed to the
    // page.
    auto *row = qobject_cast<Kit::View *>(page->mScrollView->viewWithTag(10702));
    QVERIFY(row);
    QCOMPARE(row->frame().height(), 90.0);
    QCOMPARE(row->findChild<Kit::Label *>(QStringLiteral("price"))->text(), price);
    QStringList shown;
    QList<Kit::Label *> marks;
    for (auto *label : row->findChildren<Kit::Label *>()) {
        // 促销 is gathered although no row expects it, so a stray badge of that kind fails the
        // comparison.
        if (label->text() == u"特价" || label->text() == u"促销" || label->text() == u"私")
            marks << label;
    }
    // findChildren follows the object tree and not the screen, so the badges are put in order from
    // left to right first.
    std::sort(marks.begin(), marks.end(), [](Kit::Label *a, Kit::Label *b) { return a->frame().x() < b->frame().x(); });
    for (auto *mark : marks)
        shown << mark->text();
    QCOMPARE(shown, badges);
    bool count = false;
    for (auto *label : row->findChildren<Kit::Label *>())
        count = count || label->text() == u"X 2";
    QVERIFY(count);
    // Points goods take no coupon.
    QCOMPARE(page->yhqButton->isEnabled(), !fromScore && !special);
}

void tst_SeaSummitView::invoicePanel()
{
    SeaFixture f;
    SeaSummitView *page = f.open(seaOrderLines());
    QVERIFY(f.ready());
    QVERIFY(TestSupport::waitFor([page] { return page->fpButtons.size() == 3; }));
    // Gathers each red button and not just the first, so two marked contents, or none, fail as
    // well as a wrong one.
    const auto red = [page] {
        QList<int> reds;
        for (int i = 0; i < page->fpButtons.size(); ++i) {
            if (page->fpButtons.at(i)->titleColor() == QColor(Qt::red))
                reds << i;
        }
        return reds;
    };
    QCOMPARE(red(), QList<int> { 0 });
    QCOMPARE(page->fpButtons.at(0)->frame().width(), 70.0);
    QCOMPARE(page->fpButtons.at(1)->frame().x(), page->fpButtons.at(0)->frame().right() + 5);
    QCOMPARE(page->fpButtons.at(1)->frame().width(), 80.0);
    // Off: the invoice counts as none whatever is marked.
    QCOMPARE(page->getInvoiceType(), QStringLiteral("无"));
    // Measured with the panel closed: the same two values serve for the shift of 140 when it opens
    // and for the way back.
    const double couponTop = page->yhView->frame().top();
    const double submitTop = page->submitButton->frame().top();
    seaTap(page, page->fpSwitch);
    QVERIFY(!page->fpView->isHidden());
    QCOMPARE(page->yhView->frame().top(), couponTop + 140);
    QCOMPARE(page->submitButton->frame().top(), submitTop + 140);
    seaTap(page, page->fpButtons.at(2));
    QCOMPARE(red(), QList<int> { 2 });
    QCOMPARE(page->getInvoiceType(), page->fpButtons.at(2)->title());
    // The preset title is no title.
    Kit::Toast::clearLastText();
    seaTap(page, page->submitButton);
    // Read right after the tap with no wait, so the refusal has to come from the page before a
    // request is answered.
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请填写发票抬头"));
    page->mScrollView->setContentOffset(QPointF(0, page->fpView->frame().top() - 100));
    QVERIFY(f.settle());
    TestSupport::screenshot(f.root(), QStringLiteral("sea_summit_invoice"));
    seaTap(page, page->fpSwitch);
    QVERIFY(page->fpView->isHidden());
    QCOMPARE(page->yhView->frame().top(), couponTop);
    QCOMPARE(page->submitButton->frame().top(), submitTop);
}

void tst_SeaSummitView::noAddressOpensTheEditor()
{
    SeaFixture f;
    f.sandbox.server().store().exec(QStringLiteral("DELETE FROM addresses WHERE user_id = 1002"));
    SeaSummitView *page = f.open(seaOrderLines());
    // Waits without the address, since the buyer's addresses were deleted before the page was
    // opened.
    QVERIFY(f.ready(false));
    QVERIFY(TestSupport::waitFor([page] {
        for (auto *label : page->addressView->findChildren<Kit::Label *>()) {
            // Text alone is not enough: the label may be there but hidden, so it also has to be
            // visible to the page.
            if (label->text() == u"您暂时没有地址，新增？？？" && label->isVisibleTo(page))
                return true;
        }
        return false;
    }));
    QVERIFY(!page->isAddress);
    TestSupport::screenshot(f.root(), QStringLiteral("sea_summit_no_address"));
    TestSupport::click(page->addressView->findChild<Kit::Button *>());
    AddNewAddressView *editor = PaymentTest::waitForPage<AddNewAddressView>();
    QVERIFY(editor);
    // The editor must know where it was opened from and that this will be the buyer's first
    // address, so all three marks are checked.
    QVERIFY(editor->isFirstAddress);
    QVERIFY(editor->isFromSeaView);
    QVERIFY(editor->isFromSubmitOrder);
}

// A type other than the cashier's 1, given without goods or an order number, has to end in a bare
// page.
void tst_SeaSummitView::otherTypesShowTheTitleOnly()
{
    SeaFixture f;
    auto *page = new SeaSummitView(Kit::Screen::bounds(), 5);
    page->present(f.root());
    QCOMPARE(page->titleName, QStringLiteral("提交订单"));
    QVERIFY(page->mScrollView);
    QVERIFY(!page->addressView && !page->submitButton && !page->channelScrollView);
    QVERIFY(f.settle());
    // Checked again after settling, because a channel list that had been asked for would arrive
    // only now.
    QVERIFY(!page->channelScrollView); // no channels were asked for
    // The top bar holds no button at all, so this page has no back button there either.
    QVERIFY(page->topImageView->findChildren<Kit::Button *>().isEmpty());
}

MALL_TEST_MAIN(tst_SeaSummitView)
#include "tst_SeaSummitView.moc"
