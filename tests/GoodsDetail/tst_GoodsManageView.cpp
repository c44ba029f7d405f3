/*
 * Drives a goods web page with its bottom bar, share panel, cart badge and customer service button
 * against a sandbox server, and checks what each click opens. A test that needs a page builds a
 * MineFixture, stores a guest or seller login, and only then calls manageOpen, which presents the
 * page on the fixture's root. From there it clicks a button and waits for a page class to show up
 * in the fixture or for a toast. Several tests end with settle, roundTrip and runQueued, so that
 * late replies land while the fixture still lives.
 */
#include "TestMain.h"

#include "Account/LoginView.h"
#include "Cart/MyShoppingCartView.h"
#include "Checkout/MySubmitOrderView.h"
#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "FaultMatrix.h"
#include "GoodsDetail/BuyView.h"
#include "GoodsDetail/GoodsManageView.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/UserDefaults.h"
#include "Kit/WebView.h"
#include "LoggedInSeller.h"
#include "Messages/BaiChuanViewController.h"
#include "MineFixture.h"
#include "Waiting.h"

namespace {

// addCart is a QVariant so that a row can pass an empty value, as for a record without that field;
// the default 1 gives the bar with three buttons. The name carries the id, so 160001 gives
// 网页商品160001, which the title and share texts are compared with later.
std::shared_ptr<PMInfo> manageGoods(int id, const QVariant &addCart = 1)
{
    auto info = std::make_shared<PMInfo>();
    info->good_id = id;
    info->good_name = QStringLiteral("网页商品%1").arg(id);
    info->img_url = QStringLiteral("http://127.0.0.1/none.png");
    info->is_addcart = addCart;
    return info;
}

// An empty url means the sandbox's own page for this id, while loadFailure passes an address of
// its own. The tests never delete the returned page themselves.
GoodsManageView *manageOpen(MineFixture &f, const std::shared_ptr<PMInfo> &info, const QString &url = QString())
{
    const QString address = url.isEmpty()
        ? f.sandbox.server().baseUrl() + QStringLiteral("/goods.html?pid=%1").arg(info->good_id)
        : url;
    auto *page = new GoodsManageView(Kit::Screen::bounds(), address, info);
    page->present(f.root());
    // The badge's request is answered before the test goes on.
    MineFixture::settle();
    // The results are dropped here, so a test that counts on a quiet page calls settle and
    // roundTrip again inside QVERIFY.
    TestSupport::roundTrip();
    TestSupport::runQueued();
    return page;
}

// Probes the fixed tags in ascending order, so the result can be compared with a literal list:
// 1601 is the cart, 1602 add to cart, 1603 buy now. A button that is absent is left out of the
// list, and one with another tag would go unnoticed.
QList<int> manageBarTags(GoodsManageView *page)
{
    QList<int> tags;
    for (int tag : { 1601, 1602, 1603 }) {
        if (page->viewWithTag(tag))
            tags.append(tag);
    }
    return tags;
}

} // namespace

// Qt Test runs a slot with a _data partner once per row, and each run that opens a page builds its
// own fixture on the stack.
class tst_GoodsManageView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void shareLinks_data();
    void shareLinks();
    void barByAddCart_data();
    void barByAddCart();
    void guestPerButton_data();
    void guestPerButton();
    void shares_data();
    void shares();
    void loadFailure();
    void customerService_data();
    void customerService();
    void guestBuysNowFromWebPage();
    void addToCartGrowsBadge();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
};

// Runs after each test function and each row, even when a check has failed. A shares row may
// switch the bundle identifier, which is not held by the fixture; putting it back at the end of
// that test would be skipped when a failed QVERIFY returns early.
void tst_GoodsManageView::cleanup()
{
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.tvmmall.b2bappios"));
}

