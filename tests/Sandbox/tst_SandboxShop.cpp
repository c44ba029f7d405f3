// The shop record: what "set_seller" changes is what the overview ("get_seller") and the seller
// summary read back, a change names only the fields it sends, and a refused change stores nothing.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Values.h"

using namespace SandboxTest;
namespace Seed = Sandbox::Seed;
using Sandbox::SeedAccount;

namespace {

// Each test signs in as one of the seed accounts, changes the shop through the goodAction
// "set_seller" and compares what two separate services say about it afterwards. `change` sends the
// request, `overview` reads the shop record through the same SOAP method, and `summaryShopName`
// reads the name through LoginService. Most tests look at the shop before the change as well,
// because the later comparison only means something against a known start. The figures in the
// overview are checked against SQL counts on the same server's store.
const QString goods = QStringLiteral("GoodsWebService");
const QString goodsMethod = QStringLiteral("getMainShowGoods");

// The seller id is a parameter of its own, apart from the account that signs in, so a test can
// name one seller while calling as another. Both values are inserted last and win over the same
// keys in `params`, which is a copy.
QJsonObject withAction(const QString &action, qint64 sellerId, QJsonObject params = {})
{
    params.insert(QStringLiteral("goodAction"), action);
    params.insert(QStringLiteral("seller_id"), sellerId);
    return params;
}

// Names the caller's own shop; tests of a foreign shop build the request with withAction instead.
Sandbox::SoapClient::Result change(Fixture &f, const SeedAccount &account, const QJsonObject &params)
{
    return f.asSeller(goods, goodsMethod, withAction(QStringLiteral("set_seller"), account.sellerId, params), account);
}

// The first element of the overview, or an empty object when the seller has no shop.
QJsonObject overview(Fixture &f, const SeedAccount &account)
{
    const auto result = f.asSeller(goods, goodsMethod, withAction(QStringLiteral("get_seller"), account.sellerId), account);
    // first() of an empty array gives an undefined value, and toObject() turns that into an empty
    // object. A refused request reads the same way, so an empty result alone does not tell the two
    // apart.
    return result.reply().value(QStringLiteral("Data")).toArray().first().toObject();
}

// This service finds the seller by mobile number and answers with a single object in Data, not
// with an array as get_seller does. Without a shop the name comes back as an empty string.
QString summaryShopName(Fixture &f, const SeedAccount &account)
{
    const auto result = f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
                                   {{QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info")},
                                    {QStringLiteral("mobile"), QString(account.mobile)}},
                                   account);
    return result.reply().value(QStringLiteral("Data")).toObject().value(QStringLiteral("shop_name")).toString();
}

} // namespace

class tst_SandboxShop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nameAndNoticeReadBack();
    void changeKeepsWhatItDoesNotName_data();
    void changeKeepsWhatItDoesNotName();
    void refusedChangeStoresNothing_data();
    void refusedChangeStoresNothing();
    void firstChangeMakesTheRecord();
    void figuresAreCountedFromTheShop();
    void overviewOfTheCallersShopOnly();
};

void tst_SandboxShop::nameAndNoticeReadBack()
{
    Fixture f;
    // Pins the starting name in both places, so that the same two reads after the change prove
    // that it reached both.
    QCOMPARE(overview(f, Seed::seller).value(QStringLiteral("zshop_name")).toString(), QStringLiteral("小李优选"));
    QCOMPARE(summaryShopName(f, Seed::seller), QStringLiteral("小李优选"));
    const auto saved = change(f, Seed::seller, {{QStringLiteral("name"), QStringLiteral("小李新店")},
                                                {QStringLiteral("announcement"), QStringLiteral("全场包邮")}});
    QCOMPARE(saved.code(), QStringLiteral("0000"));
    // The reply to the change repeats the new name under the key that was sent, "name"; the
    // overview calls the same field zshop_name, and the announcement zannouncement.
    QCOMPARE(saved.reply().value(QStringLiteral("Data")).toObject().value(QStringLiteral("name")).toString(),
             QStringLiteral("小李新店"));
    const QJsonObject shop = overview(f, Seed::seller);
    QCOMPARE(shop.value(QStringLiteral("zshop_name")).toString(), QStringLiteral("小李新店"));
    QCOMPARE(shop.value(QStringLiteral("zannouncement")).toString(), QStringLiteral("全场包邮"));
    QCOMPARE(summaryShopName(f, Seed::seller), QStringLiteral("小李新店"));
    // Another seller's shop is untouched.
    QCOMPARE(overview(f, Seed::merchant).value(QStringLiteral("zshop_name")).toString(), QStringLiteral("王记商行旗舰店"));
}

