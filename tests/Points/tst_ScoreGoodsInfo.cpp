// The points goods page: its web page and title, the customer-service button by the chat's
// login state and the service's reply, and "立即购买" opening a new buy panel each time.
#include "ScoreMallFixture.h"
#include "TestMain.h"
#include "WebPageText.h"

#include "Common/Community/ShareMethodGoods.h"
#include "Common/Models/ScrollGoodsModel.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Points/ScoreGoodsInfo.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"

// Checks the points goods page against a sandbox server that each test gets anew from its own
// ScoreMallFixture. The page test goes through ShareMethodGoods, so it also covers how the web
// address is built. The other two tests use openPage with a text that is no address, which leaves
// only the bar's buttons to examine. What the buttons lead to is read from the fixture's list of
// open pages, its top page and its count of sent requests.
class tst_ScoreGoodsInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void pageOfTheGoods();
    void customerService_data();
    void customerService();
    void buyNowOpensANewPanelEachTime();

private:
    ScoreGoodsInfo *openPage(const QString &address);
    std::unique_ptr<ScoreMallFixture> f;
};

void tst_ScoreGoodsInfo::init()
{
    f = std::make_unique<ScoreMallFixture>();
}

void tst_ScoreGoodsInfo::cleanup()
{
    // Settling comes before the reset, so that work still under way finds the fixture alive.
    AccountPageFixture::settle();
    f.reset();
}

ScoreGoodsInfo *tst_ScoreGoodsInfo::openPage(const QString &address)
{
    auto goods = std::make_shared<ScrollGoodsModel>();
    goods->good_id = QStringLiteral("770001");
    goods->good_name = QStringLiteral("积分 蓝牙耳机");
    auto *page = new ScoreGoodsInfo(Kit::Screen::bounds(), address, goods);
    page->present(f->root());
    return page;
}

void tst_ScoreGoodsInfo::pageOfTheGoods()
{
    // Opened as the mall opens it: the template with "#" made "&" and the goods id.
    auto goods = std::make_shared<ScrollGoodsModel>();
    goods->good_id = QStringLiteral("770001");
    goods->good_name = QStringLiteral("积分 蓝牙耳机");
    ShareMethodGoods::openPointsGoodsPage(goods, f->root());
    // The page is waited for, not expected as soon as the call returns.
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<ScoreGoodsInfo>().isEmpty(); }));
    auto *page = f->pages<ScoreGoodsInfo>().first();
    QCOMPARE(page->url, f->sandbox.server().baseUrl() + QStringLiteral("/goods.html?pid=770001&from=app"));
    QCOMPARE(page->titleLabel->text(), QStringLiteral("积分 蓝牙耳机"));
    // The web view starts 60 points down and is 110 shorter than the screen, so 50 points stay
    // free below it: on a height of 667 it runs from 60 to 617.
    QCOMPARE(page->webview->frame(), QRectF(0, 60, Kit::Screen::width(), Kit::Screen::height() - 110));
    QCOMPARE(page->buyButton->title(), QStringLiteral("立即购买"));
    QVERIFY(TestSupport::waitFor([&] { return page->webview->url() == QUrl(page->url); }));
    // The web page shows this goods: its picture, name and three points prices.
    const QString shown = TestSupport::webPageText(page->webview, QStringLiteral("积分 蓝牙耳机"));
    QVERIFY2(shown.contains(u"积分 蓝牙耳机"), qPrintable(shown));
    for (const char *price : { "积分直兑：100积分", "换购：40积分+2.50元", "直购价：12.50元" })
        QVERIFY2(shown.contains(QString::fromUtf8(price)), price);
    QVERIFY(!shown.contains(u"pid:"));
    QVERIFY(!TestSupport::screenshot(page, QStringLiteral("points-goods-page")).isEmpty());
}

void tst_ScoreGoodsInfo::customerService_data()
{
    // A QVariant column allows an invalid value, which stands for a login state that was never
    // stored, as distinct from a stored 0.
    QTest::addColumn<QVariant>("kefu");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("chat");
    QTest::newRow("logged in, contacts") << QVariant(1) << false << true;
    QTest::newRow("logged in, refusal") << QVariant(1) << true << false;
    QTest::newRow("logged out, contacts") << QVariant(0) << false << false;
    QTest::newRow("never logged in") << QVariant() << false << false;
}

void tst_ScoreGoodsInfo::customerService()
{
    QFETCH(QVariant, kefu);
    QFETCH(bool, refused);
    QFETCH(bool, chat);
    // An invalid value writes nothing, so the last row runs with the key absent.
    if (kefu.isValid())
        Kit::defaults().setObject(kefu, QStringLiteral("KeFuStats"));
    if (refused) {
        // The fault is in place before the page opens, so a GetConfigKey call made by the page or
        // by the tap is refused.
        Sandbox::Fault fault;
        fault.method = QStringLiteral("GetConfigKey");
        fault.mode = Sandbox::Fault::Mode::Code;
        f->sandbox.server().addFault(fault);
    }
    // An address that is no address loads nothing; the bar still works.
    ScoreGoodsInfo *page = openPage(QStringLiteral("not an address"));
    TestSupport::click(page->keFuButton);
    // Three rows expect that no chat opens, which can only be judged once nothing is on its way
    // any more.
    QVERIFY(ScoreMallFixture::quiet());
    // One comparison serves both outcomes: with chat true the top page must have this name, with
    // false it must have another.
    QCOMPARE(f->topName(page) == u"BaiChuanViewController", chat);
    if (!chat)
        QCOMPARE(Kit::Toast::lastText(), QStringLiteral("客服忙，请稍候再试"));
}

void tst_ScoreGoodsInfo::buyNowOpensANewPanelEachTime()
{
    ScoreGoodsInfo *page = openPage(QStringLiteral("not an address"));
    TestSupport::click(page->buyButton);
    QVERIFY(TestSupport::waitFor([&] { return f->pages<ScoreGoodsBuy>().size() == 1; }));
    // The QPointer becomes null when the panel is destroyed, which is what the wait after back()
    // looks for.
    QPointer<ScoreGoodsBuy> first = f->pages<ScoreGoodsBuy>().first();
    QCOMPARE(first->info, page->info);
    QCOMPARE(first->type, 0);
    QVERIFY(ScoreMallFixture::quiet());
    first->back();
    QVERIFY(TestSupport::waitFor([&] { return !first; }));
    QVERIFY(page->isVisible());
    TestSupport::click(page->buyButton);
    // The first panel is gone by now, so the one found here must be new.
    QVERIFY(TestSupport::waitFor([&] { return f->pages<ScoreGoodsBuy>().size() == 1; }));
    // One specification request for each panel makes two; a panel shown again without loading
    // would leave the count at 1.
    QVERIFY(TestSupport::waitFor([&] { return f->sent(QStringLiteral("get_integralgoods_spec")) == 2; }));
}

MALL_TEST_MAIN(tst_ScoreGoodsInfo)
#include "tst_ScoreGoodsInfo.moc"
