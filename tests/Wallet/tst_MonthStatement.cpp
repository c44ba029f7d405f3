// The month-grouped statement every money list shares: the two groupings, the page counter and
// the cursor, with server date texts read in the device's zone.
#include "TestMain.h"

#include "Common/Community/ShareMethod.h"
#include "DeviceZone.h"
#include "Wallet/MonthStatement.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

namespace {

// One statement line as the lists hold it: its server date text, its id and its month number.
struct StatementLine
{
    // A line is filled in one of two ways: with a date text for grouping by month key, or with a
    // month number for byMonthNumber. The other field keeps its default.
    QString date;
    qint64 id = 0;
    qint64 month = 0;
};

using Statement = MonthStatement<StatementLine>;

// The statement is built from this key, the title and the id function. The key decides which
// entries share a section and how the sections are ordered; the title is what is shown above them.
QString statementLineKey(const StatementLine &line)
{
    return ShareMethod::GetIntTimeFromStr(line.date);
}
QString statementLineTitle(const StatementLine &line)
{
    return ShareMethod::GetTimeFromStr(line.date);
}
qint64 statementLineId(const StatementLine &line)
{
    return line.id;
}
// Not passed to the constructor: byMonthNumber takes it as an argument.
qint64 statementLineMonth(const StatementLine &line)
{
    return line.month;
}

// "7@2016-05-31 23:30" (Beijing time) as a line with id 7.
Statement::Entries statementPage(const QString &text)
{
    Statement::Entries lines;
    // Skipping empty parts makes an empty text a page without entries, which is how the tables
    // write the end of the list or a failed request.
    const QStringList parts = text.split(u';', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const qsizetype at = part.indexOf(u'@');
        auto line = std::make_shared<StatementLine>();
        line->id = part.left(at).toLongLong();
        const QString when = part.mid(at + 1);
        // A hyphen marks a date; a text without one is read as a month number.
        if (when.contains(u'-')) {
            // Date and time are parsed without a zone and then joined at a fixed offset of 8
            // hours, so a text names the same moment in whatever zone the test runs. 2016-05-31
            // 23:30 becomes 15:30 UTC, written as /Date(1464708600000)/.
            const QDateTime moment(QDateTime::fromString(when, QStringLiteral("yyyy-MM-dd HH:mm")).date(),
                                   QDateTime::fromString(when, QStringLiteral("yyyy-MM-dd HH:mm")).time(),
                                   QTimeZone(8 * 3600));
            line->date = QStringLiteral("/Date(%1)/").arg(moment.toMSecsSinceEpoch());
        } else {
            line->month = when.toLongLong();
        }
        lines.append(line);
    }
    return lines;
}

// The sections as "title:id,id".
QStringList statementShown(const Statement::Sections &sections)
{
    QStringList out;
    // Titles and groups are parallel lists, so one index serves both.
    for (qsizetype i = 0; i < sections.groups.size(); ++i) {
        QStringList ids;
        for (const auto &line : sections.groups.at(i))
            ids << QString::number(line->id);
        out << sections.titles.at(i) + u':' + ids.join(u',');
    }
    return out;
}

const QByteArray statementShanghai = "Asia/Shanghai";

} // namespace

// Each case builds its own Statement and feeds it as a list page would: reload() or nextPage()
// gives the page number to ask for, and pageArrived() takes the reply. The grouping, the counter
// and the cursor are then read back.
class tst_MonthStatement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groupsByMonthKey_data();
    void groupsByMonthKey();
    void groupsByMonthNumber_data();
    void groupsByMonthNumber();
    void pageCounter_data();
    void pageCounter();
    void reloadStartsAgain();
    void cursorIsTheLastRecordOfTheOldestMonth_data();
    void cursorIsTheLastRecordOfTheOldestMonth();
};