void tst_SandboxShop::changeKeepsWhatItDoesNotName_data()
{
    QTest::addColumn<QJsonObject>("params");
    QTest::addColumn<QJsonObject>("expected"); // overview fields after the change
    // The profit value is sent as the text "12.5" and has to read back as the number 12.5. The
    // strategy, name and notice are not sent and must keep their starting values.
    QTest::newRow("put-on-shelf preset")
        << QJsonObject{{QStringLiteral("is_default"), 0}, {QStringLiteral("profit_type"), 2},
                       {QStringLiteral("profit_value"), QStringLiteral("12.5")}}
        << QJsonObject{{QStringLiteral("is_default"), 0}, {QStringLiteral("profit_type"), 2},
                       {QStringLiteral("profit_value"), 12.5}, {QStringLiteral("pricing_strategy"), 0},
                       {QStringLiteral("zshop_name"), QStringLiteral("小李优选")},
                       {QStringLiteral("zannouncement"), QStringLiteral("每日上新，好物优选")}};
    // Text is accepted for the strategy too and reads back as the number 2, while the preset keeps
    // its starting 1 and 10.
    QTest::newRow("price strategy as text")
        << QJsonObject{{QStringLiteral("pricing_strategy"), QStringLiteral("2")}}
        << QJsonObject{{QStringLiteral("pricing_strategy"), 2}, {QStringLiteral("is_default"), 1},
                       {QStringLiteral("profit_value"), 10}, {QStringLiteral("zshop_name"), QStringLiteral("小李优选")}};
    // An empty announcement that is sent clears the notice, unlike one that is left out, which
    // keeps it.
    QTest::newRow("notice only")
        << QJsonObject{{QStringLiteral("announcement"), QString()}}
        << QJsonObject{{QStringLiteral("zannouncement"), QString()}, {QStringLiteral("zshop_name"), QStringLiteral("小李优选")}};
}

void tst_SandboxShop::changeKeepsWhatItDoesNotName()
{
    QFETCH(QJsonObject, params);
    QFETCH(QJsonObject, expected);
    Fixture f;
    QCOMPARE(change(f, Seed::seller, params).code(), QStringLiteral("0000"));
    const QJsonObject shop = overview(f, Seed::seller);
    // Compares only the fields the row lists; the overview may hold more.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        // The fallback of -1 matters for rows that expect 0: a missing or non-numeric field would
        // otherwise read as 0 and pass.
        if (it.value().isDouble())
            QCOMPARE(shop.value(it.key()).toDouble(-1), it.value().toDouble());
        else
            QCOMPARE(shop.value(it.key()), it.value());
    }
}

