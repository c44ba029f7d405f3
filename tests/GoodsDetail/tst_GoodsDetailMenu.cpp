/*
 * Tests what the goods detail page offers around the goods themselves: sharing, customer service,
 * the cart and message entries, the switch between goods and detail, and the web detail. A test
 * stores a login, sets up the case in the server, the defaults or the bundle identifier, opens the
 * page with menuOpenPage and then presses a button. The outcome is read from the last toast, the
 * page's mask and the views found under the root. For guests the tests play the login page's part
 * themselves, storing the seller and calling its block.
 */
#include "TestMain.h"

#include "Account/LoginView.h"
#include "Cart/MyShoppingCartView.h"
#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "Common/ShareButton.h"
#include "Common/ShopAndGoodsShareView.h"
#include "FaultMatrix.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "GoodsDetail/MJGoodsDetailHeader.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Kit/WebView.h"
#include "Messages/BaiChuanViewController.h"
#include "Messages/MyMessageView.h"
#include "MineFixture.h"
#include "Waiting.h"
#include "sandbox/Fault.h"
#include "sandbox/Store.h"

namespace {

// The shop goods id stays empty for ordinary goods; a filled one makes the share sheet use the
// shop's name as its title.
std::shared_ptr<PMInfo> menuGoods(int id, const QString &shopGoodsId = QString())
{
    auto info = std::make_shared<PMInfo>();
    info->good_id = id;
    info->good_name = QStringLiteral("商品%1").arg(id);
    info->is_addcart = 1;
    info->goods_bid = shopGoodsId;
    return info;
}

// Returns after the first rows are in and the remaining requests have settled, so a toast or fault
// set up next belongs to the button the test presses.
GoodsDetailView *menuOpenPage(MineFixture &f, int id, const QString &shopGoodsId = QString())
{
    auto *page = new GoodsDetailView(Kit::Screen::bounds(), menuGoods(id, shopGoodsId));
    page->present(f.root());
    TestSupport::waitFor([page] { return page->MainTableView && !page->DataSource.isEmpty(); });
    MineFixture::settle();
    return page;
}

// Searches anew on each poll and takes the last login page found. Gives null when none turns up in
// time, which the caller checks.
LoginView *menuLoginShown(MineFixture &f)
{
    LoginView *login = nullptr;
    TestSupport::waitFor([&] {
        const auto shown = f.root()->findChildren<LoginView *>();
        login = shown.isEmpty() ? nullptr : shown.last();
        return login != nullptr;
    });
    return login;
}

// The login page comes back after a login of the seeded seller, as it does on success.
void menuLogInThrough(MineFixture &f, LoginView *login)
{
    // The seller is stored before the block runs, so whatever the block repeats already finds a
    // logged-in user. The argument 1 stands for a login that succeeded.
    f.storeLogin(Sandbox::Seed::seller, 0);
    if (login->LoginViewBackBlock)
        login->LoginViewBackBlock(1);
}

} // namespace

class tst_GoodsDetailMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void sharePriceReply_data();
    void sharePriceReply();
    void shareTitlePerEdition_data();
    void shareTitlePerEdition();
    void customerService_data();
    void customerService();
    void guestRepeatsAfterLogin_data();
    void guestRepeatsAfterLogin();
    void segmentsSwitchPages();
    void webDetailWithoutScripts();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
};

// Qt Test calls this after each test and each data row, even a failed one. The bundle identifier
// belongs to the whole process, so without the reset an edition set by shareTitlePerEdition would
// leak into the tests after it.
void tst_GoodsDetailMenu::cleanup()
{
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.tvmmall.b2bappios"));
}

// The toast column serves twice: it is the message the server refuses with and the text the page
// must show. When empty, no toast may appear at all.
void tst_GoodsDetailMenu::sharePriceReply_data()
{
    QTest::addColumn<int>("goods");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("toast");
    QTest::newRow("refused: the server's message") << 120001 << true << "暂不支持分享";
    QTest::newRow("no share price: nothing") << 120005 << false << "";
}