void tst_MonthStatement::groupsByMonthKey_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QStringList>("sections");
    const QByteArray sh = statementShanghai;
    // Entries 1 and 3 are joined although April stands between them, so grouping can't just
    // compare an entry with the one before it.
    QTest::newRow("May, April, May: two sections") << sh
        << QStringList { "1@2016-05-03 10:00;2@2016-04-10 10:00;3@2016-05-20 10:00" }
        << QStringList { "2016年05月:1,3", "2016年04月:2" };
    // Within a section the entries keep the order in which they arrived.
    QTest::newRow("a later page adds to a month shown") << sh
        << QStringList { "1@2016-06-02 10:00;2@2016-06-05 10:00;3@2016-05-01 10:00", "4@2016-06-20 10:00" }
        << QStringList { "2016年06月:1,2,4", "2016年05月:3" };
    // Sections are ordered by month, newest first, even when the newer month arrives on a later
    // page.
    QTest::newRow("a later page adds a newer month on top") << sh
        << QStringList { "1@2016-05-03 10:00;2@2016-04-03 10:00", "3@2016-07-01 10:00" }
        << QStringList { "2016年07月:3", "2016年05月:1", "2016年04月:2" };
    // The key has to take in the year; by month number alone December would stand above January.
    QTest::newRow("December before January of the next year") << sh
        << QStringList { "1@2015-12-31 12:00;2@2016-01-01 12:00" }
        << QStringList { "2016年01月:2", "2015年12月:1" };
    QTest::newRow("an empty page changes nothing") << sh << QStringList { "1@2016-05-03 10:00", "" }
                                                   << QStringList { "2016年05月:1" };
    QTest::newRow("nothing loaded: no sections") << sh << QStringList { "" } << QStringList();
    // The two moments are an hour apart on either side of midnight in Beijing. Tokyo's clock has
    // both in June, while New York's and GMT have both in May, so grouping by the device's zone
    // would give one section instead of two.
    const QString edge = QStringLiteral("1@2016-05-31 23:30;2@2016-06-01 00:30");
    QTest::newRow("31 May 23:30 and 1 June 00:30 in Beijing") << sh << QStringList { edge }
                                                              << QStringList { "2016年06月:2", "2016年05月:1" };
    // The months are Beijing's wherever the device is.
    QTest::newRow("the same moments in Tokyo") << QByteArray("Asia/Tokyo") << QStringList { edge }
                                               << QStringList { "2016年06月:2", "2016年05月:1" };
    QTest::newRow("the same moments in New York") << QByteArray("America/New_York") << QStringList { edge }
                                                  << QStringList { "2016年06月:2", "2016年05月:1" };
    QTest::newRow("the same moments in GMT") << QByteArray("UTC") << QStringList { edge }
                                             << QStringList { "2016年06月:2", "2016年05月:1" };
}

void tst_MonthStatement::groupsByMonthKey()
{
    QFETCH(QByteArray, zone);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, sections);
    // A named local, so that it lasts until the sections have been read at the end of the
    // function.
    const DeviceZone device(zone);
    Statement statement(statementLineKey, statementLineTitle, statementLineId);
    statement.reload();
    for (const QString &text : pages) {
        // The first page is known by its text, so a row must not repeat that text as a later page.
        if (text != pages.first())
            statement.nextPage();
        statement.pageArrived(statementPage(text));
    }
    QCOMPARE(statementShown(statement.sections()), sections);
    QCOMPARE(statement.sectionCount(), sections.size());
    // The rows a list asks for: each section's entries, none for a section that does not exist.
    for (qsizetype i = 0; i < sections.size(); ++i)
        QCOMPARE(statement.rowCount(i), int(sections.at(i).section(u':', 1).split(u',').size()));
    QCOMPARE(statement.rowCount(-1), 0);
    // One past the last section. With nothing loaded this is section 0, which must give 0 rows
    // too.
    QCOMPARE(statement.rowCount(sections.size()), 0);
}

void tst_MonthStatement::groupsByMonthNumber_data()
{
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QStringList>("sections");
    // Entries 1 and 4 share March although others stand between them, and the numbers run
    // downwards with no regard to a year.
    QTest::newRow("December first, January last") << "1@3;2@12;3@1;4@3" << QStringList { "12月:2", "3月:1,4", "1月:3" };
    QTest::newRow("0 and 13 are left out") << "1@0;2@13;3@5;4@-1" << QStringList { "5月:3" };
    QTest::newRow("all of one month: one section") << "1@3;2@3" << QStringList { "3月:1,2" };
    QTest::newRow("nothing") << "" << QStringList();
}

void tst_MonthStatement::groupsByMonthNumber()
{
    QFETCH(QString, entries);
    QFETCH(QStringList, sections);
    // A static call: this grouping needs no page counter and no cursor.
    QCOMPARE(statementShown(Statement::byMonthNumber(statementPage(entries), statementLineMonth)), sections);
}

