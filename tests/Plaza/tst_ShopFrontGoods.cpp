/*
 * Calls the shop view's goods entry points directly and watches what follows: the page on top, the
 * number of requests, and the toast. Each test stores a login first and then opens shop 2 with
 * openShop(), which waits for the view to be shown and quiet, so that later checks see only the
 * effects of the call. Where a page is expected the test waits for its name; where nothing may
 * happen it waits for quiet and then checks that nothing is there. The fixture and the pointer to
 * the shop are shared by the slots.
 */
#include "FaultMatrix.h"
#include "PlazaFixture.h"
#include "TestMain.h"

#include "Points/ScoreGoodsInfo.h"
#include "Search/GoodsListVC.h"

// The shop front's goods: a hot goods tapped (its page) or its cart button (its buy panel),
// for mall and points goods, the merchant gate before either, the shop's whole goods list, and
// the goods request through the fault matrix.
class tst_ShopFrontGoods : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void merchantGate_data();
    void merchantGate();
    void hotGoods_data();
    void hotGoods();
    void moreGoodsListsTheShop();
    // The rows come from the fault matrix, one fault each, and the test fetches the value as
    // "fault".
    void hotGoodsRequestSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void hotGoodsRequestSurvivesFaults();

private:
    bool openShop();
    std::unique_ptr<PlazaFixture> f;
    // Does not own the view. A QPointer turns null when the object is destroyed, so closing the
    // shop leaves no dangling pointer here.
    QPointer<ShopInfoView> shop;
};

void tst_ShopFrontGoods::init()
{
    f = std::make_unique<PlazaFixture>();
}

void tst_ShopFrontGoods::cleanup()
{
    // Comes before the reset, while the fixture and the sandbox reached through it still exist.
    AccountPageFixture::settle();
    f.reset();
}

// Reports failure by its return value, because QVERIFY would leave only this helper and not the
// test. Callers must wrap the call in QVERIFY.
bool tst_ShopFrontGoods::openShop()
{
    shop = f->openShop(2);
    if (!PlazaFixture::waitShown(shop) || !PlazaFixture::quiet())
        return false;
    // Removes the text of a toast shown during opening, so that hotGoods() can take an empty text
    // as proof that the tap showed none.
    Kit::Toast::clearLastText();
    return true;
}

void tst_ShopFrontGoods::merchantGate_data()
{
    QTest::addColumn<int>("sellerType");
    QTest::addColumn<int>("isPass");
    QTest::addColumn<int>("goods");
    QTest::addColumn<bool>("refused");
    // Hot goods 140002 hides its price from merchants without certification, 140001 does not.
    QTest::newRow("merchant not passed, price hidden") << 1 << 0 << 140002 << true;
    // This row and the next two each change one condition of the refused case: certification,
    // seller type, goods. The gate closes only if all three hold together.
    QTest::newRow("merchant passed") << 1 << 1 << 140002 << false;
    QTest::newRow("not a merchant") << 2 << 0 << 140002 << false;
    QTest::newRow("price shown") << 1 << 0 << 140001 << false;
}

void tst_ShopFrontGoods::merchantGate()
{
    QFETCH(int, sellerType);
    QFETCH(int, isPass);
    QFETCH(int, goods);
    QFETCH(bool, refused);
    f->storeLogin(Sandbox::Seed::seller, isPass);
    // Written after the login and before the shop opens, so that the row's seller type is in place
    // for the goods calls.
    Kit::defaults().setObject(sellerType, QStringLiteral("seller_type"));
    QVERIFY(openShop());
    for (bool detail : { true, false }) {
        shop->CollectViewClickWithGoodsID(goods, detail);
        if (refused) {
            // A refusal opens no page to wait for, so the test waits until things are quiet;
            // checking at once could miss a page that opens late.
            QVERIFY(PlazaFixture::quiet());
            QCOMPARE(Kit::Toast::lastText(), QStringLiteral("完成商户认证后可查看更多信息!"));
            QCOMPARE(f->topName(shop), QString());
            QCOMPARE(f->first->events().size(), 0);
            continue;
        }
        const QString page = detail ? QStringLiteral("GoodsDetailView") : QStringLiteral("BuyView");
        QVERIFY(TestSupport::waitFor([&] { return f->topName(shop) == page; }));
        QCOMPARE(f->first->events().size(), 1); // the goods page only
        // Leaves only the shop open, so that the second round finds it on top and waits for the
        // buy panel and not for the page of the first.
        f->closePagesBut(shop);
    }
}

