// The cart tab when its load fails, when it is empty, and after the whole cart was bought: a
// failed load is no empty cart, an empty answer is, and the cart emptied by paying refreshes to
// the empty cart without an error.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "PurchaseSteps.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Cart/MyShoppingCartRules.h"
#include "Cart/MyShoppingCartView.h"
#include "Cart/MyShoppingCell.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "sandbox/Fault.h"
#include "sandbox/Store.h"

#include <QPointer>
#include <QTimer>

namespace {

// Every toast shown while it lives, in order.
class CartToastRecorder
{
public:
    CartToastRecorder()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const QString text = Kit::Toast::currentText();
            if (!text.isEmpty() && (seen.isEmpty() || seen.last() != text))
                seen << text;
        });
        m_timer.start(1);
    }
    QStringList seen;

private:
    QTimer m_timer;
};

} // namespace

class tst_CartLoadFailure : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void failedLoadShowsNoEmptyCart_data() { TestSupport::FaultMatrix::addRows(); }
    void failedLoadShowsNoEmptyCart();
    void failedRefreshKeepsTheLines_data() { TestSupport::FaultMatrix::addRows(); }
    void failedRefreshKeepsTheLines();
    void emptyAnswerShowsTheEmptyCart_data();
    void emptyAnswerShowsTheEmptyCart();
    void cartBoughtWholeRefreshesToTheEmptyCart();
    void quantityInHandWhenTheCartEmptiesSendsNothing();

private:
    MyShoppingCartView *openCartTab();
    int sentCount(const QString &action) const;
    std::unique_ptr<MineFixture> f;
};

void tst_CartLoadFailure::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
}

void tst_CartLoadFailure::cleanup()
{
    AccountPageFixture::settle(30000);
    f.reset();
}

MyShoppingCartView *tst_CartLoadFailure::openCartTab()
{
    // As the root controller lays a tab page: no slide.
    auto *cart = new MyShoppingCartView(Kit::Screen::bounds(), 1, 1);
    f->root()->addSubview(cart);
    static_cast<QWidget *>(cart)->show();
    return cart;
}

namespace {

TestSupport::FaultStep cartLoadStep()
{
    TestSupport::FaultStep step;
    step.service = QStringLiteral("OrderService");
    step.method = QStringLiteral("ShoppingCartInfo");
    step.action = QStringLiteral("getcart_prostage_info");
    // The cart notes that it is asking; only an answer says whether it is empty.
    step.mayChange = { QStringLiteral("EmptyShoppingCart") };
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    step.noReplyNotice = QStringLiteral("网络异常");
    return step;
}

} // namespace

void tst_CartLoadFailure::failedLoadShowsNoEmptyCart()
{
    QFETCH(TestSupport::FaultKind, fault);
    QPointer<MyShoppingCartView> cart;
    auto step = cartLoadStep();
    step.act = [&] { cart = openCartTab(); };
    bool emptyCartAfterFailure = true;
    step.retry = [&] {
        emptyCartAfterFailure = cart->BGView != nullptr;
        cart->searchGouWuChe();
    };
    step.succeeded = [&] { return cart && cart->DataSource.size() == 2; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    QVERIFY2(!emptyCartAfterFailure, "a failed load showed the empty cart");
    QVERIFY(!cart->BGView);
    QVERIFY(!cart->TableView->isHidden());
}

void tst_CartLoadFailure::failedRefreshKeepsTheLines()
{
    QFETCH(TestSupport::FaultKind, fault);
    MyShoppingCartView *cart = openCartTab();
    QVERIFY(TestSupport::waitFor([cart] { return cart->DataSource.size() == 2 && MineFixture::settle(1); }));
    const auto shown = cart->DataSource;
    // The refresh would find one group fewer.
    f->sandbox.server().store().exec(QStringLiteral("DELETE FROM cart_lines WHERE Id = 170003"));
    auto step = cartLoadStep();
    step.act = [cart] { cart->searchGouWuChe(); };
    MyAllShopChatModelList afterFailure;
    step.retry = [&] {
        afterFailure = cart->DataSource;
        step.act();
    };
    step.succeeded = [cart] { return cart->DataSource.size() == 1; };
    // A cart that shows its lines says nothing of a failed background refresh.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.noReplyNotice.clear();
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    QVERIFY(afterFailure == shown);
}

void tst_CartLoadFailure::emptyAnswerShowsTheEmptyCart_data()
{
    QTest::addColumn<bool>("failFirst");
    QTest::newRow("an empty answer") << false;
    QTest::newRow("an empty answer after a failed load") << true;
}

void tst_CartLoadFailure::emptyAnswerShowsTheEmptyCart()
{
    QFETCH(bool, failFirst);
    f->sandbox.server().store().exec(QStringLiteral("DELETE FROM cart_lines WHERE seller_id = 1001"));
    if (failFirst) {
        Sandbox::Fault refusal;
        refusal.action = QStringLiteral("getcart_prostage_info");
        refusal.mode = Sandbox::Fault::Mode::Code;
        refusal.code = QStringLiteral("9999");
        refusal.message = TestSupport::FaultMatrix::serverMessage();
        f->sandbox.server().addFault(refusal);
    }
    Kit::Toast::clearLastText();
    MyShoppingCartView *cart = openCartTab();
    if (failFirst) {
        QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == TestSupport::FaultMatrix::serverMessage(); }));
        QVERIFY(!cart->BGView);
        f->sandbox.server().clearFaults();
        cart->searchGouWuChe();
    }
    QVERIFY(TestSupport::waitFor([cart] { return cart->BGView != nullptr; }));
    QVERIFY(cart->TableView->isHidden());
    QVERIFY(cart->DataSource.isEmpty());
    QCOMPARE(Kit::defaults().objectForKey(QStringLiteral("EmptyShoppingCart")).toInt(), 0);
}

