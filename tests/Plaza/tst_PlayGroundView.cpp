/*
 * Checks the web plaza tab from two sides. Clicks made by script inside the served page go through
 * the real navigation, so they show which links are held back and what id is remembered. The page
 * type table instead sets SelectPid and calls JumpTo() directly, which reaches every destination
 * without needing a link for it. The remaining tests cover the certification gate and the search
 * entries, and all of them recognise an opened page by its class above the plaza.
 */
#include "PlazaFixture.h"
#include "TestMain.h"

#include "Activities/Lottery/OneIndianaView.h"
#include "Common/LoadingHold.h"
#include "Kit/Button.h"
#include "Kit/WebView.h"
#include "Plaza/PlayGroundView.h"
#include "Promotion/Models/WealthTask.h"
#include "Promotion/NoviceTaskView.h"
#include "Search/GoodsListVC.h"

// The plaza tab as a user meets it: the plaza page from the mall's web host, its marked links
// opening native pages (clicked inside the served page), plain links loading, the page types'
// pages and requests, the merchant gate and the search button.
class tst_PlayGroundView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void linksInThePage();
    void pageTypes_data();
    void pageTypes();
    void merchantGateOnActivityGoods();
    void searchButton();

private:
    PlayGroundView *openPlaza();
    static void clickLink(PlayGroundView *page, const QString &id);
    // A link the served page does not offer (an old or broken one), laid into it and clicked.
    static void clickOwnLink(PlayGroundView *page, const QString &href);
    std::unique_ptr<PlazaFixture> f;
    QPointer<PlayGroundView> plaza;
};

void tst_PlayGroundView::init()
{
    f = std::make_unique<PlazaFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
}

void tst_PlayGroundView::cleanup()
{
    AccountPageFixture::settle();
    f.reset();
}

// Returns before the web page has loaded. Only tests that click inside the page or read its
// address have to wait for the load; JumpTo() is called right away elsewhere.
PlayGroundView *tst_PlayGroundView::openPlaza()
{
    plaza = new PlayGroundView(QRectF(0, 0, Kit::Screen::width(), 600));
    f->root()->addSubview(plaza);
    return plaza;
}

// The click starts a navigation whose effect shows up later, so callers must wait for a page or
// for quiet before checking.
void tst_PlayGroundView::clickLink(PlayGroundView *page, const QString &id)
{
    page->webView->evaluateJavaScript(QStringLiteral("document.getElementById('%1').click()").arg(id));
}

// The address is put between single quotes in the script, so it must not contain one itself. The
// link is added to the body before the click, so it acts as part of the page.
void tst_PlayGroundView::clickOwnLink(PlayGroundView *page, const QString &href)
{
    page->webView->evaluateJavaScript(
        QStringLiteral("(function(){var a=document.createElement('a');a.href='%1';a.textContent='x';"
                       "document.body.appendChild(a);a.click();})()")
            .arg(href));
}

