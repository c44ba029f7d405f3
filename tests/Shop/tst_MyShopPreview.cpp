// The shop preview as a seller meets it from the dashboard: "预览店铺" asks for the shop link and
// opens the shop's web page in place (a refused link opens nothing and says why), a page that
// cannot be loaded says "数据获取失败!" and stays, and closing the preview reloads the dashboard.
#include "FaultMatrix.h"
#include "HeldReply.h"
#include "MyShopFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Kit/Control.h"
#include "Kit/Toast.h"
#include "Kit/WebView.h"
#include "Shop/Setup/ShopPreviewView.h"
#include "sandbox/Fault.h"

class tst_MyShopPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { AccountPageFixture::settle(30000); }
    void previewFromTheDashboard();
    void refusedLinkOpensNothing();
    void quickTapsOpenOnePreview();
    void unreachablePageSaysSo();
    void previewLinkSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void previewLinkSurvivesFaults();
};

void tst_MyShopPreview::previewFromTheDashboard()
{
    MyShopFixture f(Sandbox::Seed::seller);
    HomePageView *shop = f.openDashboard();
    QVERIFY(MyShopFixture::waitDashboard(shop));
    QVERIFY(f.quiet());
    TestSupport::click(shop->previewControl);
    QVERIFY(TestSupport::waitFor([&] { return f.topPageOf<ShopPreviewView>() != nullptr; }));
    ShopPreviewView *preview = f.topPageOf<ShopPreviewView>();
    QCOMPARE(preview->titleLabel->text(), QStringLiteral("店铺预览"));
    const QString link = QStringLiteral("%1/shop.html?seller_id=1001&logo=0").arg(f.sandbox.server().baseUrl());
    QCOMPARE(preview->superData.value(2).toString(), link);
    QVERIFY(TestSupport::waitFor([&] {
        return !preview->mWebView->isLoading() && preview->mWebView->url() == QUrl(link)
            && preview->mWebView->title() == u"小李优选";
    }));
    QVERIFY(Kit::Toast::lastText() != u"数据获取失败!");
    TestSupport::screenshot(f.window->window(), QStringLiteral("shop-preview"));
    const int before = shop->overviewReplies;
    preview->back();
    QVERIFY(TestSupport::waitFor([&] { return shop->overviewReplies > before; }));
}

// Taps before the link arrived open one preview, not one each.
void tst_MyShopPreview::quickTapsOpenOnePreview()
{
    MyShopFixture f(Sandbox::Seed::seller);
    HomePageView *shop = f.openDashboard();
    QVERIFY(MyShopFixture::waitDashboard(shop));
    QVERIFY(f.quiet());
    // The next request is the link's.
    TestSupport::holdNextReply(f.sandbox.server());
    TestSupport::click(shop->previewControl);
    TestSupport::tapThrough(shop->previewControl);
    TestSupport::tapThrough(shop->previewControl);
    QVERIFY(TestSupport::waitFor([&] { return f.topPageOf<ShopPreviewView>() != nullptr; }));
    QVERIFY(f.quiet());
    QCOMPARE(f.pages<ShopPreviewView>().size(), 1);
}

void tst_MyShopPreview::refusedLinkOpensNothing()
{
    MyShopFixture f(Sandbox::Seed::seller);
    HomePageView *shop = f.openDashboard();
    QVERIFY(MyShopFixture::waitDashboard(shop));
    QVERIFY(f.quiet());
    Sandbox::Fault refusal;
    refusal.service = QStringLiteral("LoginService");
    refusal.method = QStringLiteral("GetConfigKey");
    refusal.mode = Sandbox::Fault::Mode::Code;
    refusal.code = QStringLiteral("9999");
    refusal.message = QStringLiteral("系统维护中，请稍后再试");
    f.sandbox.server().addFault(refusal);
    Kit::Toast::clearLastText();
    TestSupport::click(shop->previewControl);
    QVERIFY(waitForToast(QStringLiteral("系统维护中，请稍后再试")));
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!f.topPageOf<ShopPreviewView>());
}

void tst_MyShopPreview::unreachablePageSaysSo()
{
    MyShopFixture f(Sandbox::Seed::seller);
    TestSupport::ClosedPort closed;
    Kit::Toast::clearLastText();
    auto *preview = new ShopPreviewView(Kit::Screen::bounds(),
                                        QVariantList { 1, 0, QString(closed.url() + QStringLiteral("shop.html?seller_id=1001")) });
    preview->present(f.root());
    QVERIFY(waitForToast(QStringLiteral("数据获取失败!")));
    QVERIFY(f.topPageOf<ShopPreviewView>() == preview);
}

// "预览店铺" asks for the link each time: a failed exchange opens nothing and says why, and the
// next tap opens the preview.
void tst_MyShopPreview::previewLinkSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    MyShopFixture f(Sandbox::Seed::seller);
    HomePageView *shop = f.openDashboard();
    QVERIFY(MyShopFixture::waitDashboard(shop));
    QVERIFY(f.quiet());
    TestSupport::FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.method = QStringLiteral("GetConfigKey");
    step.noReplyNotice = QStringLiteral("网络异常");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    step.act = [&] { TestSupport::click(shop->previewControl); };
    step.succeeded = [&] { return f.topPageOf<ShopPreviewView>() != nullptr; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_MyShopPreview)
#include "tst_MyShopPreview.moc"
