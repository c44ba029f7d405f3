// The message centre's category pages as each account meets them: the page the centre hands an
// account lists that account's messages of the category (and everyone's), newest first, the
// first of them being the centre's preview; a message that points somewhere is a link whose
// target the account can open (an order message its own order); an address without the
// account's token, or with another's, lists nothing.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"
#include "sandbox/handlers/Handlers.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QUrlQuery>

using namespace SandboxTest;

namespace {

// One message as read back from the page's HTML. type is the number in the link's address, not the
// type stored with the message, and it stays 0 for a message without a link.
struct ListedMessage
{
    qint64 gid = 0;
    QString title;
    bool linked = false;
    int type = 0;
};

// The messages a page lists, in its order.
QList<ListedMessage> listedOn(const QString &html)
{
    // The groups are the tag, the gid, the type in the link and the title. For example <a
    // class="msg" id="m12" href="x?type=3"><b>Hi</b> gives a, 12, 3 and Hi. The type must be the
    // last thing in the address; a link built otherwise does not match, so its message drops out
    // of the list and the comparison of ids fails.
    static const QRegularExpression row(
        QStringLiteral("<(a|div) class=\"msg\" id=\"m(\\d+)\"(?: href=\"[^\"]*type=(\\d+)\")?><b>([^<]*)</b>"));
    QList<ListedMessage> out;
    for (auto it = row.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // For a div the third group is empty, and toInt() makes it 0.
        out.append({ m.captured(2).toLongLong(), m.captured(4), m.captured(1) == u"a", m.captured(3).toInt() });
    }
    return out;
}

const Sandbox::SeedAccount &accountOf(qint64 seller)
{
    for (const Sandbox::SeedAccount &account : Sandbox::Seed::accounts)
        if (account.sellerId == seller)
            return account;
    // An unknown id falls back to an account that exists, so a caller has to compare sellerId
    // before relying on the result.
    return Sandbox::Seed::seller;
}

} // namespace

class tst_SandboxMessagePages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachAccountReadsItsOwnMessages_data();
    void eachAccountReadsItsOwnMessages();
    void aPageWithoutTheAccountsTokenListsNothing_data();
    void aPageWithoutTheAccountsTokenListsNothing();
};

void tst_SandboxMessagePages::eachAccountReadsItsOwnMessages_data()
{
    QTest::addColumn<qint64>("seller");
    QTest::addColumn<int>("category");
    // Four accounts times three categories give twelve rows, each named after its pair.
    for (qint64 seller : { 1001, 1002, 1003, 1005 })
        for (int category : { 3, 4, 5 })
            QTest::newRow(qPrintable(QStringLiteral("%1 category %2").arg(seller).arg(category))) << seller << category;
}

