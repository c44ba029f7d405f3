/*
 * Checks the purchase rules as plain functions, then drives a real goods page against a sandbox
 * server, from a tap to rows in the store or an order page. The fixture logs an account in, pins
 * the clock and opens a page; each page test then works the buttons or the spec sheet and reads
 * the outcome from toasts, widgets, the server log and the cart table. Login, clock, bundle
 * identifier and service address are shared by the process, so they have to be set before the step
 * that reads them and put back afterwards. Negative outcomes are proved by counting requests or
 * order pages.
 */
#include "TestMain.h"
#include "Clocks.h"
#include "ClosedWhileAsked.h"

#include "Account/LoginView.h"
#include "Checkout/MySubmitOrderView.h"
#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "FaultMatrix.h"
#include "GoodsDetail/GoodsDetailBuyingRules.h"
#include "GoodsDetail/GoodsDetailSizeSelectView.h"
#include "GoodsDetail/GoodsDetailStageShowView.h"
#include "GoodsDetail/GoodsDetailStagesView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "GoodsDetail/TuoTicketCard.h"
#include "Kit/Bundle.h"
#include "Kit/Clock.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "LoggedInSeller.h"
#include "MineFixture.h"
#include "Network/NetworkOperation.h"
#include "Waiting.h"
#include "sandbox/Store.h"

#include <QTimeZone>

namespace {

// Filled by position at the call sites, so the field order matters: { 150001, 1 } switches on
// isXG, while { 150002, 0, 2 } leaves it off and sets isVirtual to 2.
struct BuyGoods
{
    int id = 120001;
    int isXG = 0;
    int isVirtual = 0;
};

// Prepares everything a page reads on opening: the stored login first, then the clock. Tests that
// need another date, balance or bundle identifier change it after constructing the fixture and
// before the step that depends on it.
struct BuyingFixture : MineFixture
{
    explicit BuyingFixture(const Sandbox::SeedAccount &account = Sandbox::Seed::seller)
    {
        storeLogin(account, 0);
        // Inside the seeded purchase-limit window.
        TestSupport::setClocks(TestSupport::seededWindowMoment());
    }
    // Runs before the base destructor, so requests still open can finish while the sandbox and the
    // root widget exist.
    ~BuyingFixture() { settle(); }

    // Presents a page built from a hand-filled PMInfo and returns once its spec sheet and product
    // model are there and its requests have settled. It suits only goods whose specs load;
    // planSheetWithoutProducts builds its page itself because that sheet never appears.
    GoodsDetailView *open(const BuyGoods &goods)
    {
        auto info = std::make_shared<PMInfo>();
        info->good_id = goods.id;
        info->good_name = QStringLiteral("商品%1").arg(goods.id);
        info->img_url = QStringLiteral("http://127.0.0.1/goods.png");
        info->is_addcart = 1;
        info->is_xg = goods.isXG;
        // These two bounds decide the limitWindow rows: 2027-12-31 is the last day inside,
        // 2028-01-01 the first day outside.
        info->xg_begindate = QStringLiteral("2026-01-01 00:00:00");
        info->xg_enddate = QStringLiteral("2027-12-31 23:59:59");
        info->is_virtual = goods.isVirtual;
        auto *page = new GoodsDetailView(Kit::Screen::bounds(), info);
        page->present(root());
        TestSupport::waitFor([page] { return page->SizeSelectView && page->SizeModel && page->SizeModel->Model; });
        settle();
        return page;
    }

    // The search goes through all descendants of the root, so an empty list means that no order
    // page exists anywhere below it, not merely that none is in front.
    QList<MySubmitOrderView *> orders() const { return root()->findChildren<MySubmitOrderView *>(); }

    // Fills in the seller's credentials whichever account the fixture began with, which lets a
    // guest session turn into the seller's. A QVERIFY that fails here leaves this helper only; the
    // calling test carries on with the failure recorded.
    void logInOnLoginPage()
    {
        QVERIFY(TestSupport::waitFor([this] { return !pages<LoginView>().isEmpty(); }));
        auto *login = pages<LoginView>().first();
        typeInto(login->userNameField, QString(Sandbox::Seed::seller.mobile));
        typeInto(login->passWordField, QString(Sandbox::Seed::seller.password));
        TestSupport::click(login->loginButton());
    }

    // Adds up pieces rather than cart lines, so two pieces of one product count as 2. COALESCE
    // turns the NULL sum of an empty cart into 0. The seller id is fixed, so the figure is the
    // seller's even while a guest is logged in; callers compare it with an earlier reading.
    qint64 cartPieces(qint64 product)
    {
        return sandbox.server()
            .store()
            .value(QStringLiteral("SELECT COALESCE(SUM(number), 0) FROM cart_lines WHERE seller_id = 1001 AND products_id = ?"),
                   { product })
            .toLongLong();
    }

