// The server cart: adding, reading by shop group and flat, changing quantities within stock and
// purchase limit, and deleting only the account's own lines.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"

using namespace SandboxTest;
namespace Seed = Sandbox::Seed;
using Sandbox::SeedAccount;

namespace {

// Every cart call below goes to this one service and method, and the orderAction parameter alone
// picks the operation.
const QString cartService = QStringLiteral("OrderService");
const QString cartMethod = QStringLiteral("ShoppingCartInfo");

// params is taken by value, so the caller's object stays as it was, and an orderAction or user_id
// already in it is replaced. The account goes in twice: as the user_id text and as the account
// that asSeller calls with.
Sandbox::SoapClient::Result cartCall(Fixture &f, const SeedAccount &account, const QString &action,
                                     QJsonObject params = {})
{
    params.insert(QStringLiteral("orderAction"), action);
    params.insert(QStringLiteral("user_id"), QString::number(account.sellerId));
    return f.asSeller(cartService, cartMethod, params, account);
}

// A refused reply or one without Data gives an empty array rather than an error, so callers notice
// a failure only through their own size or value checks.
QJsonArray cartGroups(Fixture &f, const SeedAccount &account)
{
    return cartCall(f, account, QStringLiteral("getcart_prostage_info")).reply().value(QStringLiteral("Data")).toArray();
}

// Every line object of the cart by shop group, by line id.
QHash<qint64, QJsonObject> cartLinesById(Fixture &f, const SeedAccount &account)
{
    // Insert replaces an equal key, so a line that stood in two groups would count once and the
    // size is the number of distinct line ids.
    QHash<qint64, QJsonObject> out;
    for (const QJsonValue &group : cartGroups(f, account)) {
        for (const QJsonValue &line : group.toObject().value(QStringLiteral("ProductCartInfo")).toArray())
            out.insert(line.toObject().value(QStringLiteral("Id")).toInteger(), line.toObject());
    }
    return out;
}

// Adds up quantities, not lines, from the older form, where Data is an array of plain arrays
// without a postage object. One line with number 2 therefore raises the sum by 2.
int cartBadgeSum(Fixture &f, const SeedAccount &account)
{
    int sum = 0;
    const auto reply = cartCall(f, account, QStringLiteral("getcart_info")).reply();
    for (const QJsonValue &group : reply.value(QStringLiteral("Data")).toArray()) {
        for (const QJsonValue &line : group.toArray())
            sum += line.toObject().value(QStringLiteral("number")).toInt();
    }
    return sum;
}

// vendor_id is 2 whatever the goods. For product 170005 the cart is expected to read back vendor
// 1, which shows that the value sent is not the one kept.
QJsonObject cartAddParams(qint64 goods, qint64 product, int count)
{
    return { { QStringLiteral("goods_id"), goods },
             { QStringLiteral("products_id"), product },
             { QStringLiteral("goods_nums"), count },
             { QStringLiteral("vendor_id"), 2 } };
}

} // namespace

// Each test builds its own Fixture and names the lines it expects by seeded id, so no test relies
// on what another left in the cart.
class tst_SandboxCart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A product added shows in both cart forms with the product's price, spec and the goods'
    // window; adding it again raises the quantity of the same line.
    void addedLineReadsFromTheGoods();
    // One shop with two postage terms heads two groups; groups carry the vendor's postage object.
    void groupsByShop();
    void refusedChangesKeepTheCart_data();
    void refusedChangesKeepTheCart();
    void changeAndDeleteOwnLines();
};

