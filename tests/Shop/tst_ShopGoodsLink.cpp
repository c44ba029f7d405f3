// The shared link and text of a shop goods, from the configured goods link.
#include "TestMain.h"

#include "Account/ShopLinkRule.h"
#include "Shop/Shelf/ShopGoodsListPart.h"

#include <QTest>

// Checks the two texts a shared goods goes out with, its link and its caption, with no server or
// page behind them. Each _data function sets inputs beside the exact string wanted, and its
// partner builds the string for one row and compares it whole. The goods id 123 and seller id 456
// are fixed in link(), so they reappear in the expected links.
class tst_ShopGoodsLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void link_data();
    void link();
    void shareText_data();
    void shareText();
};

void tst_ShopGoodsLink::link_data()
{
    QTest::addColumn<QString>("configured");
    // The rows must write qint64(1), since QtTest refuses a plain int in this column.
    QTest::addColumn<qint64>("logo");
    QTest::addColumn<QString>("link");
    QTest::newRow("pid template") << "http://mall.test/shop_goods.html?pid={pid}" << qint64(1)
                                  << "http://mall.test/shop_goods.html?pid=123&logo=1&sellerId=456";
    QTest::newRow("no =") << "http://mall.test/g" << qint64(1) << "http://mall.test/g=123&logo=1&sellerId=456";
    // The link is cut at its first =: "T?a=" stays, 123 follows, and pid and b are dropped.
    QTest::newRow("several =") << "T?a=1&pid={pid}&b=2" << qint64(0) << "T?a=123&logo=0&sellerId=456";
    QTest::newRow("no stored logo flag") << "T?pid={pid}" << qint64(0) << "T?pid=123&logo=0&sellerId=456";
    QTest::newRow("= first") << "=x" << qint64(1) << "=123&logo=1&sellerId=456";
}

void tst_ShopGoodsLink::link()
{
    QFETCH(QString, configured);
    QFETCH(qint64, logo);
    QFETCH(QString, link);
    QCOMPARE(ShopLinkRule::goodsLink(configured, 123, logo, QStringLiteral("456")), link);
}

void tst_ShopGoodsLink::shareText_data()
{
    QTest::addColumn<bool>("special");
    QTest::addColumn<bool>("promotion");
    QTest::addColumn<QString>("minSell");
    QTest::addColumn<QString>("text");
    QTest::newRow("special price") << true << false << "49.2" << "金骏眉\n特价：￥49.20";
    // A promotion reads like a plain goods; only a special price gets the 特价 label.
    QTest::newRow("promotion") << false << true << "49.21" << "金骏眉\n￥49.21";
    QTest::newRow("plain") << false << false << "8" << "金骏眉\n￥8.00";
    QTest::newRow("no lowest price") << false << false << QString() << "金骏眉\n￥0.00";
    // Text that is no number still yields a price, 0.00.
    QTest::newRow("lowest price not a number") << true << false << "abc" << "金骏眉\n特价：￥0.00";
}

void tst_ShopGoodsLink::shareText()
{
    QFETCH(bool, special);
    QFETCH(bool, promotion);
    QFETCH(QString, minSell);
    QFETCH(QString, text);
    ShopInfo info;
    info.name = QStringLiteral("金骏眉");
    info.zis_special_price = special;
    info.isCX = promotion;
    info.min_sell = minSell;
    QCOMPARE(ShopGoodsListPart::shareText(info), text);
}

MALL_TEST_GUILESS_MAIN(tst_ShopGoodsLink)
#include "tst_ShopGoodsLink.moc"
