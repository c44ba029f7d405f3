// The web pages the sandbox serves for its catalogue: each goods page shows its own goods
// (picture, name, price, specs, the import-tax rule of cross-border goods), each topic its own
// goods, and every link and picture a page offers answers. Also the region names of addresses
// and orders: every region the client's picker offers has its name on the server. And a seller's
// shop page: the shop and the goods on its shelf as buyers see them.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "Kit/Bundle.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Handlers.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>
#include <QUrl>

using namespace SandboxTest;

namespace {

// The addresses of a page's links and pictures, made absolute on the sandbox's host.
QStringList addressesIn(const QString &html, const QString &base)
{
    // Only double-quoted, non-empty attributes match. An address written with single quotes would
    // go unnoticed by the tests that follow the links.
    static const QRegularExpression attribute(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
    QStringList out;
    // There is no step expression because it.next() in the body moves the iterator on.
    for (auto it = attribute.globalMatch(html); it.hasNext();) {
        // In HTML the & of a query is written &amp;. Left as it is, "?pid=1&amp;from=app" would
        // send a parameter called "amp;from".
        QString address = it.next().captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        // Only addresses that start with a slash get the host in front; the others are taken as
        // complete.
        out << (address.startsWith(u'/') ? base + address : address);
    }
    return out;
}

// The tracking address as the client makes it from the mall's template: the carrier code, name
// and waybill, escaped, and "&type=b2b".
QString trackingAddress(const QString &code, const QString &name, const QString &waybill)
{
    // The arg() with three arguments fills all markers in one pass, so an escape inside the name
    // is not read as a marker: 速 becomes %E9%80%9F, and its %80 stays as it is. Only the name is
    // escaped, so the code and waybill must be plain characters already.
    return QStringLiteral("/express.html?fcode=%1&fname=%2&dCode=%3&type=b2b")
        .arg(code, QString::fromLatin1(QUrl::toPercentEncoding(name)), waybill);
}

// The page's text without its markup.
QString textOf(const QString &html)
{
    // Each tag becomes a space so that the words of neighbouring elements do not run together. In
    // turn, a text broken by a tag in its middle no longer matches as one piece. Entities such as
    // &amp; stay escaped.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return QString(html).replace(tag, QStringLiteral(" "));
}

} // namespace

// Each test builds its own Fixture, so the tests that ship an order, add a ledger row or fill a
// shelf change only their own server and may run in any order.
class tst_SandboxWebPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goodsPageShowsItsGoods_data();
    void goodsPageShowsItsGoods();
    void unknownGoods();
    void topicsListTheirGoods_data();
    void topicsListTheirGoods();
    void trackingShowsTheParcel_data();
    void trackingShowsTheParcel();
    void shippingStartsTheHistory();
    void feastListsThePocketMoneyGoods();
    void rankingFollowsTheGrabs();
    void everyPickableRegionHasItsName();
    void shopPageShowsTheShop_data();
    void shopPageShowsTheShop();
    void shopPageFollowsTheShelf();
    void unknownShop();
};

// The texts under "shown" may stand anywhere on the page. taxRule tells whether the page must have
// the element with the id "tax" or must not have it.
void tst_SandboxWebPages::goodsPageShowsItsGoods_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("taxRule");
    QTest::newRow("cross-border")
        << "/goods.html?pid=900001&from=app"
        << QStringList { "澳洲进口奶粉 900g", "￥99.00", "段位：1段 / 2段 / 3段", "适用税率为11.9%", "每件税费￥10.00",
                         "若订单总税额≤50元则免征" }
        << true;
    // A second rate next to the 11.9% above proves that the page takes the rate from the goods.
    QTest::newRow("cross-border, other rate")
        << "/goods.html?pid=900004" << QStringList { "瑞士进口机械手表", "￥800.00", "款式：标准款 / 典藏款", "适用税率为20%" }
        << true;
    // Points goods show three ways to buy: points alone, points with money, and money alone.
    QTest::newRow("points goods")
        << "/goods.html?pid=100200&from=app"
        << QStringList { "积分兑换保温杯", "积分直兑：800积分", "换购：500积分+20.00元", "直购价：89.00元" } << false;
    QTest::newRow("mall goods")
        << "/goods.html?pid=130001" << QStringList { "西湖龙井绿茶", "￥49.21", "规格：100g / 250g", "包装：简装 / 礼盒" }
        << false;
    // The same goods as in the row above, through the shop's own page, at the same price.
    QTest::newRow("shop goods") << "/shop_goods.html?pid=130001" << QStringList { "西湖龙井绿茶", "￥49.21" } << false;
}