void tst_SandboxCart::addedLineReadsFromTheGoods()
{
    Fixture f;
    // The seeded cart already holds lines, so the sum is compared with this reading and not with a
    // fixed number.
    const int before = cartBadgeSum(f, Seed::seller);
    const auto added = cartCall(f, Seed::seller, QStringLiteral("addcart_info"), cartAddParams(170005, 170005, 2));
    QCOMPARE(added.reply().value(QStringLiteral("Message")).toString(), QStringLiteral("成功"));
    QCOMPARE(cartBadgeSum(f, Seed::seller), before + 2);

    // If no line has the product, this object stays empty and the first comparison below fails
    // with 0 against 2.
    QJsonObject line;
    for (const QJsonObject &l : cartLinesById(f, Seed::seller)) {
        if (l.value(QStringLiteral("products_id")).toInteger() == 170005)
            line = l;
    }
    QCOMPARE(line.value(QStringLiteral("number")).toInt(), 2);
    QCOMPARE(line.value(QStringLiteral("cost_price")).toDouble(), 66.0);
    QCOMPARE(line.value(QStringLiteral("name")).toString(), QStringLiteral("特价 白茶饼 357g"));
    QCOMPARE(line.value(QStringLiteral("store_nums")).toInt(), 20);
    QCOMPARE(line.value(QStringLiteral("zis_special_price")).toInt(), 1);
    // The vendor is the product's, whatever the client sent.
    QCOMPARE(line.value(QStringLiteral("vendor_id")).toInt(), 1);
    // 2027-12-31 20:00 Beijing time in the millisecond form.
    QCOMPARE(line.value(QStringLiteral("zend_date")).toString(), QStringLiteral("/Date(1830254400000)/"));
    // spec_array is JSON text inside a JSON string, so it has to be parsed a second time.
    const QJsonArray spec = QJsonDocument::fromJson(line.value(QStringLiteral("spec_array")).toString().toUtf8()).array();
    QCOMPARE(spec.size(), 2);
    QCOMPARE(spec.at(0).toObject().value(QStringLiteral("value")).toString(), QStringLiteral("白色"));

    // The same product again: one line, quantity 3.
    QCOMPARE(cartCall(f, Seed::seller, QStringLiteral("addcart_info"), cartAddParams(170005, 170005, 1)).code(),
             QStringLiteral("0000"));
    // Three seeded lines plus the added one make 4. Looking up the Id from the first reading shows
    // that the same line went from 2 to 3, and not that a second line was made.
    const auto lines = cartLinesById(f, Seed::seller);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.value(line.value(QStringLiteral("Id")).toInteger()).value(QStringLiteral("number")).toInt(), 3);
}

void tst_SandboxCart::groupsByShop()
{
    Fixture f;
    QCOMPARE(cartCall(f, Seed::seller, QStringLiteral("addcart_info"), cartAddParams(170005, 170005, 1)).code(),
             QStringLiteral("0000"));
    const QJsonArray groups = cartGroups(f, Seed::seller);
    QCOMPARE(groups.size(), 3);
    QList<qint64> vendors;
    QList<int> sizes;
    for (const QJsonValue &g : groups) {
        vendors << g.toObject().value(QStringLiteral("PostageInfo")).toObject().value(QStringLiteral("vendor_id")).toInteger();
        sizes << g.toObject().value(QStringLiteral("ProductCartInfo")).toArray().size();
    }
    // Order counts here: both groups of shop 1 must come before shop 2. The sizes 2, 1 and 1 add
    // up to the three seeded lines and the one just added.
    QCOMPARE(vendors, (QList<qint64> { 1, 1, 2 }));
    QCOMPARE(sizes, (QList<int> { 2, 1, 1 }));
    const QJsonObject postage = groups.at(0).toObject().value(QStringLiteral("PostageInfo")).toObject();
    QCOMPARE(postage.value(QStringLiteral("vendor_name")).toString(), QStringLiteral("茗香旗舰店"));
    QCOMPARE(postage.value(QStringLiteral("postage_desc")).toString(), QStringLiteral("满99元包邮"));
    QVERIFY(!postage.value(QStringLiteral("vendor_logo")).toString().isEmpty());
    // The older flat form: one list per shop.
    const QJsonArray flat = cartCall(f, Seed::seller, QStringLiteral("getcart_info")).reply().value(QStringLiteral("Data")).toArray();
    // The same four lines fall into 2 lists here, because this form does not split shop 1 by
    // postage terms.
    QCOMPARE(flat.size(), 2);
}