void tst_MonthStatement::pageCounter_data()
{
    // One character per next page: '+' it brought entries, '-' it brought none (the end or a
    // failure). The pages asked for, in order.
    QTest::addColumn<QString>("outcomes");
    QTest::addColumn<QList<int>>("asked");
    QTest::newRow("every page brings entries") << "+++" << QList<int> { 2, 3, 4 };
    // Page 2 brings entries and page 3 brings none, so the counter falls back to 2 and the next
    // request is for page 3 again.
    QTest::newRow("a failure asks the same page again") << "+-+" << QList<int> { 2, 3, 3 };
    QTest::newRow("two failures in a row") << "--+" << QList<int> { 2, 2, 2 };
    QTest::newRow("the end, then entries after all") << "-+" << QList<int> { 2, 2 };
}

void tst_MonthStatement::pageCounter()
{
    QFETCH(QString, outcomes);
    QFETCH(QList<int>, asked);
    // No device zone is set here, because page numbers and entry counts are compared and not month
    // titles.
    Statement statement(statementLineKey, statementLineTitle, statementLineId);
    QCOMPARE(statement.reload(), 1);
    QVERIFY(statement.pageArrived(statementPage(QStringLiteral("1@2016-05-01 10:00"))));
    QList<int> pages;
    // Counted up before use, so the further entries start at 101 and can't share id 1 with the
    // first page.
    qint64 id = 100;
    for (const QChar outcome : outcomes) {
        pages << statement.nextPage();
        const bool brings = outcome == u'+';
        const QString text = brings ? QStringLiteral("%1@2016-04-01 10:00").arg(++id) : QString();
        // The return value tells whether the page brought entries. When it brought none, the same
        // call also takes the counter back.
        QCOMPARE(statement.pageArrived(statementPage(text)), brings);
    }
    QCOMPARE(pages, asked);
    // One entry from the first page and one for each plus, so "+-+" ends with three.
    QCOMPARE(statement.entries().size(), 1 + outcomes.count(u'+'));
}

void tst_MonthStatement::reloadStartsAgain()
{
    Statement statement(statementLineKey, statementLineTitle, statementLineId);
    statement.reload();
    statement.pageArrived(statementPage(QStringLiteral("1@2016-05-01 10:00")));
    statement.nextPage();
    statement.pageArrived(statementPage(QStringLiteral("2@2016-04-01 10:00")));
    // The counter is moved off 1 first, otherwise the reload below would show nothing.
    QCOMPARE(statement.page(), 2);
    // Emptied at once, before the first page is answered.
    QCOMPARE(statement.reload(), 1);
    QVERIFY(statement.entries().isEmpty());
    QCOMPARE(statement.sectionCount(), 0);
    QVERIFY(!statement.entryAt(0, 0));
    // A first page without entries keeps the counter at 1.
    QVERIFY(!statement.pageArrived({}));
    QCOMPARE(statement.page(), 1);
    QCOMPARE(statement.nextPage(), 2);
}

void tst_MonthStatement::cursorIsTheLastRecordOfTheOldestMonth_data()
{
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<qint64>("cursor");
    // April is the oldest month and holds 3 and then 9. The cursor is 9, the last one in the
    // section, and not the smallest id.
    QTest::newRow("oldest month's last record") << QStringList { "5@2016-05-02 10:00;3@2016-04-01 10:00;7@2016-06-01 10:00;9@2016-04-20 10:00" }
                                                << qint64(9);
    QTest::newRow("a later page adds to the oldest month") << QStringList { "5@2016-05-02 10:00;3@2016-04-01 10:00", "2@2016-04-28 10:00" }
                                                           << qint64(2);
    // Entry 8 arrived last but belongs to July, so the cursor stays at April's entry 3.
    QTest::newRow("a later page of a newer month only") << QStringList { "5@2016-05-02 10:00;3@2016-04-01 10:00", "8@2016-07-01 10:00" }
                                                        << qint64(3);
    QTest::newRow("nothing shown: from the top") << QStringList { "" } << qint64(0);
}

void tst_MonthStatement::cursorIsTheLastRecordOfTheOldestMonth()
{
    QFETCH(QStringList, pages);
    QFETCH(qint64, cursor);
    const DeviceZone device(statementShanghai);
    Statement statement(statementLineKey, statementLineTitle, statementLineId);
    // Lists paged by cursor set their first page with replace() and add the others without
    // nextPage(), so the cursor must not depend on the page counter.
    statement.replace(statementPage(pages.first()));
    for (qsizetype i = 1; i < pages.size(); ++i)
        statement.pageArrived(statementPage(pages.at(i)));
    QCOMPARE(statement.nextCursor(), cursor);
}

MALL_TEST_GUILESS_MAIN(tst_MonthStatement)
#include "tst_MonthStatement.moc"
