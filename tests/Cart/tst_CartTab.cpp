#include "../App/StartUpFixture.h"
#include "AccountPageFixture.h"
#include "TestMain.h"

#include "Account/LoginView.h"
#include "Cart/MyShoppingCartView.h"
#include "Common/UITextFieldSBar.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "sandbox/SeedAccounts.h"

// The cart tab in the running program: the guest sees the login strip, and logging in through
// its "登录" comes back to the cart tab, built anew with the seller's cart.
class tst_CartTab : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void guestLogsInFromTheCartTab();
};

void tst_CartTab::guestLogsInFromTheCartTab()
{
    StartUpFixture app;
    QVERIFY(app.launchToTabBar());
    TestSupport::click(app.root().homeBtnArray[3]);
    QPointer<MyShoppingCartView> guestCart = app.root().shoppingCartView;
    QVERIFY(guestCart);
    QCOMPARE(guestCart->loginState, 0);
    QVERIFY(guestCart->LoginStrip && guestCart->LoginStrip->isVisible());
    // The bar and the list are kept clear of the tab bar: there are none.
    QVERIFY(!guestCart->BottomView);

    TestSupport::click(guestCart->LoginBtn);
    LoginView *login = nullptr;
    QVERIFY(TestSupport::waitFor([&] { return (login = app.topPage<LoginView>()) != nullptr; }));
    AccountPageFixture::typeInto(login->userNameField, QString(Sandbox::Seed::seller.mobile));
    AccountPageFixture::typeInto(login->passWordField, QString(Sandbox::Seed::seller.password));
    TestSupport::click(login->loginButton());

    QVERIFY(TestSupport::waitFor([&] {
        return app.root().shoppingCartView && app.root().shoppingCartView != guestCart
            && app.root().shoppingCartView->loginState == 1;
    }));
    MyShoppingCartView *cart = app.root().shoppingCartView;
    QCOMPARE(app.selectedTab(), 3);
    QVERIFY(TestSupport::waitFor([cart] { return cart->DataSource.size() == 2; }));
    // The tab page's bar sits on the tab bar.
    QCOMPARE(cart->BottomView->frame().bottom(), Kit::Screen::height() - 49);
    // The page reaches down to the tab bar, so the whole bar shows.
    QCOMPARE(cart->frame().height(), Kit::Screen::height() - 49);
    QVERIFY(QRectF(QPointF(0, 0), cart->frame().size()).contains(cart->BottomView->frame()));
    QVERIFY(cart->BottomView->isVisible());
    TestSupport::screenshot(&app.window(), QStringLiteral("cart-tab-after-login"));
}

MALL_TEST_MAIN(tst_CartTab)
#include "tst_CartTab.moc"
