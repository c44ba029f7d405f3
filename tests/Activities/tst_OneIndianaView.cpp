// The one-yuan draw page as a user meets it: its title, the history its back button walks, and
// a pay link that opens the pay page, whose result loads the server's result page here; a draw
// order paid from the mall's draw page with each local pay client.
#include "OneIndianaPaySteps.h"
#include "TestMain.h"

#include "Activities/Lottery/OneIndianaView.h"
#include "Common/WebHosts.h"
#include "Home/TopicLinkRules.h"

class tst_OneIndianaView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        s = std::make_unique<OneIndianaPay::Session>();
        f = s->f.get();
    }
    void cleanup() { s.reset(); }
    void payLinkOpensThePayPage_data();
    void payLinkOpensThePayPage();
    void backWalksTheHistory();
    void paysFromTheDrawPage_data();
    void paysFromTheDrawPage();
    void pageThatDoesNotLoad_data();
    void pageThatDoesNotLoad();
    void onlyAWebAddressLoads();
    void resultPageAsksTheOrder_data();
    void resultPageAsksTheOrder();

private:
    OneIndianaView *open(const QString &title, const QString &path = QStringLiteral("/topic.html"))
    {
        auto *page = new OneIndianaView(Kit::Screen::bounds(), f->sandbox.server().baseUrl() + path, title);
        page->present();
        return page;
    }

    std::unique_ptr<OneIndianaPay::Session> s;
    MineFixture *f = nullptr;
};

void tst_OneIndianaView::payLinkOpensThePayPage_data()
{
    QTest::addColumn<QString>("result"); // null: outside the pay clients' tables
    QTest::newRow("paid") << "1";
    QTest::newRow("cancelled") << "0";
    QTest::newRow("no result") << QString();
}

void tst_OneIndianaView::payLinkOpensThePayPage()
{
    QFETCH(QString, result);
    f->storeLogin(Sandbox::Seed::seller, 0);
    OneIndianaView *page = open(QStringLiteral("广告4"));
    QCOMPARE(page->titleName, QStringLiteral("Tovima--做中国最靠谱的云商平台"));
    const QString base = f->sandbox.server().baseUrl();
    // A link that already carries the result loads and is recorded.
    const QUrl done(base + "/pay_result.html?payId=9&success=1");
    QVERIFY(page->shouldStartLoadWithRequest(page->web, done, Kit::NavigationType::LinkClicked));
    QVERIFY(page->UrlDataSource.contains(done.toString()));
    // A pay link is refused here and opens the pay page for the digits after "payId=".
    const int recorded = page->UrlDataSource.size();
    QVERIFY(!page->shouldStartLoadWithRequest(page->web, QUrl(base + "/one.html?payId=123abc"),
                                              Kit::NavigationType::LinkClicked));
    QCOMPARE(page->UrlDataSource.size(), recorded);
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<OneIndianaPayOrderView>().isEmpty(); }));
    auto *pay = f->pages<OneIndianaPayOrderView>().first();
    QCOMPARE(pay->OrderId, 123);
    QPointer<OneIndianaPayOrderView> payAlive(pay);
    pay->payBack(result);
    // The block ran and the pay page went at once.
    QVERIFY(!payAlive || !payAlive->parentWidget());
    const QString address = TopicLinkRules::payResultAddress(WebHosts::mobileWebHost(), 123, result);
    if (result.isNull()) {
        QVERIFY(TestSupport::runQueued());
        QVERIFY(!page->UrlDataSource.contains(address));
        return;
    }
    QVERIFY(TestSupport::waitFor([&] { return page->UrlDataSource.contains(QUrl(address).toString()); }));
}

void tst_OneIndianaView::backWalksTheHistory()
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    OneIndianaView *page = open(QStringLiteral("一元夺宝"));
    QCOMPARE(page->titleName, QStringLiteral("一元夺宝"));
    const QString first = f->sandbox.server().baseUrl() + "/topic.html";
    QVERIFY(TestSupport::waitFor([&] { return page->UrlDataSource == QStringList { first }; }));
    const QString second = f->sandbox.server().baseUrl() + "/rules.html";
    page->web->loadRequest(QUrl(second));
    QVERIFY(TestSupport::waitFor([&] { return page->UrlDataSource.size() == 2; }));
    // Two entries: back loads the first again and one entry is left.
    page->ViewBack();
    QVERIFY(TestSupport::waitFor([&] { return page->UrlDataSource == QStringList { first }; }));
    // One entry: back closes the page.
    QPointer<OneIndianaView> alive(page);
    page->ViewBack();
    QVERIFY(TestSupport::waitFor([&] {
        MineFixture::flush();
        return !alive;
    }));
}

void tst_OneIndianaView::paysFromTheDrawPage_data()
{
    QTest::addColumn<bool>("weChat");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("shown"); // what the mall's result page says
    QTest::newRow("Alipay paid") << false << "支付" << "1" << "支付成功 · 880002";
    QTest::newRow("WeChat paid") << true << "支付" << "1" << "支付成功 · 880002";
    QTest::newRow("Alipay cancelled") << false << "取消" << "0" << "支付已取消 · 880002";
}

