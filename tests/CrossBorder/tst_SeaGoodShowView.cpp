// The cross-border goods page as a user meets it, and the whole purchase from the home entry:
// list → goods page → "立即购买" → sheet → the cross-border confirmation with its tax row → a paid
// order in the sandbox, after which the purchase limit refuses the next one.
#include "TestMain.h"
#include "Clocks.h"

#include "Account/LoginView.h"
#include "Common/Community/ItemRouter.h"
#include "CrossBorder/SeaBuyChooseVC.h"
#include "CrossBorder/SeaGoodShowView.h"
#include "CrossBorder/SeaSelectGoods.h"
#include "FaultMatrix.h"
#include "Home/Models/FirstPageAdsModel.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "LoggedInSeller.h"
#include "MineFixture.h"
#include "PurchaseSteps.h"
#include "Search/HouseVCCell.h"
#include "Waiting.h"
#include "sandbox/Store.h"

#include <QTimeZone>

namespace {

std::shared_ptr<PMInfo> showGoods(int id)
{
    // The name is built from the id, so showGoods(900005) is called 跨境商品900005. Fields not set
    // here keep PMInfo's defaults; a test that depends on one, such as onseller or goods_bid, must
    // set it before the page or sheet is built from the model.
    auto info = std::make_shared<PMInfo>();
    info->good_id = id;
    info->good_name = QStringLiteral("跨境商品%1").arg(id);
    return info;
}

SeaGoodShowView *showOpen(MineFixture &f, const QString &url, const std::shared_ptr<PMInfo> &info)
{
    auto *page = new SeaGoodShowView(Kit::Screen::bounds(), url, info);
    page->present(f.root());
    MineFixture::settle();
    return page;
}

void showNoon(MineFixture &f)
{
    // 04:00 UTC is 12:00 at UTC+8. The date lies inside the window 2026-12-01 to 2027-01-31 that
    // the last test gives its purchase limit, so moving either one means checking the other.
    const QDateTime noon(QDate(2026, 12, 17), QTime(4, 0), QTimeZone::utc());
    TestSupport::setClocks(noon);
}

int showSent(MineFixture &f, const QString &action)
{
    int n = 0;
    // The action is matched with a space on both sides, so a longer action that merely begins with
    // the same word is not counted.
    for (const QString &line : f.sandbox.server().recentLog())
        n += line.contains(QStringLiteral(" action=") + action + QLatin1Char(' '));
    return n;
}

bool showHasLabel(QWidget *page, const QString &text)
{
    // findChildren searches the whole tree below the page, and the text must match exactly. A
    // label that merely contains the wanted words does not count.
    const auto labels = page->findChildren<Kit::Label *>();
    return std::any_of(labels.begin(), labels.end(), [&text](Kit::Label *l) { return l->text() == text; });
}

} // namespace

class tst_SeaGoodShowView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void buyNowOpensTheSheetEvenForTheGuest();
    void guestCustomerServiceAsksTheLoginOnly();
    void customerServiceBusyWithoutChatLogin();
    void everyLoadFailureSaysSo();
    void homeEntryToPaidOrderThenTheLimit();
};

void tst_SeaGoodShowView::cleanup()
{
    // Qt Test runs cleanup() after every test function, including one that a failed QVERIFY left
    // early. Restoring the clock here rather than at the end of the purchase test keeps the pinned
    // date from leaking into whatever runs next.
    Kit::Clock::useSystemClock();
}

void tst_SeaGoodShowView::buyNowOpensTheSheetEvenForTheGuest()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::guest, 0);
    auto info = showGoods(900002);
    // With onseller at 1 the page takes its id from goods_bid, so GoodID below must be 770002 and
    // not the good_id 900002. The two numbers differ on purpose: equal ones could not show which
    // field was used.
    info->onseller = 1;
    info->goods_bid = QStringLiteral("770002");
    SeaGoodShowView *page = showOpen(f, f.sandbox.servicesUrl(), info);
    QCOMPARE(page->GoodID, qint64(770002));
    QCOMPARE(page->titleName, info->good_name);
    QCOMPARE(page->buyButton->tag(), 1603);
    TestSupport::click(page->buyButton);
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<SeaSelectGoods>().isEmpty(); }));
    SeaSelectGoods *sheet = f.pages<SeaSelectGoods>().first();
    // Shared pointers compare by address, so the sheet must hold the very model the page was
    // given, not an equal copy.
    QCOMPARE(sheet->mpInfo, info);
    QCOMPARE(sheet->type, 0);
    QVERIFY(f.pages<LoginView>().isEmpty());
    // The sheet is present before its confirm button is, so okBtn stays null for a while and has
    // to be waited for separately.
    QVERIFY(TestSupport::waitFor([sheet] { return sheet->okBtn != nullptr; }));
    QVERIFY(MineFixture::settle());
}

