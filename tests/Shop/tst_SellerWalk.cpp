// A seller stocks the shop as a new seller would, against the sandbox: 我的小店 → 商品管理 →
// "+" (the mall's catalogue) → 批量上架 → a goods marked → 上架 under the shop's profit rule →
// back to the shop's goods, which list it → back to 我的小店 → 预览店铺, whose page shows it as
// buyers see it.
#include "MyShopFixture.h"
#include "TestMain.h"
#include "WebPageText.h"
#include "Waiting.h"

#include "Common/PopView.h"
#include "Home/BYListBar.h"
#include "Home/HouseVC.h"
#include "Kit/ImageView.h"
#include "Kit/Toast.h"
#include "Kit/WebView.h"
#include "Kit/TableViewCell.h"
#include "Shop/Setup/ShopEntryRules.h"
#include "Shop/Setup/ShopPreviewView.h"
#include "Shop/Shelf/ShopGoodsListPart.h"
#include "Shop/Shelf/ShopManageView.h"


class tst_SellerWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { AccountPageFixture::settle(30000); }
    void shopToShelfToPreview();
};

void tst_SellerWalk::shopToShelfToPreview()
{
    MyShopFixture f(Sandbox::Seed::seller);
    Sandbox::Store &store = f.sandbox.server().store();
    const auto shelved = [&store] {
        return store.value(QStringLiteral("SELECT COUNT(*) FROM shelf_goods WHERE seller_id = 1001")).toInt();
    };
    QCOMPARE(shelved(), 1);
    HomePageView *shop = f.openDashboard();
    QVERIFY(MyShopFixture::waitDashboard(shop));
    QVERIFY(f.quiet());

    // 商品管理: the one goods on the shelf, and the way to more.
    const int row = int(shop->entryKinds.indexOf(*ShopEntryRules::entryNamed(QStringLiteral("商品管理"))));
    QVERIFY(MyShopFixture::tapRow(shop->HPTableView, row));
    QVERIFY(TestSupport::waitFor([&] { return f.topPageOf<ShopManageView>() != nullptr; }));
    ShopManageView *goods = f.topPageOf<ShopManageView>();
    QVERIFY(TestSupport::waitFor([goods] { return goods->list->data.m_dataArray.size() == 1; }));
    QVERIFY(f.quiet());
    MyShopFixture::screenshotLoaded(f.window->window(), QStringLiteral("seller-walk-shop-goods"));
    TestSupport::click(goods->AddBtn);

    // The catalogue over the pages, the whole screen high, with its way back.
    HouseVC *catalogue = nullptr;
    QVERIFY(TestSupport::waitFor([&] {
        const auto open = f.pages<HouseVC>();
        catalogue = open.isEmpty() ? nullptr : open.last();
        return catalogue && catalogue->m_dataArray.size() == 10 && !catalogue->listBar->btnLists.isEmpty()
            && MineFixture::settle(1);
    }));
    QCOMPARE(catalogue->frame().height(), Kit::Screen::height());
    QVERIFY(catalogue->BackBtn && catalogue->BackBtn->isVisibleTo(catalogue));
    QVERIFY(!catalogue->Editbtn->isVisibleTo(catalogue));
    int pick = -1;
    for (int i = 0; i < catalogue->m_dataArray.size() && pick < 0; ++i)
        if (!catalogue->m_dataArray.at(i)->onseller.toBool())
            pick = i;
    QVERIFY(pick >= 0);
    const std::shared_ptr<PMInfo> chosen = catalogue->m_dataArray.at(pick);
    MyShopFixture::screenshotLoaded(f.window->window(), QStringLiteral("seller-walk-catalogue"));
    QVERIFY(catalogue->ShelfBtn->isVisibleTo(catalogue));
    TestSupport::click(catalogue->ShelfBtn);
    QVERIFY(catalogue->HVTableView->isEditing());
    QVERIFY(!catalogue->BackBtn->isVisibleTo(catalogue) && catalogue->GoTopBtn->isVisibleTo(catalogue));
    catalogue->HVTableView->scrollToRowAtIndexPath({ 0, pick }, Kit::TableViewScrollPosition::Middle, false);
    QCoreApplication::processEvents();
    Kit::TableViewCell *cell = catalogue->HVTableView->cellForRowAtIndexPath({ 0, pick });
    QVERIFY(cell);
    TestSupport::clickAt(cell->contentView(), QPoint(40, 50));
    QCOMPARE(catalogue->SelectData.size(), 1);
    MyShopFixture::screenshotLoaded(f.window->window(), QStringLiteral("seller-walk-marked"));
    TestSupport::click(catalogue->GoTopBtn);
    // The shop keeps a profit rule: its dialog, confirmed as it stands.
    QVERIFY(TestSupport::waitFor([&] { return catalogue->modelView && catalogue->confirmBtn; }));
    MyShopFixture::screenshotLoaded(f.window->window(), QStringLiteral("seller-walk-profit"));
    TestSupport::click(catalogue->confirmBtn);
    QVERIFY(TestSupport::waitFor([&] { return shelved() == 2; }));
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"上架成功"; }));
    QCOMPARE(store.value(QStringLiteral("SELECT copy_good_id FROM shelf_goods WHERE seller_id = 1001 ORDER BY id DESC")).toInt(),
             chosen->good_id);
    QVERIFY(!catalogue->HVTableView->isEditing());
    // The catalogue marks it as on the shelf.
    QVERIFY(TestSupport::waitFor([&] {
        for (const auto &g : catalogue->m_dataArray)
            if (g->good_id == chosen->good_id)
                return g->onseller.toBool();
        return false;
    }));

    // Back in the shop's goods: two now.
    QPointer<HouseVC> leaving(catalogue);
    TestSupport::click(catalogue->BackBtn);
    QVERIFY(TestSupport::waitFor([&] { return leaving.isNull() && goods->list->data.m_dataArray.size() == 2; }));
    QVERIFY(f.quiet());
    MyShopFixture::screenshotLoaded(f.window->window(), QStringLiteral("seller-walk-shop-goods-after"));

    // Back on 我的小店, 预览店铺 shows the shop with both goods.
    const int before = shop->overviewReplies;
    goods->back();
    QVERIFY(TestSupport::waitFor([&] { return shop->overviewReplies > before && f.pages<ShopManageView>().isEmpty(); }));
    QVERIFY(f.quiet());
    TestSupport::click(shop->previewControl);
    QVERIFY(TestSupport::waitFor([&] { return f.topPageOf<ShopPreviewView>() != nullptr; }));
    ShopPreviewView *preview = f.topPageOf<ShopPreviewView>();
    const QString shown = TestSupport::webPageText(preview->mWebView, chosen->good_name);
    QVERIFY2(shown.contains(chosen->good_name), qPrintable(shown));
    for (const QString &text : { QStringLiteral("小李优选"), QStringLiteral("本店商品（2）"), QStringLiteral("西湖龙井绿茶") })
        QVERIFY2(shown.contains(text), qPrintable(text));
    TestSupport::screenshot(f.window->window(), QStringLiteral("seller-walk-preview"));
}

MALL_TEST_MAIN(tst_SellerWalk)
#include "tst_SellerWalk.moc"
