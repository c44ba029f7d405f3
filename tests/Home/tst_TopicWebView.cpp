/*
 * Drives TopicWebView against the sandbox server and checks where a tapped link, a pay result or a
 * pull leads. The link classifier is tried first on bare strings, then through a live page whose
 * links are clicked by script. A test usually presents a page with openTopic(), waits in loaded()
 * until the document is there, and only then calls clickLink(), which needs a body to add its link
 * to. Outcomes are read from the fixture's lists of open pages, the web view's address and the
 * count of requests sent. All tests reach the app through the one fixture, which is rebuilt around
 * each data row.
 */
#include "FaultMatrix.h"
#include "HomeFixture.h"
#include "TestMain.h"

#include "Common/Models/PMInfo.h"
#include "Kit/ImageView.h"

#include "Activities/Lottery/OneIndianaPayOrderView.h"
#include "Activities/PlayEarn/Models/PlayAndEarnModel.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Kit/Animation.h"
#include "Kit/RefreshHeader.h"
#include "Kit/ScrollView.h"
#include "Common/WebHosts.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Home/TopicLinkRules.h"
#include "Home/TopicWebView.h"
#include "Kit/Button.h"
#include "Points/ScoreGoodsInfo.h"

// The topic page: links clicked inside a served page (goods, pay and plain links), the pay
// results fed back into the page, the share button and the opening without an item.
class tst_TopicWebView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void linkRules_data();
    void linkRules();
    void linksInThePage_data();
    void linksInThePage();
    void payResultsReloadThePage_data();
    void payResultsReloadThePage();
    void shareButtonOnlyWithShareLink_data();
    void shareButtonOnlyWithShareLink();
    void feastOpeningWithoutItem();
    void pullReloadsAndLoadStartEndsIt();
    void ownAddressWithShopIdLoads();
    // Supplies the "fault" column that the test fetches, so the rows come from the shared matrix
    // and not from a list here.
    void goodsLinkSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void goodsLinkSurvivesFaults();

private:
    TopicWebView *openTopic(const QString &shareUrl = QString(), const QString &path = QStringLiteral("topic.html"));
    // Clicks a link to `href` inside the page, as a user's tap would.
    static void clickLink(TopicWebView *page, const QString &href);
    // Gives false on a timeout and does not fail the test itself, so callers wrap it in QVERIFY.
    static bool loaded(TopicWebView *page);
    std::unique_ptr<HomeFixture> f;
};

// Qt Test calls this before every data row, so pages, requests and store changes of one row are
// not seen by the next.
void tst_TopicWebView::init()
{
    f = std::make_unique<HomeFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
}

void tst_TopicWebView::cleanup()
{
    // Has to come before the reset, while the fixture is still alive; its result is dropped, so a
    // failure to settle does not fail the row.
    AccountPageFixture::settle();
    f.reset();
}

TopicWebView *tst_TopicWebView::openTopic(const QString &shareUrl, const QString &path)
{
    auto item = std::make_shared<PlayAndEarnModel>();
    item->title = QStringLiteral("饕餮盛宴");
    item->note = QStringLiteral("美食专题");
    item->share_url = shareUrl;
    // The path is appended as it is, so the slash between the two has to come from servicesUrl().
    item->url_address = f->sandbox.servicesUrl() + path;
    // The "#from=app" tail is not in the hrefs that the tests click, so an address carrying it
    // must have been built from this template: id 100200 gives "goods.html?pid=100200#from=app".
    const QString templateUrl = f->sandbox.servicesUrl() + QStringLiteral("goods.html?pid={pid}#from=app");
    auto *page = new TopicWebView(Kit::Screen::bounds(), item, templateUrl);
    page->present(f->root());
    return page;
}

bool tst_TopicWebView::loaded(TopicWebView *page)
{
    // Both conditions are needed: a view that has not started yet is not loading either, but has
    // no topic address. The match is "contains" because the address may carry a query, as in
    // "topic.html?shopid=100100".
    return TestSupport::waitFor([page] { return !page->webView->isLoading()
                                                && page->webView->url().toString().contains(QStringLiteral("topic.html")); });
}