void tst_SeaGoodShowView::guestCustomerServiceAsksTheLoginOnly()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::guest, 0);
    // The flag is 1 here and 0 in the busy test below. With it at 1, the login page that opens is
    // due to the guest account and not to the state that brings up the busy notice.
    Kit::UserDefaults::standardUserDefaults().setObject(1, QStringLiteral("KeFuStats"));
    SeaGoodShowView *page = showOpen(f, f.sandbox.servicesUrl(), showGoods(900001));
    Kit::Toast::clearLastText();
    TestSupport::click(page->keFuButton);
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<LoginView>().isEmpty(); }));
    // A count of zero means something only after a request sent by the click has had time to reach
    // the server's log, hence the wait before counting.
    QVERIFY(TestSupport::roundTrip());
    // No customer-service request went out, and nothing said the service is busy.
    QCOMPARE(showSent(f, QStringLiteral("ServiceCall")), 0);
    QVERIFY(Kit::Toast::lastText() != QStringLiteral("客服忙，请稍候再试"));
}

void tst_SeaGoodShowView::customerServiceBusyWithoutChatLogin()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    Kit::UserDefaults::standardUserDefaults().setObject(0, QStringLiteral("KeFuStats"));
    SeaGoodShowView *page = showOpen(f, f.sandbox.servicesUrl(), showGoods(900001));
    // The last toast text outlives the toast itself. Clearing it just before the click ensures
    // that the wait below is met by a toast this click caused.
    Kit::Toast::clearLastText();
    TestSupport::click(page->keFuButton);
    QVERIFY(waitForToast(QStringLiteral("客服忙，请稍候再试")));
    QVERIFY(f.pages<LoginView>().isEmpty());
}

void tst_SeaGoodShowView::everyLoadFailureSaysSo()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    TestSupport::ClosedPort closed;
    Kit::Toast::clearLastText();
    // The address points at a port that nobody listens on, so the page load fails at connection
    // level and no HTTP reply is involved.
    SeaGoodShowView *page = showOpen(f, closed.url() + QStringLiteral("goods.html?pid=900001"), showGoods(900001));
    QVERIFY(waitForToast(QStringLiteral("数据获取失败!")));
    // Again on a reload, and the buttons keep working.
    Kit::Toast::clearLastText();
    // The first failure left the same text behind. Without the clearing above, the wait after this
    // reload would be satisfied at once by the old toast.
    page->mWebView->reload();
    QVERIFY(waitForToast(QStringLiteral("数据获取失败!")));
    TestSupport::click(page->buyButton);
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<SeaSelectGoods>().isEmpty(); }));
    QVERIFY(MineFixture::settle());
}