    // Deleting first makes the call set the count instead of adding to it. The goods id also
    // serves as the product id of the inserted row, and the row belongs to user 1001. Call it
    // before the tap that asks for the count.
    void setBought(int goods, int pieces)
    {
        sandbox.server().store().exec(QStringLiteral("DELETE FROM bought_pieces WHERE goods_id = ?"), { QString::number(goods) });
        sandbox.server().store().exec(
            QStringLiteral("INSERT INTO bought_pieces (user_id, goods_id, products_id, nums) VALUES (1001, ?, ?, ?)"),
            { QString::number(goods), QString::number(goods), pieces });
    }
};

// Taps once no request is open (the loading indicator takes touches meanwhile).
void buyClick(QWidget *widget)
{
    // If the requests do not settle, the failure is recorded and no tap is made, but the calling
    // test still runs on.
    QVERIFY(MineFixture::settle());
    TestSupport::click(widget);
}

// Replaces the range from 0 to the present length, so no old digit survives: typing 4 into a field
// holding 1 must give 4, not 14. Focus is taken before and given up after, as with a user's edit.
void buyQuantity(GoodsDetailView *page, const QString &text)
{
    auto *field = page->SizeSelectView->NumFiled.data();
    field->becomeFirstResponder();
    field->replaceRange(0, int(field->text().size()), text);
    field->resignFirstResponder();
}

// Gives the index of the first entry of that type, or -1 when there is none. The index doubles as
// the row number in section 0 of the table, which buyTapRow relies on.
int buyRow(GoodsDetailView *page, const QString &type)
{
    for (int i = 0; i < page->DataSource.size(); ++i) {
        if (page->DataSource.at(i)->Type == type)
            return i;
    }
    return -1;
}

// Scrolls without animation and lets pending events run before asking for the cell, so that a row
// further down the page can be tapped too. An absent type fails here instead of passing row -1 to
// the table.
void buyTapRow(GoodsDetailView *page, const QString &type)
{
    const int row = buyRow(page, type);
    QVERIFY(row >= 0);
    page->MainTableView->scrollToRowAtIndexPath({ 0, row }, Kit::TableViewScrollPosition::Middle, false);
    QCoreApplication::processEvents();
    buyClick(page->MainTableView->cellForRowAtIndexPath({ 0, row }));
}

} // namespace

// Qt Test pairs each slot ending in _data with the slot of the same name and runs that one once
// per row; a new page test therefore needs its own fixture per run, as the ones here have.
class tst_GoodsBuying : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void limitRules_data();
    void limitRules();
    void pocketMoneyRule_data();
    void pocketMoneyRule();
    void ticketPictures_data();
    void ticketPictures();
    void addsToCart();
    void quickSecondTapAddsOnce();
    void cartChecks_data();
    void cartChecks();
    void buyNowOpensTheOrder();
    void limitWindow_data();
    void limitWindow();
    void quotaWithoutAnswer_data();
    void quotaWithoutAnswer();
    void closedWhileTheCountIsAsked();
    void pocketMoney_data();
    void pocketMoney();
    void ticketCardText_data();
    void ticketCardText();
    void loginRepeatsTheAction_data();
    void loginRepeatsTheAction();
    void planSheetBuysAtOnce();
    void planSheetWithoutProducts();
    void noPlanOfferedMarksTheRow();
    void addToCartSurvivesFaults_data();
    void addToCartSurvivesFaults();
};

// Runs after every test and every data row, also after a failed one, so the bundle identifier set
// by ticketCardText and the pinned clock do not leak into the next run.
void tst_GoodsBuying::cleanup()
{
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.tvmmall.b2bappios"));
    Kit::Clock::useSystemClock();
}

void tst_GoodsBuying::limitRules_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("holds");
    const QString b = QStringLiteral("2027-06-01 10:00:00");
    const QString e = QStringLiteral("2027-06-30 08:00:00");
    // The window counts in whole days: it begins at 10:00 on 1 June yet holds for that entire
    // date, and the end at 08:00 on 30 June still covers all of the 30th.
    QTest::newRow("first day, before the hour") << b << e << QDate(2027, 6, 1) << true;
    QTest::newRow("last day, after the hour") << b << e << QDate(2027, 6, 30) << true;
    QTest::newRow("the day before") << b << e << QDate(2027, 5, 31) << false;
    QTest::newRow("the day after") << b << e << QDate(2027, 7, 1) << false;
    // A missing end leaves the window open, so it holds even in 2030. An unreadable begin, in the
    // row after, does not lift the limit either.
    QTest::newRow("no end") << b << "" << QDate(2030, 1, 1) << true;
    QTest::newRow("unreadable begin") << "abc" << e << QDate(2027, 6, 2) << true;
}

// Only the window check depends on the data row; the checks below it use fixed values and simply
// repeat. The arguments of limitMessage are pieces bought, limit and quantity wanted.
void tst_GoodsBuying::limitRules()
{
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(QDate, today);
    QTEST(GoodsDetailBuyingRules::limitWindowHolds(begin, end, today), "holds");
    // Limit 2: bought 0 and 1 against quantities 1, 2, 3.
    QCOMPARE(GoodsDetailBuyingRules::limitMessage(0, 2, 2), std::nullopt);
    // 0 + 3 is over 2, so a message comes back; value_or turns a missing one into an empty string
    // that fails the comparison. Without earlier purchases the text leaves out the bought count.
    QCOMPARE(GoodsDetailBuyingRules::limitMessage(0, 2, 3).value_or(""), QStringLiteral("购买数量超过了最大限购数量2!"));
    // 1 + 1 reaches the limit of 2 exactly and passes, while 1 + 2 = 3 on the next line is refused
    // with the bought count in the text.
    QCOMPARE(GoodsDetailBuyingRules::limitMessage(1, 2, 1), std::nullopt);
    QCOMPARE(GoodsDetailBuyingRules::limitMessage(1, 2, 2).value_or(""),
             QStringLiteral("您已购数量1,购买数量超过了最大限购数量2!"));
    // Text that is no number and a missing value both give no count rather than 0, so a bad answer
    // cannot pass for "nothing bought yet". Surrounding blanks are tolerated.
    QCOMPARE(GoodsDetailBuyingRules::boughtCount(QStringLiteral("abc")), std::nullopt);
    QCOMPARE(GoodsDetailBuyingRules::boughtCount(std::nullopt), std::nullopt);
    QCOMPARE(GoodsDetailBuyingRules::boughtCount(QStringLiteral(" 3 ")), 3);
}

