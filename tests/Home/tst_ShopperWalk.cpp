// A new user's first purchase against the sandbox, from the home tab only: search 茶, open the
// first hit, 立即购买, the spec sheet's 确定, the confirmation, the cashier and the pay sheet; and
// home → the carousel's 全部分类 → the first sub-category → a goods (three taps) → 加入购物车; and
// the same search road to the confirmation, where the buyer adds a new address and the order
// goes there.
#include "AddressSteps.h"
#include "HomeFixture.h"
#include "PurchaseSteps.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Cart/SelectAddressView.h"
#include "Checkout/MySubmitOrderView.h"
#include "Checkout/SubmitOrderView.h"
#include "GoodsDetail/GoodsDetailSizeSelectView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Search/FLView.h"
#include "Search/GoodsListVC.h"
#include "Search/MultilevelMenu.h"
#include "Search/SearchTableView.h"
#include "Kit/CollectionView.h"
#include "Kit/ImageView.h"
#include "Kit/SearchBar.h"
#include "Kit/TableView.h"
#include "Kit/Toast.h"
#include "sandbox/Store.h"

#include <QImage>
#include <QPushButton>
#include <QTest>

namespace {

void walkTap(QWidget *widget)
{
    QVERIFY(widget);
    QVERIFY(MineFixture::settle());
    TestSupport::click(widget);
}

template<class Page> Page *walkWaitPage(HomeFixture &f)
{
    Page *found = nullptr;
    TestSupport::waitFor([&] {
        const auto pages = f.pages<Page>();
        found = pages.isEmpty() ? nullptr : pages.last();
        return found != nullptr;
    });
    return found;
}

// Every picture of the window has come in (or failed), so that a screenshot shows them.
bool walkPicturesIn(QWidget *window)
{
    return TestSupport::waitFor([window] {
        QCoreApplication::processEvents();
        for (auto *image : window->findChildren<Kit::ImageView *>())
            if (image->isLoadingImage())
                return false;
        return true;
    });
}

void walkScreenshot(HomeFixture &f, const QString &name)
{
    QVERIFY(walkPicturesIn(f.window->window()));
    QVERIFY(MineFixture::settle());
    TestSupport::screenshot(f.window->window(), name);
}

// The goods page with its spec sheet ready.
GoodsDetailView *walkGoodsPage(HomeFixture &f)
{
    GoodsDetailView *goods = walkWaitPage<GoodsDetailView>(f);
    if (!goods || !TestSupport::waitFor([goods] { return goods->SizeSelectView && goods->SizeModel && goods->SizeModel->Model; }))
        return nullptr;
    return goods;
}

// The goods list that opened, with its rows and pictures in (a screenshot taken), then its first
// goods' page; null when a step does not come.
GoodsDetailView *walkFirstHit(HomeFixture &f, const QString &shot)
{
    GoodsListVC *list = walkWaitPage<GoodsListVC>(f);
    if (!list || !TestSupport::waitFor([list] { return list->data.rowCount() > 0 && MineFixture::settle(1); }))
        return nullptr;
    walkScreenshot(f, shot);
    QWidget *first = list->MainTableView->cellForRowAtIndexPath({ 0, 0 });
    if (!first || !MineFixture::settle())
        return nullptr;
    TestSupport::click(first);
    return walkGoodsPage(f);
}

void walkPrepare(HomeFixture &f)
{
    f.storeLogin(Sandbox::Seed::seller, 0);
    f.sandbox.server().setNow(QDateTime(QDate(2026, 12, 17), QTime(4, 0), QTimeZone::utc()));
    f.sandbox.server().store().exec(
        QStringLiteral("INSERT INTO addresses (id, user_id, accept_name, zip, province, city, area, address, mobile,"
                       " is_default) VALUES (190902, 1001, '李四', '310000', 330000, 330100, 330106, '文一路 1 号',"
                       " '13800000001', 1)"));
}

} // namespace

class tst_ShopperWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void searchTeaAndPay();
    void categoryToCart();
    void searchBuyToANewAddress();
};

