/*
 * Writes small sets of chat rows through the static methods of ReceiveMessage and reads them back
 * as counts, pages of ids and the latest row. The tests pass no database object along: save and
 * the queries meet in the one local store, which is made new before each test and each data row.
 * Rows differ mainly in sender, receiver, minute and read mark, and those decide which queries
 * find them and in what order. One test also works on the database directly, to make an insert
 * fail.
 */
#include "DataBase/MallDatabase.h"
#include "Messages/ReceiveMessage.h"
#include "TestMain.h"
#include "TestSupport.h"

#include <QtTest>

// The local chat table: unread rows addressed to an account, the combined pages of sent and
// received rows, replacing a row of the same id in one statement.
class tst_ChatMessageTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The stores have to be fresh before the table is created in them. Counts such as "1 unread"
    // in the tests hold only because no row of an earlier test is left.
    void init();
    void unreadCountsOnlyReceivedRows();
    void pages_data();
    void pages();
    void betweenTwoAccounts();
    void saveReplacesTheRow();
    void aFailedSaveKeepsTheRowThatWasThere();
    void onlyTextMessagesAreKept();
    void chatEverAndLatest_data();
    void chatEverAndLatest();
    void readMarks();
};

namespace {

// Leaves the message type at its default, which save accepts, and makes the content from the id so
// that a row can be recognised by either. Rows are unread unless the caller says otherwise.
ReceiveMessage chat(const QString &id, const QString &sender, const QString &receiver,
                    const QString &time, int isread = 0)
{
    ReceiveMessage m;
    m.messageId = id;
    m.sender = sender;
    m.receiver = receiver;
    m.content = QStringLiteral("内容 ") + id;
    m.time = time;
    m.isread = isread;
    return m;
}

// The minute is padded to two digits, so 9 gives 10:09:00 and comes before 10:10:00 even when
// times are compared as text. Meant for minutes 0 to 59.
QString at(int minute)
{
    return QStringLiteral("2016-03-01 10:%1:00").arg(minute, 2, 10, QLatin1Char('0'));
}

// Keeps the order of the list, so comparing ids checks the sorting as well as the selection.
QStringList ids(const QList<ReceiveMessage> &list)
{
    QStringList out;
    for (const ReceiveMessage &m : list)
        out << m.messageId;
    return out;
}

} // namespace

void tst_ChatMessageTable::init()
{
    TestSupport::freshStores();
    QVERIFY(ReceiveMessage::createDataTable());
}

// A row counts for an account if the account is its receiver and its read mark is 0. Of the four
// rows 1001 has just in1: in2 is read, out was sent by it and other went to 1002. The row out is
// the one that counts for kf.
void tst_ChatMessageTable::unreadCountsOnlyReceivedRows()
{
    QVERIFY(ReceiveMessage::save(chat("in1", "kf", "1001", at(1))));
    QVERIFY(ReceiveMessage::save(chat("in2", "kf", "1001", at(2), 1)));
    QVERIFY(ReceiveMessage::save(chat("out", "1001", "kf", at(3))));
    QVERIFY(ReceiveMessage::save(chat("other", "kf", "1002", at(4))));
    QCOMPARE(ReceiveMessage::getUnreadMessage("1001"), 1);
    QCOMPARE(ReceiveMessage::getUnreadMessage("kf"), 1);
    QCOMPARE(ReceiveMessage::getUnreadMessage(QString()), 0);
}

void tst_ChatMessageTable::pages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("expected");
    // 25 rows of 1001 at minutes 1..25 (odd sent, even received), one sent to itself at 30.
    auto newest = [](int fromMinute, int count) {
        QStringList out;
        for (int m = fromMinute; m > fromMinute - count && m > 0; --m)
            out << QStringLiteral("c%1").arg(m);
        return out;
    };
    // The self-sent row comes twice: once as sent, once as received.
    QTest::newRow("page 1") << 1 << (QStringList { "self", "self" } << newest(25, 8));
    QTest::newRow("page 2: the 11th to 20th") << 2 << newest(17, 10);
    QTest::newRow("page 3: the rest") << 3 << newest(7, 7);
    QTest::newRow("past the end") << 4 << QStringList();
}

void tst_ChatMessageTable::pages()
{
    QFETCH(int, page);
    QFETCH(QStringList, expected);
    for (int m = 1; m <= 25; ++m) {
        // Odd minutes are sent and even ones received, so a page that read just one direction
        // would show gaps.
        const bool sent = m % 2;
        QVERIFY(ReceiveMessage::save(chat(QStringLiteral("c%1").arg(m), sent ? "1001" : "kf",
                                          sent ? "kf" : "1001", at(m))));
    }
    QVERIFY(ReceiveMessage::save(chat("self", "1001", "1001", at(30))));
    // The newest row of all belongs to other accounts. It would be first on page 1 if the account
    // were not checked.
    QVERIFY(ReceiveMessage::save(chat("others", "kf", "1002", at(40))));
    QCOMPARE(ids(ReceiveMessage::getMessages("1001", page, 10)), expected);
}