void tst_GoodsBuying::pocketMoneyRule_data()
{
    QTest::addColumn<QVariant>("price");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QVariant>("balance");
    QTest::addColumn<bool>("enough");
    // The decimals have to count: cut to whole units this would be 9 against 9 and would pass.
    // Prices and balances come as numbers or as text, so the rows mix both.
    QTest::newRow("9.90 against 9.50") << QVariant(9.9) << 1 << QVariant("9.50") << false;
    QTest::newRow("9.90 against 9.90") << QVariant(9.9) << 1 << QVariant(9.9) << true;
    QTest::newRow("9.90 against 10") << QVariant("9.90") << 1 << QVariant(10) << true;
    // In binary floating point 3 × 0.1 is slightly more than 0.3, so a plain comparison of doubles
    // would refuse a balance that covers the price exactly.
    QTest::newRow("3 × 0.10 against 0.30") << QVariant(0.1) << 3 << QVariant("0.30") << true;
    // A balance that cannot be read, or is missing, counts as not enough.
    QTest::newRow("balance unreadable") << QVariant(9.9) << 1 << QVariant("abc") << false;
    QTest::newRow("balance missing") << QVariant(9.9) << 1 << QVariant() << false;
}

void tst_GoodsBuying::pocketMoneyRule()
{
    QFETCH(QVariant, price);
    QFETCH(int, quantity);
    QFETCH(QVariant, balance);
    QTEST(GoodsDetailBuyingRules::pocketMoneyEnough(price, quantity, balance), "enough");
}

void tst_GoodsBuying::ticketPictures_data()
{
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<QString>("image");
    QTest::newRow("Tovima") << "com.tvmmall.b2biapp" << "tkt";
    QTest::newRow("Lunebra") << "com.corvanti.lunebra" << "Lp_bg";
    QTest::newRow("Q7R2") << "com.q7r2.b2bapp" << "tkt";
    QTest::newRow("Velhar") << "com.velharbaby.b2bappios" << "Lp_bg";
    // An identifier that belongs to no edition gives an empty picture name.
    QTest::newRow("none") << "org.example.other" << "";
}

// Passes the identifier straight to the lookup without changing the process-wide one, so no page
// or fixture is needed.
void tst_GoodsBuying::ticketPictures()
{
    QFETCH(QString, bundle);
    QTEST(GoodsDetailBuyingRules::ticketImage(Kit::Bundle::editionForIdentifier(bundle)), "image");
}

// Follows one purchase from the spec row to the cart and checks each place it shows: badge, store,
// notification, sheet position and the text of the spec row.
void tst_GoodsBuying::addsToCart()
{
    BuyingFixture f;
    auto *page = f.open({ 120001 });
    // Badge and stored pieces are read before any tap, since the test asserts growth and not
    // absolute values. Product 120101 is the one that goods 120001 puts in the cart here.
    const QString badge = page->gouWuNumText->text();
    const qint64 before = f.cartPieces(120101);
    int refreshes = 0;
    QObject observer;
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("MyShopCartRefresh"),
                                                         [&refreshes](const Kit::Notification &) { ++refreshes; });
    auto *sheet = page->SizeSelectView.data();
    // The spec row opens the sheet; a tap on the dimming closes it.
    buyTapRow(page, QStringLiteral("Size"));
    // On the 375 × 667 screen the open sheet is centred at two thirds of the height, about 444.7.
    // Closed, it sits one full screen height lower, about 1111.3, so its position tells the two
    // states apart.
    QCOMPARE(sheet->center(), QPointF(375 / 2.0, 667 * 2 / 3.0));
    QVERIFY(page->MaskView);
    QVERIFY(MineFixture::settle());
    // The point lies near the top of the screen, well above the centre of the sheet, so the tap
    // meets the dimming.
    TestSupport::clickAt(page->MaskView, QPoint(187, 100));
    QVERIFY(TestSupport::waitFor([page] { return !page->MaskView; }));
    QCOMPARE(sheet->center(), QPointF(375 / 2.0, 667 + 667 * 2 / 3.0));
    buyClick(page->jrgwctn);
    QCOMPARE(sheet->center(), QPointF(375 / 2.0, 667 * 2 / 3.0));
    QVERIFY(page->MaskView);
    // The cart button must leave the sheet in cart mode, because the same confirm button serves
    // both purposes.
    QVERIFY(!sheet->IsBuyNow);
    // One tap on plus takes the quantity from 1 to 2, hence the growth by 2 in the badge and in
    // the store below.
    buyClick(sheet->plusButton);
    TestSupport::screenshot(f.window->window(), QStringLiteral("goods-spec-sheet"));
    buyClick(sheet->ljgmtn);
    QVERIFY(waitForToast(QStringLiteral("加入购物车成功")));
    // The badge may change later than the toast appears, so it is waited for. A badge text that is
    // no number counts as 0.
    QVERIFY(TestSupport::waitFor([&] { return page->gouWuNumText->text() == QString::number(badge.toInt() + 2); }));
    QCOMPARE(f.cartPieces(120101), before + 2);
    QCOMPARE(refreshes, 1);
    QCOMPARE(sheet->center(), QPointF(375 / 2.0, 667 + 667 * 2 / 3.0));
    QVERIFY(!page->MaskView);
    // The spec row took the choice over.
    QCOMPARE(page->SizeStr, QStringLiteral("500g，礼盒，2件"));
}

