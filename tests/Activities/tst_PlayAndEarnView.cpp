// The play-and-earn tab as a user meets it: its web page from the services host, marked links
// opening native pages (clicked inside the served page), the guest gate, the page types and the
// activity items, the merchant gate, and every request through the fault matrix.
#include "../Plaza/PlazaFixture.h"
#include "FaultMatrix.h"
#include "TestMain.h"

#include "Account/LoginView.h"
#include "Activities/PlayEarn/BigPassList.h"
#include "Activities/PlayEarn/PlayAndEarnView.h"
#include "Bounty/Hall/MoneyRewardAssignmentView.h"
#include "Kit/RefreshHeader.h"
#include "Kit/ScrollView.h"
#include "Kit/Settings.h"
#include "Kit/WebView.h"
#include "Kit/Button.h"
#include "Search/GoodsListVC.h"

class tst_PlayAndEarnView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void cleanupTestCase() { m_shared.reset(); }
    void linksInThePage();
    void guestFollowsTheChallengeLink();
    void guestGate_data();
    void guestGate();
    void pageTypes_data();
    void pageTypes();
    void merchantGateOnGoods();
    void pageThatFailsReleasesTheIndicator();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();

private:
    PlayAndEarnView *openTab();
    bool loaded();
    void clickLink(const QString &id);
    // A link the served page does not offer (an old or broken one), laid into it and clicked.
    void clickOwnLink(const QString &href);
    // The rows of the page-type and fault tables share one fixture and its loaded tab: a new web
    // view takes seconds to come up (and more while others are still going), and the fault matrix
    // may break a request only once the page's own load has settled.
    static bool sharesTab()
    {
        return qstrcmp(QTest::currentTestFunction(), "pageTypes") == 0
            || qstrcmp(QTest::currentTestFunction(), "requestsSurviveFaults") == 0;
    }
    // The shared tab, opened and loaded by the first row; later rows find it with nothing over it.
    bool sharedTabReady();
    std::unique_ptr<PlazaFixture> f;
    QPointer<PlayAndEarnView> tab;
    std::unique_ptr<PlazaFixture> m_shared;
    QPointer<PlayAndEarnView> m_sharedTab;
    QByteArray m_sharedBy;
};

void tst_PlayAndEarnView::init()
{
    if (sharesTab() && m_shared && m_sharedTab && m_sharedBy == QTest::currentTestFunction()) {
        f = std::move(m_shared);
        tab = m_sharedTab;
        return;
    }
    m_shared.reset();
    f = std::make_unique<PlazaFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
}

void tst_PlayAndEarnView::cleanup()
{
    AccountPageFixture::settle();
    // A row that held hands its tab on to the next, with nothing laid over it; a failed one
    // leaves the next row a fresh start.
    if (sharesTab() && tab && !QTest::currentTestFailed()) {
        f->closePagesBut(tab);
        m_sharedTab = tab;
        m_sharedBy = QTest::currentTestFunction();
        m_shared = std::move(f);
        return;
    }
    f.reset();
}

PlayAndEarnView *tst_PlayAndEarnView::openTab()
{
    tab = new PlayAndEarnView(QRectF(0, 0, Kit::Screen::width(), 600));
    f->root()->addSubview(tab);
    return tab;
}

bool tst_PlayAndEarnView::loaded()
{
    return TestSupport::waitFor([&] { return !tab->webView->isLoading() && tab->webView->url().path() == u"/wanzhuan.html"; })
        && TestSupport::waitFor([] { return Singleton::shareInstance()->loadingCount() == 0; })
        && AccountPageFixture::settle();
}

bool tst_PlayAndEarnView::sharedTabReady()
{
    if (!tab) {
        openTab();
        if (!loaded())
            return false;
    }
    return PlazaFixture::quiet() && f->topName(tab).isEmpty();
}

void tst_PlayAndEarnView::clickLink(const QString &id)
{
    tab->webView->evaluateJavaScript(QStringLiteral("document.getElementById('%1').click()").arg(id));
}

void tst_PlayAndEarnView::clickOwnLink(const QString &href)
{
    tab->webView->evaluateJavaScript(
        QStringLiteral("(function(){var a=document.createElement('a');a.href='%1';a.textContent='x';"
                       "document.body.appendChild(a);a.click();})()")
            .arg(href));
}