// Follows the path a reader takes: the centre's list gives the address of a page, the page gives
// the messages, and each linked message is then opened. The store is queried directly for the
// expected result, so the page is not measured against itself.
void tst_SandboxMessagePages::eachAccountReadsItsOwnMessages()
{
    QFETCH(qint64, seller);
    QFETCH(int, category);
    Fixture f;
    Sandbox::Store &store = f.server.store();
    const Sandbox::SeedAccount &account = accountOf(seller);
    // Catches the fallback in accountOf(), which would otherwise run the row for the wrong
    // account.
    QCOMPARE(account.sellerId, seller);
    const auto list = f.asSeller(QStringLiteral("IcatMessage"), QStringLiteral("IchatMain"),
                                 { { QStringLiteral("FAction"), QStringLiteral("GetMessageList") }, { QStringLiteral("uid"), seller } },
                                 account);
    QCOMPARE(list.code(), QStringLiteral("0000"));
    // Stays empty when the centre has no entry for the category, and the check after the loop then
    // stops the test.
    QJsonObject row;
    for (const QJsonValue &value : list.reply().value(QStringLiteral("Data")).toArray())
        if (value.toObject().value(QStringLiteral("type")).toInt() == category)
            row = value.toObject();
    QVERIFY(!row.isEmpty());
    const QString address = row.value(QStringLiteral("link_url")).toString();
    // The slash closes the host and port: without it, an address on port 8080 would pass for a
    // server on port 80.
    QVERIFY2(address.startsWith(f.server.baseUrl() + QLatin1Char('/')), qPrintable(address));
    // Fetched with nothing but the address, so whatever identifies the reader has to be in the
    // link that the centre handed out.
    const QString html = httpGet(address).body;
    const QList<ListedMessage> listed = listedOn(html);

    // Exactly the account's own and everyone's messages of the category, newest first.
    const QString types = category == 3 ? QStringLiteral("1, 2, 3") : QString::number(category);
    QList<qint64> expected;
    // Receiver 0 marks a message for everyone. The gid settles the order of messages with the same
    // timestamp, which would otherwise be undefined and could not be compared.
    for (const QVariantMap &m : store.all(QStringLiteral("SELECT gid FROM messages WHERE (receiver = 0 OR receiver = ?) AND type IN (%1)"
                                                         " ORDER BY timestamp DESC, gid DESC").arg(types),
                                          { seller }))
        expected << m.value(QStringLiteral("gid")).toLongLong();
    QList<qint64> shown;
    for (const ListedMessage &m : listed)
        shown << m.gid;
    QCOMPARE(shown, expected);
    // The centre's preview is the page's newest message.
    if (!listed.isEmpty())
        QCOMPARE(row.value(QStringLiteral("title")).toString(), listed.first().title);
    else
        QVERIFY(html.contains(QStringLiteral("暂无消息")));

    // Each link opens for this account; an order message opens the account's own order.
    for (const ListedMessage &m : listed) {
        if (!m.linked)
            continue;
        // The link carries the category and not the stored type, so a message of type 1 on the
        // page of category 3 is linked with type=3.
        QCOMPARE(m.type, category);
        const auto target = f.asSeller(QStringLiteral("IcatMessage"), QStringLiteral("IchatMain"),
                                       { { QStringLiteral("FAction"), QStringLiteral("GetMsgInfo") },
                                         { QStringLiteral("gid"), QString::number(m.gid) },
                                         { QStringLiteral("type"), QString::number(category) } },
                                       account);
        QCOMPARE(target.code(), QStringLiteral("0000"));
        const QJsonObject data = target.reply().value(QStringLiteral("Data")).toObject();
        QVERIFY2(!data.isEmpty(), qPrintable(QString::number(m.gid)));
        // Such a message names an order, and that order must belong to the reader; a reply that
        // merely has data is not enough.
        if (data.value(QStringLiteral("stype")).toInt() == 3) {
            const QString order = data.value(QStringLiteral("order_no")).toString();
            QCOMPARE(store.value(QStringLiteral("SELECT seller_id FROM orders WHERE order_no = ?"), { order }).toLongLong(), seller);
        }
    }
    // Another account cannot open them.
    const Sandbox::SeedAccount &other = seller == 1001 ? Sandbox::Seed::merchant : Sandbox::Seed::seller;
    for (const ListedMessage &m : listed) {
        // A message for everyone may be opened by the other account too, so it proves nothing
        // here. One without a link has no target to try.
        if (!m.linked || store.value(QStringLiteral("SELECT receiver FROM messages WHERE gid = ?"), { m.gid }).toLongLong() == 0)
            continue;
        const auto refused = f.asSeller(QStringLiteral("IcatMessage"), QStringLiteral("IchatMain"),
                                        { { QStringLiteral("FAction"), QStringLiteral("GetMsgInfo") },
                                          { QStringLiteral("gid"), QString::number(m.gid) },
                                          { QStringLiteral("type"), QString::number(category) } },
                                        other);
        QCOMPARE(refused.code(), QStringLiteral("6001"));
    }
}

void tst_SandboxMessagePages::aPageWithoutTheAccountsTokenListsNothing_data()
{
    // The words in braces are placeholders. The tokens come from the store of the Fixture that
    // each row creates when it runs, so they cannot be written down here.
    QTest::addColumn<QString>("query");
    QTest::newRow("no reader") << QString();
    QTest::newRow("a bare seller id") << "?uid=1002";
    QTest::newRow("another account's key") << "?uid=1002.{key-1001}";
    QTest::newRow("a key cut short") << "?uid={token-1002-short}";
}

void tst_SandboxMessagePages::aPageWithoutTheAccountsTokenListsNothing()
{
    QFETCH(QString, query);
    Fixture f;
    const QString token1001 = Sandbox::Handlers::messagePageKey(f.server.store(), 1001);
    const QString token1002 = Sandbox::Handlers::messagePageKey(f.server.store(), 1002);
    // Takes everything after the first dot of the token. With 1001's token as 1001.K, the query
    // becomes ?uid=1002.K: one account's id with the other's key.
    query.replace(QStringLiteral("{key-1001}"), token1001.section(u'.', 1));
    // Only the last character is missing, so a comparison that accepts a matching beginning would
    // fail this row.
    query.replace(QStringLiteral("{token-1002-short}"), token1002.left(token1002.size() - 1));
    const Fetched page = httpGet(f.server.baseUrl() + QStringLiteral("/msg_order.html") + query);
    // A reader who is not recognised gets an ordinary page with an empty list, not an error
    // status.
    QCOMPARE(page.status, 200);
    QVERIFY(listedOn(page.body).isEmpty());
    // No match alone could also come from changed markup, so the page's own text for an empty list
    // is required too.
    QVERIFY(page.body.contains(QStringLiteral("暂无消息")));
    // The account's own token lists its messages.
    QVERIFY(!listedOn(httpGet(f.server.baseUrl() + QStringLiteral("/msg_order.html?uid=") + token1002).body).isEmpty());
}

MALL_TEST_GUILESS_MAIN(tst_SandboxMessagePages)
#include "tst_SandboxMessagePages.moc"