// Adds one piece with two taps in a row and checks both the request count and the stored pieces,
// as either could double without the other.
void tst_GoodsBuying::quickSecondTapAddsOnce()
{
    BuyingFixture f;
    auto *page = f.open({ 120001 });
    buyClick(page->jrgwctn);
    QVERIFY(MineFixture::settle());
    const qint64 before = f.cartPieces(120101);
    // The blank after the action name keeps longer action names with the same beginning out of the
    // count. Earlier requests stay in the log, so only the difference counts.
    const auto adds = [&f] { return f.sandbox.server().recentLog().filter(QStringLiteral("action=addcart_info ")).size(); };
    const auto asked = adds();
    // The second tap lands before the first is answered, under the loading cover.
    TestSupport::tapThrough(page->SizeSelectView->ljgmtn);
    // buyClick would not do here: it waits for open requests and would turn this into two separate
    // purchases.
    TestSupport::tapThrough(page->SizeSelectView->ljgmtn);
    QVERIFY(waitForToast(QStringLiteral("加入购物车成功")));
    QVERIFY(MineFixture::settle());
    // One more exchange with the server gives a wrongly sent second request time to reach the log
    // before it is counted.
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(adds() - asked, 1);
    QCOMPARE(f.cartPieces(120101), before + 1);
}

void tst_GoodsBuying::cartChecks_data()
{
    QTest::addColumn<int>("goods");
    QTest::addColumn<int>("isVirtual");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<bool>("buyNow");
    QTest::addColumn<QString>("toast");
    // A quantity of 4 against a stock of 3 must be refused whichever button opened the sheet.
    QTest::newRow("stock 3, quantity 4, cart") << 150001 << 0 << "4" << false << "库存商品不足";
    QTest::newRow("stock 3, quantity 4, buy now") << 150001 << 0 << "4" << true << "库存商品不足";
    // Quantity 1 rules out the stock as the reason; the refusal comes from isVirtual being 2. The
    // same goods can be bought at once, as pocketMoney shows.
    QTest::newRow("pocket money only, cart") << 150002 << 2 << "1" << false << "全部私房钱购买商品无法加入购物车购买。";
}

// Each row must be turned down on the page itself: a toast, no cart or count request, no order
// page.
void tst_GoodsBuying::cartChecks()
{
    QFETCH(int, goods);
    QFETCH(int, isVirtual);
    QFETCH(QString, quantity);
    QFETCH(bool, buyNow);
    BuyingFixture f;
    auto *page = f.open({ goods, 0, isVirtual });
    // Page and sheet both have a button named ljgmtn. The one on the page opens the sheet for
    // buying at once; the one on the sheet confirms, whichever mode it was opened in.
    buyClick(buyNow ? page->ljgmtn : page->jrgwctn);
    buyQuantity(page, quantity);
    // The page's own loads may still arrive meanwhile: count only the buying requests.
    const auto buyingRequests = [&f] {
        int n = 0;
        for (const QString &line : f.sandbox.server().recentLog())
            n += line.contains(QStringLiteral("addcart_info")) || line.contains(QStringLiteral("get_quota_num")) ? 1 : 0;
        return n;
    };
    const int before = buyingRequests();
    buyClick(page->SizeSelectView->ljgmtn);
    QTEST(Kit::Toast::lastText(), "toast");
    // Without this exchange a request just sent might not be in the log yet, and the unchanged
    // count would prove nothing.
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(buyingRequests(), before);
    QVERIFY(f.orders().isEmpty());
    // The sheet stays open for another choice.
    QCOMPARE(page->SizeSelectView->center().y(), 667 * 2 / 3.0);
}