// The whole cart bought and paid, then back to the cart tab: the emptied cart shows, quietly.
void tst_CartLoadFailure::cartBoughtWholeRefreshesToTheEmptyCart()
{
    Sandbox::Store &store = f->sandbox.server().store();
    PurchaseSteps::prepareSeller(f->sandbox.server());
    MyShoppingCartView *cart = openCartTab();
    QVERIFY(TestSupport::waitFor([cart] { return cart->DataSource.size() == 2 && MineFixture::settle(1); }));
    CartToastRecorder toasts;
    PurchaseSteps::tap(cart->SelectAllBtn);
    PurchaseSteps::tap(cart->BalanceBtn);
    SubmitOrderView *cashier = PurchaseSteps::confirmOrder(*f);
    QVERIFY(cashier);
    PayDetailView *result = PurchaseSteps::payWithAlipay(*f, cashier);
    QVERIFY(result);
    QCOMPARE(store.value(QStringLiteral("SELECT COUNT(*) FROM cart_lines WHERE seller_id = 1001")).toInt(), 0);

    // "返回": the buying pages close and the cart tab refreshes to the empty cart.
    PurchaseSteps::tap(result->button3);
    QVERIFY(TestSupport::waitFor([cart] { return cart->BGView != nullptr && MineFixture::settle(1); }));
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::runQueued());
    QVERIFY(cart->DataSource.isEmpty());
    QVERIFY(cart->TableView->isHidden());
    QVERIFY2(!toasts.seen.contains(QStringLiteral("购物车商品不存在")), qPrintable(toasts.seen.join(u", ")));
    TestSupport::screenshot(f->window->window(), QStringLiteral("cart-after-paying"));
}

// A quantity being typed when a refresh finds the cart emptied elsewhere (bought on another
// page): leaving the cart ends the typing without asking to change a line that is gone.
void tst_CartLoadFailure::quantityInHandWhenTheCartEmptiesSendsNothing()
{
    MyShoppingCartView *cart = openCartTab();
    QVERIFY(TestSupport::waitFor([cart] { return cart->DataSource.size() == 2 && MineFixture::settle(1); }));
    cart->TableView->scrollToRowAtIndexPath({ 0, 0 }, Kit::TableViewScrollPosition::Middle, false);
    auto *cell = qobject_cast<MyShoppingCell *>(cart->TableView->cellForRowAtIndexPath({ 0, 0 }));
    QVERIFY(cell);
    QVERIFY(cell->NumFiled->becomeFirstResponder());
    CartToastRecorder toasts;
    f->sandbox.server().store().exec(QStringLiteral("DELETE FROM cart_lines WHERE seller_id = 1001"));
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshShopCartView"));
    QVERIFY(TestSupport::waitFor([cart] { return cart->BGView != nullptr; }));
    const int updatesBefore = sentCount(QStringLiteral("update_cart"));
    // The user leaves the cart.
    cart->HideKeyBoard();
    cart->removeFromSuperview();
    QVERIFY(TestSupport::runQueued());
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(sentCount(QStringLiteral("update_cart")), updatesBefore);
    QVERIFY2(!toasts.seen.contains(QStringLiteral("购物车商品不存在")), qPrintable(toasts.seen.join(u", ")));
}

int tst_CartLoadFailure::sentCount(const QString &action) const
{
    int count = 0;
    for (const QString &line : f->sandbox.server().recentLog())
        count += line.contains(QStringLiteral("action=") + action + QLatin1Char(' ')) ? 1 : 0;
    return count;
}

MALL_TEST_MAIN(tst_CartLoadFailure)
#include "tst_CartLoadFailure.moc"