void tst_ShopperWalk::searchTeaAndPay()
{
    HomeFixture f;
    walkPrepare(f);
    FirstPagerVC *home = f.openHome();
    QVERIFY(HomeFixture::waitFilled(home));
    walkScreenshot(f, QStringLiteral("walk-home"));

    home->searchBarShouldBeginEditing(nullptr);
    SearchTableView *search = walkWaitPage<SearchTableView>(f);
    QVERIFY(search && TestSupport::waitFor([search] { return search->SearchBar != nullptr; }));
    AccountPageFixture::typeInto(search->SearchBar->textField(), QStringLiteral("茶"));
    search->searchBarSearchButtonClicked(search->SearchBar);
    GoodsDetailView *goods = walkFirstHit(f, QStringLiteral("walk-search-list"));
    QVERIFY(goods);
    walkScreenshot(f, QStringLiteral("walk-goods-page"));
    // Its picture-and-text detail: the parameters and the drawn pictures.
    // Loaded already when its text came before this point, or reported from now on.
    const bool detailEarly = !goods->lastHTML.isEmpty();
    bool detailLoaded = false;
    QObject::connect(goods->MainWebView, &Kit::WebView::loadFinished, goods, [&detailLoaded](bool ok) { detailLoaded = ok; });
    QVERIFY(TestSupport::waitFor([goods] { return !goods->lastHTML.isEmpty(); }));
    QVERIFY(goods->lastHTML.contains(QStringLiteral("<td>品牌</td>")));
    QVERIFY(goods->lastHTML.contains(QStringLiteral("/pictures/goods/")));
    QVERIFY(TestSupport::waitFor(
        [&] { return detailLoaded || (detailEarly && !goods->MainWebView->isLoading()); }, 60000));
    goods->PullDown();
    QVERIFY(TestSupport::waitFor([goods] { return goods->detailShown; }));
    // The web view paints its pictures a little after loading: the text is grey, the drawn
    // pictures are coloured.
    QVERIFY(TestSupport::waitFor([goods] {
        const QImage shown = goods->MainWebView->grab().toImage();
        for (int y = 0; y < shown.height(); y += 7)
            for (int x = 0; x < shown.width(); x += 7)
                if (shown.pixelColor(x, y).hsvSaturation() > 100)
                    return true;
        return false;
    }, 30000));
    TestSupport::screenshot(f.window->window(), QStringLiteral("walk-goods-detail"));
    walkTap(goods->ljgmtn);
    QVERIFY(goods->SizeSelectView->IsBuyNow);
    // The sheet picks the cheapest product; the choice is complete and 确定 buys it.
    QCOMPARE(goods->SizeSelectView->matchState(), GoodsDetailSizeRules::MatchState::Matched);
    walkTap(goods->SizeSelectView->ljgmtn);

    MySubmitOrderView *confirm = walkWaitPage<MySubmitOrderView>(f);
    QVERIFY(confirm);
    QVERIFY(TestSupport::waitFor([confirm] { return confirm->chooseAddressInfo && confirm->Amounts.accountArrived(); }));
    walkTap(confirm->SubmitBtn);
    SubmitOrderView *cashier = walkWaitPage<SubmitOrderView>(f);
    QVERIFY(cashier);
    QVERIFY(PurchaseSteps::payWithAlipay(f, cashier));
    QCOMPARE(f.sandbox.server().store().value(QStringLiteral("SELECT pay_status FROM orders WHERE order_no = ?"),
                                              { cashier->orderNo }).toInt(), 1);
}

void tst_ShopperWalk::categoryToCart()
{
    HomeFixture f;
    walkPrepare(f);
    f.sandbox.server().store().exec(QStringLiteral("DELETE FROM cart_lines WHERE seller_id = 1001"));
    FirstPagerVC *home = f.openHome();
    QVERIFY(HomeFixture::waitFilled(home));
    // Three taps from the home tab to a goods that can be bought: the carousel's first
    // picture (全部分类), a sub-category, a goods.
    walkTap(home->BannerScrollView);
    FLView *categories = walkWaitPage<FLView>(f);
    QVERIFY(categories);
    QVERIFY(TestSupport::waitFor([categories] { return categories->menu && !categories->menu->CollectData.isEmpty(); }));
    QVERIFY(MineFixture::settle());
    walkScreenshot(f, QStringLiteral("walk-categories"));
    walkTap(categories->menu->rightCollection->cellForItemAtIndexPath(Kit::IndexPath::indexPathForItem(0, 0)));
    GoodsDetailView *goods = walkFirstHit(f, QStringLiteral("walk-category-list"));
    QVERIFY(goods);
    walkTap(goods->jrgwctn);
    QCOMPARE(goods->SizeSelectView->matchState(), GoodsDetailSizeRules::MatchState::Matched);
    walkTap(goods->SizeSelectView->ljgmtn);
    QVERIFY(TestSupport::waitFor([&f] {
        return f.sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM cart_lines WHERE seller_id = 1001")).toInt() == 1;
    }));
}