// The link keeps the address up to and including its first = sign, then gets the goods id and the
// seller id. In the first row the old id and &from=app both fall away. An address without = gets
// one at its end.
void tst_GoodsManageView::shareLinks_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("link");
    QTest::newRow("query") << "http://m.example/goods.html?pid={pid}&from=app"
                           << "http://m.example/goods.html?pid=1234&sellerId=1001";
    QTest::newRow("no =") << "http://m.example/goods/" << "http://m.example/goods/=1234&sellerId=1001";
    QTest::newRow("= first") << "=x" << "=1234&sellerId=1001";
    // Server text holding place markers stays as it came.
    QTest::newRow("%1 in the address") << "http://m.example/%1/g.html?pid={pid}"
                                       << "http://m.example/%1/g.html?pid=1234&sellerId=1001";
    // If the address were put into a template before the ids, a later arg call would take this %2
    // for a place of its own and fill it.
    QTest::newRow("%2 without =") << "http://m.example/%2" << "http://m.example/%2=1234&sellerId=1001";
}

void tst_GoodsManageView::shareLinks()
{
    QFETCH(QString, address);
    // QTEST compares with the named column of the current row, so that column needs no QFETCH.
    QTEST(GoodsManageView::shareLink(address, 1234, QStringLiteral("1001")), "link");
}

void tst_GoodsManageView::barByAddCart_data()
{
    QTest::addColumn<QVariant>("addCart");
    QTest::addColumn<QList<int>>("tags");
    QTest::newRow("add to cart") << QVariant(1) << QList<int> { 1601, 1602, 1603 };
    QTest::newRow("0") << QVariant(0) << QList<int> { 1601, 1603 };
    // An empty QVariant converts to 0, so this row also takes the two-button branch of the frame
    // check.
    QTest::newRow("missing") << QVariant() << QList<int> { 1601, 1603 };
}

void tst_GoodsManageView::barByAddCart()
{
    QFETCH(QVariant, addCart);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    GoodsManageView *page = manageOpen(f, manageGoods(160001, addCart));
    QTEST(manageBarTags(page), "tags");
    QCOMPARE(page->titleName, QString("网页商品160001"));
    const double W = Kit::Screen::width();
    // Every row expects tag 1603 and QTEST returns on a mismatch, so the button is known to exist
    // here. It starts at 0.7 of the width and takes 0.3, or starts at 0.4 and takes 0.6 when add
    // to cart is absent; either way it ends at the right edge.
    auto *buyNow = page->viewWithTag(1603);
    if (addCart.toInt() == 1)
        QCOMPARE(buyNow->frame(), QRectF(W * 0.7, Kit::Screen::height() - 50, W * 0.3, 50));
    else
        QCOMPARE(buyNow->frame(), QRectF(W * 0.4, Kit::Screen::height() - 50, W * 0.6, 50));
    // The web view lies between the 60 high top and the 50 high bar, which together make the 110
    // taken off the screen height. It is the same with two or three buttons.
    QCOMPARE(page->mWebView->frame(), QRectF(0, 60, W, Kit::Screen::height() - 110));
}

// login tells whether a guest's click must meet the login page first. For buy now the login comes
// later, at the panel's confirm button, which guestBuysNowFromWebPage follows.
void tst_GoodsManageView::guestPerButton_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("login");
    QTest::newRow("cart") << 1601 << true;
    QTest::newRow("add to cart") << 1602 << true;
    QTest::newRow("buy now") << 1603 << false;
}

void tst_GoodsManageView::guestPerButton()
{
    QFETCH(int, tag);
    QFETCH(bool, login);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::guest, 0);
    GoodsManageView *page = manageOpen(f, manageGoods(160001));
    TestSupport::click(qobject_cast<QWidget *>(page->viewWithTag(tag)));
    // The comparison after this does not wait, so the queued work of the click has to run first.
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(!f.pages<LoginView>().isEmpty(), login);
    if (!login) {
        // Buy now opens the panel at once: it has its own gate.
        QCOMPARE(f.pages<BuyView>().size(), 1);
        // Buy now opens the panel with type 0 and no delegate, whereas add to cart below opens it
        // with type 1 and this page as delegate.
        QCOMPARE(f.pages<BuyView>().first()->type, 0);
        QVERIFY(!f.pages<BuyView>().first()->delegate());
        // The QPointer turns null if the panel is destroyed during the wait, so the lambda then
        // returns false instead of reading a dead object.
        QPointer<BuyView> panel = f.pages<BuyView>().first();
        QVERIFY(TestSupport::waitFor([panel] { return panel && panel->putawayInfo; }));
        QVERIFY(MineFixture::settle());
        return;
    }
    QVERIFY(f.pages<BuyView>().isEmpty());
    QVERIFY(f.pages<MyShoppingCartView>().isEmpty());
    // After the login the same button acts again.
    LoginView *gate = f.pages<LoginView>().first();
    AccountPageFixture::typeInto(gate->userNameField, QStringLiteral("13800000001"));
    AccountPageFixture::typeInto(gate->passWordField, QStringLiteral("seller123"));
    TestSupport::click(gate->loginButton());
    // The test does not click the bar a second time: the login alone must carry on with the action
    // that was held back.
    if (tag == 1601) {
        QVERIFY(TestSupport::waitFor([&f] { return !f.pages<MyShoppingCartView>().isEmpty(); }));
    } else {
        QVERIFY(TestSupport::waitFor([&f] { return !f.pages<BuyView>().isEmpty(); }));
        QCOMPARE(f.pages<BuyView>().first()->type, 1);
        // The cast gives the address of the page's BuyViewDelegate part, which can differ from the
        // address of the page itself, and gives both sides of QCOMPARE one type.
        QCOMPARE(f.pages<BuyView>().first()->delegate(), static_cast<BuyViewDelegate *>(page));
    }
    QVERIFY(MineFixture::settle());
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::runQueued());
}

