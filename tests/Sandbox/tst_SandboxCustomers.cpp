// The shop's customers ("GetUserInfo") as the sandbox serves them: the caller's own customers
// only, paged, with counts, amounts and profits summed in fen from the orders placed in the
// shop, unknown parts as null; and the orders of one customer and the customer's note, which
// stay within the caller's shop.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"

#include <QJsonArray>
#include <QTest>

using namespace Sandbox;

namespace {

const QString customService = QStringLiteral("OrderService");

// As dataFrom is a page number starting at 1, the rows it reaches depend on the length: page 2
// starts at the 11th customer with ten a page, but at the 26th with 25.
QJsonObject customerPage(qint64 seller, int page, int length = 10)
{
    return { { QStringLiteral("seller_id"), seller },
             { QStringLiteral("keyword"), QString() },
             { QStringLiteral("dataFrom"), page },
             { QStringLiteral("dataLength"), length } };
}

// Signs in as the same account whose seller id it sends, so the two match here. The mismatch is
// built by hand in onlyTheCallersShop. A reply without Data reads as an empty page.
QJsonArray customers(Fixture &f, const SeedAccount &who, int page, int length = 10)
{
    const auto result = f.asSeller(customService, QStringLiteral("GetUserInfo"), customerPage(who.sellerId, page, length), who);
    return result.reply().value(QStringLiteral("Data")).toArray();
}

// Searches the merchant's list page by page, since the rows are found only through it. Three pages
// of ten cover the 27 customers; with more than 30 the loop would have to go further. An unknown
// id gives an empty object.
QJsonObject customerById(Fixture &f, int id)
{
    for (int page = 1; page <= 3; ++page)
        for (const QJsonValue &row : customers(f, Seed::merchant, page))
            if (row.toObject().value(QStringLiteral("id")).toInt() == id)
                return row.toObject();
    return {};
}

} // namespace

// The order of the slots does not matter, as each test function makes its own Fixture, and the
// note written by the last one is read back within it.
class tst_SandboxCustomers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesOfTheShop();
    void sumsInFen_data();
    void sumsInFen();
    void unknownPartsAreNull();
    void onlyTheCallersShop();
    void ordersAndNoteStayInTheShop();
};

void tst_SandboxCustomers::pagesOfTheShop()
{
    Fixture f;
    QStringList ids;
    QList<int> sizes;
    for (int page = 1; page <= 4; ++page) {
        const QJsonArray rows = customers(f, Seed::merchant, page);
        sizes << int(rows.size());
        for (const QJsonValue &row : rows)
            ids << QString::number(row.toObject().value(QStringLiteral("id")).toInteger());
    }
    // 27 customers at ten a page make 10, 10 and 7, and the page after the last is empty.
    QCOMPARE(sizes, QList<int>({ 10, 10, 7, 0 }));
    // The set drops repeats, so a size of 27 proves that no customer is served on two pages.
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 27);
    QCOMPARE(ids.first(), QStringLiteral("1001"));
    // With 25 a page the second page holds the remaining 2 of 27, which shows that the requested
    // length is honoured.
    QCOMPARE(customers(f, Seed::merchant, 2, 25).size(), 2);
}

void tst_SandboxCustomers::sumsInFen_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("profit");
    QTest::newRow("three orders") << 2004 << 3 << "120.5" << "12.05";
    QTest::newRow("one of 10.20") << 2003 << 1 << "10.2" << "1.02";
    QTest::newRow("twelve with fen") << 2006 << 12 << "310.62" << "12.66";
    QTest::newRow("two with fen") << 1005 << 2 << "166.42" << "16.64";
    QTest::newRow("none") << 2007 << 0 << "0" << "0";
}

void tst_SandboxCustomers::sumsInFen()
{
    QFETCH(int, id);
    QFETCH(int, count);
    QFETCH(QString, amount);
    QFETCH(QString, profit);
    Fixture f;
    const QJsonObject row = customerById(f, id);
    QCOMPARE(row.value(QStringLiteral("order_count")).toInt(), count);
    // The default format keeps six significant digits, enough to show a difference of one fen in
    // these sums, such as 310.62 against 310.63.
    QCOMPARE(QString::number(row.value(QStringLiteral("order_amount")).toDouble()), amount);
    QCOMPARE(QString::number(row.value(QStringLiteral("zorder_profits")).toDouble()), profit);
}