void tst_ShopperWalk::searchBuyToANewAddress()
{
    HomeFixture f;
    walkPrepare(f);
    FirstPagerVC *home = f.openHome();
    QVERIFY(HomeFixture::waitFilled(home));
    home->searchBarShouldBeginEditing(nullptr);
    SearchTableView *search = walkWaitPage<SearchTableView>(f);
    QVERIFY(search && TestSupport::waitFor([search] { return search->SearchBar != nullptr; }));
    AccountPageFixture::typeInto(search->SearchBar->textField(), QStringLiteral("茶"));
    search->searchBarSearchButtonClicked(search->SearchBar);
    GoodsDetailView *goods = walkFirstHit(f, QStringLiteral("walk-address-list"));
    QVERIFY(goods);
    walkTap(goods->ljgmtn);
    walkTap(goods->SizeSelectView->ljgmtn);
    MySubmitOrderView *confirm = walkWaitPage<MySubmitOrderView>(f);
    QVERIFY(confirm);
    QVERIFY(TestSupport::waitFor([confirm] { return confirm->chooseAddressInfo && confirm->Amounts.accountArrived(); }));
    QCOMPARE(confirm->NameLab->text(), QStringLiteral("李四"));
    const auto searchPages = f.pages<SearchTableView>().size();

    // The address row, 增加收货人地址, the form, 保存并使用.
    walkTap(confirm->BGView->findChild<Kit::Button *>());
    SelectAddressView *picker = walkWaitPage<SelectAddressView>(f);
    QVERIFY(picker && TestSupport::waitFor([picker] { return picker->DataSource.size() == 1; }));
    auto *footer = qobject_cast<Kit::View *>(picker->TableView->footerViewForSection(0));
    QVERIFY(footer);
    walkTap(footer->viewWithTag(21000));
    AddNewAddressView *editor = walkWaitPage<AddNewAddressView>(f);
    QVERIFY(editor);
    QCOMPARE(editor->addbtn->titleLabel()->text(), QStringLiteral("保存并使用"));
    AddressSteps::fill(editor, QStringLiteral("王五"), QStringLiteral("13912345678"), QStringLiteral("中央大街 8 号"));
    AddressSteps::chooseRegion(editor, { QStringLiteral("黑龙江省"), QStringLiteral("哈尔滨市"), QStringLiteral("道里区") });
    QVERIFY(!QTest::currentTestFailed());
    walkTap(editor->addbtn);
    QVERIFY(TestSupport::waitFor([&] { return f.pages<AddNewAddressView>().isEmpty() && f.pages<SelectAddressView>().isEmpty(); }));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("添加成功"));

    // The order shows the address just added, and no search page came up over it.
    QVERIFY(TestSupport::waitFor([confirm] { return confirm->NameLab && confirm->NameLab->text() == u"王五"; }));
    QVERIFY(MineFixture::settle());
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(f.pages<SearchTableView>().size(), searchPages);
    QCOMPARE(f.pages<ShareView>().last(), confirm);
    walkScreenshot(f, QStringLiteral("walk-new-address-order"));
    walkTap(confirm->SubmitBtn);
    SubmitOrderView *cashier = walkWaitPage<SubmitOrderView>(f);
    QVERIFY(cashier);
    QCOMPARE(f.sandbox.server().store().value(QStringLiteral("SELECT accept_name FROM orders WHERE order_no = ?"),
                                              { cashier->orderNo }).toString(),
             QStringLiteral("王五"));
}

MALL_TEST_MAIN(tst_ShopperWalk)
#include "tst_ShopperWalk.moc"