void tst_SandboxWebPages::goodsPageShowsItsGoods()
{
    QFETCH(QString, path);
    QFETCH(QStringList, shown);
    QFETCH(bool, taxRule);
    Fixture f;
    const QString base = f.server.baseUrl();
    const Fetched page = httpGet(base + path);
    QCOMPARE(page.status, 200);
    for (const QString &text : shown)
        QVERIFY2(page.body.contains(text), qPrintable(text));
    // Compared both ways, so a tax rule on goods that are not cross-border fails as well as a
    // missing one.
    QCOMPARE(page.body.contains(QStringLiteral("id=\"tax\"")), taxRule);
    // A "{base}" left in the body would be a template marker that was never filled with the host.
    QVERIFY(!page.body.contains(QStringLiteral("{base}")));
    // The two signs are different characters, U+00A5 and U+FFE5, so both are looked for. As the
    // sign stands right before the digits, ￥10.00 does not count as ￥0.00.
    QVERIFY(!page.body.contains(QStringLiteral("¥0.00")) && !page.body.contains(QStringLiteral("￥0.00")));
    // The picture and every other address on the page answer.
    const QStringList addresses = addressesIn(page.body, base);
    // Without this the loop below would pass on a page with no addresses at all.
    QVERIFY(!addresses.isEmpty());
    for (const QString &address : addresses)
        QVERIFY2(httpGet(address).status == 200, qPrintable(address));
}

void tst_SandboxWebPages::unknownGoods()
{
    Fixture f;
    // An id that no goods has, no id, and an id that is not a number all have to end in the same
    // 404 page.
    for (const char *path : { "/goods.html?pid=1", "/goods.html", "/goods.html?pid=abc" }) {
        const Fetched page = httpGet(f.server.baseUrl() + QLatin1String(path));
        QCOMPARE(page.status, 404);
        QVERIFY(page.body.contains(QStringLiteral("该商品不存在或已下架")));
    }
}

void tst_SandboxWebPages::topicsListTheirGoods_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("links"); // what every pay or goods link of the page holds
    // The &amp; in some of these paths is meant to be there: it is sent without being undone, so
    // the server receives a parameter "amp;from" and still has to find the topic by its id.
    QTest::newRow("plaza topic") << "/topic.html?id=902&amp;from=plaza" << "广场专题" << "pid=";
    QTest::newRow("plaza new goods") << "/topic.html?id=1102&amp;from=plaza" << "广场新品" << "pid=";
    QTest::newRow("food topic") << "/topic.html?id=901&from=home" << "饕餮盛宴" << "pid=";
    // Without an id the page falls back to a general topic that lists goods too.
    QTest::newRow("no id") << "/topic.html" << "精选专题" << "pid=";
    QTest::newRow("one-yuan draw") << "/topic.html?id=17&amp;from=plaza" << "一元夺宝" << "payId=";
}

void tst_SandboxWebPages::topicsListTheirGoods()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QFETCH(QString, links);
    Fixture f;
    const QString base = f.server.baseUrl();
    const Fetched page = httpGet(base + path);
    QCOMPARE(page.status, 200);
    QVERIFY(page.body.contains(QStringLiteral("<title>%1</title>").arg(title)));
    int goodsLinks = 0;
    Sandbox::Store &store = f.server.store();
    for (const QString &address : addressesIn(page.body, base)) {
        const QUrl url(address);
        // The fragment is added because an address like "/#/pay?payId=5" keeps its parameters
        // after the #, where url.query() is empty.
        const QString query = url.query() + url.fragment();
        if (address.contains(QStringLiteral("pid="))) {
            // A goods link names a goods of the catalogue, whose page shows it.
            ++goodsLinks;
            // A pid without digits gives an empty capture and so the id 0, which is left to the
            // name check below.
            const qint64 id = QRegularExpression(QStringLiteral("pid=(\\d+)")).match(address).captured(1).toLongLong();
            const QString name = store.value(QStringLiteral("SELECT good_name FROM goods WHERE good_id = ?"), { id }).toString();
            QVERIFY2(!name.isEmpty(), qPrintable(address));
            // The page holds the name in its escaped form, so a name with & or < would not be
            // found unescaped.
            QVERIFY2(httpGet(address).body.contains(name.toHtmlEscaped()), qPrintable(address));
        } else if (query.contains(QStringLiteral("payId=")) && !query.contains(QStringLiteral("success"))) {
            // A pay link names a draw order waiting for its payment.
            ++goodsLinks;
            // The pay link itself is not requested; it is enough that its id is found among the
            // draw orders. Links that carry both payId= and "success" go to the branch below and
            // are fetched like ordinary ones.
            const qint64 id = QRegularExpression(QStringLiteral("payId=(\\d+)")).match(address).captured(1).toLongLong();
            QVERIFY2(!store.one(QStringLiteral("SELECT * FROM one_yuan_orders WHERE id = ?"), { id }).isEmpty(),
                     qPrintable(address));
        } else {
            QVERIFY2(httpGet(address).status == 200, qPrintable(address));
        }
    }
    // Goods links and pay links count alike here; the check after it asks for the kind that the
    // row expects.
    QVERIFY(goodsLinks > 0);
    QVERIFY(page.body.contains(links));
}