// Checks what the goods page hands to the order page: one group with one product line, the
// seller's postage terms and the installment model. The order must be complete from this data
// without going through the cart.
void tst_GoodsBuying::buyNowOpensTheOrder()
{
    BuyingFixture f;
    auto *page = f.open({ 120001 });
    // Set on the goods page only to see that the order page receives it as IsFromGouWuChe.
    page->setIsFromGWC(true);
    buyClick(page->ljgmtn);
    QVERIFY(page->SizeSelectView->IsBuyNow);
    buyClick(page->SizeSelectView->plusButton);
    buyClick(page->SizeSelectView->ljgmtn);
    QVERIFY(TestSupport::waitFor([&f] { return !f.orders().isEmpty(); }));
    auto *order = f.orders().first();
    QCOMPARE(order->Type, 1);
    QVERIFY(order->IsFromGouWuChe);
    QCOMPARE(order->GoodsArr.size(), 1);
    const auto group = order->GoodsArr.first();
    QCOMPARE(group->ProductCartInfo.size(), 1);
    const auto line = group->ProductCartInfo.first();
    QCOMPARE(line->products_id, QVariant(qint64(120101)));
    QCOMPARE(line->goods_id.toInt(), 120001);
    QCOMPARE(line->cost_price.toDouble(), 699.0);
    // The quantity comes from the sheet, where plus was tapped once, not from the goods data.
    QCOMPARE(line->number.toInt(), 2);
    QCOMPARE(line->name, QStringLiteral("商品120001"));
    QVERIFY(line->spec_array.contains(QStringLiteral("礼盒")));
    QCOMPARE(line->img, QStringLiteral("http://127.0.0.1/goods.png"));
    QCOMPARE(line->Rate_Amount.toInt(), 0);
    QCOMPARE(line->product_postage.toInt(), 0);
    QCOMPARE(line->vendor_id.toInt(), 1);
    QCOMPARE(line->xg_enddate, QStringLiteral("2027-12-31 23:59:59"));
    QCOMPARE(group->PostageInfo->vendor_postage.toDouble(), 10.0);
    QCOMPARE(group->PostageInfo->free_postage.toDouble(), 99.0);
    QCOMPARE(group->PostageInfo->vendor_name, QStringLiteral("茗香旗舰店"));
    QCOMPARE(group->PostageInfo->vendor_id.toInt(), 1);
    // The plan reported for the product: none.
    QVERIFY(group->StageModel);
    // Goods without installments still carry a model that says so, instead of a null pointer.
    QVERIFY(group->StageModel->isNoInstallment());
    // The goods page stays under the order and the sheet went down.
    QCOMPARE(page->SizeSelectView->center().y(), 667 + 667 * 2 / 3.0);
    // The order page shows the line.
    bool shown = false;
    for (auto *label : order->findChildren<Kit::Label *>())
        shown = shown || label->text() == u"商品120001";
    QVERIFY(shown);
}

void tst_GoodsBuying::limitWindow_data()
{
    QTest::addColumn<int>("bought");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("toast"); // empty: the order opens
    // The limit is 2, so 1 + 2 = 3 is refused, while 1 + 1 and 0 + 2 in the rows after reach it
    // exactly and pass. The quantities stay under the stock of 3, so the stock check does not
    // interfere.
    QTest::newRow("bought 1, quantity 2") << 1 << "2" << QDate(2027, 6, 1) << "您已购数量1,购买数量超过了最大限购数量2!";
    QTest::newRow("bought 1, quantity 1") << 1 << "1" << QDate(2027, 6, 1) << "";
    QTest::newRow("bought 0, quantity 2") << 0 << "2" << QDate(2027, 6, 1) << "";
    // The last day of the window still counts: 2 + 1 = 3 is refused. One day later the same
    // numbers go through.
    QTest::newRow("bought 2, quantity 1") << 2 << "1" << QDate(2027, 12, 31) << "您已购数量2,购买数量超过了最大限购数量2!";
    // Outside the window nothing is asked and the purchase goes on.
    QTest::newRow("after the window") << 2 << "1" << QDate(2028, 1, 1) << "";
}

void tst_GoodsBuying::limitWindow()
{
    QFETCH(int, bought);
    QFETCH(QString, quantity);
    QFETCH(QDate, today);
    QFETCH(QString, toast);
    BuyingFixture f;
    f.setBought(150001, bought);
    // Replaces the moment set by the fixture, before the page opens. At 23:30 in UTC+8 on the last
    // day, a window ending earlier than the day itself would show.
    TestSupport::setClocks(QDateTime(today, QTime(23, 30), QTimeZone(8 * 3600)));
    auto *page = f.open({ 150001, 1 });
    buyClick(page->ljgmtn);
    buyQuantity(page, quantity);
    // Taken just before confirming, so only a count request caused by this tap is measured.
    const int asked = f.sandbox.server().recentLog().filter(QStringLiteral("get_quota_num")).size();
    buyClick(page->SizeSelectView->ljgmtn);
    if (toast.isEmpty()) {
        QVERIFY(TestSupport::waitFor([&f] { return !f.orders().isEmpty(); }));
    } else {
        // Compared without waiting, so the count has to be answered and judged by the time the
        // click returns.
        QCOMPARE(Kit::Toast::lastText(), toast);
        QVERIFY(f.orders().isEmpty());
    }
    // The year is enough to tell, since the rows use dates in 2027, inside the window, and one in
    // 2028, outside it.
    const bool inWindow = today.year() == 2027;
    QCOMPARE(f.sandbox.server().recentLog().filter(QStringLiteral("get_quota_num")).size(), asked + (inWindow ? 1 : 0));
}