void tst_TopicWebView::clickLink(TopicWebView *page, const QString &href)
{
    // The href is put between single quotes without escaping, so it must hold no quote or
    // backslash. A value such as "/goods.html?pid=100100" is resolved by the page against its own
    // host. Callers wait for the effect afterwards.
    page->webView->evaluateJavaScript(
        QStringLiteral("(function(){var a=document.createElement('a');a.href=%1;a.textContent='x';"
                       "document.body.appendChild(a);a.click();})()")
            .arg(QStringLiteral("'") + href + QStringLiteral("'")));
}

void tst_TopicWebView::linkRules_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("id"); // goods or pay id; -1: no goods id
    QTest::newRow("pid") << "http://h/goods.html?pid=123" << int(TopicLinkRules::Kind::Goods) << qint64(123);
    // Other digits come earlier in this link; the id must be 123, not the 8080 of the port or the
    // 2 of "g2".
    QTest::newRow("port before pid") << "http://h:8080/g2/goods.html?pid=123" << int(TopicLinkRules::Kind::Goods) << qint64(123);
    QTest::newRow("rapid") << "http://h/rapid.html" << int(TopicLinkRules::Kind::Load) << qint64(0);
    // The digits must follow "pid=" directly: the 1 after the x does not count. The link is still
    // a goods link, only one without an id.
    QTest::newRow("pid without digits") << "http://h/g.html?pid=x1" << int(TopicLinkRules::Kind::Goods) << qint64(-1);
    // About 10^20, while a qint64 ends near 9.2 * 10^18; the overflow must give no id and not a
    // wrapped number.
    QTest::newRow("beyond 64 bits") << "http://h/g.html?pid=99999999999999999999" << int(TopicLinkRules::Kind::Goods) << qint64(-1);
    QTest::newRow("payId") << "http://h/p?payId=45" << int(TopicLinkRules::Kind::Pay) << qint64(45);
    // Unlike a goods link, a pay link without digits gives id 0 and has no "missing" state.
    QTest::newRow("payId without digits") << "http://h/p?payId=&x" << int(TopicLinkRules::Kind::Pay) << qint64(0);
    // A success key turns the pay link into a plain one. The page is sent to such an address after
    // a payment, and would otherwise open the pay view again.
    QTest::newRow("payId with success") << "http://h/p?payId=45&success=1" << int(TopicLinkRules::Kind::Load) << qint64(0);
    QTest::newRow("both keys") << "http://h/p?pid=7&payId=45" << int(TopicLinkRules::Kind::Goods) << qint64(7);
    // "shopid=", and "appid=" and "spid=" in the next rows, all end in "pid=", so a plain
    // substring search would take them for goods links. The key has to match as a whole.
    QTest::newRow("shopid") << "http://h/shop.html?shopid=88" << int(TopicLinkRules::Kind::Load) << qint64(0);
    QTest::newRow("appid") << "http://h/a.html?appid=wx5&x=1" << int(TopicLinkRules::Kind::Load) << qint64(0);
    QTest::newRow("spid") << "http://h/a.html?spid=9" << int(TopicLinkRules::Kind::Load) << qint64(0);
    QTest::newRow("&pid after shopid") << "http://h/g.html?shopid=88&pid=123" << int(TopicLinkRules::Kind::Goods) << qint64(123);
    // Here "pid=5" stands before any question mark, so it is part of the path and not a key.
    QTest::newRow("pid= in the path") << "http://h/pid=5/topic.html" << int(TopicLinkRules::Kind::Load) << qint64(0);
    QTest::newRow("pid in the fragment's query") << "http://h/b/#/goods?pid=31" << int(TopicLinkRules::Kind::Goods) << qint64(31);
    QTest::newRow("shopid before payId") << "http://h/p?shopid=3&payId=45" << int(TopicLinkRules::Kind::Pay) << qint64(45);
}