void tst_ShopFrontGoods::hotGoods_data()
{
    QTest::addColumn<int>("goods");
    QTest::addColumn<bool>("detail");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<int>("addressRequests");
    QTest::newRow("goods page") << 140001 << true << "GoodsDetailView" << 1;
    QTest::newRow("buy panel") << 140001 << false << "BuyView" << 1;
    QTest::newRow("points goods page") << 100200 << true << "ScoreGoodsInfo" << 1;
    // The one row that opens a page without an address request: the points buy panel appears at
    // once.
    QTest::newRow("points buy panel at once") << 100200 << false << "ScoreGoodsBuy" << 0;
    // An empty name stands for no page; the unknown goods must then show no toast either.
    QTest::newRow("unknown goods") << 999999 << true << "" << 0;
}

void tst_ShopFrontGoods::hotGoods()
{
    QFETCH(int, goods);
    QFETCH(bool, detail);
    QFETCH(QString, opens);
    QFETCH(int, addressRequests);
    f->storeLogin(Sandbox::Seed::seller, 0);
    QVERIFY(openShop());
    // Taken after the shop has opened, so the difference below holds only the requests caused by
    // the tap.
    const int before = f->configRequests();
    shop->CollectViewClickWithGoodsID(goods, detail);
    if (opens.isEmpty()) {
        QVERIFY(PlazaFixture::quiet());
        QCOMPARE(f->topName(shop), QString());
        QCOMPARE(Kit::Toast::lastText(), QString());
        return;
    }
    QVERIFY(TestSupport::waitFor([&] { return f->topName(shop) == opens; }));
    QCOMPARE(f->configRequests() - before, addressRequests);
    // The wait above has already seen this page on top, so value(0) finds it in the list and does
    // not return a null pointer.
    if (opens == u"ScoreGoodsInfo")
        QCOMPARE(f->pages<ScoreGoodsInfo>().value(0)->url,
                 f->sandbox.server().baseUrl() + QStringLiteral("/goods.html?pid=100200&from=app"));
}

void tst_ShopFrontGoods::moreGoodsListsTheShop()
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    QVERIFY(openShop());
    shop->GoMoreGoods();
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<GoodsListVC>().isEmpty(); }));
    auto *list = f->pages<GoodsListVC>().first();
    // The number of the shop that openShop() opens, 2, is handed over as Brand_id, with both flags
    // set beside it.
    QCOMPARE(list->Brand_id.toInt(), 2);
    QVERIFY(list->IsBrand);
    QVERIFY(list->isShopGoods);
}

void tst_ShopFrontGoods::hotGoodsRequestSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    f->storeLogin(Sandbox::Seed::seller, 0);
    QVERIFY(openShop());
    TestSupport::FaultStep step;
    step.service = QStringLiteral("GoodsWebService");
    step.method = QStringLiteral("getMainShowGoods");
    step.action = QStringLiteral("get_good_showmodel");
    // The goods reply's code is not read: a refusal without goods opens nothing, silently.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    // Goods 140001 shows its price to merchants without certification, so the merchant gate does
    // not stop the call before the request under test.
    step.act = [&] { shop->CollectViewClickWithGoodsID(140001, true); };
    step.succeeded = [&] { return f->topName(shop) == u"GoodsDetailView"; };
    // The lambdas capture by reference, which holds because run() is called while this function is
    // still active.
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_ShopFrontGoods)
#include "tst_ShopFrontGoods.moc"
