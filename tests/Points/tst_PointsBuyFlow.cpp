// A points purchase as a new user makes it against the sandbox: mall → goods page → "立即购买"
// → buy panel → "确定" → confirmation → result, for points only (paid at once), points plus
// cash (paid on the Alipay sheet), a goods without spec groups and too few points; "返回" on the
// result closes the goods page and the panel.
#include "PurchaseSteps.h"
#include "ScoreMallFixture.h"
#include "TestMain.h"

#include "Account/MineView.h"
#include "Checkout/PayDetailView.h"
#include "Common/ShareButton.h"
#include "Kit/Label.h"
#include "Kit/Button.h"
#include "Kit/RadioButton.h"
#include "Points/ScoreGoodsInfo.h"

class tst_PointsBuyFlow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void purchase_data();
    void purchase();

private:
    std::unique_ptr<ScoreMallFixture> f;
};

void tst_PointsBuyFlow::init()
{
    f = std::make_unique<ScoreMallFixture>();
    PurchaseSteps::prepareSeller(f->sandbox.server());
}

void tst_PointsBuyFlow::cleanup()
{
    AccountPageFixture::settle();
    f.reset();
}

void tst_PointsBuyFlow::purchase_data()
{
    QTest::addColumn<int>("row"); // in the first category
    QTest::addColumn<int>("size"); // 0: S, 1: M (for goods with sizes)
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("outcome"); // "paid", "alipay" or a refusal's toast
    QTest::addColumn<qint64>("scoreAfter");
    QTest::addColumn<bool>("noGroups"); // the goods of the row is sold without spec groups
    QTest::newRow("points only, paid at once") << 0 << 0 << 1 << "paid" << qint64(560 - 100) << false;
    QTest::newRow("points plus cash, Alipay") << 0 << 0 << 2 << "alipay" << qint64(560 - 40) << false;
    // Size M has prices of its own (60 points + 3.00), which the order takes, not the goods' 40.
    QTest::newRow("points plus cash of a product priced on its own") << 0 << 1 << 2 << "alipay" << qint64(560 - 60)
                                                                      << false;
    // Its first product is the choice: 100 points.
    QTest::newRow("points only, a goods without spec groups") << 0 << 0 << 1 << "paid" << qint64(560 - 100) << true;
    QTest::newRow("too few points") << 3 << 0 << 1 << "积分不足" << qint64(560) << false;
}

void tst_PointsBuyFlow::purchase()
{
    QFETCH(int, row);
    QFETCH(int, size);
    QFETCH(int, kind);
    QFETCH(QString, outcome);
    QFETCH(qint64, scoreAfter);
    QFETCH(bool, noGroups);
    QCOMPARE(f->score(), 560);
    if (noGroups) {
        auto &store = f->sandbox.server().store();
        store.exec(QStringLiteral("UPDATE points_goods_shows SET show = '{\"spec\": [], \"price\": {}}' WHERE good_id = 770001"));
        store.exec(QStringLiteral("UPDATE goods_products SET spec_array = '' WHERE goods_id = 770001"));
    }
    // The personal centre, as the root controller keeps it beneath the pages.
    auto *mine = new MineView(QRectF(0, 0, Kit::Screen::width(), 600));
    f->root()->addSubview(mine);
    mine->setTag(1000005);
    QVERIFY(TestSupport::waitFor([mine] { return mine->scoreLabel->text() == QStringLiteral("积分:560"); }));
    QVERIFY(ScoreMallFixture::quiet());
    auto *mall = f->openMall();
    QVERIFY(ScoreMallFixture::waitLoaded(mall));
    TestSupport::click(mall->BtnArray.at(0));
    QVERIFY(TestSupport::waitFor([&] { return mall->DataSource.size() == 10; }));
    QVERIFY(ScoreMallFixture::quiet());
    auto *cell = mall->TabView->cellForRowAtIndexPath(Kit::IndexPath { 0, row });
    QVERIFY(cell);
    TestSupport::clickAt(cell, QPoint(200, 50));
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<ScoreGoodsInfo>().isEmpty(); }));
    auto *goodsPage = f->pages<ScoreGoodsInfo>().first();
    PurchaseSteps::tap(goodsPage->buyButton);
    QVERIFY(TestSupport::waitFor([&] {
        const auto panels = f->pages<ScoreGoodsBuy>();
        return !panels.isEmpty() && panels.first()->okBtn && panels.first()->okBtn->isEnabled();
    }));
    auto *panel = f->pages<ScoreGoodsBuy>().first();
    if (noGroups) {
        QVERIFY(panel->properties.isEmpty());
        QCOMPARE(panel->okBtn->title(), QStringLiteral("确定"));
        QCOMPARE(panel->qrBtn1->title(), QStringLiteral("积分直兑：100"));
        TestSupport::screenshot(f->window->window(), "points-buy-no-groups");
    }
    if (size > 0) {
        const auto sizes = panel->propertiesBTN.value(QString::number(panel->properties.at(1)->speInfoId));
        TestSupport::click(sizes.at(size));
        QVERIFY(panel->okBtn->isEnabled());
    }
    TestSupport::click(kind == 1 ? panel->qrBtn1.data() : panel->qrBtn2.data());
    TestSupport::click(panel->okBtn);
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<MySubmitOrderView>().isEmpty(); }));
    MySubmitOrderView *confirm = f->pages<MySubmitOrderView>().first();
    QVERIFY(TestSupport::waitFor([confirm] { return confirm->chooseAddressInfo && confirm->Amounts.accountArrived(); }));
    PurchaseSteps::tap(confirm->SubmitBtn);
    PayDetailView *result = nullptr;
    if (outcome == u"paid") {
        QVERIFY(TestSupport::waitFor([&] { return !f->pages<PayDetailView>().isEmpty(); }));
        result = f->pages<PayDetailView>().first();
        QVERIFY(TestSupport::waitFor([&] { return result->label1->text() == QStringLiteral("支付成功"); }));
    } else if (outcome == u"alipay") {
        QVERIFY(TestSupport::waitFor([&] { return !f->pages<SubmitOrderView>().isEmpty(); }));
        result = PurchaseSteps::payWithAlipay(*f, f->pages<SubmitOrderView>().first());
        QVERIFY(result);
    } else {
        QVERIFY(TestSupport::waitFor([&] { return Kit::Toast::lastText() == outcome; }));
        QVERIFY(ScoreMallFixture::quiet());
        QVERIFY(f->pages<PayDetailView>().isEmpty());
        QVERIFY(f->pages<SubmitOrderView>().isEmpty());
        QCOMPARE(f->score(), scoreAfter);
        return;
    }
    QCOMPARE(f->score(), scoreAfter);
    // The personal centre shows the points left.
    QVERIFY(TestSupport::waitFor([&] { return mine->scoreLabel->text() == QStringLiteral("积分:%1").arg(scoreAfter); }));
    // "返回" closes the goods page and the panel; the mall stays.
    PurchaseSteps::tap(result->button3);
    QVERIFY(TestSupport::waitFor([&] {
        return f->pages<ScoreGoodsBuy>().isEmpty() && f->pages<ScoreGoodsInfo>().isEmpty()
            && f->pages<MySubmitOrderView>().isEmpty();
    }));
    QCOMPARE(f->pages<ScoreMall>().size(), 1);
}

MALL_TEST_MAIN(tst_PointsBuyFlow)
#include "tst_PointsBuyFlow.moc"