void tst_SandboxShop::refusedChangeStoresNothing_data()
{
    // An index into Seed::accounts: 0 is the guest and 1 the account used by the other rows.
    QTest::addColumn<int>("account");
    QTest::addColumn<QJsonObject>("params");
    QTest::addColumn<QString>("message");
    // Goes along with a bad name as a valid field, so a change that stored the good half before
    // refusing the other would be noticed.
    const QString notice = QStringLiteral("新公告");
    QTest::newRow("blank name") << 1 << QJsonObject{{QStringLiteral("name"), QStringLiteral("  ")}, {QStringLiteral("announcement"), notice}}
                                << "店铺名称不能为空";
    // 31 characters, one more than the message allows.
    QTest::newRow("name of 31") << 1 << QJsonObject{{QStringLiteral("name"), QString(31, QChar(0x5E97))}, {QStringLiteral("announcement"), notice}}
                                << "店铺名称不能超过30个字符";
    // Here the name is valid and the notice, at 51 characters, is one too long, so the order in
    // which the fields are checked must not let the name through.
    QTest::newRow("notice of 51") << 1 << QJsonObject{{QStringLiteral("name"), QStringLiteral("新店")}, {QStringLiteral("announcement"), QString(51, QLatin1Char('a'))}}
                                  << "店铺公告不能超过50个字";
    QTest::newRow("unknown profit kind") << 1 << QJsonObject{{QStringLiteral("name"), QStringLiteral("新店")}, {QStringLiteral("profit_type"), 5}}
                                         << "参数错误";
    QTest::newRow("profit not a number") << 1 << QJsonObject{{QStringLiteral("name"), QStringLiteral("新店")}, {QStringLiteral("profit_value"), QStringLiteral("1e3")}}
                                         << "参数错误";
    QTest::newRow("unknown strategy") << 1 << QJsonObject{{QStringLiteral("pricing_strategy"), 3}} << "参数错误";
    // Only the action and the seller id are sent, and a request that names no field is an error
    // rather than a change without effect.
    QTest::newRow("nothing to change") << 1 << QJsonObject{} << "参数错误";
    // Both fields are valid, so the account is the only reason left for the refusal.
    QTest::newRow("guest") << 0 << QJsonObject{{QStringLiteral("name"), QStringLiteral("新店")}, {QStringLiteral("announcement"), notice}}
                           << "游客账号不能进行此操作，请先登录";
}

void tst_SandboxShop::refusedChangeStoresNothing()
{
    QFETCH(int, account);
    QFETCH(QJsonObject, params);
    QFETCH(QString, message);
    Fixture f;
    const SeedAccount &who = Seed::accounts.at(account);
    const QJsonObject before = overview(f, who);
    const auto refused = change(f, who, params);
    QVERIFY(refused.code() != QStringLiteral("0000"));
    QCOMPARE(refused.reply().value(QStringLiteral("Message")).toString(), message);
    // The whole record is compared with the earlier one, so a change to a field the row never sent
    // would fail as well.
    QCOMPARE(overview(f, who), before);
}

void tst_SandboxShop::firstChangeMakesTheRecord()
{
    Fixture f;
    // The promoter has no shop yet, so the overview is empty and the summary has no name; the rest
    // of the test depends on that start.
    QVERIFY(overview(f, Seed::promoter).isEmpty());
    QCOMPARE(summaryShopName(f, Seed::promoter), QString());
    // Another seller's id is refused before anything is made.
    auto other = f.asSeller(goods, goodsMethod,
                            withAction(QStringLiteral("set_seller"), Seed::seller.sellerId,
                                       {{QStringLiteral("name"), QStringLiteral("抢来的店")}}),
                            Seed::promoter);
    QVERIFY(other.code() != QStringLiteral("0000"));
    // The refused request must leave both sides alone: no shop made for the caller, and the named
    // seller's shop still under its old name.
    QVERIFY(overview(f, Seed::promoter).isEmpty());
    QCOMPARE(overview(f, Seed::seller).value(QStringLiteral("zshop_name")).toString(), QStringLiteral("小李优选"));

    QCOMPARE(change(f, Seed::promoter, {{QStringLiteral("name"), QStringLiteral("老王推广店")},
                                        {QStringLiteral("announcement"), QString()}})
                 .code(),
             QStringLiteral("0000"));
    const QJsonObject shop = overview(f, Seed::promoter);
    QCOMPARE(shop.value(QStringLiteral("zshop_name")).toString(), QStringLiteral("老王推广店"));
    QCOMPARE(shop.value(QStringLiteral("goodsnum")).toInt(), 0);
    // Not sent in the request: a new record starts with the preset turned on and, just above, with
    // no goods.
    QCOMPARE(shop.value(QStringLiteral("is_default")).toInt(), 1);
    QCOMPARE(summaryShopName(f, Seed::promoter), QStringLiteral("老王推广店"));
}

