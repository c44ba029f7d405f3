// The shop goods web page as a merchant meets it, opened from re-pricing a shelf goods: the
// mall's page of the goods, "编辑" and "分享" below, customer service at the top; closing it
// reloads the shop's list. A web view test: kept to a few cases.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Kit/Button.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Kit/WebView.h"
#include "Messages/BaiChuanViewController.h"
#include "Shop/Shelf/PutawayView.h"
#include "Shop/Shelf/ShopGoodsView.h"

#include <QSignalSpy>

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;
using TestSupport::RefusalNotice;

namespace {

// Drives the goods page against the sandbox server, once by way of the re-pricing page and
// otherwise by creating it directly. init() builds a logged-in fixture for each case, and
// cleanup() wants it quiet before taking it down, so that one case's requests do not run into the
// next. webShelfGoods() supplies the record on show. Its two ids differ, 900012 on the shelf and
// 130013 for the goods it was copied from, so the links checked below prove that the shelf id is
// the one used.
std::shared_ptr<ShopInfo> webShelfGoods()
{
    auto info = std::make_shared<ShopInfo>();
    info->m_id = 900012;
    info->copy_good_id = 130013;
    info->name = QStringLiteral("金骏眉红茶");
    info->sellnum = 3;
    return info;
}

} // namespace

class tst_ShopGoodsView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void fromRepricingToTheWebPage();
    void customerService_data();
    void customerService();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();

private:
    std::unique_ptr<MineFixture> f;
};

void tst_ShopGoodsView::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::merchant, 1);
}

void tst_ShopGoodsView::cleanup()
{
    QVERIFY(f->quiet());
    f.reset();
}

// The header of the re-pricing page opens the goods' web page with its id; its share link and
// its close.
void tst_ShopGoodsView::fromRepricingToTheWebPage()
{
    // Has to be stored before 分享 is pressed: the link expected further down carries logo=1.
    Kit::defaults().setObject(1, QStringLiteral("ShowShopLogo"));
    auto *putaway = PutawayView::openForShelfGoods(webShelfGoods());
    QVERIFY(f->quiet());
    TestSupport::click(putaway->label1);
    QVERIFY(TestSupport::waitFor([this] { return f->root()->findChild<ShopGoodsView *>(); }));
    auto *page = f->root()->findChild<ShopGoodsView *>();
    const QString base = f->sandbox.server().baseUrl();
    QCOMPARE(page->Url, base + QStringLiteral("/goods.html?pid=900012&from=app"));
    QCOMPARE(page->titleName, QStringLiteral("商品管理"));
    QVERIFY(!page->IsOnSell);
    // The spy counts only signals sent after it is made, so it is set up before anything here
    // waits on the page; wait() then runs the event loop until the load ends or the limit passes.
    QSignalSpy loaded(page->mWebView, &Kit::WebView::loadFinished);
    QVERIFY(loaded.count() > 0 || loaded.wait(TestSupport::waitLimitMs));
    QCOMPARE(Kit::Toast::lastText(), QString());

    // 分享, twice: one cover only, and the cover's tap takes the panel down.
    auto *share = qobject_cast<Kit::Button *>(page->editView->viewWithTag(1114));
    TestSupport::click(share);
    // Pressed again with no wait between, as an impatient merchant would, before the link is known
    // to have arrived.
    TestSupport::click(share);
    QVERIFY(TestSupport::waitFor([page] { return page->SubmitView && !page->shareview->url.isEmpty(); }));
    QVERIFY(f->quiet());
    QCOMPARE(page->shareview->url, base + QStringLiteral("/shop_goods.html?pid=900012&logo=1&sellerId=1002"));
    QCOMPARE(page->shareview->Name, QStringLiteral("金骏眉红茶"));
    QCOMPARE(page->findChildren<Kit::View *>().count(page->SubmitView.data()), 1);
    // SubmitView points to one cover at most, so a second one left behind would go unnoticed
    // through it. Covers are therefore counted by their frame among the direct children: on a page
    // 667 high, one reaches from 20 down to 437.
    int covers = 0;
    for (auto *child : page->findChildren<Kit::View *>(QString(), Qt::FindDirectChildrenOnly))
        covers += child->frame() == QRectF(0, 20, page->width(), page->height() - 250) ? 1 : 0;
    QCOMPARE(covers, 1);
    TestSupport::screenshot(page->window(), QStringLiteral("shop-goods-web-page"));
    TestSupport::click(page->SubmitView);
    QVERIFY(!page->SubmitView);
    // The cover is gone, but the panel itself lives on and is only moved back to its hidden place.
    QCOMPARE(page->shareview->center(), SharePanelSlide::hiddenCentre());

    // 编辑 opens re-pricing for the same goods above it.
    TestSupport::click(page->editView->viewWithTag(1111));
    // The re-pricing page that led here is still open below, so the new one makes two. The newer
    // is removed again before the goods page is closed.
    QCOMPARE(f->root()->findChildren<PutawayView *>().size(), 2);
    f->root()->findChildren<PutawayView *>().last()->removeFromSuperview();

    // Closing it makes the shop's list reload.
    int reloads = 0;
    QObject observer;
    // Observed only from this point, so that the single reload counted comes from back() and not
    // from the steps before.
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("GoodsReloadTable"),
                                                         [&reloads](const Kit::Notification &) { ++reloads; });
    // The notification is expected by the time back() returns, the page's deletion only later, so
    // the pointer is watched until it turns null.
    QPointer<ShopGoodsView> gone(page);
    page->back();
    QCOMPARE(reloads, 1);
    QVERIFY(TestSupport::waitFor([gone] { return !gone; }));
}