void tst_TopicWebView::linkRules()
{
    QFETCH(QString, link);
    QFETCH(int, kind);
    QFETCH(qint64, id);
    const auto got = TopicLinkRules::classify(link);
    QCOMPARE(int(got.kind), kind);
    // Only the id belonging to the kind is compared; the 0 in the Load rows is a filler. A missing
    // goods id becomes -1 to match the table.
    if (got.kind == TopicLinkRules::Kind::Goods)
        QCOMPARE(got.goodsId.value_or(-1), id);
    if (got.kind == TopicLinkRules::Kind::Pay)
        QCOMPARE(got.payId, id);
}

void tst_TopicWebView::linksInThePage_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("opens"); // a page class, "load" or "" (nothing)
    QTest::newRow("goods") << "/goods.html?pid=100100" << "GoodsDetailView";
    // Has the same form as the row above and differs only in the id, so the page that opens
    // depends on the goods and not on the link's shape.
    QTest::newRow("points goods") << "/goods.html?pid=100200" << "ScoreGoodsInfo";
    QTest::newRow("rapid") << "/rapid.html" << "load";
    QTest::newRow("pay") << "/rules.html?payId=45" << "OneIndianaPayOrderView";
    QTest::newRow("pay result") << "/rules.html?payId=45&success=1" << "load";
    QTest::newRow("both keys") << "/goods.html?pid=100100&payId=45" << "GoodsDetailView";
    QTest::newRow("no digits") << "/goods.html?pid=abc" << "";
    // Uses the id of a goods that does open in the first row, so reading shopid as pid would show
    // up as a goods page in place of a load.
    QTest::newRow("shop link") << "/rules.html?shopid=100100" << "load";
}

void tst_TopicWebView::linksInThePage()
{
    QFETCH(QString, href);
    QFETCH(QString, opens);
    TopicWebView *page = openTopic();
    QVERIFY(loaded(page));
    clickLink(page, href);
    if (opens == u"load") {
        // The href is relative to the host while the view reports a full address, hence the
        // comparison of the ending only.
        QVERIFY(TestSupport::waitFor([&] { return page->webView->url().toString().endsWith(href); }));
        // The pay result row also carries a payId, so arriving at the address is not enough: no
        // pay view may have opened beside it.
        QVERIFY(f->pages<OneIndianaPayOrderView>().isEmpty());
        return;
    }
    if (opens.isEmpty()) {
        // The page's own navigation never happens; a marker link afterwards does.
        clickLink(page, QStringLiteral("/rules.html#after"));
        QVERIFY(TestSupport::waitFor([&] { return page->webView->url().toString().endsWith(QStringLiteral("#after")); }));
        // Gives a late goods request time to show up before the count is taken.
        QVERIFY(AccountPageFixture::settle());
        QCOMPARE(f->sent(QStringLiteral("get_good_showmodel")), 0);
        return;
    }
    if (opens == u"GoodsDetailView") {
        QVERIFY(TestSupport::waitFor([&] { return !f->pages<GoodsDetailView>().isEmpty(); }));
        QCOMPARE(f->pages<GoodsDetailView>().first()->info->good_id, 100100);
    } else if (opens == u"ScoreGoodsInfo") {
        QVERIFY(TestSupport::waitFor([&] { return !f->pages<ScoreGoodsInfo>().isEmpty(); }));
        QCOMPARE(f->pages<ScoreGoodsInfo>().first()->url,
                 f->sandbox.servicesUrl() + QStringLiteral("goods.html?pid=100200#from=app"));
    } else {
        QVERIFY(TestSupport::waitFor([&] { return !f->pages<OneIndianaPayOrderView>().isEmpty(); }));
        QCOMPARE(f->pages<OneIndianaPayOrderView>().first()->OrderId, 45);
    }
    // The topic page stays where it was.
    QVERIFY(page->webView->url().toString().endsWith(QStringLiteral("topic.html")));
}