void tst_GoodsBuying::quotaWithoutAnswer_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("message"); // the refusal's "Message" (code faults only)
    QTest::addColumn<QString>("toast");
    const QString network = QStringLiteral("请求异常，请检查网络是否正常");
    QTest::newRow("no answer in time") << int(Sandbox::Fault::Mode::Timeout) << "" << network;
    QTest::newRow("connection closed") << int(Sandbox::Fault::Mode::Close) << "" << network;
    QTest::newRow("HTTP 500") << int(Sandbox::Fault::Mode::Http500) << "" << network;
    QTest::newRow("no result element") << int(Sandbox::Fault::Mode::NoResult) << "" << network;
    QTest::newRow("not JSON") << int(Sandbox::Fault::Mode::NotJson) << "" << network;
    QTest::newRow("not UTF-8") << int(Sandbox::Fault::Mode::NotUtf8) << "" << network;
    // A refusal shows its own message if it has one; without it the user gets the general network
    // text, as with every other fault in this table.
    QTest::newRow("a refusal carrying a message")
        << int(Sandbox::Fault::Mode::Code) << "限购商品暂停购买" << "限购商品暂停购买";
    QTest::newRow("a refusal without a message") << int(Sandbox::Fault::Mode::Code) << "" << network;
    // The value -1 is no fault mode: it tells the test to point the app at a closed port instead
    // of adding a fault to the server.
    QTest::newRow("connection refused") << -1 << "" << network;
}

// When the count of bought pieces cannot be had, no order may open, since the limit is then
// unchecked. The sheet must stay usable, which the second tap proves.
void tst_GoodsBuying::quotaWithoutAnswer()
{
    QFETCH(int, mode);
    QFETCH(QString, message);
    BuyingFixture f;
    f.setBought(150001, 0);
    auto *page = f.open({ 150001, 1 });
    buyClick(page->ljgmtn);
    TestSupport::ClosedPort closed;
    // The fault is put in place after the page has loaded and the sheet is open, so it strikes the
    // count request and not the specs.
    if (mode < 0) {
        Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), closed.url());
    } else {
        Sandbox::Fault fault;
        fault.action = QStringLiteral("get_quota_num");
        fault.mode = Sandbox::Fault::Mode(mode);
        fault.message = message;
        f.sandbox.server().addFault(fault);
        // Shortened only for the row that gets no answer, so it ends after 300 ms while the other
        // rows keep their usual limits.
        if (fault.mode == Sandbox::Fault::Mode::Timeout)
            NetworkOperation::setTimeoutsForTesting(std::chrono::milliseconds(300), std::chrono::milliseconds(300));
    }
    buyClick(page->SizeSelectView->ljgmtn);
    QTEST(Kit::Toast::lastText(), "toast");
    QVERIFY(f.orders().isEmpty());
    QVERIFY(page->SizeSelectView->ljgmtn->isEnabled());
    // With the faults cleared and the address restored, the same tap on the same sheet goes
    // through: nothing is bought yet and quantity 1 is under the limit of 2.
    f.sandbox.server().clearFaults();
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), f.sandbox.servicesUrl());
    NetworkOperation::setTimeoutsForTesting(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
    buyClick(page->SizeSelectView->ljgmtn);
    QVERIFY(TestSupport::waitFor([&f] { return !f.orders().isEmpty(); }));
}

// Leaves the page while its count request is still held back. The late answer must bring neither
// an order nor a toast.
void tst_GoodsBuying::closedWhileTheCountIsAsked()
{
    BuyingFixture f;
    f.setBought(150001, 0);
    auto *page = f.open({ 150001, 1 });
    buyClick(page->ljgmtn);
    QVERIFY(MineFixture::settle());
    // The page is destroyed during the test, so after the tap only this guarded pointer may be
    // consulted, not page.
    QPointer<GoodsDetailView> weak(page);
    // Has to be in place before the tap, because it holds the request that the tap sends.
    TestSupport::ClosedWhileAsked asked(f.sandbox, [weak] {
        if (weak)
            weak->back(); // the user leaves while the count is asked
    });
    TestSupport::click(page->SizeSelectView->ljgmtn);
    QVERIFY(TestSupport::waitFor([weak] {
        MineFixture::flush();
        return !weak;
    }));
    QCOMPARE(asked.held(), 1);
    // An answer of 0 would have allowed the purchase, so the missing order is due to the closed
    // page and not to the limit.
    QCOMPARE(asked.answer(), qint64(0));
    QCOMPARE(Kit::Toast::lastText(), QString());
    QVERIFY(f.orders().isEmpty());
}

void tst_GoodsBuying::pocketMoney_data()
{
    QTest::addColumn<QVariant>("balance");
    QTest::addColumn<bool>("card");
    // The price is 9.90: 9.50 is too little, the exact amount suffices, and 10 arrives as a number
    // instead of text.
    QTest::newRow("9.50") << QVariant("9.50") << false;
    QTest::newRow("9.90") << QVariant("9.90") << true;
    QTest::newRow("10") << QVariant(10) << true;
}

