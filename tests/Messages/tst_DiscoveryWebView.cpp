// The discovery web page: pay links open the native pay page (the first load included) and its
// result shows the pay-result page in the same web view; other links load; the item form's
// share panel goes up and down.
#include "SandboxFixture.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "Waiting.h"

#include "Activities/Lottery/OneIndianaPayOrderView.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/WebHosts.h"
#include "Home/Models/DiscoveryItem.h"
#include "Home/TopicLinkRules.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Messages/DiscoveryWebView.h"

#include <QtTest>

// A page opened by a test is reached through raw pointers that hold only until cleanup(). Nothing
// here drives a real payment: the tests look for the native page under the window's root and call
// its callback themselves.
class tst_DiscoveryWebView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void payRuleOnEveryLoad_data();
    void payRuleOnEveryLoad();
    void payResultLoadsInTheSameWebView_data();
    void payResultLoadsInTheSameWebView();
    void sharePanelUpAndDown();
    void onlyAWebAddressLoads_data();
    void onlyAWebAddressLoads();

private:
    DiscoveryWebView *open(const QString &address, std::shared_ptr<DiscoveryItem> item = nullptr);
    OneIndianaPayOrderView *payPage() const;
    std::unique_ptr<TestSupport::SandboxFixture> m_sandbox;
    std::unique_ptr<TestSupport::RootWindow> m_window;
};

// The sandbox comes before the setting, which takes its address from it. With animations finishing
// at once, the share panel's slide ends without a timed wait.
void tst_DiscoveryWebView::init()
{
    m_sandbox = std::make_unique<TestSupport::SandboxFixture>();
    m_window = std::make_unique<TestSupport::RootWindow>();
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), m_sandbox->servicesUrl());
    Kit::setAnimationsFinishAtOnce(true);
}

// Reverse order of init(): the window goes while the sandbox its pages load from is still there.
void tst_DiscoveryWebView::cleanup()
{
    m_window.reset();
    m_sandbox.reset();
}

// The item picks the constructor: without one the page has no share button, with one it gets the
// button and the panel. The call returns right after presenting, when the first load may still be
// undecided, so callers wait before they look at the result.
DiscoveryWebView *tst_DiscoveryWebView::open(const QString &address, std::shared_ptr<DiscoveryItem> item)
{
    auto *page = item ? new DiscoveryWebView(Kit::Screen::bounds(), address, QStringLiteral("活动"), item)
                      : new DiscoveryWebView(Kit::Screen::bounds(), address, QStringLiteral("活动"));
    page->present(m_window->root());
    return page;
}

// Searches the whole tree under the root by type and gives null when no pay page has opened, which
// is how the tests prove that a link was not taken for a pay link.
OneIndianaPayOrderView *tst_DiscoveryWebView::payPage() const
{
    return m_window->root()->findChild<OneIndianaPayOrderView *>();
}

void tst_DiscoveryWebView::payRuleOnEveryLoad_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("next"); // a later load, or ""
    // The marker has to be negative, because 0 is an id that a row below expects on a pay page.
    QTest::addColumn<qint64>("payId"); // -1: no pay page
    QTest::newRow("first load is a pay link") << "rules.html?payId=12" << QString() << qint64(12);
    // A payment result's address carries payId and success together, so a link with both must load
    // instead of opening the pay page again.
    QTest::newRow("first load with success loads") << "rules.html?payId=12&success=1" << QString() << qint64(-1);
    QTest::newRow("a later pay link") << "topic.html" << "rules.html?payId=45" << qint64(45);
    QTest::newRow("no digits: pay id 0") << "topic.html" << "rules.html?payId=&x=1" << qint64(0);
    // A qint64 holds at most 19 digits, so this id has no value that could be handed to a pay
    // page.
    QTest::newRow("a 30-digit id opens nothing") << "topic.html" << "rules.html?payId=123456789012345678901234567890"
                                                 << qint64(-1);
    QTest::newRow("goods links load") << "topic.html" << "goods.html?pid=100100" << qint64(-1);
}

void tst_DiscoveryWebView::payRuleOnEveryLoad()
{
    QFETCH(QString, first);
    QFETCH(QString, next);
    QFETCH(qint64, payId);
    const QString base = m_sandbox->servicesUrl();
    DiscoveryWebView *page = open(base + first);
    QCOMPARE(page->titleName, QStringLiteral("活动"));
    // Opened without an item, the page offers nothing to share.
    QVERIFY(!page->shareButton);
    const QString last = next.isEmpty() ? first : next;
    if (!next.isEmpty()) {
        // Before its first load starts the web view is idle too, so the address must also be set
        // before the page counts as loaded. Only then does the second load test the rule for later
        // links.
        QVERIFY(TestSupport::waitFor([page] { return !page->webView->isLoading() && !page->webView->url().isEmpty(); }));
        page->webView->loadRequest(QUrl(base + next));
    }
    if (payId >= 0) {
        // The web view asks on a later turn; the pay page opens instead of the load.
        QVERIFY(TestSupport::waitFor([this] { return payPage() != nullptr; }));
        QCOMPARE(payPage()->OrderId, payId);
        // The link itself must not have been loaded behind the pay page.
        QVERIFY(!page->webView->url().toString().contains(QStringLiteral("payId")));
    } else {
        // This alone proves little, since the decision comes on a later turn; the same check is
        // repeated after the load has ended.
        QVERIFY(!payPage());
        // A later plain load has finished once the address before it was decided.
        const QString after = last.contains(QStringLiteral("123456789")) ? QStringLiteral("rules.html") : last;
        // The 30-digit row asks for rules.html as well, because its own link gives no load to wait
        // for. In the goods row after equals last, so no second request is made.
        if (after != last)
            page->webView->loadRequest(QUrl(base + after));
        // Address and idle state are checked together: the page before it may be idle while the
        // new address has not yet arrived.
        QVERIFY(TestSupport::waitFor([page, base, after] {
            return page->webView->url().toString() == base + after && !page->webView->isLoading();
        }));
        // Lets turns that are still queued run, so that a late pay page would be seen by the check
        // below.
        QVERIFY(TestSupport::runQueued());
        QVERIFY(!payPage());
    }
}

