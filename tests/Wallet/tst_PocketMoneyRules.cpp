// What the pocket-money pages read from their replies: the account card's texts and links, and
// a statement page's entries with their month key and title in the device's zone.
#include "TestMain.h"

#include "DeviceZone.h"
#include "Wallet/MonthStatement.h"
#include "Wallet/PocketMoneyRules.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

namespace {

// Wraps the data in the envelope the rules read, with a Code beside the Data. The rows for
// unreadable replies spoil one part of it at a time.
QVariantMap reply(const QVariant &data)
{
    return { { QStringLiteral("Code"), QStringLiteral("0000") }, { QStringLiteral("Data"), data } };
}

// A server date text of a moment in that zone.
QString serverDate(const QString &isoLocal, const QByteArray &zone)
{
    // Only the date and time fields of the parsed text are used; they are then read again in the
    // given zone, so the device's own zone has no say. 2016-01-01T00:30:00 in Asia/Shanghai is
    // 16:30 UTC on 31 December 2015 and gives /Date(1451579400000)/.
    const QDateTime at = QDateTime::fromString(isoLocal, Qt::ISODate);
    QDateTime zoned(at.date(), at.time(), QTimeZone(zone));
    return QStringLiteral("/Date(%1)/").arg(zoned.toMSecsSinceEpoch());
}

// Only date and amount vary between entries. The note is fixed, so a test can check that it
// arrives unchanged.
QVariantMap entry(const QString &date, const QString &amount)
{
    return { { QStringLiteral("create_date"), date }, { QStringLiteral("amount"), amount },
             { QStringLiteral("note"), QStringLiteral("私房钱抢兑") }, { QStringLiteral("type_txt"), QStringLiteral("已获取") } };
}

// Shows each section as its title and number of entries, such as "2016年05月:2", so one comparison
// covers order, titles and grouping. It relies on titles and groups having the same length and
// order.
QStringList sectionsOf(const MonthStatement<Case_CoughListModel> &statement)
{
    QStringList shown;
    const auto &sections = statement.sections();
    for (qsizetype i = 0; i < sections.groups.size(); ++i)
        shown << QStringLiteral("%1:%2").arg(sections.titles.at(i)).arg(sections.groups.at(i).size());
    return shown;
}

} // namespace

// The tests pass hand-made replies to the PocketMoneyRules functions, with no page, server or
// clock involved. account() turns a reply into texts and links, or into nothing when Data cannot
// be read. statementPage() turns one into entries that MonthStatement groups by month, and gives
// an empty list when it finds none. Dates are read under several device zones, because the month
// must not depend on where the device is.
class tst_PocketMoneyRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void accountTexts_data();
    void accountTexts();
    void accountLinks_data();
    void accountLinks();
    void unreadableAccountChangesNothing_data();
    void unreadableAccountChangesNothing();
    void statementMonthsInBeijingTime_data();
    void statementMonthsInBeijingTime();
    void statementPagesGroupByMonth();
    void unreadableStatementPageBringsNothing_data();
    void unreadableStatementPageBringsNothing();
};

void tst_PocketMoneyRules::accountTexts_data()
{
    QTest::addColumn<QVariant>("usable");
    QTest::addColumn<QVariant>("frozen");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("usableText");
    QTest::addColumn<QString>("frozenText");
    // The balance is the sum of the usable and the frozen amount. When it is zero the card says
    // 暂无, while the two parts still show 0.00.
    QTest::newRow("both nothing") << QVariant(0) << QVariant(0) << "暂无" << "可使用私房钱（元）：\n0.00"
                                  << "未兑换私房钱（元）：\n0.00";
    // In floating point 0.1 + 0.2 is not 0.3; the sum is exact.
    QTest::newRow("sum exact") << QVariant(3.5) << QVariant(1.25) << "￥4.75" << "可使用私房钱（元）：\n3.50"
                               << "未兑换私房钱（元）：\n1.25";
    QTest::newRow("tenths") << QVariant(0.1) << QVariant(0.2) << "￥0.30" << "可使用私房钱（元）：\n0.10"
                            << "未兑换私房钱（元）：\n0.20";
    // Amounts sent as text are added like numbers: 12.34 + 0.01 gives 12.35.
    QTest::newRow("texts") << QVariant("12.34") << QVariant("0.01") << "￥12.35" << "可使用私房钱（元）：\n12.34"
                           << "未兑换私房钱（元）：\n0.01";
    // A single fen is no "nothing".
    QTest::newRow("one fen") << QVariant(0.01) << QVariant(0) << "￥0.01" << "可使用私房钱（元）：\n0.01"
                             << "未兑换私房钱（元）：\n0.00";
    // The word for nothing depends on the sum and not on its parts: 2 and -2 make zero, yet both
    // are shown.
    QTest::newRow("cancel out") << QVariant(2) << QVariant(-2) << "暂无" << "可使用私房钱（元）：\n2.00"
                                << "未兑换私房钱（元）：\n-2.00";
    // An invalid value means the key is left out of the reply. It then reads as zero and does not
    // make the account unreadable.
    QTest::newRow("missing") << QVariant() << QVariant() << "暂无" << "可使用私房钱（元）：\n0.00"
                             << "未兑换私房钱（元）：\n0.00";
}