// An empty bundle leaves the identifier as it is, and an empty shot skips the check of the drawn
// page and the screenshot.
void tst_GoodsManageView::shares_data()
{
    QTest::addColumn<bool>("onShelf");
    QTest::addColumn<int>("special");
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shot");
    QTest::newRow("mall goods") << false << 0 << "" << "120001" << "网页商品120001\n￥：659.00" << "Tovima"
                                << "goods-web-page-share";
    QTest::newRow("special price, Q7R2") << false << 1 << "com.q7r2.b2bappios" << "120001"
                                         << "网页商品120001\n特价：￥659.00" << "Q7R2" << "";
    // Goods on the shelf are opened as 160001 but shared under goods_bid 120001. The name still
    // comes from the opened record, and the title is the seller's shop name.
    QTest::newRow("on the shelf") << true << 0 << "" << "120001" << "网页商品160001\n￥：659.00" << "茗香小铺" << "";
}

void tst_GoodsManageView::shares()
{
    QFETCH(bool, onShelf);
    QFETCH(int, special);
    QFETCH(QString, bundle);
    QFETCH(QString, id);
    QFETCH(QString, shot);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    if (!bundle.isEmpty())
        Kit::Bundle::setBundleIdentifier(bundle);
    // Set in every row, so the two mall rows also show that their title does not take the shop
    // name.
    Singleton::shareInstance()->sellerInfo->shop_name = QStringLiteral("茗香小铺");
    auto goods = manageGoods(onShelf ? 160001 : 120001);
    goods->zis_special_price = special;
    if (onShelf) {
        goods->onseller = 1;
        goods->goods_bid = QStringLiteral("120001");
    }
    GoodsManageView *page = manageOpen(f, goods);
    // Attached before the share panel opens, so a load that ends during those waits is counted;
    // the check further down looks at the count before it waits for another signal.
    QSignalSpy loaded(page->mWebView.data(), &Kit::WebView::loadFinished);
    QCOMPARE(QString::number(page->GoodID), id);
    TestSupport::click(page->shareButton);
    // submitView is set while the panel is up and null after it is put away, so it serves as the
    // sign that the click has got its answers.
    QVERIFY(TestSupport::waitFor([page] { return page->submitView; }));
    QVERIFY(MineFixture::settle());
    QCOMPARE(page->ShareView->center(), SharePanelSlide::shownCentre());
    QTEST(page->ShareView->Name, "name");
    QTEST(page->ShareView->title, "title");
    QCOMPARE(page->ShareView->url,
             QStringLiteral("%1/goods.html?pid=%2&sellerId=1001").arg(f.sandbox.server().baseUrl(), id));
    QCOMPARE(Kit::Toast::lastText(), QString()); // nothing went wrong on the way
    if (!shot.isEmpty()) {
        QVERIFY(loaded.count() > 0 || loaded.wait(TestSupport::waitLimitMs));
        // The page has been drawn: something not white between the top bar and the share panel
        // (the goods picture heads the page).
        const int panelTop = int(page->ShareView->frame().top());
        // Each poll grabs the window anew and reads every second pixel in both directions, a
        // quarter of that area. Rows start at 70, just below the 60 high top, and a lightness
        // under 200 counts as drawn.
        QVERIFY(TestSupport::waitFor([&f, panelTop] {
            const QImage image = f.window->window()->grab().toImage();
            for (int y = 70; y < panelTop && y < image.height(); y += 2)
                for (int x = 0; x < image.width(); x += 2)
                    if (image.pixelColor(x, y).lightness() < 200)
                        return true;
            return false;
        }));
        TestSupport::screenshot(f.window->window(), shot);
    }
    // A tap on the clear area slides the panel away.
    TestSupport::click(page->submitView);
    // Nothing waits here, so the page must have cleared submitView and put the panel at its hidden
    // place by the time the click returns.
    QVERIFY(!page->submitView);
    QCOMPARE(page->ShareView->center(), SharePanelSlide::hiddenCentre());
}