void tst_PlayGroundView::linksInThePage()
{
    openPlaza();
    QVERIFY(TestSupport::waitFor([&] {
        return !plaza->webView->isLoading() && plaza->webView->url().path() == u"/brand_gathering.html";
    }));
    // The loading indicator went with the load, and the caches stay off.
    QVERIFY(TestSupport::waitFor([] { return Singleton::shareInstance()->loadingCount() == 0; }));
    QCOMPARE(Kit::defaults().objectForKey(QStringLiteral("WebKitDiskImageCacheEnabled")).toBool(), false);
    QVERIFY(!TestSupport::screenshot(f->root(), QStringLiteral("plaza-tab")).isEmpty());

    // A marked link with a share id opens the one-yuan draw; the page stays where it was.
    clickLink(plaza, QStringLiteral("t9a"));
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<OneIndianaView>().isEmpty(); }));
    // The id comes from the clicked link and stays stored for later links. The unchanged address
    // below shows that the navigation itself was cancelled.
    QCOMPARE(plaza->SelectPid, 17);
    QCOMPARE(plaza->webView->url().path(), QStringLiteral("/brand_gathering.html"));
    // The earlier page has to go, or the checks for the next link could find it instead of a new
    // one.
    f->closePagesBut(plaza);
    // A link without a share id uses the last one: 19 after share id 1901 lists its category.
    clickLink(plaza, QStringLiteral("t19"));
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<GoodsListVC>().isEmpty(); }));
    QCOMPARE(f->pages<GoodsListVC>().first()->Brand_id.toInt(), 5103);
    f->closePagesBut(plaza);
    // Page type 15 is held back and opens nothing (the served page offers no such link; "coming
    // soon" is a plain tile there).
    const int loadsBefore = int(f->sentLines(QStringLiteral("get_play_earn_info")).size());
    clickOwnLink(plaza, QStringLiteral("/plaza?page_type=15"));
    QVERIFY(PlazaFixture::quiet());
    QCOMPARE(f->topName(plaza), QString());
    QCOMPARE(f->sentLines(QStringLiteral("get_play_earn_info")).size(), loadsBefore);
    QCOMPARE(plaza->webView->url().path(), QStringLiteral("/brand_gathering.html"));
    // A plain link loads in the page.
    clickLink(plaza, QStringLiteral("rules"));
    // The new address alone is not enough: the load also has to finish.
    QVERIFY(TestSupport::waitFor([&] { return plaza->webView->url().path() == u"/rules.html" && !plaza->webView->isLoading(); }));
    QCOMPARE(f->topName(plaza), QString());
}

void tst_PlayGroundView::pageTypes_data()
{
    QTest::addColumn<int>("shareId");
    QTest::addColumn<int>("pageType");
    QTest::addColumn<QString>("opens");
    // An invalid value means the row opens no goods list, so the brand and the list flags are left
    // unchecked.
    QTest::addColumn<QVariant>("brand");
    QTest::newRow("1 own shop") << 0 << 1 << "HomePageView" << QVariant();
    QTest::newRow("2 shake") << 0 << 2 << "ShakeActivity" << QVariant();
    QTest::newRow("3 pocket money") << 0 << 3 << "NewCaseDoughView" << QVariant();
    QTest::newRow("4 lottery wheel") << 0 << 4 << "RotaryView" << QVariant();
    QTest::newRow("5 novice task of type 2") << 0 << 5 << "NoviceTaskView" << QVariant();
    QTest::newRow("6 points mall") << 0 << 6 << "ScoreMall" << QVariant();
    QTest::newRow("7 goods") << 702 << 7 << "GoodsDetailView" << QVariant();
    QTest::newRow("8 points goods") << 802 << 8 << "ScoreGoodsInfo" << QVariant();
    QTest::newRow("9 topic") << 902 << 9 << "TopicWebView" << QVariant();
    // Compare the row above: the page type is 9 in both, and only the id decides between a topic
    // and the draw.
    QTest::newRow("9 of id 17 one-yuan draw") << 17 << 9 << "OneIndianaView" << QVariant();
    QTest::newRow("10 web page") << 1002 << 10 << "UseTipWebView" << QVariant();
    QTest::newRow("11 topic") << 1102 << 11 << "TopicWebView" << QVariant();
    // Here the item decides too. Type 7 opens goods for id 702 but the level challenge list for
    // 1202.
    QTest::newRow("page type 7, activity 12") << 1202 << 7 << "BigPassList" << QVariant();
    QTest::newRow("12 level challenge") << 0 << 12 << "BigPassList" << QVariant();
    QTest::newRow("13 share tasks") << 0 << 13 << "ShareTaskView" << QVariant();
    QTest::newRow("14 partner") << 0 << 14 << "QDDView" << QVariant();
    QTest::newRow("16 cross-border") << 0 << 16 << "SeaBuyChooseVC" << QVariant();
    // The share id 1202 is set on purpose and must have no influence, since types 17 and 18 ask
    // for their own kind.
    QTest::newRow("17 its own kind") << 1202 << 17 << "GoodsListVC" << QVariant(5101);
    QTest::newRow("18 its own kind") << 1202 << 18 << "GoodsListVC" << QVariant(21);
    QTest::newRow("19 the share id's item") << 1901 << 19 << "GoodsListVC" << QVariant(5103);
    // An id the server does not know must end quietly, like the incomplete activities in the next
    // two rows.
    QTest::newRow("19 unknown item") << 4242 << 19 << "" << QVariant();
    QTest::newRow("activity without Data") << 1501 << 9 << "" << QVariant();
    QTest::newRow("activity goods without model") << 703 << 7 << "" << QVariant();
    QTest::newRow("0") << 0 << 0 << "" << QVariant();
    QTest::newRow("15") << 0 << 15 << "" << QVariant();
    QTest::newRow("20") << 0 << 20 << "" << QVariant();
}