void tst_PocketMoneyRules::accountTexts()
{
    QFETCH(QVariant, usable);
    QFETCH(QVariant, frozen);
    // These two amounts have lines of their own and do not enter the balance. One is a number and
    // one is text, and both must come out with two decimals.
    QVariantMap data{ { QStringLiteral("cumulativeVirtual"), 15.84 }, { QStringLiteral("usedVirtual"), "3.5" } };
    if (usable.isValid())
        data.insert(QStringLiteral("usableVirtual"), usable);
    if (frozen.isValid())
        data.insert(QStringLiteral("frozenVirtual"), frozen);
    const auto account = PocketMoneyRules::account(reply(data));
    // Has to hold before the fields are read, since an unreadable reply gives no account.
    QVERIFY(account);
    QTEST(account->balance, "balance");
    QTEST(account->usable, "usableText");
    QTEST(account->frozen, "frozenText");
    QCOMPARE(account->cumulative, QStringLiteral("累计获取私房钱（元）：\n15.84"));
    QCOMPARE(account->used, QStringLiteral("已使用私房钱（元）：\n3.50"));
}

void tst_PocketMoneyRules::accountLinks_data()
{
    QTest::addColumn<QVariant>("urlist");
    QTest::addColumn<QString>("ranking");
    QTest::addColumn<QString>("feast");
    QTest::addColumn<QString>("help");
    // An entry of the list as the server sends it: the note says which link it is, and vUrl holds
    // the address.
    const auto link = [](const QString &note, const QString &url) {
        return QVariant(QVariantMap{ { QStringLiteral("note"), note }, { QStringLiteral("vUrl"), url } });
    };
    QTest::newRow("all three") << QVariant(QVariantList{ link("私房钱排行", "http://h/r"), link("饕餮盛宴", "http://h/f"),
                                                         link("什么是私房钱？", "http://h/h") })
                               << "http://h/r" << "http://h/f" << "http://h/h";
    // A link that is not in the list stays empty, and the rest of the account is still usable.
    QTest::newRow("no help note") << QVariant(QVariantList{ link("私房钱排行", "http://h/r") }) << "http://h/r" << ""
                                  << "";
    QTest::newRow("later same note wins")
        << QVariant(QVariantList{ link("饕餮盛宴", "http://h/1"), link("饕餮盛宴", "http://h/2") }) << "" << "http://h/2"
        << "";
    // Notes must match exactly. This one lacks only the question mark at the end of the help note
    // and is already ignored.
    QTest::newRow("other notes ignored") << QVariant(QVariantList{ link("什么是私房钱", "http://h/x") }) << "" << ""
                                         << "";
    // The address arrives with its ampersand escaped as in HTML and has to be unescaped, or the
    // second parameter would get the wrong name.
    QTest::newRow("escaped address") << QVariant(QVariantList{ link("饕餮盛宴", "http://h/f?a=1&amp;b=2") }) << ""
                                     << "http://h/f?a=1&b=2" << "";
    QTest::newRow("not a list") << QVariant(QStringLiteral("http://h/r")) << "" << "" << "";
    // Elements that are not objects are passed over one by one, without failing the account.
    QTest::newRow("list of junk") << QVariant(QVariantList{ 1, QString(), QVariantList{} }) << "" << "" << "";
}

void tst_PocketMoneyRules::accountLinks()
{
    QFETCH(QVariant, urlist);
    // The amount keeps the account readable, so rows with an unusable list test the links alone.
    const auto account = PocketMoneyRules::account(
        reply(QVariantMap{ { QStringLiteral("usableVirtual"), 1 }, { QStringLiteral("urlist"), urlist } }));
    QVERIFY(account);
    QTEST(account->rankingUrl, "ranking");
    QTEST(account->feastUrl, "feast");
    QTEST(account->helpUrl, "help");
}

// An empty Data object counts as unreadable, unlike the row with missing amounts in accountTexts,
// where other keys are still there.
void tst_PocketMoneyRules::unreadableAccountChangesNothing_data()
{
    QTest::addColumn<QVariant>("reply");
    QTest::newRow("null") << QVariant();
    QTest::newRow("empty text") << QVariant(QString());
    QTest::newRow("no Data") << QVariant(QVariantMap{ { QStringLiteral("Code"), QStringLiteral("0000") } });
    QTest::newRow("empty Data") << QVariant(reply(QVariantMap()));
    QTest::newRow("Data a text") << QVariant(reply(QStringLiteral("x")));
    QTest::newRow("Data a list") << QVariant(reply(QVariantList{ 1 }));
}

void tst_PocketMoneyRules::unreadableAccountChangesNothing()
{
    // From here on reply means the fetched value and no longer the helper that builds one.
    QFETCH(QVariant, reply);
    QVERIFY(!PocketMoneyRules::account(reply));
}

