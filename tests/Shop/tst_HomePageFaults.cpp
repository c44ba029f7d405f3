// The dashboard's requests against every way their exchange can fail: the overview (the page
// keeps its first look and says why), the shop link loaded with the page (quietly kept as it
// was), and the link a share waits for (the user is told, no panel rises), each followed by a
// second try that works on the same page.
#include "FaultMatrix.h"
#include "MyShopFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Common/ShopAndGoodsShareView.h"
#include "Kit/Control.h"
#include "Kit/Label.h"

#include <QPointer>

class tst_HomePageFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { AccountPageFixture::settle(30000); }
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
};

void tst_HomePageFaults::requestsSurviveFaults_data()
{
    TestSupport::FaultMatrix::addRows(
        { QStringLiteral("28 overview"), QStringLiteral("48 link"), QStringLiteral("48 share") });
}

void tst_HomePageFaults::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    MyShopFixture f(Sandbox::Seed::seller);
    QPointer<HomePageView> shop;
    TestSupport::FaultStep step;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    auto pullDown = [&] { shop->HPTableView->refreshHeader()->beginRefreshing(); };
    if (request == u"28 overview") {
        step.service = QStringLiteral("GoodsWebService");
        step.method = QStringLiteral("getMainShowGoods");
        step.action = QStringLiteral("get_seller");
        step.noReplyNotice = QStringLiteral("网络异常");
        step.act = [&] { shop = f.openDashboard(); };
        step.retry = [&] {
            // The failed load left the first look: no figures, no tools, no settings.
            QCOMPARE(shop->XLLabel->text(), QStringLiteral("总销售额:0"));
            QVERIFY(shop->entries.isEmpty());
            QVERIFY(!shop->HPTableView->refreshHeader()->isRefreshing());
            pullDown();
        };
        step.succeeded = [&] { return shop && shop->shopPreviewInfo && shop->entries.size() == 6; };
    } else if (request == u"48 link") {
        // Loaded with the page, the link fails quietly; sharing asks for it again.
        step.service = QStringLiteral("LoginService");
        step.method = QStringLiteral("GetConfigKey");
        step.refusal = TestSupport::RefusalNotice::Nothing;
        step.act = [&] { shop = f.openDashboard(); };
        step.retry = [&] {
            QCOMPARE(shop->webViewUrl, QStringLiteral("#"));
            pullDown();
        };
        step.succeeded = [&] { return shop && shop->webViewUrl != u"#"; };
    } else {
        // A dashboard without a link yet (the configured value was empty when it loaded).
        f.sandbox.server().store().exec(QStringLiteral("UPDATE config SET value = '' WHERE key = 'shopurl'"));
        shop = f.openDashboard();
        QVERIFY(MyShopFixture::waitDashboard(shop, 1, false));
        QVERIFY(f.quiet());
        QCOMPARE(shop->webViewUrl, QStringLiteral("#"));
        f.sandbox.server().store().exec(
            QStringLiteral("UPDATE config SET value = '{base}/shop.html?seller_id=0' WHERE key = 'shopurl'"));
        step.service = QStringLiteral("LoginService");
        step.method = QStringLiteral("GetConfigKey");
        step.noReplyNotice = QStringLiteral("网络异常");
        step.mayChangeTables.clear();
        step.act = [&] { TestSupport::click(shop->shareControl); };
        step.retry = [&] {
            QVERIFY(!shop->ShareViewShow);
            QCOMPARE(shop->shareView->url, QString());
            step.act();
        };
        step.succeeded = [&] { return shop && shop->ShareViewShow && shop->shareView->url.contains(u"seller_id=1001"); };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_HomePageFaults)
#include "tst_HomePageFaults.moc"