void tst_GoodsManageView::loadFailure()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    TestSupport::ClosedPort closed;
    // The address and the record are independent here: the bar is built from the record, so it can
    // be complete although the load fails.
    GoodsManageView *page = manageOpen(f, manageGoods(160001), closed.url() + QStringLiteral("goods.html?pid=1"));
    QVERIFY(waitForToast(QStringLiteral("数据获取失败!")));
    // The page stays, with its bar.
    QVERIFY(!page->isHidden());
    QCOMPARE(manageBarTags(page), QList<int>({ 1601, 1602, 1603 }));
}

// The guest row has kefuStats 1, so only the missing account login can keep the chat from opening.
void tst_GoodsManageView::customerService_data()
{
    QTest::addColumn<int>("account"); // 0 guest, 1 seller
    QTest::addColumn<int>("kefuStats");
    QTest::addColumn<QString>("outcome"); // "login", "chat" or the toast
    QTest::newRow("guest") << 0 << 1 << "login";
    QTest::newRow("chat logged in") << 1 << 1 << "chat";
    QTest::newRow("chat not logged in") << 1 << 0 << "客服忙，请稍候再试";
}

void tst_GoodsManageView::customerService()
{
    QFETCH(int, account);
    QFETCH(int, kefuStats);
    QFETCH(QString, outcome);
    MineFixture f;
    f.storeLogin(account == 0 ? Sandbox::Seed::guest : Sandbox::Seed::seller, 0);
    Kit::defaults().setObject(kefuStats, QStringLiteral("KeFuStats"));
    GoodsManageView *page = manageOpen(f, manageGoods(160001));
    // Drops a toast left over from opening the page, so the check for the busy text sees only what
    // the click caused.
    Kit::Toast::clearLastText();
    TestSupport::click(page->kefuButton);
    if (outcome == u"login") {
        QVERIFY(TestSupport::waitFor([&f] { return !f.pages<LoginView>().isEmpty(); }));
    } else if (outcome == u"chat") {
        QVERIFY(TestSupport::waitFor([&f] { return !f.root()->findChildren<BaiChuanViewController *>().isEmpty(); }));
        // No refusal of the opener (the chat page itself says when it has no conversation).
        QVERIFY(Kit::Toast::lastText() != QStringLiteral("客服忙，请稍候再试"));
    } else {
        QVERIFY(waitForToast(outcome));
        QVERIFY(f.root()->findChildren<BaiChuanViewController *>().isEmpty());
    }
    QVERIFY(MineFixture::settle());
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::runQueued());
}