void tst_GoodsDetailMenu::sharePriceReply()
{
    QFETCH(int, goods);
    QFETCH(bool, refused);
    QFETCH(QString, toast);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    auto *page = menuOpenPage(f, goods);
    if (refused) {
        Sandbox::Fault fault;
        fault.service = QStringLiteral("GoodsWebService");
        fault.action = QStringLiteral("get_share_price");
        fault.mode = Sandbox::Fault::Mode::Code;
        fault.message = toast;
        f.sandbox.server().addFault(fault);
    }
    // Forgets toasts from opening the page, so the text compared below can come from the share
    // alone.
    Kit::Toast::clearLastText();
    TestSupport::click(page->shareButton);
    if (!toast.isEmpty())
        QVERIFY(TestSupport::waitFor([&toast] { return Kit::Toast::lastText() == toast; }));
    // Every reply the share sent has come and been handled.
    QVERIFY(MineFixture::settle());
    // With no toast expected there is nothing to wait for. Settling, one more round trip and a run
    // of the queue give a wrong toast or sheet the time to appear before its absence is checked.
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(Kit::Toast::lastText(), toast);
    QVERIFY(!page->MaskView);
    // 897 is the share sheet's parked position, 230 points below the lower edge of the 667-point
    // screen, so the sheet has not come up.
    QCOMPARE(page->ShareView->frame().top(), 667.0 + 230);
    QVERIFY(page->Prize.isEmpty());
}

void tst_GoodsDetailMenu::shareTitlePerEdition_data()
{
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<QString>("shopGoods");
    QTest::addColumn<QString>("title");
    QTest::newRow("Tovima") << "com.tvmmall.b2bappios" << "" << "Tovima";
    QTest::newRow("Lunebra") << "com.corvanti.lunebra" << "" << "Lunebra";
    QTest::newRow("Q7R2") << "com.q7r2.b2bappios" << "" << "Q7R2";
    QTest::newRow("Velhar") << "com.velharbaby.b2bappios" << "" << "Velhar";
    // Same edition as the Lunebra row, but with a shop goods id: the shop's name takes the place
    // of the edition's.
    QTest::newRow("a shop's goods: the shop name") << "com.corvanti.lunebra" << "88" << "我的茶铺";
}

void tst_GoodsDetailMenu::shareTitlePerEdition()
{
    QFETCH(QString, bundle);
    QFETCH(QString, shopGoods);
    MineFixture f;
    // Set before the login and the page, so both already run under the edition being tested.
    Kit::Bundle::setBundleIdentifier(bundle);
    f.storeLogin(Sandbox::Seed::seller, 0);
    auto *page = menuOpenPage(f, 120001, shopGoods);
    QVERIFY(page->shareButton);
    // Set for the ordinary goods as well, where it must not show up in the title. It comes after
    // the login and the loading of the page, and before the click that makes the title.
    Singleton::shareInstance()->sellerInfo->shop_name = QStringLiteral("我的茶铺");
    TestSupport::click(page->shareButton);
    QVERIFY(TestSupport::waitFor([page] { return page->MaskView; }));
    QTEST(page->ShareView->title, "title");
    // The link has to close with the goods id, also for a shop's goods; nothing may follow it. On
    // failure the whole link is printed.
    QVERIFY2(page->ShareView->url.endsWith(QStringLiteral("pid=120001")), qPrintable(page->ShareView->url));
}

// The chat opens in one case of four, when the server has contacts and KeFuStats is 1. The other
// three must give the same busy message.
void tst_GoodsDetailMenu::customerService_data()
{
    QTest::addColumn<bool>("contacts");
    QTest::addColumn<int>("kefuStats");
    QTest::addColumn<bool>("chat");
    QTest::newRow("contacts, chat logged in") << true << 1 << true;
    QTest::newRow("contacts, chat not logged in") << true << 0 << false;
    QTest::newRow("no contacts, chat logged in") << false << 1 << false;
    QTest::newRow("no contacts, chat not logged in") << false << 0 << false;
}

void tst_GoodsDetailMenu::customerService()
{
    QFETCH(bool, contacts);
    QFETCH(int, kefuStats);
    QFETCH(bool, chat);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    Kit::defaults().setObject(kefuStats, QStringLiteral("KeFuStats"));
    // Empties the contacts in the sandbox's database before the page opens, so the page cannot
    // have picked up the old value.
    if (!contacts)
        f.sandbox.server().store().exec(QStringLiteral("UPDATE config SET value = '' WHERE key = 'ServiceCall'"));
    auto *page = menuOpenPage(f, 120001);
    Kit::Toast::clearLastText();
    TestSupport::click(page->kefuButton);
    if (chat) {
        QVERIFY(TestSupport::waitFor([&f] { return !f.root()->findChildren<BaiChuanViewController *>().isEmpty(); }));
        // No refusal of the opener (the chat page itself says when it has no conversation).
        QVERIFY(Kit::Toast::lastText() != QStringLiteral("客服忙，请稍候再试"));
    } else {
        QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"客服忙，请稍候再试"; }));
        // Checked after the toast has come, when the page has already decided against opening the
        // chat.
        QVERIFY(f.root()->findChildren<BaiChuanViewController *>().isEmpty());
    }
}

