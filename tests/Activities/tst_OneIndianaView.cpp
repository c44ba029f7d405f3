// The one-yuan draw page as a user meets it: its title, the history its back button walks, and
// a pay link that opens the pay page, whose result loads the server's result page here.
#include "TestMain.h"

#include "Activities/Lottery/OneIndianaPayOrderView.h"
#include "Activities/Lottery/OneIndianaView.h"
#include "Common/WebHosts.h"
#include "Home/TopicLinkRules.h"
#include "Kit/Screen.h"
#include "MineFixture.h"
#include "Waiting.h"
#include "sandbox/Server.h"

class tst_OneIndianaView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { f = std::make_unique<MineFixture>(); }
    void cleanup() { f.reset(); }
    void payLinkOpensThePayPage_data();
    void payLinkOpensThePayPage();
    void backWalksTheHistory();

private:
    OneIndianaView *open(const QString &title)
    {
        auto *page = new OneIndianaView(Kit::Screen::bounds(), f->sandbox.server().baseUrl() + "/topic.html", title);
        page->present();
        return page;
    }

    std::unique_ptr<MineFixture> f;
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

MALL_TEST_MAIN(tst_OneIndianaView)
#include "tst_OneIndianaView.moc"