void tst_PlayGroundView::pageTypes()
{
    QFETCH(int, shareId);
    QFETCH(int, pageType);
    QFETCH(QString, opens);
    QFETCH(QVariant, brand);
    openPlaza();
    // Stands in for the share id of a link. It must be set before JumpTo(), which takes only the
    // page type.
    plaza->SelectPid = shareId;
    plaza->JumpTo(QString::number(pageType));
    if (opens.isEmpty()) {
        QVERIFY(PlazaFixture::quiet());
        QCOMPARE(f->topName(plaza), QString());
        return;
    }
    QVERIFY(TestSupport::waitFor([&] { return f->topName(plaza) == opens; }));
    if (brand.isValid()) {
        auto *list = f->pages<GoodsListVC>().value(0);
        QCOMPARE(list->Brand_id.toInt(), brand.toInt());
        // Lists opened from the tab carry both flags, while the native plaza page opens its brand
        // list with isShopGoods off.
        QVERIFY(list->IsBrand && list->isShopGoods);
    }
    if (opens == u"NoviceTaskView")
        QCOMPARE(f->pages<NoviceTaskView>().value(0)->task->type_id, 2);
    // The draw opens without asking for the goods-page address.
    if (opens == u"OneIndianaView")
        QCOMPARE(f->configRequests(), 0);
}

void tst_PlayGroundView::merchantGateOnActivityGoods()
{
    // Activity 702 shows goods 140002, whose price is hidden from uncertified merchants.
    f->storeLogin(Sandbox::Seed::seller, 0);
    // Turns the stored seller into a merchant without certification, which is what closes the
    // gate.
    Kit::defaults().setObject(1, QStringLiteral("seller_type"));
    openPlaza();
    plaza->SelectPid = 702;
    plaza->JumpTo(QStringLiteral("7"));
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"完成商户认证后可查看更多信息!"; }));
    QVERIFY(PlazaFixture::quiet());
    QCOMPARE(f->topName(plaza), QString());
    // A tap stopped by the gate must not be recorded as a view of the goods.
    QCOMPARE(f->first->events().size(), 0);
    // Only the stored flag changes; the plaza and its SelectPid stay the same. The second jump
    // must therefore read the certification anew and not rely on an earlier answer.
    Kit::defaults().setObject(1, QStringLiteral("is_pass"));
    plaza->JumpTo(QStringLiteral("7"));
    QVERIFY(TestSupport::waitFor([&] { return f->topName(plaza) == u"GoodsDetailView"; }));
    // One event after two jumps: only the jump that opened the goods was recorded.
    QCOMPARE(f->first->events().size(), 1);
    QCOMPARE(f->second->events().first().value("label").toString(), QStringLiteral("PickShopping"));
}

void tst_PlayGroundView::searchButton()
{
    openPlaza();
    // The button is found by its tag, so changing the tag in the view breaks this lookup.
    auto *button = qobject_cast<Kit::Button *>(plaza->topImageView->viewWithTag(10001));
    QVERIFY(button);
    TestSupport::click(button);
    QVERIFY(TestSupport::waitFor([&] { return f->topName(plaza) == u"SearchTableView"; }));
    // Closes the first search page, so that the next check sees only what Seach() opens. The
    // button and Seach() lead to two different search pages.
    f->closePagesBut(plaza);
    plaza->Seach();
    QVERIFY(TestSupport::waitFor([&] { return f->topName(plaza) == u"SeaSearchView"; }));
}




MALL_TEST_MAIN(tst_PlayGroundView)
#include "tst_PlayGroundView.moc"