void tst_TopicWebView::ownAddressWithShopIdLoads()
{
    // The page's own address goes through the same link rules: a shop id is no goods id.
    TopicWebView *page = openTopic(QString(), QStringLiteral("topic.html?shopid=100100"));
    QVERIFY(loaded(page));
    // loaded() is content with any address containing "topic.html", so the query is checked
    // separately here.
    QVERIFY(page->webView->url().toString().endsWith(QStringLiteral("topic.html?shopid=100100")));
    QVERIFY(AccountPageFixture::settle());
    QCOMPARE(f->sent(QStringLiteral("get_good_showmodel")), 0);
    QVERIFY(f->pages<GoodsDetailView>().isEmpty());
}

void tst_TopicWebView::payResultsReloadThePage_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("mallPaid");
    QTest::addColumn<QString>("shown");
    // This row and the next feed back the same result "1"; only the order's state in the store
    // differs, and with it the text expected.
    QTest::newRow("paid") << "1" << true << "支付成功";
    QTest::newRow("paid by the client only") << "1" << false << "支付未完成，请稍后刷新";
    QTest::newRow("cancelled") << "0" << false << "支付已取消";
    QTest::newRow("failed") << "-1" << false << "支付失败";
}

void tst_TopicWebView::payResultsReloadThePage()
{
    QFETCH(QString, result);
    QFETCH(bool, mallPaid);
    QFETCH(QString, shown);
    TopicWebView *page = openTopic();
    QVERIFY(loaded(page));
    // A seeded unpaid draw order of the seller's.
    clickLink(page, QStringLiteral("/rules.html?payId=880001"));
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<OneIndianaPayOrderView>().isEmpty(); }));
    // Must happen before payBack(), which makes the page load the result address; the text shown
    // there depends on whether the order is marked paid.
    if (mallPaid) // as the provider's notice marks it
        f->sandbox.server().store().exec(QStringLiteral("UPDATE one_yuan_orders SET paid = 1 WHERE id = 880001"));
    f->pages<OneIndianaPayOrderView>().first()->payBack(result);
    // The result goes into the address unchanged, so a failure ends in "payId=880001&success=-1".
    const QString expected = WebHosts::mobileWebHost()
        + QStringLiteral("/b_baby/index.html#/pay?payId=880001&success=") + result;
    QVERIFY(TestSupport::waitFor([&] { return page->webView->url().toString() == expected; }));
    // The served pay-result page shows the result, "paid" only on the mall's word.
    // Answers may come after this function: they write into shared state, one question at a time.
    auto text = std::make_shared<QString>();
    auto asking = std::make_shared<bool>(false);
    QVERIFY(TestSupport::waitFor([&] {
        if (!page->webView->isLoading() && !*asking) {
            *asking = true;
            // The body can still be null while a document is being built; the script then answers
            // with an empty text and the next poll asks again.
            page->webView->evaluateJavaScript(QStringLiteral("document.body ? document.body.innerText : ''"),
                                              [text, asking](const QVariant &value) {
                                                  *text = value.toString();
                                                  *asking = false;
                                              });
        }
        return text->contains(shown);
    }));
    // The wanted text may be found while a newer question is still open; this waits for its answer
    // before the page is torn down.
    QVERIFY(TestSupport::waitFor([asking] { return !*asking; }));
}

void tst_TopicWebView::shareButtonOnlyWithShareLink_data()
{
    QTest::addColumn<QString>("shareUrl");
    QTest::addColumn<bool>("button");
    QTest::newRow("share link") << "http://example.test/share.html?a=1&b=2" << true;
    QTest::newRow("empty") << "" << false;
    // Three spaces count as no link, just like the empty string.
    QTest::newRow("blank") << "   " << false;
}