// After a login the page repeats a tap on the cart or the messages, but not one on share or
// customer service, which the guest has to press again.
void tst_GoodsDetailMenu::guestRepeatsAfterLogin_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("opens"); // the page the repeat opens; empty: no repeat
    QTest::newRow("cart") << "cart" << "MyShoppingCartView";
    QTest::newRow("消息") << "message" << "MyMessageView";
    QTest::newRow("share") << "share" << "";
    QTest::newRow("customer service") << "kefu" << "";
}

void tst_GoodsDetailMenu::guestRepeatsAfterLogin()
{
    QFETCH(QString, button);
    QFETCH(QString, opens);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::guest, 0);
    // With the seeded contacts and KeFuStats at 1 a repeated tap would open the chat. Its absence
    // below therefore shows that nothing was repeated, not that the chat was unavailable.
    Kit::defaults().setObject(1, QStringLiteral("KeFuStats"));
    auto *page = menuOpenPage(f, 120001);
    if (button == u"cart")
        TestSupport::click(page->gwctn);
    else if (button == u"message")
        page->PopAction(1);
    else if (button == u"share")
        TestSupport::click(page->shareButton);
    else
        TestSupport::click(page->kefuButton);
    LoginView *login = menuLoginShown(f);
    QVERIFY(login);
    // Neither page may open beneath the login page while the user is still a guest.
    QVERIFY(f.root()->findChildren<MyShoppingCartView *>().isEmpty());
    QVERIFY(f.root()->findChildren<MyMessageView *>().isEmpty());
    menuLogInThrough(f, login);
    if (opens == u"MyShoppingCartView") {
        QVERIFY(TestSupport::waitFor([&f] { return !f.root()->findChildren<MyShoppingCartView *>().isEmpty(); }));
    } else if (opens == u"MyMessageView") {
        QVERIFY(TestSupport::waitFor([&f] { return !f.root()->findChildren<MyMessageView *>().isEmpty(); }));
    } else {
        // Whatever the login set off has come back.
        QVERIFY(MineFixture::settle());
        QVERIFY(TestSupport::roundTrip());
        QVERIFY(TestSupport::runQueued());
        // Nothing may have opened by itself: no share sheet, no chat and no cart.
        QVERIFY(!page->MaskView);
        QVERIFY(f.root()->findChildren<BaiChuanViewController *>().isEmpty());
        QVERIFY(f.root()->findChildren<MyShoppingCartView *>().isEmpty());
    }
}

void tst_GoodsDetailMenu::segmentsSwitchPages()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    auto *page = menuOpenPage(f, 120001);
    auto *detail = qobject_cast<Kit::Button *>(page->topImageView->viewWithTag(1001));
    auto *goods = qobject_cast<Kit::Button *>(page->topImageView->viewWithTag(1000));
    QVERIFY(detail && goods);
    TestSupport::click(detail);
    QVERIFY(TestSupport::waitFor([page] { return page->MainScrollView->contentOffset().x() == 375; }));
    // The small title strip runs against the pages: its offset falls from 125 to 62.5 as the
    // page's rises from 0 to 375. Both values are exact in a double, so comparing with == works.
    QVERIFY(TestSupport::waitFor([page] { return page->SegScrollView->contentOffset().x() == 375.0 / 6; }));
    TestSupport::click(goods);
    QVERIFY(TestSupport::waitFor([page] { return page->MainScrollView->contentOffset().x() == 0; }));
    QVERIFY(TestSupport::waitFor([page] { return page->SegScrollView->contentOffset().x() == 375.0 / 3; }));
}

void tst_GoodsDetailMenu::webDetailWithoutScripts()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    // The seeded detail carries a script that would rename the page.
    auto *page = menuOpenPage(f, 120006);
    QVERIFY(TestSupport::waitFor([page] { return !page->lastHTML.isEmpty(); }));
    // The script is still in the HTML the page was given, so the checks below test the web views'
    // setting and not a removal of the script.
    QVERIFY(page->lastHTML.contains(QStringLiteral("document.title")));
    // Waits until the page is loaded and has a title, so that a script, had it been allowed, would
    // have had its chance to change it.
    QVERIFY(TestSupport::waitFor([page] { return !page->MainWebView->isLoading() && !page->MainWebView->title().isEmpty(); }));
    QVERIFY(!page->MainWebView->scriptsAndLocalFilesEnabled());
    QVERIFY(!page->PageWebView->scriptsAndLocalFilesEnabled());
    page->PullDown();
    QVERIFY(TestSupport::waitFor([page] { return page->detailShown; }));
    // The title "ran" would betray that the script had run. It is checked after the detail has
    // been pulled into view, in both web views.
    QVERIFY(page->MainWebView->title() != u"ran");
    QVERIFY(page->PageWebView->title() != u"ran");
    TestSupport::screenshot(f.window->window(), QStringLiteral("goods-web-detail"));
}