// "shown" and "notShown" are matched against the page's text without its tags. The second list
// keeps the states apart: a parcel on its way must not also read as delivered.
void tst_SandboxWebPages::trackingShowsTheParcel_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("notShown");
    // An order waiting for shipment has no carrier nor waybill yet.
    QTest::newRow("not shipped yet") << trackingAddress(QString(), QString(), QString()) << 200
                                     << QStringList { "暂无物流信息", "尚未发货" } << QStringList { "运输中", "已签收", "物流公司" };
    // The marker "{first event}" is replaced in the test function, because the seeded time moves
    // with the mall's day and cannot be written here.
    QTest::newRow("on its way") << trackingAddress("shunfeng", "顺丰速运", "SF10020001") << 200
                                << QStringList { "运输中", "物流公司：顺丰速运", "运单号：SF10020001", "{first event}",
                                                 "顺丰速运已揽收", "快件已到达杭州市派送站" }
                                << QStringList { "已签收", "暂无物流信息" };
    QTest::newRow("delivered") << trackingAddress("shunfeng", "顺丰速运", "SF10150001") << 200
                               << QStringList { "已签收", "签收人：", "运单号：SF10150001" } << QStringList { "运输中" };
    // The name in the address is made up on purpose. The page has to show the carrier stored for
    // waybill ZT190003 and nothing of the name it was asked with.
    QTest::newRow("the carrier of the order, not of the address")
        << trackingAddress("zhongtong", "别的快递", "ZT190003") << 200 << QStringList { "物流公司：中通快递", "运输中" }
        << QStringList { "别的快递" };
    // The address leaves the name empty, yet the page has to name the carrier in full.
    QTest::newRow("a prize's parcel, carrier by its code") << trackingAddress("yuantong", QString(), "YT810002") << 200
                                                           << QStringList { "物流公司：圆通速递", "已签收" } << QStringList {};
    // An unknown waybill is repeated on the 404 page, so the reader sees what was looked for, but
    // it gets no parcel state.
    QTest::newRow("unknown waybill") << trackingAddress("shunfeng", "顺丰速运", "SF404") << 404
                                     << QStringList { "查无此单", "SF404" } << QStringList { "运输中", "已签收" };
}

void tst_SandboxWebPages::trackingShowsTheParcel()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, notShown);
    Fixture f;
    const Fetched page = httpGet(f.server.baseUrl() + path);
    QCOMPARE(page.status, status);
    // Tags are removed first, so a word inside an attribute or a class name does not count as
    // shown.
    const QString text = textOf(page.body);
    // The text is copied for each turn because the replace below changes it; texts without the
    // marker stay as they are.
    for (QString expected : shown) {
        // The waybill's first event as seeded, a day counted from the mall's.
        expected.replace(QStringLiteral("{first event}"),
                         f.server.store()
                             .value(QStringLiteral("SELECT MIN(at) FROM parcel_events WHERE delivery_code = 'SF10020001'"))
                             .toString());
        QVERIFY2(text.contains(expected), qPrintable(expected));
    }
    for (const QString &unexpected : notShown)
        QVERIFY2(!text.contains(unexpected), qPrintable(unexpected));
    // The page tells the parcel, not the address it was asked with.
    for (const char *asked : { "fcode", "dCode", "type", "b2b" })
        QVERIFY2(!page.body.contains(QLatin1String(asked)), asked);
}