void tst_SeaGoodShowView::homeEntryToPaidOrderThenTheLimit()
{
    MineFixture f;
    // The clock is pinned before login and before any page opens, so the order is placed and the
    // limit is judged at the same moment.
    showNoon(f);
    // The merchant's default address carries the identity-card number customs ask for.
    f.storeLogin(Sandbox::Seed::merchant, 1);
    ItemRouter router(f.root(), ItemRouter::Options());
    auto entry = std::make_shared<FirstPageAdsModel>();
    entry->type = 16;
    router.GoFLGoods(entry);
    QVERIFY(TestSupport::waitFor([&f] {
        const auto lists = f.pages<SeaBuyChooseVC>();
        return lists.size() == 1 && lists.first()->goodsRows.size() == 10;
    }));
    SeaBuyChooseVC *list = f.pages<SeaBuyChooseVC>().first();
    QVERIFY(MineFixture::settle());
    // Stays -1 when the goods are not among the ten rows. The check after the loop then stops the
    // test before the value is used as a row index.
    int row = -1;
    for (int i = 0; i < list->goodsRows.size(); ++i)
        if (list->goodsRows.at(i)->good_id == 900005)
            row = i;
    QVERIFY(row >= 0);
    TestSupport::click(list->HVTableView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(row, 0))->contentView());
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<SeaGoodShowView>().isEmpty(); }));
    SeaGoodShowView *goods = f.pages<SeaGoodShowView>().first();
    // The web view loads on its own schedule after the page is open; the screenshot would
    // otherwise catch a half-loaded page.
    QVERIFY(TestSupport::waitFor([goods] { return !goods->mWebView->isLoading(); }));
    QVERIFY(MineFixture::settle());
    TestSupport::screenshot(f.window->window(), "sea-goods-page");

    PurchaseSteps::tap(goods->buyButton);
    // The emptiness test comes first because first() on an empty list is invalid. The second half
    // then waits for the confirm button to be created.
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<SeaSelectGoods>().isEmpty() && f.pages<SeaSelectGoods>().first()->okBtn; }));
    SeaSelectGoods *sheet = f.pages<SeaSelectGoods>().first();
    QVERIFY(MineFixture::settle());
    // Two clicks bring the count to 3, the whole limit tested at the end. The button is looked up
    // anew for each click, so no pointer is kept across a click that may change the sheet, and the
    // break makes it one click per round.
    for (int i = 0; i < 2; ++i)
        for (Kit::Button *b : sheet->findChildren<Kit::Button *>())
            if (b->tag() == 10602) {
                TestSupport::click(b);
                break;
            }
    QCOMPARE(sheet->count, 3);
    PurchaseSteps::tap(sheet->okBtn);
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<MySubmitOrderView>().isEmpty(); }));
    MySubmitOrderView *confirm = f.pages<MySubmitOrderView>().first();
    QCOMPARE(confirm->Type, 2);
    // The address and the account figures arrive separately, and the amounts compared below mean
    // nothing until both are there.
    QVERIFY(TestSupport::waitFor([confirm] { return confirm->chooseAddressInfo && confirm->Amounts.accountArrived(); }));
    QVERIFY(MineFixture::settle());
    // Three pieces of 8.90 tax: 26.70, waived; the tax row says so.
    QCOMPARE(confirm->OrderType, 2);
    QCOMPARE(confirm->Amounts.rateAmount(), Money());
    // Rows and sections count from zero, so the last row of the last section is each count minus
    // one. Scrolling there first brings the end of the table, with the tax row, into view for the
    // label search and the screenshot.
    confirm->MainTableView->scrollToRowAtIndexPath(
        Kit::IndexPath::indexPathForRow(confirm->MainTableView->numberOfRowsInSection(confirm->MainTableView->numberOfSections() - 1) - 1,
                                        confirm->MainTableView->numberOfSections() - 1),
        Kit::TableViewScrollPosition::Bottom, false);
    QVERIFY(TestSupport::waitFor([confirm] { return showHasLabel(confirm, QStringLiteral("税费")); }));
    // The tax for this order is 3 × 8.90 = 26.70, which is under the 50 named in the label, so the
    // waiver wording is the expected one.
    QVERIFY(showHasLabel(confirm, QStringLiteral("关税≤50，免征")));
    TestSupport::screenshot(f.window->window(), "sea-confirmation");
    SubmitOrderView *cashier = PurchaseSteps::confirmOrder(f);
    QVERIFY(cashier);
    QVERIFY(PurchaseSteps::payWithAlipay(f, cashier));
    // Reads the order back from the server's own tables, so the purchase is checked where it is
    // stored and not by what a page shows. If no such row exists, the values read as 0 and the
    // comparisons below fail.
    const QVariantMap line = f.sandbox.server().store().one(
        QStringLiteral("SELECT og.goods_nums, og.real_price, o.pay_status, o.card_no FROM order_goods og"
                       " JOIN orders o ON o.order_no = og.order_no WHERE o.seller_id = 1002 AND og.goods_id = 900005"));
    QCOMPARE(line.value("goods_nums").toInt(), 3);
    QCOMPARE(line.value("pay_status").toInt(), 1);
    QVERIFY(!line.value("card_no").toString().isEmpty());

    // The next purchase meets the limit of three.
    f.closePagesBut(nullptr);
    QVERIFY(MineFixture::settle());
    // This sheet is built directly, without the goods page, so the limit fields are filled in by
    // hand. They must be set before loadAndRefreshData(), and their window must contain the pinned
    // date of 2026-12-17.
    auto *again = new SeaSelectGoods(Kit::Screen::bounds(), showGoods(900005), 0);
    again->mpInfo->is_xg = 1;
    again->mpInfo->xg_begindate = QStringLiteral("2026-12-01 00:00:00");
    again->mpInfo->xg_enddate = QStringLiteral("2027-01-31 23:59:59");
    again->loadAndRefreshData();
    again->present(f.root());
    QVERIFY(TestSupport::waitFor([again] { return again->okBtn != nullptr; }));
    QVERIFY(MineFixture::settle());
    Kit::Toast::clearLastText();
    TestSupport::click(again->okBtn);
    // The first 3 in the message is the quantity paid for above and the second is the limit. Any
    // further piece would make at least 4, so the sheet must refuse and no confirmation page may
    // open.
    QVERIFY2(waitForToast(QStringLiteral("您已购数量3,购买数量超过了最大限购数量3!")), qPrintable(Kit::Toast::lastText()));
    QVERIFY(f.pages<MySubmitOrderView>().isEmpty());
}

// The Q_OBJECT class is declared in a .cpp, so its generated moc code has to be included by name
// at the end of the same file, or the program will not link.
MALL_TEST_MAIN(tst_SeaGoodShowView)
#include "tst_SeaGoodShowView.moc"