// Crosses the four requests with the fault kinds from TimeOut to FailureCode. The loop walks the
// enum's numbers, so the kinds have to be consecutive and a new one placed between these two is
// covered by itself.
void tst_GoodsDetailMenu::requestsSurviveFaults_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<TestSupport::FaultKind>("fault");
    const QStringList requests { "get_goodseller_info", "get_share_price", "ServiceCall", "getcart_info" };
    for (const QString &request : requests) {
        for (int k = int(TestSupport::FaultKind::TimeOut); k <= int(TestSupport::FaultKind::FailureCode); ++k) {
            const auto kind = TestSupport::FaultKind(k);
            QTest::newRow(qPrintable(request + QStringLiteral(": ") + TestSupport::FaultMatrix::name(kind)))
                << request << kind;
        }
    }
}

void tst_GoodsDetailMenu::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    Kit::defaults().setObject(1, QStringLiteral("KeFuStats"));
    // Turns null when the page is deleted, which is why the success checks test it first.
    QPointer<GoodsDetailView> page;
    // Takes the old page away and presents a new one. For requests sent while the page loads, this
    // is the step under test, and it can be repeated.
    auto reopen = [&] {
        if (page)
            page->removeFromSuperview();
        page = new GoodsDetailView(Kit::Screen::bounds(), menuGoods(120001));
        page->present(f.root());
    };
    TestSupport::FaultStep step;
    // Declares the one table that may differ after the step, whatever the fault.
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (request == u"get_goodseller_info") {
        step.service = QStringLiteral("GoodsWebService");
        step.method = QStringLiteral("getMainShowGoods");
        step.action = request;
        step.act = reopen;
        step.succeeded = [&] { return page && page->GoodsDetailSizeMode != nullptr; };
    } else if (request == u"getcart_info") {
        step.service = QStringLiteral("OrderService");
        step.action = request;
        step.act = reopen;
        // The badge stays hidden; the page says nothing.
        step.refusal = TestSupport::RefusalNotice::Nothing;
        step.succeeded = [&] { return page && page->gouWuNumText && !page->gouWuNumText->isHidden(); };
    } else {
        // The share and service requests come from a click, so the page is loaded and settled
        // before the matrix brings in its fault; only the click then meets it.
        reopen();
        QVERIFY(TestSupport::waitFor([&] { return page->MainTableView && page->GoodsDetailSizeMode; }));
        QVERIFY(MineFixture::settle());
        if (request == u"get_share_price") {
            step.service = QStringLiteral("GoodsWebService");
            step.action = request;
            step.act = [&] {
                // Closes a share sheet left by an earlier run of the step, so a mask seen
                // afterwards comes from this click.
                page->HideShare();
                TestSupport::click(page->shareButton);
            };
            step.succeeded = [&] { return page && page->MaskView; };
        } else {
            step.service = QStringLiteral("LoginService");
            step.method = QStringLiteral("GetConfigKey");
            // Every answer but the contacts list says the service is busy.
            step.refusal = TestSupport::RefusalNotice::Fixed;
            step.refusalText = QStringLiteral("客服忙，请稍候再试");
            step.noReplyNotice = step.refusalText;
            step.act = [&] {
                // Removes chat pages left by an earlier run; otherwise the success check would
                // find an old one. findChildren returns a list of its own, so deleting while
                // walking through it does not disturb the loop.
                for (auto *chat : f.root()->findChildren<BaiChuanViewController *>())
                    delete chat;
                TestSupport::click(page->kefuButton);
            };
            step.succeeded = [&] { return !f.root()->findChildren<BaiChuanViewController *>().isEmpty(); };
        }
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    // The page goes on loading its sheets; let it finish before the sandbox goes.
    QVERIFY(MineFixture::settle());
}

MALL_TEST_MAIN(tst_GoodsDetailMenu)
#include "tst_GoodsDetailMenu.moc"