void tst_SandboxWebPages::shippingStartsTheHistory()
{
    Fixture f;
    Sandbox::Store &store = f.server.store();
    // Asked with no carrier and no waybill, as the client does for an order that has not been
    // shipped.
    const QString before = httpGet(f.server.baseUrl() + trackingAddress(QString(), QString(), QString())).body;
    QVERIFY(before.contains(QStringLiteral("暂无物流信息")));
    // The time carries its own offset of eight hours, and the page has to print the same
    // wall-clock time, 09:15:00, whatever the zone of the machine.
    const QDateTime shippedAt(QDate(2026, 12, 20), QTime(9, 15), QTimeZone(8 * 3600));
    // shipOrder works on the store directly, with no request in between. It returns its error as
    // text, so an empty string means that the order was shipped.
    QCOMPARE(Sandbox::Handlers::shipOrder(store, QStringLiteral("201604010006"), QStringLiteral("韵达快递"),
                                          QStringLiteral("yunda"), QStringLiteral("YD2026"), shippedAt),
             QString());
    const QString after = textOf(httpGet(f.server.baseUrl() + trackingAddress("yunda", "韵达快递", "YD2026")).body);
    QVERIFY(after.contains(QStringLiteral("物流公司：韵达快递")));
    QVERIFY(after.contains(QStringLiteral("2026-12-20 09:15:00")));
    QVERIFY(after.contains(QStringLiteral("商家已发货，韵达快递已揽收，运单号 YD2026")));
    QVERIFY(after.contains(QStringLiteral("运输中")));
    // Shipping writes the first event only; the parcel must not look delivered yet.
    QVERIFY(!after.contains(QStringLiteral("已签收")));
}

void tst_SandboxWebPages::feastListsThePocketMoneyGoods()
{
    Fixture f;
    const QString base = f.server.baseUrl();
    // The address the pocket-money account hands out, with its own parameters.
    const Fetched page = httpGet(base + QStringLiteral("/pocket_feast.html?from=pocket&day=1"));
    QCOMPARE(page.status, 200);
    QVERIFY(page.body.contains(QStringLiteral("<title>饕餮盛宴</title>")));
    // The page must not repeat the parameters it was asked with.
    QVERIFY(!page.body.contains(QStringLiteral("from=pocket")) && !page.body.contains(QStringLiteral("day=1")));
    Sandbox::Store &store = f.server.store();
    // A set, because a page may link the same goods more than once, for instance from its picture
    // and from its name.
    QSet<qint64> listed;
    for (const QString &address : addressesIn(page.body, base)) {
        // Links that name no goods only need to answer; the checks on pocket money are for the
        // others.
        if (!address.contains(QStringLiteral("pid="))) {
            QVERIFY2(httpGet(address).status == 200, qPrintable(address));
            continue;
        }
        // Each goods link names goods that take pocket money, and its page shows them.
        const qint64 id = QRegularExpression(QStringLiteral("pid=(\\d+)")).match(address).captured(1).toLongLong();
        const QVariantMap goods = store.one(QStringLiteral("SELECT good_name, is_virtual FROM goods WHERE good_id = ?"), { id });
        QVERIFY2(!goods.isEmpty(), qPrintable(address));
        const bool pocketOnly = goods.value(QStringLiteral("is_virtual")).toInt() == 2;
        // The largest pocket-money part among the goods' products, in fen. MAX over no rows is
        // NULL, which IFNULL turns into 0, so goods without products pass only if they are sold
        // for pocket money alone.
        const qint64 pocketFen = store.value(QStringLiteral("SELECT IFNULL(MAX(virtual_amount), 0) FROM goods_products WHERE goods_id = ?"),
                                             { id }).toLongLong();
        QVERIFY2(pocketOnly || pocketFen > 0, qPrintable(address));
        QVERIFY2(httpGet(address).body.contains(goods.value(QStringLiteral("good_name")).toString().toHtmlEscaped()), qPrintable(address));
        listed << id;
    }
    // The pocket-money-only gift box and goods that pocket money pays a part of.
    QVERIFY(listed.contains(120004));
    QVERIFY(listed.contains(160003));
    // The two kinds carry different labels, one for goods sold only for pocket money and one for
    // the part it can pay, and both have to appear.
    QVERIFY(page.body.contains(QStringLiteral("私房钱专享")));
    QVERIFY(page.body.contains(QStringLiteral("私房钱可抵￥")));
}