void tst_OneIndianaView::paysFromTheDrawPage()
{
    QFETCH(bool, weChat);
    QFETCH(QString, answer);
    QFETCH(QString, result);
    QFETCH(QString, shown);
    OneIndianaView *page = open(QStringLiteral("一元夺宝"), QStringLiteral("/one_yuan.html"));
    const QString draw = f->sandbox.server().baseUrl() + "/one_yuan.html";
    QVERIFY(PaymentTest::webPayShows(page->web, QStringLiteral("pay5")));
    QCOMPARE(page->UrlDataSource, QStringList{draw});
    if (weChat)
        TestSupport::screenshot(f->window->window(), QStringLiteral("one-yuan-draw"));
    // The buyer taps "立即支付" of the five-yuan draw: the pay page opens over the draw page.
    PaymentTest::webPayTap(page->web, QStringLiteral("pay5"));
    OneIndianaPayOrderView *pay = PaymentTest::waitForPage<OneIndianaPayOrderView>();
    QVERIFY(pay);
    QCOMPARE(pay->OrderId, 880002);
    QVERIFY(TestSupport::waitFor([pay] { return pay->alipayRow && AccountPageFixture::settle(1); }));
    TestSupport::click(weChat ? pay->weChatRow : pay->alipayRow);
    QVERIFY(OneIndianaPay::answerSheet(answer));
    // The draw page loads the mall's result page for the order in its own web view.
    const QString address
        = QUrl(TopicLinkRules::payResultAddress(WebHosts::mobileWebHost(), 880002, result)).toString();
    QVERIFY(TestSupport::waitFor([page, &address] { return page->web->url().toString() == address; }));
    QVERIFY(OneIndianaPay::webShowsText(page->web, QStringLiteral("r"), shown));
    QVERIFY(PaymentTest::pages<OneIndianaPayOrderView>().isEmpty());
    QCOMPARE(s->paid(880002), result == u"1");
    QCOMPARE(page->UrlDataSource, (QStringList{draw, address}));
    if (weChat)
        TestSupport::screenshot(f->window->window(), QStringLiteral("one-yuan-result"));
    // Back returns to the draw page.
    page->ViewBack();
    QVERIFY(TestSupport::waitFor([page, &draw] { return page->UrlDataSource == QStringList{draw}; }));
}

void tst_OneIndianaView::resultPageAsksTheOrder_data()
{
    QTest::addColumn<bool>("paid");    // the order's state on the server
    QTest::addColumn<QString>("result"); // what the pay client said
    QTest::addColumn<QString>("shown");
    QTest::newRow("said paid, is paid") << true << "1" << "支付成功 · 880001";
    QTest::newRow("said paid, is not") << false << "1" << "支付未完成，请稍后刷新 · 880001";
    QTest::newRow("cancelled") << false << "0" << "支付已取消 · 880001";
}

void tst_OneIndianaView::resultPageAsksTheOrder()
{
    QFETCH(bool, paid);
    QFETCH(QString, result);
    QFETCH(QString, shown);
    f->sandbox.server().store().exec(QStringLiteral("UPDATE one_yuan_orders SET paid = ? WHERE id = 880001"), { paid ? 1 : 0 });
    const QString address = QUrl(TopicLinkRules::payResultAddress(WebHosts::mobileWebHost(), 880001, result)).toString();
    auto *page = new OneIndianaView(Kit::Screen::bounds(), address, QStringLiteral("一元夺宝"));
    page->present();
    QVERIFY(OneIndianaPay::webShowsText(page->web, QStringLiteral("r"), shown));
    if (!paid && result == u"1")
        TestSupport::screenshot(f->window->window(), QStringLiteral("one-yuan-result-unpaid"));
}

void tst_OneIndianaView::pageThatDoesNotLoad_data()
{
    QTest::addColumn<bool>("reachable"); // false: an address the opener gave that is none
    QTest::newRow("host refuses") << true;
    QTest::newRow("no address") << false;
}

void tst_OneIndianaView::pageThatDoesNotLoad()
{
    QFETCH(bool, reachable);
    TestSupport::ClosedPort closed;
    const QString address = reachable ? closed.url() + QStringLiteral("one_yuan.html") : QStringLiteral("一元夺宝 首页");
    auto *page = new OneIndianaView(Kit::Screen::bounds(), address, QStringLiteral("一元夺宝"));
    page->present();
    QPointer<OneIndianaView> alive(page);
    if (reachable) {
        // The load was allowed and failed; the page stays with its title and back button.
        QVERIFY(TestSupport::waitFor([page] { return page->UrlDataSource.size() == 1 && !page->web->isLoading(); }));
    }
    QVERIFY(TestSupport::runQueued());
    QVERIFY(alive && alive->parentWidget());
    QCOMPARE(page->titleName, QStringLiteral("一元夺宝"));
    QCOMPARE(page->UrlDataSource.size(), reachable ? 1 : 0);
    page->ViewBack();
    QVERIFY(TestSupport::waitFor([&alive] {
        MineFixture::flush();
        return !alive;
    }));
}

// An item's address that is no web address (here a page in the link itself) is not loaded.
void tst_OneIndianaView::onlyAWebAddressLoads()
{
    auto *page = new OneIndianaView(Kit::Screen::bounds(), QStringLiteral("data:text/html,x"), QStringLiteral("一元夺宝"));
    page->present();
    QVERIFY(page->web->request().isEmpty());
    QVERIFY(TestSupport::runQueued());
    QVERIFY(page->UrlDataSource.isEmpty());
}

MALL_TEST_MAIN(tst_OneIndianaView)
#include "tst_OneIndianaView.moc"