void tst_PlayAndEarnView::linksInThePage()
{
    openTab();
    QVERIFY(loaded());
    QCOMPARE(tab->frame().height(), 600.0);
    QCOMPARE(Kit::defaults().objectForKey(QStringLiteral("WebKitDiskImageCacheEnabled")).toBool(), false);
    QCOMPARE(Kit::defaults().objectForKey(QStringLiteral("WebKitCacheModelPreferenceKey")).toInt(), 0);
    QVERIFY(!TestSupport::screenshot(f->root(), QStringLiteral("play-earn-tab")).isEmpty());

    // "12abc" is page type 12: the challenge list; the web page stays where it was.
    clickOwnLink(QStringLiteral("/wanzhuan?page_type=12abc"));
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<BigPassList>().isEmpty(); }));
    QCOMPARE(tab->webView->url().path(), QStringLiteral("/wanzhuan.html"));
    f->closePagesBut(tab);
    // No digits: held back, nothing opens.
    clickOwnLink(QStringLiteral("/wanzhuan?page_type=x"));
    QVERIFY(PlazaFixture::quiet());
    QCOMPARE(f->topName(tab), QString());
    QCOMPARE(tab->webView->url().path(), QStringLiteral("/wanzhuan.html"));
    // A share id sticks: the goods link sets it, the next link without one asks for it again.
    clickLink(QStringLiteral("t7b"));
    QVERIFY(TestSupport::waitFor([&] { return f->topName(tab) == u"GoodsDetailView"; }));
    QCOMPARE(tab->SelectPid, 890702);
    f->closePagesBut(tab);
    const int asked = int(f->sentLines(QStringLiteral("get_play_earn_info")).size());
    clickLink(QStringLiteral("t8"));
    QVERIFY(TestSupport::waitFor([&] { return f->topName(tab) == u"GoodsDetailView"; }));
    QCOMPARE(f->sentLines(QStringLiteral("get_play_earn_info")).size(), asked + 1);
    QCOMPARE(tab->SelectPid, 890702);
    f->closePagesBut(tab);
    // A plain link loads in the page.
    clickLink(QStringLiteral("rules"));
    QVERIFY(TestSupport::waitFor([&] { return tab->webView->url().path() == u"/rules.html" && !tab->webView->isLoading(); }));
    QCOMPARE(f->topName(tab), QString());
}

void tst_PlayAndEarnView::guestFollowsTheChallengeLink()
{
    // A guest taps the challenge in the page, logs in, and sees where the challenge stands.
    f->asGuest();
    openTab();
    QVERIFY(loaded());
    clickLink(QStringLiteral("t12"));
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<LoginView>().isEmpty(); }));
    QVERIFY(f->pages<BigPassList>().isEmpty());
    LoginView *login = f->pages<LoginView>().first();
    AccountPageFixture::typeInto(login->userNameField, QStringLiteral("13800001126"));
    AccountPageFixture::typeInto(login->passWordField, QStringLiteral("playearn126"));
    TestSupport::click(login->loginButton());
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<BigPassList>().isEmpty(); }));
    BigPassList *list = f->pages<BigPassList>().first();
    QVERIFY(TestSupport::waitFor([&] { return list->messageBtn->currentTitle() == u"挑战中"; }));
    QCOMPARE(list->DataSource.value(1)->detal_name, QStringLiteral("邀请好友"));
    QCOMPARE(tab->webView->url().path(), QStringLiteral("/wanzhuan.html"));
}

void tst_PlayAndEarnView::guestGate_data()
{
    QTest::addColumn<int>("shareId");
    QTest::addColumn<int>("pageType");
    QTest::addColumn<bool>("logIn");
    QTest::addColumn<QString>("opens");
    QTest::newRow("12: log in, then the list") << 0 << 12 << true << "BigPassList";
    QTest::newRow("12: leaving the login opens nothing") << 0 << 12 << false << "";
    QTest::newRow("18: log in, then the bounty task") << 890718 << 18 << true << "MoneyRewardView";
    QTest::newRow("9 needs no login") << 902 << 9 << false << "TopicWebView";
    QTest::newRow("11 needs no login") << 1102 << 11 << false << "TopicWebView";
}