void tst_SandboxWebPages::rankingFollowsTheGrabs()
{
    Fixture f;
    Sandbox::Store &store = f.server.store();
    // Fetches the page anew on each call, so the second use below sees the ledger row added in
    // between. Each entry is the owner's name, a space and the amount, in the order of the table.
    const auto placesOf = [&] {
        const QString text = httpGet(f.server.baseUrl() + QStringLiteral("/pocket_ranking.html")).body;
        QStringList names;
        // Takes the second cell as the name, skips the third and reads the amount from the fourth,
        // which may carry attributes. A row built differently is left out without an error, so a
        // change of the table's layout has to be followed here.
        static const QRegularExpression row(QStringLiteral("<tr><td>\\d+</td><td>([^<]+)</td><td>[^<]*</td><td[^>]*>￥([0-9.]+)</td>"));
        for (auto it = row.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            names << match.captured(1) + QLatin1Char(' ') + match.captured(2);
        }
        return names;
    };
    // Shop owners by the pocket money their grabs brought, as the ledger holds it.
    const QStringList places = placesOf();
    // Later places are read with value(), which gives an empty string past the end, so a short
    // list fails a comparison and does not crash.
    QVERIFY(places.size() >= 3);
    // The expected amounts are summed from the ledger, so they follow the seed. Only positive grab
    // entries of the pocket-money account count; yuanText turns the fen into the text that the
    // page shows.
    const auto sum = [&](qint64 seller) {
        return store.value(QStringLiteral("SELECT SUM(fen) FROM money_flows WHERE seller_id = ? AND account = 'virtual'"
                                          " AND kind = 'grab' AND fen > 0"), { seller }).toLongLong();
    };
    QCOMPARE(places.value(0), QStringLiteral("小李优选 %1").arg(Sandbox::yuanText(sum(1001))));
    QCOMPARE(places.value(1), QStringLiteral("阿晴的茶铺 %1").arg(Sandbox::yuanText(sum(1025))));
    QCOMPARE(places.value(2), QStringLiteral("小舟杂货 %1").arg(Sandbox::yuanText(sum(1027))));
    // A big grab moves its owner to the top; an owner without a shop is named by the seller's name.
    store.exec(QStringLiteral("INSERT INTO money_flows (seller_id, account, kind, state, fen, created_at, note)"
                              " VALUES (1003, 'virtual', 'grab', 'done', 5000, '2026-12-20 20:01:00', '私房钱抢兑')"));
    // 5000 fen are 50.00 yuan. The first place shows that this beats the seeded sums.
    QCOMPARE(placesOf().value(0), QStringLiteral("推广员老王 50.00"));
    // The list grows by one because seller 1003 had no place in it before.
    QCOMPARE(placesOf().size(), places.size() + 1);
}

void tst_SandboxWebPages::everyPickableRegionHasItsName()
{
    Fixture f;
    QFile file(Kit::Bundle::resourcePath(QStringLiteral("City.geojson")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray regions = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("Data")).toArray();
    // A file that does not parse gives an empty list, and the loop would then pass without
    // checking anything.
    QVERIFY(regions.size() > 3000);
    Sandbox::Store &store = f.server.store();
    for (const QJsonValue &value : regions) {
        const QJsonObject region = value.toObject();
        // Going through QVariant reads the id whether the file holds it as a number or as text.
        const qint64 id = region.value(QStringLiteral("area_id")).toVariant().toLongLong();
        // A region unknown to the server gives an empty name and fails the comparison.
        QCOMPARE(store.value(QStringLiteral("SELECT area_name FROM address_areas WHERE area_id = ?"), { id }).toString(),
                 region.value(QStringLiteral("area_name")).toString());
    }
}

void tst_SandboxWebPages::shopPageShowsTheShop_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("shown"); // in this order
    // The shop's name is listed twice because it has to appear in the title and again after the
    // sign.
    QTest::newRow("one goods") << "/shop.html?seller_id=1001&logo=0"
                               << QStringList { "<title>小李优选</title>", "id=\"sign\"", "小李优选", "公告：每日上新，好物优选",
                                                "本店商品（1）", "西湖龙井绿茶", "￥49.21" };
    // The ids stand in for the goods' names: found one after another, they prove the order of the
    // shelf. The count in brackets covers all 12 goods, not only the four listed.
    QTest::newRow("a shelf in its order, brand asked")
        << "/shop.html?seller_id=1002&logo=1"
        << QStringList { "王记商行旗舰店", "公告：正品保障", "本店商品（12）", "id=900001", "id=900002", "id=900003", "id=900012" };
    // An empty shelf is still a shop: status 200, a count of 0 and a line that says so.
    QTest::newRow("no goods yet") << "/shop.html?seller_id=1006&logo=0"
                                  << QStringList { "待认证小铺", "公告：认证中，敬请期待", "本店商品（0）", "本店还没有上架商品" };
}