void tst_ChatMessageTable::betweenTwoAccounts()
{
    QVERIFY(ReceiveMessage::save(chat("ab", "a", "b", at(1))));
    QVERIFY(ReceiveMessage::save(chat("ba", "b", "a", at(2))));
    QVERIFY(ReceiveMessage::save(chat("ac", "a", "c", at(3))));
    // Both directions of the pair come back, newest first, and the row to c stays out although a
    // sent it. With a page size of 1 the second page is the older of the two.
    QCOMPARE(ids(ReceiveMessage::getMessages("a", "b", 1, 10)), (QStringList { "ba", "ab" }));
    QCOMPARE(ids(ReceiveMessage::getMessages("a", "b", 2, 1)), QStringList { "ab" });
}

void tst_ChatMessageTable::saveReplacesTheRow()
{
    QVERIFY(ReceiveMessage::save(chat("m", "kf", "1001", at(1), 1)));
    QCOMPARE(ReceiveMessage::getUnreadMessage("1001"), 0);
    // The same id with other content and the read mark back at 0: the whole row is replaced, so a
    // saved message can become unread again.
    ReceiveMessage again = chat("m", "kf", "1001", at(1), 0);
    again.content = QStringLiteral("新内容");
    QVERIFY(ReceiveMessage::save(again));
    QCOMPARE(ReceiveMessage::getUnreadMessage("1001"), 1);
    const QList<ReceiveMessage> all = ReceiveMessage::getMessages("1001", 1, 10);
    QCOMPARE(all.size(), 1);
    QCOMPARE(all.first().content, QStringLiteral("新内容"));
}

void tst_ChatMessageTable::aFailedSaveKeepsTheRowThatWasThere()
{
    QVERIFY(ReceiveMessage::save(chat("m", "kf", "1001", at(1), 1)));
    {
        // The database refuses this one insert.
        MallDatabase db;
        QVERIFY(db.creatreTable(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE INSERT ON tb_chatmessage WHEN NEW.content = '拒收' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    ReceiveMessage refused = chat("m", "kf", "1001", at(2));
    // Saving this is a replacement of row m. If the old row were deleted by a separate statement
    // before the insert, the refusal would leave the table empty; content and read mark below must
    // still be those of the first save.
    refused.content = QStringLiteral("拒收");
    QVERIFY(!ReceiveMessage::save(refused));
    const QList<ReceiveMessage> all = ReceiveMessage::getMessages("1001", 1, 10);
    QCOMPARE(all.size(), 1);
    QCOMPARE(all.first().content, QStringLiteral("内容 m"));
    QCOMPARE(all.first().isread, 1);
}

// A message of another type is refused with false and leaves no trace, so the account still counts
// as one that never chatted.
void tst_ChatMessageTable::onlyTextMessagesAreKept()
{
    ReceiveMessage picture = chat("p", "kf", "1001", at(1));
    picture.messageType = 1;
    QVERIFY(!ReceiveMessage::save(picture));
    QVERIFY(!ReceiveMessage::isChatEver("1001"));
}

void tst_ChatMessageTable::chatEverAndLatest_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("ever");
    QTest::addColumn<QString>("latest");
    QTest::newRow("sender and receiver") << "1001" << true << "late";
    QTest::newRow("only received") << "kf2" << true << "early";
    // An id with letters and hyphens has to be matched as text; it must not be taken for a number.
    QTest::newRow("letters in the id") << "kf-service-1" << true << "late";
    QTest::newRow("never") << "1009" << false << QString();
    QTest::newRow("empty") << QString() << false << QString();
}

void tst_ChatMessageTable::chatEverAndLatest()
{
    QFETCH(QString, account);
    QFETCH(bool, ever);
    QFETCH(QString, latest);
    // The rows are saved out of time order: minute 1, 9, then 5. For 1001 the latest is "late"
    // although "mid" was saved last, so the time decides and not the order of saving.
    QVERIFY(ReceiveMessage::save(chat("early", "1001", "kf2", at(1))));
    QVERIFY(ReceiveMessage::save(chat("late", "kf-service-1", "1001", at(9))));
    QVERIFY(ReceiveMessage::save(chat("mid", "1001", "kf-service-1", at(5))));
    QCOMPARE(ReceiveMessage::isChatEver(account), ever);
    const auto found = ReceiveMessage::getLatestMessage(account);
    // No chat gives an empty optional, which is turned into an empty id here to fit the expected
    // column.
    QCOMPARE(found ? found->messageId : QString(), latest);
}

void tst_ChatMessageTable::readMarks()
{
    QVERIFY(ReceiveMessage::save(chat("a", "kf", "1001", at(1))));
    QVERIFY(ReceiveMessage::save(chat("b", "kf", "1001", at(2))));
    QVERIFY(ReceiveMessage::save(chat("c", "kf", "1002", at(3))));
    // The first call marks one row by its id, the second all rows received by an account. The row
    // of 1002 stays unread through both, and an empty account is refused instead of matching
    // anything.
    QVERIFY(ReceiveMessage::setMessageRead("a"));
    QCOMPARE(ReceiveMessage::getUnreadMessage("1001"), 1);
    QVERIFY(ReceiveMessage::setAllMessageRead("1001"));
    QCOMPARE(ReceiveMessage::getUnreadMessage("1001"), 0);
    QCOMPARE(ReceiveMessage::getUnreadMessage("1002"), 1);
    QVERIFY(!ReceiveMessage::setAllMessageRead(QString()));
}

MALL_TEST_MAIN(tst_ChatMessageTable)
#include "tst_ChatMessageTable.moc"