void tst_SandboxCustomers::unknownPartsAreNull()
{
    Fixture f;
    const QJsonObject nobody = customerById(f, 2001);
    // Only an explicit null passes: an empty string or a missing key would fail, and the key is
    // printed to tell which one.
    for (const char *key : { "username", "mobile", "head_ico", "province", "city", "area", "address" })
        QVERIFY2(nobody.value(QLatin1StringView(key)).isNull(), key);
    // The note is held to a looser rule than the parts above, since toString gives an empty string
    // for null as well as for empty text.
    QCOMPARE(nobody.value(QStringLiteral("note")).toString(), QString());
    const QJsonObject regular = customerById(f, 1001);
    QCOMPARE(regular.value(QStringLiteral("note")).toString(), QStringLiteral("老客户，周末送货"));
    QCOMPARE(regular.value(QStringLiteral("address")).toString(), QStringLiteral("文三路 90 号"));
    QVERIFY(regular.value(QStringLiteral("head_ico")).toString().endsWith(QStringLiteral("/images/avatar-1001.png")));
}

void tst_SandboxCustomers::onlyTheCallersShop()
{
    Fixture f;
    // A seller without customers gets an empty page; another seller's id is refused.
    QCOMPARE(customers(f, Seed::seller, 1).size(), 0);
    // The signed-in account and the seller id in the parameters differ here, and the refusal must
    // also carry no rows.
    const auto other = f.asSeller(customService, QStringLiteral("GetUserInfo"), customerPage(Seed::merchant.sellerId, 1),
                                  Seed::seller);
    QVERIFY(other.code() != QStringLiteral("0000"));
    QVERIFY(other.reply().value(QStringLiteral("Data")).toArray().isEmpty());
}

void tst_SandboxCustomers::ordersAndNoteStayInTheShop()
{
    Fixture f;
    // Uses one account both for signing in and for seller_id, so the two calls below differ only
    // in who asks about customer 2005.
    auto orders = [&f](const SeedAccount &who, int customer) {
        return f.asSeller(customService, QStringLiteral("OrderActionMain"),
                          { { QStringLiteral("orderAction"), QStringLiteral("search_order_user") },
                            { QStringLiteral("seller_id"), who.sellerId },
                            { QStringLiteral("user_id"), customer },
                            { QStringLiteral("dataFrom"), 1 },
                            { QStringLiteral("dataLength"), 10 } },
                          who);
    };
    const QJsonArray mine = orders(Seed::merchant, 2005).reply().value(QStringLiteral("Data")).toArray();
    QCOMPARE(mine.size(), 2);
    QStringList kinds;
    for (const QJsonValue &order : mine)
        kinds << QStringLiteral("%1/%2").arg(order[QStringLiteral("zusertype")].toInt()).arg(order[QStringLiteral("type")].toInt());
    // The pairs are collected in reply order, so this fixes the sequence of the two orders as well
    // as their kinds.
    QCOMPARE(kinds, QStringList({ "1/2", "0/0" }));
    // Another seller asking for the same customer sees nothing of this shop.
    QCOMPARE(orders(Seed::seller, 2005).reply().value(QStringLiteral("Data")).toArray().size(), 0);
    // The note is written on the caller's own customer only.
    auto note = [&f](const SeedAccount &who, int customer, const QString &text) {
        return f.asSeller(QStringLiteral("LoginService"), QStringLiteral("UserMain"),
                          { { QStringLiteral("userAction"), QStringLiteral("set_user_note") },
                            { QStringLiteral("seller_id"), who.sellerId },
                            { QStringLiteral("user_id"), QString::number(customer) },
                            { QStringLiteral("note"), text } },
                          who);
    };
    // The foreign attempt comes first and must end in code 1004. The merchant's own write to the
    // same customer then succeeds, so the refusal is due to the caller and not to the customer.
    QCOMPARE(note(Seed::seller, 2005, QStringLiteral("抢来的客户")).code(), QStringLiteral("1004"));
    QCOMPARE(note(Seed::merchant, 2005, QStringLiteral("充值客户")).reply().value(QStringLiteral("Message")).toString(),
             QStringLiteral("成功"));
    // Reads the note back through the customer list, so the text must really have been stored and
    // not just acknowledged.
    QCOMPARE(customerById(f, 2005).value(QStringLiteral("note")).toString(), QStringLiteral("充值客户"));
}

MALL_TEST_MAIN(tst_SandboxCustomers)
#include "tst_SandboxCustomers.moc"