// With enough balance the purchase goes through a ticket card first, and the order opens only
// after the card is taken and a delay has passed. With too little, a toast ends it and no card is
// created.
void tst_GoodsBuying::pocketMoney()
{
    QFETCH(QVariant, balance);
    QFETCH(bool, card);
    BuyingFixture f;
    // The balance sits in the shared seller record, so it is set after the fixture's login and
    // before the tap that checks it.
    Singleton::shareInstance()->sellerInfo->all_virtual_amount = balance;
    auto *page = f.open({ 150002, 0, 2 });
    buyClick(page->ljgmtn);
    buyClick(page->SizeSelectView->ljgmtn);
    if (!card) {
        QCOMPARE(Kit::Toast::lastText(), QStringLiteral("私房钱不足"));
        QVERIFY(!page->AllUseCaushView);
        return;
    }
    QVERIFY(page->AllUseCaushView);
    QVERIFY(!page->AllUseCaushView->isHidden());
    QCOMPARE(page->AllUseCaushView->frame(), TuoTicketCard::frameBelow(page->topImageView->frame().bottom(), 375));
    TestSupport::screenshot(f.window->window(), QStringLiteral("goods-ticket-card"));
    // Closing keeps the card for the next time.
    TestSupport::click(page->AllUseCaushView->closeButton());
    QVERIFY(page->AllUseCaushView->isHidden());
    QPointer<TuoTicketCard> first = page->AllUseCaushView;
    // Called directly instead of through the sheet; the pointer comparison shows that the hidden
    // card is shown again rather than a second one built.
    page->BuyNow();
    QCOMPARE(page->AllUseCaushView, first);
    QVERIFY(!first->isHidden());
    TestSupport::clickAt(first, QPoint(int(first->width() / 2), int(first->height() / 2)));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("领取成功"));
    QVERIFY(first->isHidden());
    // Running the queued work without moving the clock shows that the order really waits for the
    // delay. Advancing by 1000 ms then lets it open.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(f.orders().isEmpty());
    Kit::Clock::advance(1000);
    QVERIFY(TestSupport::waitFor([&f] { return !f.orders().isEmpty(); }));
    // The sheet went down and took its dimming with it.
    QVERIFY(TestSupport::waitFor([page] { return !page->MaskView; }));
    MineFixture::flush();
    int dimming = 0;
    // Counts visible direct children that are controls but neither buttons nor the ticket card.
    // MaskView being null does not prove that the widget is gone, so a dimming left behind would
    // be found here.
    for (auto *control : page->findChildren<Kit::Control *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!qobject_cast<Kit::Button *>(control) && !qobject_cast<TuoTicketCard *>(control) && control->isVisible())
            ++dimming;
    }
    QCOMPARE(dimming, 0);
    QCOMPARE(f.orders().first()->GoodsArr.first()->ProductCartInfo.first()->virtual_amount.toDouble(), 9.9);
}

void tst_GoodsBuying::ticketCardText_data()
{
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<QString>("ticket");
    QTest::newRow("Tovima") << "com.tvmmall.b2bappios" << "托票";
    QTest::newRow("Lunebra") << "com.corvanti.lunebra" << "露票";
    QTest::newRow("Q7R2") << "com.q7r2.b2bappios" << "Q票";
    QTest::newRow("Velhar") << "com.velharbaby.b2bappios" << "维票";
}

// The wording on the card depends on the bundle identifier, which is therefore set before the page
// opens. A balance of 100 covers the price, so BuyNow gets as far as the card.
void tst_GoodsBuying::ticketCardText()
{
    QFETCH(QString, bundle);
    QFETCH(QString, ticket);
    BuyingFixture f;
    Kit::Bundle::setBundleIdentifier(bundle);
    Singleton::shareInstance()->sellerInfo->all_virtual_amount = 100;
    auto *page = f.open({ 150002, 0, 2 });
    page->BuyNow();
    QVERIFY(page->AllUseCaushView);
    QVERIFY(page->AllUseCaushView->textLabel()->text().contains(QStringLiteral("“%1”限时免费").arg(ticket)));
}

void tst_GoodsBuying::loginRepeatsTheAction_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("add to cart") << "AddGWC";
    QTest::newRow("buy now") << "BuyNow";
    QTest::newRow("order confirmation") << "buyGoods";
}

// A guest who starts any of the three actions is sent to the login page, and the action must go on
// by itself afterwards: nothing is tapped or called again once the login button is pressed.
void tst_GoodsBuying::loginRepeatsTheAction()
{
    QFETCH(QString, action);
    BuyingFixture f(Sandbox::Seed::guest);
    auto *page = f.open({ 120001 });
    // Reads the seller's cart although a guest is logged in, because the repeated action adds to
    // the account that logs in later.
    const qint64 before = f.cartPieces(120101);
    if (action == u"AddGWC")
        page->AddGWC();
    else if (action == u"BuyNow")
        page->BuyNow();
    else
        page->buyGoods();
    QVERIFY(f.orders().isEmpty());
    f.logInOnLoginPage();
    if (action == u"AddGWC") {
        QVERIFY(waitForToast(QStringLiteral("加入购物车成功")));
        // The sheet was not touched, so the initial quantity of 1 is added.
        QCOMPARE(f.cartPieces(120101), before + 1);
    } else {
        QVERIFY(TestSupport::waitFor([&f] { return !f.orders().isEmpty(); }));
    }
}