void tst_SandboxWebPages::shopPageShowsTheShop()
{
    QFETCH(QString, path);
    QFETCH(QStringList, shown);
    Fixture f;
    const QString base = f.server.baseUrl();
    const Fetched page = httpGet(base + path);
    QCOMPARE(page.status, 200);
    qsizetype from = 0;
    for (const QString &text : shown) {
        // The search starts where the last match ended, so a text that stands on the page but too
        // early counts as missing.
        const qsizetype at = page.body.indexOf(text, from);
        QVERIFY2(at >= 0, qPrintable(text));
        from = at + text.size();
    }
    // What the page shows is the shop, not its own address.
    for (const char *query : { "seller_id", "logo:", "logo=", "{base}", "{{" })
        QVERIFY2(!page.body.contains(QLatin1String(query)), query);
    // Its pictures and goods links answer, each goods page with its goods.
    const QStringList addresses = addressesIn(page.body, base);
    // Keeps the loop below from passing on a page that has lost its links and pictures.
    QVERIFY(addresses.size() >= 2);
    for (const QString &address : addresses)
        QVERIFY2(httpGet(address).status == 200, qPrintable(address));
}

// A goods put on the shelf shows at once, at the shop's own price, in the shelf's order.
void tst_SandboxWebPages::shopPageFollowsTheShelf()
{
    Fixture f;
    Sandbox::Store &store = f.server.store();
    // The insert returns the id of the new shelf row, which the prices below refer to. Position 0
    // is meant to put it ahead of the goods already there.
    const qint64 shelfId = store.insert(
        QStringLiteral("INSERT INTO shelf_goods (seller_id, copy_good_id, position) VALUES (1001, 130005, 0)"));
    // Prices are kept for each product, so every variant of the goods gets the same 6600 fen,
    // shown as ￥66.00.
    for (const QVariantMap &product :
         store.all(QStringLiteral("SELECT id FROM goods_products WHERE goods_id = 130005")))
        store.exec(QStringLiteral("INSERT INTO shelf_prices (shelf_id, product_id, sell_price) VALUES (?, ?, 6600)"),
                   { shelfId, product.value(QStringLiteral("id")) });
    const QString name = store.value(QStringLiteral("SELECT good_name FROM goods WHERE good_id = 130005")).toString();
    const Fetched page = httpGet(f.server.baseUrl() + QStringLiteral("/shop.html?seller_id=1001&logo=0"));
    QCOMPARE(page.status, 200);
    // The shop had one goods before, as in the first row of shopPageShowsTheShop_data.
    QVERIFY(page.body.contains(QStringLiteral("本店商品（2）")));
    const qsizetype added = page.body.indexOf(name.toHtmlEscaped());
    QVERIFY(added >= 0);
    // Searching from the name onwards makes sure that the price found comes after it on the page.
    QVERIFY(page.body.indexOf(QStringLiteral("￥66.00"), added) > added);
    // If the tea were gone from the page, indexOf would give -1 and this would fail too, so it
    // also proves that the old goods stayed.
    QVERIFY(added < page.body.indexOf(QStringLiteral("西湖龙井绿茶")));
}

void tst_SandboxWebPages::unknownShop()
{
    Fixture f;
    // An id that no shop has, no id, and one that is not a number have to be answered alike.
    for (const char *path : { "/shop.html?seller_id=9999&logo=0", "/shop.html", "/shop.html?seller_id=abc" }) {
        const Fetched page = httpGet(f.server.baseUrl() + QLatin1String(path));
        QCOMPARE(page.status, 404);
        QVERIFY(page.body.contains(QStringLiteral("该店铺不存在或已关闭")));
        // The error page has to be filled in completely as well, with no template marker left.
        QVERIFY(!page.body.contains(QStringLiteral("{{")));
    }
}

MALL_TEST_GUILESS_MAIN(tst_SandboxWebPages)
#include "tst_SandboxWebPages.moc"