void tst_SandboxShop::figuresAreCountedFromTheShop()
{
    Fixture f;
    // The store of the running server, so the counts below see the same rows as the overview does.
    Sandbox::Store &store = f.server.store();
    // Merchant 1002: its shelf, its customers and its paid orders, as they are.
    const QJsonObject merchant = overview(f, Seed::merchant);
    QCOMPARE(merchant.value(QStringLiteral("goodsnum")).toInteger(),
             store.value(QStringLiteral("SELECT COUNT(*) FROM shelf_goods WHERE seller_id = 1002")).toLongLong());
    // The comparison above would also hold if both sides were 0; the fixed 12 rules that out.
    QCOMPARE(merchant.value(QStringLiteral("goodsnum")).toInt(), 12);
    QCOMPARE(merchant.value(QStringLiteral("clientnum")).toInteger(),
             store.value(QStringLiteral("SELECT COUNT(*) FROM shop_customers WHERE shop_seller_id = 1002")).toLongLong());
    QVERIFY(merchant.value(QStringLiteral("visitors")).toInteger() >= merchant.value(QStringLiteral("clientnum")).toInteger());
    // The figure is text, so the sum is formatted by yuanText before comparing. Only orders in
    // states 2, 3 and 4 count, and IFNULL turns the NULL that SUM gives for no rows into 0.
    QCOMPARE(merchant.value(QStringLiteral("salenum")).toString(),
             Sandbox::yuanText(store.value(QStringLiteral("SELECT IFNULL(SUM(order_amount), 0) FROM order_states"
                                                          " WHERE shop_seller_id = 1002 AND state IN (2, 3, 4)")).toLongLong()));
    // Putting goods on the shelf moves the figure.
    QCOMPARE(change(f, Seed::promoter, {{QStringLiteral("name"), QStringLiteral("老王推广店")}}).code(), QStringLiteral("0000"));
    QCOMPARE(overview(f, Seed::promoter).value(QStringLiteral("goodsnum")).toInt(), 0);
    const auto put = f.asSeller(goods, goodsMethod,
                                withAction(QStringLiteral("addgood_seller"), Seed::promoter.sellerId,
                                           {{QStringLiteral("goods_id"), 130001}, {QStringLiteral("com_id"), 1},
                                            {QStringLiteral("products"), QJsonArray()}}),
                                Seed::promoter);
    QCOMPARE(put.code(), QStringLiteral("0000"));
    QCOMPARE(overview(f, Seed::promoter).value(QStringLiteral("goodsnum")).toInt(), 1);
    // Sales are still those of the order table for seller 1003; goods put on the shelf count as
    // goods, not as sales.
    QCOMPARE(overview(f, Seed::promoter).value(QStringLiteral("salenum")).toString(),
             Sandbox::yuanText(store.value(QStringLiteral("SELECT IFNULL(SUM(order_amount), 0) FROM order_states"
                                                          " WHERE shop_seller_id = 1003 AND state IN (2, 3, 4)")).toLongLong()));
}

void tst_SandboxShop::overviewOfTheCallersShopOnly()
{
    Fixture f;
    // Seller 1001 asks for the merchant's shop: refused, nothing of it answered.
    const auto other = f.asSeller(goods, goodsMethod, withAction(QStringLiteral("get_seller"), Seed::merchant.sellerId), Seed::seller);
    QVERIFY(other.code() != QStringLiteral("0000"));
    // Searches the raw reply instead of its Data field, so the shop's name would be found in a
    // message as well. The text is the beginning of the merchant's full shop name.
    QVERIFY(!QString::fromUtf8(other.body).contains(QStringLiteral("王记商行")));
}

MALL_TEST_MAIN(tst_SandboxShop)
#include "tst_SandboxShop.moc"