void tst_TopicWebView::shareButtonOnlyWithShareLink()
{
    QFETCH(QString, shareUrl);
    QFETCH(bool, button);
    TopicWebView *page = openTopic(shareUrl);
    QCOMPARE(page->shareButton != nullptr, button);
    QCOMPARE(page->ShareView != nullptr, button);
    if (button) {
        QCOMPARE(page->shareButton->title(), QStringLiteral("分享"));
        QCOMPARE(page->ShareView->url, shareUrl);
        // The panel's name is taken from the item's note, not from its title, which is why
        // openTopic() gives the two different texts.
        QCOMPARE(page->ShareView->Name, QStringLiteral("美食专题"));
        // Down below the screen at first.
        QVERIFY(page->ShareView->frame().top() >= Kit::Screen::height());
        QVERIFY(loaded(page));
        // Lets the panel's position be compared directly after the click, with no wait for the
        // slide. The switch is not tied to this page, so it is put back at the end for the tests
        // that follow.
        Kit::setAnimationsFinishAtOnce(true);
        TestSupport::click(page->shareButton);
        QCOMPARE(page->ShareView->center(), SharePanelSlide::shownCentre());
        QVERIFY(page->MaskView);
        // The mask is 667 - 230 = 437 high, which leaves the bottom 230 of the screen uncovered
        // for the panel.
        QCOMPARE(page->MaskView->frame(), QRectF(0, 0, 375, 667 - 230));
        TestSupport::screenshot(f->root(), QStringLiteral("topic-375x667"));
        TestSupport::click(page->MaskView);
        QVERIFY(TestSupport::waitFor([&] { return !page->MaskView; }));
        QCOMPARE(page->ShareView->center(), SharePanelSlide::hiddenCentre());
        Kit::setAnimationsFinishAtOnce(false);
    }
}

void tst_TopicWebView::pullReloadsAndLoadStartEndsIt()
{
    TopicWebView *page = openTopic();
    QVERIFY(loaded(page));
    Kit::RefreshHeader *header = page->webView->scrollView()->refreshHeader();
    QVERIFY(header);
    header->beginRefreshing();
    // Checked at once, since the wait below would also pass if the refresh had never begun.
    QVERIFY(header->isRefreshing());
    QVERIFY(TestSupport::waitFor([&] { return !header->isRefreshing(); }));
    QVERIFY(loaded(page));
}

void tst_TopicWebView::feastOpeningWithoutItem()
{
    const QString templateUrl = f->sandbox.servicesUrl() + QStringLiteral("goods.html?pid={pid}");
    // ViewBack() may delete the page, and a QPointer turns null when that happens. The final wait
    // therefore tests the pointer first and accepts either a deleted page or one without a
    // superview.
    QPointer<TopicWebView> page = new TopicWebView(Kit::Screen::bounds(), templateUrl,
                                                   f->sandbox.servicesUrl() + QStringLiteral("topic.html"),
                                                   QStringLiteral("饕餮盛宴"));
    page->present(f->root());
    page->setIsNeedChangeColor(true);
    // This constructor takes an address and a title in place of an item, so there is no share link
    // to build a button or panel from.
    QVERIFY(!page->shareButton);
    QVERIFY(!page->ShareView);
    QCOMPARE(page->titleString, QStringLiteral("饕餮盛宴"));
    QVERIFY(loaded(page));
    QVERIFY(page->isNeedChangeColor());
    page->ViewBack();
    QVERIFY(TestSupport::waitFor([&] { return !page || !page->superview(); }));
}

void tst_TopicWebView::goodsLinkSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    TopicWebView *page = openTopic();
    QVERIFY(loaded(page));
    TestSupport::FaultStep step;
    step.action = QStringLiteral("get_good_showmodel");
    // Only the click is the faulted step; the topic page has loaded before the matrix runs, so its
    // own loading is not part of what is tested.
    step.act = [page] { clickLink(page, QStringLiteral("/goods.html?pid=100100")); };
    step.succeeded = [this] { return !f->pages<GoodsDetailView>().isEmpty(); };
    // The reply's code is not looked at: a refusal opens nothing and says nothing.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

// The test class is declared in a .cpp, so its moc output has to be included below it; without
// that the Q_OBJECT parts would not link.
MALL_TEST_MAIN(tst_TopicWebView)
#include "tst_TopicWebView.moc"