void tst_DiscoveryWebView::payResultLoadsInTheSameWebView_data()
{
    QTest::addColumn<QString>("result");
    QTest::newRow("paid") << "1";
    QTest::newRow("cancelled") << "0";
    QTest::newRow("failed") << "-1";
}

// Calls the pay page's callback in place of a payment and follows the result into the discovery
// page's own web view.
void tst_DiscoveryWebView::payResultLoadsInTheSameWebView()
{
    QFETCH(QString, result);
    DiscoveryWebView *page = open(m_sandbox->servicesUrl() + QStringLiteral("rules.html?payId=45"));
    QVERIFY(TestSupport::waitFor([this] { return payPage() != nullptr; }));
    QVERIFY(payPage()->PayBackBlock);
    payPage()->PayBackBlock(result);
    const QString expected = TopicLinkRules::payResultAddress(WebHosts::mobileWebHost(), 45, result);
    // Checks the literal text too, so the expectation does not rest on TopicLinkRules alone. For
    // the cancelled row it must contain payId=45&success=0.
    QVERIFY(expected.contains(QStringLiteral("b_baby/index.html#/pay?payId=45&success=") + result));
    QVERIFY(TestSupport::waitFor([page, expected] { return page->webView->url() == QUrl(expected); }));
    QVERIFY(TestSupport::waitFor([page] { return !page->webView->isLoading(); }));
    // One picture is enough, and the three rows would share its name.
    if (result == u"1")
        TestSupport::screenshot(page, QStringLiteral("discovery-pay-result"));
}

void tst_DiscoveryWebView::sharePanelUpAndDown()
{
    auto item = std::make_shared<DiscoveryItem>();
    item->share_imgurl = m_sandbox->servicesUrl() + QStringLiteral("images/goods-100100.png");
    item->ShareUrl = m_sandbox->servicesUrl() + QStringLiteral("topic.html");
    item->desc = QStringLiteral("饕餮盛宴，一元夺宝");
    DiscoveryWebView *page = open(m_sandbox->servicesUrl() + QStringLiteral("topic.html"), item);
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    QVERIFY(page->shareButton);
    // 50 from the right edge with a width of 40 leaves a margin of 10.
    QCOMPARE(page->shareButton->frame(), QRectF(W - 50, 10, 40, 20));
    QCOMPARE(page->shareButton->title(), QStringLiteral("分享"));
    QVERIFY(page->ShareView);
    QCOMPARE(page->ShareView->url, item->ShareUrl);
    QCOMPARE(page->ShareView->IMGUrl, item->share_imgurl);
    QCOMPARE(page->ShareView->Name, item->desc);
    QCOMPARE(page->ShareView->title, QStringLiteral("活动"));
    // Hidden means a full panel height below the lower screen edge, not just touching it.
    QCOMPARE(page->ShareView->frame().top(), H + SharePanelSlide::kPanelHeight);

    TestSupport::click(page->shareButton);
    QVERIFY(TestSupport::waitFor([page] { return page->ShareView->center() == SharePanelSlide::shownCentre(); }));
    QVERIFY(page->MaskView);
    // The mask ends where the shown panel begins, so a click on it cannot land on the panel.
    QCOMPARE(page->MaskView->frame(), QRectF(0, 0, W, H - SharePanelSlide::kPanelHeight));
    QVERIFY(TestSupport::waitFor([page] { return !page->webView->isLoading(); }));
    TestSupport::screenshot(page, QStringLiteral("discovery-share-panel"));

    TestSupport::click(page->MaskView);
    QVERIFY(TestSupport::waitFor([page] { return !page->MaskView; }));
    // Compared without a further wait: once the mask is gone, the panel must already be down.
    QCOMPARE(page->ShareView->center(), SharePanelSlide::hiddenCentre());
}

void tst_DiscoveryWebView::onlyAWebAddressLoads_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("data") << "data:text/html,x";
    QTest::newRow("script") << "javascript:alert(document.cookie)";
    // Carries a payId like the first pay row above, but has no scheme or host, so the pay rule
    // must not act on it.
    QTest::newRow("relative pay link") << "rules.html?payId=12";
}

// A link that is no web address leaves the page blank, and opens no pay page.
void tst_DiscoveryWebView::onlyAWebAddressLoads()
{
    QFETCH(QString, address);
    DiscoveryWebView *page = open(address);
    QCOMPARE(page->titleName, QStringLiteral("活动"));
    QVERIFY(page->webView->request().isEmpty());
    // A pay page would open on a later turn, so the queue is run before its absence is checked.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!payPage());
}

// The class is declared in this source file, so its moc output has to be included here, after the
// class, for the slots to be found.
MALL_TEST_MAIN(tst_DiscoveryWebView)
#include "tst_DiscoveryWebView.moc"