// Buy now opens the panel, confirm brings the login, and after the login the order page must open
// without a second click on confirm.
void tst_GoodsManageView::guestBuysNowFromWebPage()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::guest, 0);
    GoodsManageView *page = manageOpen(f, manageGoods(160001));
    TestSupport::click(qobject_cast<QWidget *>(page->viewWithTag(1603)));
    // The panel, its confirm button and the enabled state may come one after another, so the list
    // is fetched again at each poll and checked in that order before any pointer is used.
    QVERIFY(TestSupport::waitFor([&f] {
        const auto panels = f.pages<BuyView>();
        return !panels.isEmpty() && panels.first()->okBtn && panels.first()->okBtn->isEnabled();
    }));
    BuyView *panel = f.pages<BuyView>().first();
    TestSupport::click(panel->okBtn);
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<LoginView>().isEmpty(); }));
    LoginView *login = f.pages<LoginView>().first();
    AccountPageFixture::typeInto(login->userNameField, QStringLiteral("13800000001"));
    AccountPageFixture::typeInto(login->passWordField, QStringLiteral("seller123"));
    TestSupport::click(login->loginButton());
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<MySubmitOrderView>().isEmpty(); }));
    auto *order = f.pages<MySubmitOrderView>().first();
    // The order is nested: GoodsArr holds groups, each with its products and its vendor. first()
    // needs a list that is not empty, so the page must have its goods by the time it is found.
    QCOMPARE(order->GoodsArr.first()->ProductCartInfo.first()->goods_id.toInt(), 160001);
    QCOMPARE(order->GoodsArr.first()->PostageInfo->vendor_id.toInt(), 1);
    QVERIFY(MineFixture::settle());
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::runQueued());
}

void tst_GoodsManageView::addToCartGrowsBadge()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    GoodsManageView *page = manageOpen(f, manageGoods(160001));
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(MineFixture::settle());
    // A hidden badge counts as 0 whatever its text says. The number is read only after the waits
    // above, or a late first reply could change it after this reading and spoil the sum.
    const int before = page->gouWuNumText->isHidden() ? 0 : page->gouWuNumText->text().toInt();
    TestSupport::click(qobject_cast<QWidget *>(page->viewWithTag(1602)));
    QVERIFY(TestSupport::waitFor([&f] {
        const auto panels = f.pages<BuyView>();
        return !panels.isEmpty() && panels.first()->okBtn && panels.first()->okBtn->isEnabled();
    }));
    // The last wait uses this pointer turning null as proof that the panel was destroyed, which a
    // plain pointer could not show.
    QPointer<BuyView> panel = f.pages<BuyView>().first();
    // One click on plus takes the quantity from 1 to 2, hence before + 2 below: a badge of 3 must
    // become 5.
    TestSupport::click(panel->plusBtn);
    TestSupport::click(panel->okBtn);
    QVERIFY(waitForToast(QStringLiteral("加入购物车成功")));
    // The panel closes; the badge grows by the two pieces.
    QVERIFY(TestSupport::waitFor([&] {
        MineFixture::flush();
        return !panel && !page->gouWuNumText->isHidden() && page->gouWuNumText->text().toInt() == before + 2;
    }));
}

// Crosses both requests with the fault kinds from TimeOut to FailureCode by counting through the
// enum's values. A kind inserted between these two joins the test by itself, while one placed
// outside them is not run.
void tst_GoodsManageView::requestsSurviveFaults_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<TestSupport::FaultKind>("fault");
    for (const QString &request : { QStringLiteral("get_share_price"), QStringLiteral("producturl") }) {
        for (int k = int(TestSupport::FaultKind::TimeOut); k <= int(TestSupport::FaultKind::FailureCode); ++k) {
            const auto kind = TestSupport::FaultKind(k);
            QTest::addRow("%s: %s", qPrintable(request), qPrintable(TestSupport::FaultMatrix::name(kind)))
                << request << kind;
        }
    }
}

void tst_GoodsManageView::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    GoodsManageView *page = manageOpen(f, manageGoods(120001));
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(MineFixture::settle());
    TestSupport::FaultStep step;
    if (request == u"get_share_price") {
        step.service = QStringLiteral("GoodsWebService");
        step.action = request;
    } else {
        // The text producturl only labels the row; this request is picked out by its service and
        // method, the price request by its service and action.
        step.service = QStringLiteral("LoginService");
        step.method = QStringLiteral("GetConfigKey");
        step.refusal = TestSupport::RefusalNotice::Nothing; // no address: no panel, no message
    }
    // Hiding the panel first clears a submitView left from an earlier run, which would otherwise
    // make succeeded true before the new requests are answered.
    step.act = [&] {
        page->HideShare();
        TestSupport::click(page->shareButton);
    };
    step.succeeded = [&] { return page && page->submitView; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

// The moc output is included after this because the Q_OBJECT class stands in a cpp file; without
// it the class has no meta-object code to link.
MALL_TEST_MAIN(tst_GoodsManageView)
#include "tst_GoodsManageView.moc"