// A plan confirmed in the installment sheet leads directly to an order, without the spec sheet
// being opened.
void tst_GoodsBuying::planSheetBuysAtOnce()
{
    BuyingFixture f;
    auto *page = f.open({ 150003 });
    QVERIFY(page->StageShowView);
    QVERIFY(TestSupport::waitFor([page] { return page->StageShowView->Model != nullptr; }));
    buyTapRow(page, QStringLiteral("FenQi"));
    auto *pop = page->StageShowView.data();
    // This sheet is centred at three quarters of the height when open, 500.25, and at 833.75 when
    // closed, so its resting places differ from those of the spec sheet.
    QCOMPARE(pop->center(), QPointF(375 / 2.0, 667 * 3 / 4.0));
    QVERIFY(page->MaskView);
    QCOMPARE(pop->StageView->AllMoney, 1200.0);
    // The third row stands for the plan with 6 stages, which is expected on the order below.
    buyClick(pop->StageView->MainTableView->cellForRowAtIndexPath({ 0, 2 }));
    QCOMPARE(pop->sureButton->currentTitle(), QStringLiteral("立即分期"));
    TestSupport::screenshot(f.window->window(), QStringLiteral("goods-plan-popup"));
    buyClick(pop->sureButton);
    QVERIFY(TestSupport::waitFor([&f] { return !f.orders().isEmpty(); }));
    QCOMPARE(pop->center(), QPointF(375 / 2.0, 667 + 667 / 4.0));
    const auto stage = f.orders().first()->GoodsArr.first()->StageModel;
    QVERIFY(stage);
    QCOMPARE(stage->stageNumber(), 6);
    // Page and order hold the very same model object, not two equal ones.
    QCOMPARE(page->StageModel, stage);
}

// With the spec request refused, no spec sheet exists, and neither the buy button nor a confirmed
// plan may lead to an order.
void tst_GoodsBuying::planSheetWithoutProducts()
{
    BuyingFixture f;
    Sandbox::Fault refusal;
    refusal.action = QStringLiteral("get_goodseller_info");
    refusal.mode = Sandbox::Fault::Mode::Code;
    refusal.message = QStringLiteral("规格读取失败");
    // The fault must be there before the page is created, since the page asks for the specs while
    // loading.
    f.sandbox.server().addFault(refusal);
    auto info = std::make_shared<PMInfo>();
    info->good_id = 120001;
    info->is_addcart = 1;
    auto *page = new GoodsDetailView(Kit::Screen::bounds(), info);
    page->present(f.root());
    QVERIFY(waitForToast(QStringLiteral("规格读取失败")));
    QVERIFY(MineFixture::settle());
    QVERIFY(!page->SizeSelectView);
    // The buy buttons only dim the page; a tap on the dimming lifts it.
    buyClick(page->ljgmtn);
    QVERIFY(page->MaskView);
    buyClick(page->MaskView);
    QVERIFY(!page->MaskView);
    // A plan confirmed in the installment sheet still needs a spec.
    QVERIFY(TestSupport::waitFor([page] { return page->StageShowView && page->StageShowView->Model; }));
    // The installment sheet loads separately and works without specs, so a plan can be confirmed;
    // the missing spec is noticed only then.
    page->StagesViewShowOrHide();
    buyClick(page->StageShowView->StageView->MainTableView->cellForRowAtIndexPath({ 0, 1 }));
    buyClick(page->StageShowView->sureButton);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请选择规格"));
    QVERIFY(f.orders().isEmpty());
}

// Feeds the reply straight to the stage view, with an empty list under fsmst, so no request or
// other goods are needed. The row must show the notice in place of a plan and stop reacting to
// taps.
void tst_GoodsBuying::noPlanOfferedMarksTheRow()
{
    BuyingFixture f;
    auto *page = f.open({ 120001 });
    const int row = buyRow(page, QStringLiteral("FenQi"));
    QVERIFY(row >= 0);
    page->StageShowView->StageView->takeReply(
        QVariantMap { { "Code", "0000" }, { "Data", QVariantMap { { "fsmst", QVariantList() } } } }, 0);
    QCOMPARE(page->DataSource.at(row)->obj.toString(), QStringLiteral("当前商品暂不支持分期"));
    // The row no longer opens the sheet.
    buyTapRow(page, QStringLiteral("FenQi"));
    QVERIFY(!page->MaskView);
}

void tst_GoodsBuying::addToCartSurvivesFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

// Runs the shared fault table on the add-to-cart request. The step describes how to trigger it,
// how to try again and how success looks; its lambdas refer to locals by reference, so it must be
// run within this function.
void tst_GoodsBuying::addToCartSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    BuyingFixture f;
    auto *page = f.open({ 120001 });
    buyClick(page->jrgwctn);
    TestSupport::FaultStep step;
    step.service = QStringLiteral("OrderService");
    step.action = QStringLiteral("addcart_info");
    step.act = [&] { TestSupport::click(page->SizeSelectView->ljgmtn); };
    // The retry goes through the sheet's toggle and lets requests settle before confirming anew.
    step.retry = [&] {
        page->SizeViewShowOrHide();
        MineFixture::settle();
        TestSupport::click(page->SizeSelectView->ljgmtn);
    };
    // Success is read from the last toast alone; the stored pieces are checked in addsToCart.
    step.succeeded = [&] { return Kit::Toast::lastText() == u"加入购物车成功"; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

// The moc file is included after this because the Q_OBJECT class is defined in a source file and
// not in a header.
MALL_TEST_MAIN(tst_GoodsBuying)
#include "tst_GoodsBuying.moc"