void tst_PlayAndEarnView::guestGate()
{
    QFETCH(int, shareId);
    QFETCH(int, pageType);
    QFETCH(bool, logIn);
    QFETCH(QString, opens);
    f->asGuest();
    openTab();
    tab->SelectPid = shareId;
    tab->JumpTo(QString::number(pageType));
    const bool gated = pageType != 9 && pageType != 11;
    if (gated) {
        QVERIFY(TestSupport::waitFor([&] { return !f->pages<LoginView>().isEmpty(); }));
        LoginView *login = f->pages<LoginView>().first();
        if (logIn) {
            AccountPageFixture::typeInto(login->userNameField, QString(Sandbox::Seed::seller.mobile));
            AccountPageFixture::typeInto(login->passWordField, QString(Sandbox::Seed::seller.password));
            TestSupport::click(login->loginButton());
        } else {
            login->back();
        }
        QVERIFY(TestSupport::waitFor([&] { return f->pages<LoginView>().isEmpty(); }));
    }
    if (opens.isEmpty()) {
        QVERIFY(PlazaFixture::quiet());
        QCOMPARE(f->topName(tab), QString());
        return;
    }
    QVERIFY(TestSupport::waitFor([&] { return f->topName(tab) == opens; }));
    QVERIFY(f->pages<LoginView>().isEmpty());
}

void tst_PlayAndEarnView::pageTypes_data()
{
    QTest::addColumn<int>("shareId");
    QTest::addColumn<int>("pageType");
    QTest::addColumn<QString>("opens");
    QTest::newRow("0") << 0 << 0 << "";
    QTest::newRow("1 own shop") << 0 << 1 << "HomePageView";
    QTest::newRow("2 shake (110)") << 0 << 2 << "ShakeActivity";
    QTest::newRow("3 pocket money") << 0 << 3 << "NewCaseDoughView";
    QTest::newRow("4 lottery wheel") << 0 << 4 << "RotaryView";
    QTest::newRow("5 novice task of type 2 (109)") << 0 << 5 << "NoviceTaskView";
    QTest::newRow("6 points mall") << 0 << 6 << "ScoreMall";
    QTest::newRow("7 goods at once") << 890702 << 7 << "GoodsDetailView";
    QTest::newRow("8 points goods") << 802 << 8 << "ScoreGoodsInfo";
    QTest::newRow("9 topic") << 902 << 9 << "TopicWebView";
    QTest::newRow("9 of id 17 one-yuan draw") << 17 << 9 << "OneIndianaView";
    QTest::newRow("10 web page") << 1002 << 10 << "UseTipWebView";
    QTest::newRow("11 topic") << 1102 << 11 << "TopicWebView";
    QTest::newRow("12 level challenge") << 0 << 12 << "BigPassList";
    QTest::newRow("13 share tasks") << 0 << 13 << "ShareTaskView";
    QTest::newRow("14 partner (101)") << 0 << 14 << "QDDView";
    QTest::newRow("15 bounty hall") << 0 << 15 << "MoneyRewardAssignmentView";
    QTest::newRow("16 red-packet hand-out") << 0 << 16 << "ShareRedView";
    // The hall on its publishing segment lays the publisher's own tasks over itself.
    QTest::newRow("17 bounty publishing") << 1202 << 17 << "MoneyRewardAssignmentView";
    QTest::newRow("18 single bounty task") << 890718 << 18 << "MoneyRewardView";
    QTest::newRow("18 repeatable bounty task") << 890717 << 18 << "MoneyRewardMoreView";
    QTest::newRow("item type 14 opens nothing") << 1401 << 7 << "";
    QTest::newRow("19 brand (176)") << 1901 << 19 << "GoodsListVC";
    QTest::newRow("19 unknown item") << 4242 << 19 << "";
    QTest::newRow("20") << 0 << 20 << "";
}

void tst_PlayAndEarnView::pageTypes()
{
    QFETCH(int, shareId);
    QFETCH(int, pageType);
    QFETCH(QString, opens);
    QVERIFY(sharedTabReady());
    const int configAsked = f->configRequests();
    tab->setSelectPid(shareId);
    tab->JumpTo(QString::number(pageType));
    if (opens.isEmpty()) {
        QVERIFY(PlazaFixture::quiet());
        QCOMPARE(f->topName(tab), QString());
        return;
    }
    TestSupport::waitFor([&] { return f->topName(tab) == opens; });
    QCOMPARE(f->topName(tab), opens);
    if (pageType == 19)
        QCOMPARE(f->pages<GoodsListVC>().value(0)->Brand_id.toInt(), 5103);
    if (pageType == 15 || pageType == 17)
        QCOMPARE(f->pages<MoneyRewardAssignmentView>().value(0)->taskView != nullptr, pageType == 17);
    // Goods open at once: no goods-page address asked for.
    if (pageType == 7 || opens == u"OneIndianaView")
        QCOMPARE(f->configRequests(), configAsked);
}