void tst_ShopGoodsView::customerService_data()
{
    QTest::addColumn<int>("kefuStats");
    QTest::addColumn<bool>("chat");
    QTest::newRow("chat logged in") << 1 << true;
    QTest::newRow("chat not logged in") << 0 << false;
}

void tst_ShopGoodsView::customerService()
{
    QFETCH(int, kefuStats);
    QFETCH(bool, chat);
    Kit::defaults().setObject(kefuStats, QStringLiteral("KeFuStats"));
    auto *page = new ShopGoodsView(Kit::Screen::bounds(), f->sandbox.server().baseUrl() + QStringLiteral("/shop_goods.html"),
                                   webShelfGoods(), true);
    page->present(f->root());
    TestSupport::click(page->kefuButton);
    QVERIFY(TestSupport::waitFor([this, chat] {
        return chat ? !f->root()->findChildren<BaiChuanViewController *>().isEmpty()
                    : Kit::Toast::lastText() == u"客服忙，请稍候再试";
    }));
    QVERIFY(f->quiet());
    // Looked at again once the fixture is quiet: a chat page that opened late, after the busy
    // notice, would fail here.
    QCOMPARE(f->root()->findChildren<BaiChuanViewController *>().isEmpty(), !chat);
}

void tst_ShopGoodsView::requestsSurviveFaults_data()
{
    FaultMatrix::addRows({ QStringLiteral("shop_producturl"), QStringLiteral("ServiceCall") });
}

void tst_ShopGoodsView::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    // With 0 the button only gives the busy notice, as the case above shows, and the ServiceCall
    // step could never succeed.
    Kit::defaults().setObject(1, QStringLiteral("KeFuStats"));
    auto *page = new ShopGoodsView(Kit::Screen::bounds(), f->sandbox.server().baseUrl() + QStringLiteral("/shop_goods.html"), webShelfGoods(), true);
    page->present(f->root());
    FaultStep step;
    // Both requests go to this same method; what tells them apart is the button pressed and the
    // notice wanted.
    step.service = QStringLiteral("LoginService");
    step.method = QStringLiteral("GetConfigKey");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (request == u"shop_producturl") {
        // A refused share link is expected to pass without a notice; success shows only in the
        // cover coming up.
        step.refusal = RefusalNotice::Nothing;
        step.act = [page] { TestSupport::click(page->editView->viewWithTag(1114)); };
        step.succeeded = [page] { return page->SubmitView != nullptr; };
    } else {
        step.refusal = RefusalNotice::Fixed;
        step.refusalText = QStringLiteral("客服忙，请稍候再试");
        step.noReplyNotice = step.refusalText;
        step.act = [this, page] {
            // A chat page left from an earlier press would make succeeded true before the new
            // reply is in. findChildren returns a list of its own, so deleting while looping over
            // it is fine.
            for (auto *chat : f->root()->findChildren<BaiChuanViewController *>())
                delete chat;
            TestSupport::click(page->kefuButton);
        };
        step.succeeded = [this] { return !f->root()->findChildren<BaiChuanViewController *>().isEmpty(); };
    }
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_ShopGoodsView)
#include "tst_ShopGoodsView.moc"