void tst_SandboxCart::refusedChangesKeepTheCart_data()
{
    QTest::addColumn<int>("account"); // index into Seed::accounts
    QTest::addColumn<QString>("action");
    QTest::addColumn<QJsonObject>("params");
    QTest::addColumn<QString>("message");

    // The id is that of a cart line, not of a goods, although the seed uses the same range of
    // numbers for both.
    const auto car = [](qint64 id, int num) {
        return QJsonObject { { QStringLiteral("car"), QJsonArray { QJsonObject { { QStringLiteral("id"), id }, { QStringLiteral("num"), num } } } } };
    };
    QTest::newRow("above stock") << 1 << "update_cart" << car(170003, 6) << "库存不足，最多可购买5件";
    QTest::newRow("zero") << 1 << "update_cart" << car(170003, 0) << "购买数量不能小于1";
    // Limit 5 with 2 already bought.
    QTest::newRow("above limit") << 2 << "update_cart" << car(170004, 4) << "超出限购数量，每人限购5件，您已购买2件";
    QTest::newRow("another account's line") << 2 << "update_cart" << car(170001, 1) << "购物车商品不存在";
    QTest::newRow("delete another account's line")
        << 2 << "delcart_info" << QJsonObject { { QStringLiteral("id"), QJsonArray { 170004, 170001 } } } << "购物车商品不存在";
    QTest::newRow("delete nothing") << 1 << "delcart_info" << QJsonObject { { QStringLiteral("id"), QJsonArray {} } }
                                    << "请选择要删除的商品";
    QTest::newRow("guest adds") << 0 << "addcart_info" << cartAddParams(170001, 170001, 1)
                                << "游客账号不能进行此操作，请先登录";
    // Three pieces alone are within the stock of 5, so the refusal depends on counting the
    // quantity already in the cart.
    QTest::newRow("add above stock") << 1 << "addcart_info" << cartAddParams(170003, 170003, 3)
                                     << "库存不足，最多可购买5件";
    QTest::newRow("add goods not for the cart") << 1 << "addcart_info" << cartAddParams(120005, 0, 1)
                                                << "该商品不能加入购物车";
    QTest::newRow("add another goods' product") << 1 << "addcart_info" << cartAddParams(170001, 170002, 1)
                                                << "商品规格不存在";
}

void tst_SandboxCart::refusedChangesKeepTheCart()
{
    QFETCH(int, account);
    QFETCH(QString, action);
    QFETCH(QJsonObject, params);
    QFETCH(QString, message);
    Fixture f;
    // Read straight from the store and across all accounts, so a change to someone else's line
    // would show as well. ORDER BY Id keeps the two lists comparable row by row.
    const QString snapshot = QStringLiteral("SELECT Id, seller_id, goods_id, products_id, number FROM cart_lines ORDER BY Id");
    const QList<QVariantMap> before = f.server.store().all(snapshot);
    const auto result = cartCall(f, Seed::accounts.at(account), action, params);
    // The code only tells that the call was refused; the message tells that it was refused for the
    // reason the row is about.
    QVERIFY(result.code() != u"0000");
    QCOMPARE(result.reply().value(QStringLiteral("Message")).toString(), message);
    QCOMPARE(f.server.store().all(snapshot), before);
}

void tst_SandboxCart::changeAndDeleteOwnLines()
{
    Fixture f;
    // Limit 5 with 2 bought: 3 is allowed.
    QCOMPARE(cartCall(f, Seed::merchant, QStringLiteral("update_cart"),
                      { { QStringLiteral("car"), QJsonArray { QJsonObject { { QStringLiteral("id"), 170004 }, { QStringLiteral("num"), 3 } } } } })
                 .code(),
             QStringLiteral("0000"));
    // This is the edge of the limit: 2 bought and 3 in the cart make 5, while the data row above
    // asks for 4 and is refused.
    QCOMPARE(cartLinesById(f, Seed::merchant).value(170004).value(QStringLiteral("number")).toInt(), 3);

    QCOMPARE(cartCall(f, Seed::seller, QStringLiteral("delcart_info"), { { QStringLiteral("id"), QJsonArray { 170001, 170003 } } }).code(),
             QStringLiteral("0000"));
    // Two of the three seeded lines go and 170002 stays. The other account's single line is
    // counted next, to show that the deletion did not reach it.
    QCOMPARE(cartLinesById(f, Seed::seller).keys(), QList<qint64> { 170002 });
    QCOMPARE(cartLinesById(f, Seed::merchant).size(), 1);
}

// The moc include after this line is needed because the Q_OBJECT class is defined in this source
// file and not in a header.
MALL_TEST_GUILESS_MAIN(tst_SandboxCart)
#include "tst_SandboxCart.moc"