void tst_PlayAndEarnView::merchantGateOnGoods()
{
    // Item 890701 shows goods 140002, whose price is hidden from uncertified merchants.
    f->storeLogin(Sandbox::Seed::pendingMerchant, 0);
    openTab();
    tab->SelectPid = 890701;
    tab->JumpTo(QStringLiteral("7"));
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"完成商户认证后可查看更多信息!"; }));
    QVERIFY(PlazaFixture::quiet());
    QCOMPARE(f->topName(tab), QString());
    QCOMPARE(f->first->events().size(), 0);
    QCOMPARE(f->second->events().size(), 0);
    // Goods that show their price open for the same merchant, with the event to both clients.
    tab->SelectPid = 890702;
    tab->JumpTo(QStringLiteral("7"));
    QVERIFY(TestSupport::waitFor([&] { return f->topName(tab) == u"GoodsDetailView"; }));
    QCOMPARE(f->first->events().size(), 1);
    QCOMPARE(f->first->events().first().value("attributes").toMap().value("good_id").toString(), QStringLiteral("140001"));
    QCOMPARE(f->second->events().first().value("label").toString(), QStringLiteral("PickShopping"));
}

void tst_PlayAndEarnView::pageThatFailsReleasesTheIndicator()
{
    // Nothing listens at the web root: the load fails, and neither the indicator nor a pull stays.
    Kit::Settings &settings = Kit::Settings::instance();
    const QVariant before = settings.value(QStringLiteral("playEarnWebRoot"));
    settings.setValue(QStringLiteral("playEarnWebRoot"), QStringLiteral("http://127.0.0.1:9/"));
    openTab();
    settings.setValue(QStringLiteral("playEarnWebRoot"), before);
    QVERIFY(TestSupport::waitFor([&] { return !tab->webView->isLoading(); }));
    QVERIFY(TestSupport::waitFor([] { return Singleton::shareInstance()->loadingCount() == 0; }));
    tab->webView->scrollView()->refreshHeader()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return !tab->webView->scrollView()->refreshHeader()->isRefreshing(); }));
    QVERIFY(TestSupport::waitFor([] { return Singleton::shareInstance()->loadingCount() == 0; }));
    // The tab still routes its links.
    tab->JumpTo(QStringLiteral("12"));
    QVERIFY(TestSupport::waitFor([&] { return f->topName(tab) == u"BigPassList"; }));
}

void tst_PlayAndEarnView::requestsSurviveFaults_data()
{
    TestSupport::FaultMatrix::addRows({ QStringLiteral("get_play_earn_info"), QStringLiteral("get_wealth_detail_task"),
                                        QStringLiteral("get_wealth_task"), QStringLiteral("get_share_url") });
}

void tst_PlayAndEarnView::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    QVERIFY(sharedTabReady());
    TestSupport::FaultStep step;
    step.service = request == u"get_share_url" ? QStringLiteral("AddressService") : QStringLiteral("ActivityService");
    step.action = request;
    if (request == u"get_play_earn_info") {
        tab->SelectPid = 1202;
        step.refusal = TestSupport::RefusalNotice::Nothing;
        step.act = [&] { tab->JumpTo(QStringLiteral("7")); };
        step.succeeded = [&] { return f->topName(tab) == u"BigPassList"; };
    } else if (request == u"get_wealth_detail_task") {
        step.act = [&] { tab->JumpTo(QStringLiteral("2")); };
        step.succeeded = [&] { return f->topName(tab) == u"ShakeActivity"; };
    } else if (request == u"get_wealth_task") {
        step.refusal = TestSupport::RefusalNotice::Nothing;
        step.act = [&] { tab->JumpTo(QStringLiteral("5")); };
        step.succeeded = [&] { return f->topName(tab) == u"NoviceTaskView"; };
    } else {
        // The partner entry shows a refusal's code (its "Message" comes with the pocket-money pages).
        const bool noResult = fault == TestSupport::FaultKind::Http500 || fault == TestSupport::FaultKind::NoResult;
        step.refusal = TestSupport::RefusalNotice::Fixed;
        step.refusalText = noResult ? QStringLiteral("404") : QStringLiteral("9999");
        step.act = [&] { tab->JumpTo(QStringLiteral("14")); };
        step.succeeded = [&] { return f->topName(tab) == u"QDDView"; };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_PlayAndEarnView)
#include "tst_PlayAndEarnView.moc"