void tst_PocketMoneyRules::statementMonthsInBeijingTime_data()
{
    // The zone the device is set to. The entry's moment is the same in each row, so the expected
    // key and title are too.
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("title");
    // 1 January 2016 00:30 in Beijing is still December 2015 further west; the month shown is
    // Beijing's.
    QTest::newRow("Beijing") << QByteArray("Asia/Shanghai") << "201601" << "2016年01月";
    QTest::newRow("Tokyo") << QByteArray("Asia/Tokyo") << "201601" << "2016年01月";
    QTest::newRow("New York") << QByteArray("America/New_York") << "201601" << "2016年01月";
    QTest::newRow("GMT") << QByteArray("UTC") << "201601" << "2016年01月";
}

void tst_PocketMoneyRules::statementMonthsInBeijingTime()
{
    QFETCH(QByteArray, zone);
    // Set before the page is read and kept until the test ends, so parsing and month formatting
    // both happen under this zone.
    DeviceZone device(zone);
    const auto entries = PocketMoneyRules::statementPage(reply(QVariantMap{
        { QStringLiteral("virtualList"), QVariantList{ entry(serverDate("2016-01-01T00:30:00", "Asia/Shanghai"), "1.5") } } }));
    // Guards the lines below, which take the first entry and must not do so on an empty list.
    QCOMPARE(entries.size(), 1);
    QTEST(entries.first()->DateInt, "key");
    QTEST(entries.first()->DateStr, "title");
    QCOMPARE(entries.first()->note, QStringLiteral("私房钱抢兑"));
}

void tst_PocketMoneyRules::statementPagesGroupByMonth()
{
    DeviceZone device("Asia/Shanghai");
    const auto at = [](const char *iso) { return serverDate(QString::fromLatin1(iso), "Asia/Shanghai"); };
    // The statement does no date work of its own: one function gives it the key that decides an
    // entry's section, the other the title to show.
    MonthStatement<Case_CoughListModel> statement(PocketMoneyRules::monthKey, PocketMoneyRules::monthTitle);
    // Begins at the first page, so the nextPage() below asks for page 2.
    statement.reload();
    // The two May entries are not neighbours, so sections have to be found by key and not by
    // comparing an entry with the one before. Five entries make four sections.
    const QVariantList first{ entry(at("2016-05-03T10:00:00"), "1"), entry(at("2016-04-20T10:00:00"), "2"),
                              entry(at("2016-05-28T10:00:00"), "3"), entry(at("2016-01-02T10:00:00"), "4"),
                              entry(at("2015-12-30T10:00:00"), "5") };
    QVERIFY(statement.pageArrived(PocketMoneyRules::statementPage(reply(QVariantMap{ { QStringLiteral("virtualList"), first } }))));
    // The month keys compare year first: January before the December before it.
    QCOMPARE(sectionsOf(statement), (QStringList{ "2016年05月:2", "2016年04月:1", "2016年01月:1", "2015年12月:1" }));

    // A later page's May entry joins May; no new section.
    statement.nextPage();
    QVERIFY(statement.pageArrived(PocketMoneyRules::statementPage(
        reply(QVariantMap{ { QStringLiteral("virtualList"), QVariantList{ entry(at("2016-05-01T08:00:00"), "6") } } }))));
    QCOMPARE(sectionsOf(statement), (QStringList{ "2016年05月:3", "2016年04月:1", "2016年01月:1", "2015年12月:1" }));
    QCOMPARE(statement.page(), 2);

    // A failed next page changes nothing and the same page is asked for again.
    QCOMPARE(statement.nextPage(), 3);
    // A null reply reads as an empty list, which pageArrived() reports as false.
    QVERIFY(!statement.pageArrived(PocketMoneyRules::statementPage(QVariant())));
    // Asks for 3 and not 4: the page number moves on only when a page has arrived, so a failure
    // leaves no gap in the statement.
    QCOMPARE(statement.nextPage(), 3);
    QCOMPARE(sectionsOf(statement), (QStringList{ "2016年05月:3", "2016年04月:1", "2016年01月:1", "2015年12月:1" }));
}

// A reply without entries and a reply that cannot be read give the same empty list, so the caller
// cannot tell them apart by the result.
void tst_PocketMoneyRules::unreadableStatementPageBringsNothing_data()
{
    QTest::addColumn<QVariant>("reply");
    QTest::newRow("null") << QVariant();
    QTest::newRow("empty Data") << QVariant(reply(QVariantMap()));
    QTest::newRow("virtualList a text") << QVariant(reply(QVariantMap{ { QStringLiteral("virtualList"), "x" } }));
    QTest::newRow("virtualList an object")
        << QVariant(reply(QVariantMap{ { QStringLiteral("virtualList"), QVariantMap{ { "a", 1 } } } }));
    // Well formed but without entries, as opposed to the rows above, where the list is missing or
    // has the wrong type.
    QTest::newRow("virtualList empty") << QVariant(reply(QVariantMap{ { QStringLiteral("virtualList"), QVariantList() } }));
}

void tst_PocketMoneyRules::unreadableStatementPageBringsNothing()
{
    QFETCH(QVariant, reply);
    QVERIFY(PocketMoneyRules::statementPage(reply).isEmpty());
}

MALL_TEST_MAIN(tst_PocketMoneyRules)
#include "tst_PocketMoneyRules.moc"
