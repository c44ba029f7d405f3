/*
 * Tests MallDatabase on a real SQLite file, partly through UserBehaviorInfo and partly with its
 * own SQL. Before each test, init resets the stores, restores the busy timeout and creates the
 * table. The first tests cover storing, reading back and deleting rows, and the later ones cover
 * failures: bad SQL, a foreign file, a read-only file, a lock held elsewhere and a closed
 * database. Connections outlive single calls on a thread, so tests that swap the file or its
 * permissions call closeThreadConnections first.
 */
#include "DataBase/MallDatabase.h"
#include "TestMain.h"
#include "DataBase/MallResultSet.h"
#include "DataBase/UserBehaviorInfo.h"
#include "Kit/Paths.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>
#include <unistd.h>

namespace {

// Gives a filled row in which only the ID and page vary. The logon time is fixed, so two rows from
// here always share the same second.
UserBehaviorInfo pageView(const QString &id, const QString &page = QStringLiteral("HomeView"))
{
    UserBehaviorInfo row;
    row.ID = id;
    row.sellerID = QStringLiteral("10");
    row.mobileModel = QStringLiteral("Simulator");
    row.sreenSize = QStringLiteral("375*667");
    row.imei = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    row.appVersion = QStringLiteral("162");
    row.osVersion = QStringLiteral("12");
    row.netStats = QStringLiteral("5");
    row.currentCountry = QStringLiteral("中国移动");
    row.location = QLatin1String("");
    row.key = QLatin1String("");
    row.value = QLatin1String("");
    row.taskType = QStringLiteral("1");
    row.logonTime = QStringLiteral("2024-05-01 09:30:00");
    row.page = page;
    return row;
}

// Runs body with the effective user id of "nobody" when the test runs as root, so that file
// permissions apply as they do for the application's user.
template<class F> void asUnprivilegedUser(F body)
{
    const bool root = geteuid() == 0;
    if (root) {
        // The group has to change first: once the effective user is no longer root, the process
        // may not change its group.
        QVERIFY(setegid(65534) == 0);
        QVERIFY(seteuid(65534) == 0);
    }
    // A QVERIFY that fails inside a lambda returns from the lambda only, so the identity is still
    // restored below.
    body();
    if (root) {
        // Reverse order for the same reason: root must be regained before the group can be set
        // back. This works because seteuid left the real user id at root.
        QVERIFY(seteuid(0) == 0);
        QVERIFY(setegid(0) == 0);
    }
}

} // namespace

class tst_MallDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void databaseFileIsCreatedInDocuments();
    void getAllOnEmptyTableIsEmptyList();
    void rowsReadBackUnchanged_data();
    void rowsReadBackUnchanged();
    void repeatedIdFails();
    void deleteUnknownIdSucceedsAndChangesNothing();
    void deleteRemovesOnlyThatRow();
    void twoRowsOfTheSameSecondBothStay();

    void cursorReadsColumnsByNameWithoutCase();
    void valuesNeverBecomeSql();
    void secondStatementInOneTextIsRefused();
    void failingQueryGivesNoCursor();

    void fileThatIsNotSqliteReportsFailure();
    void readOnlyFileKeepsNoLog();
    void lockedFileFailsAfterBusyTimeout();
    void lockReleasedWithinTimeoutLetsWriteThrough();
    void closedDatabaseReportsFailure();

private:
    // Result of freshStores; readOnlyFileKeepsNoLog uses it to know how far up to open the
    // folders.
    QString m_dataFolder;
};

void tst_MallDatabase::init()
{
    m_dataFolder = TestSupport::freshStores();
    // The timeout is shared by the whole class and the lock tests change it to 200 and 60000 ms,
    // so it is set back here for whichever test comes next.
    MallDatabase::setBusyTimeout(5000);
    QVERIFY(UserBehaviorInfo::createTable());
}

void tst_MallDatabase::databaseFileIsCreatedInDocuments()
{
    const QString path = MallDatabase::getDatabasePath();
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("database.db"));
    QCOMPARE(QFileInfo(path).absolutePath(), Kit::Paths::documentsFolder());
    QVERIFY(QFileInfo::exists(path));
}

void tst_MallDatabase::getAllOnEmptyTableIsEmptyList()
{
    // An empty list alone proves little, because getAll also returns one when the file is not a
    // database. The save and second read settle it.
    QVERIFY(UserBehaviorInfo::getAll().isEmpty());
    // The table is still there and usable afterwards.
    QVERIFY(UserBehaviorInfo::saveData(pageView(QStringLiteral("A"))));
    QCOMPARE(UserBehaviorInfo::getAll().size(), 1);
}

void tst_MallDatabase::rowsReadBackUnchanged_data()
{
    QTest::addColumn<UserBehaviorInfo>("row");
    QTest::newRow("plain") << pageView(QStringLiteral("P1"));

    // Both kinds of quote and a semicolon would break the statement if values were pasted into its
    // text.
    UserBehaviorInfo quoted = pageView(QStringLiteral("Q1"), QStringLiteral("Page\"O'Brien\";x"));
    quoted.currentCountry = QStringLiteral("Carrier \"One\"; 'two'");
    QTest::newRow("quotes and semicolon") << quoted;

    UserBehaviorInfo noSim = pageView(QStringLiteral("N1"));
    // Null strings must come back as null, not as empty text.
    noSim.currentCountry = QString();
    noSim.sellerID = QString();
    QTest::newRow("no carrier, no seller") << noSim;

    UserBehaviorInfo odd = pageView(QStringLiteral("U1"), QStringLiteral("商品详情 😀\n\t%_\\"));
    QTest::newRow("unicode and wildcards") << odd;
}

void tst_MallDatabase::rowsReadBackUnchanged()
{
    QFETCH(UserBehaviorInfo, row);
    QVERIFY(UserBehaviorInfo::saveData(row));
    const QList<UserBehaviorInfo> rows = UserBehaviorInfo::getAll();
    QCOMPARE(rows.size(), 1);
    const UserBehaviorInfo &back = rows.first();
    QCOMPARE(back.page, row.page);
    QCOMPARE(back.currentCountry, row.currentCountry);
    // QString compares null and empty as equal, so the comparison above cannot see the difference
    // and isNull is checked separately.
    QCOMPARE(back.currentCountry.isNull(), row.currentCountry.isNull());
    QCOMPARE(back.sellerID.isNull(), row.sellerID.isNull());
    // Empty texts stay empty texts, not "no value".
    QVERIFY(!back.location.isNull());
    // Comes last so that a mismatch in the fields above is reported by name before the whole row
    // is compared.
    QVERIFY(back == row);
}

void tst_MallDatabase::repeatedIdFails()
{
    QVERIFY(UserBehaviorInfo::saveData(pageView(QStringLiteral("same"), QStringLiteral("A"))));
    // The ID is unique and saving never replaces: the second row is refused and page "A" stays.
    QVERIFY(!UserBehaviorInfo::saveData(pageView(QStringLiteral("same"), QStringLiteral("B"))));
    const auto rows = UserBehaviorInfo::getAll();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().page, QStringLiteral("A"));
}

void tst_MallDatabase::deleteUnknownIdSucceedsAndChangesNothing()
{
    QVERIFY(UserBehaviorInfo::saveData(pageView(QStringLiteral("kept"))));
    // Success means that the statement ran, not that a row was removed.
    QVERIFY(UserBehaviorInfo::deleteBYID(QStringLiteral("missing")));
    // Pasted between quotes, this ID would make the condition true for every row and delete "kept"
    // as well.
    QVERIFY(UserBehaviorInfo::deleteBYID(QStringLiteral("' OR '1'='1")));
    QCOMPARE(UserBehaviorInfo::getAll().size(), 1);
}

void tst_MallDatabase::deleteRemovesOnlyThatRow()
{
    for (const char *id : { "r1", "r2", "r3" })
        QVERIFY(UserBehaviorInfo::saveData(pageView(QString::fromLatin1(id))));
    QVERIFY(UserBehaviorInfo::deleteBYID(QStringLiteral("r2")));
    QStringList ids;
    for (const UserBehaviorInfo &row : UserBehaviorInfo::getAll())
        ids << row.ID;
    // The test does not depend on the order in which getAll returns rows.
    ids.sort();
    QCOMPARE(ids, QStringList({ QStringLiteral("r1"), QStringLiteral("r3") }));
}

void tst_MallDatabase::twoRowsOfTheSameSecondBothStay()
{
    // Both rows carry the same logon time and differ only in ID, so the time must not serve as a
    // key.
    QVERIFY(UserBehaviorInfo::saveData(pageView(QUuid::createUuid().toString())));
    QVERIFY(UserBehaviorInfo::saveData(pageView(QUuid::createUuid().toString())));
    QCOMPARE(UserBehaviorInfo::getAll().size(), 2);
}

void tst_MallDatabase::cursorReadsColumnsByNameWithoutCase()
{
    MallDatabase db;
    QVERIFY(db.isOpen());
    QVERIFY(db.creatreTable(QStringLiteral("CREATE TABLE t (Name TEXT, Count INTEGER, Flag "
                                           "INTEGER)")));
    // The stored rows are ("a", 7, true) and (null, 0, false); sorting by Count downwards returns
    // them in this order.
    QVERIFY(db.insertData(QStringLiteral("INSERT INTO t VALUES (?,?,?)"),
                          { QStringLiteral("a"), 7, true }));
    QVERIFY(
        db.insertData(QStringLiteral("INSERT INTO t VALUES (?,?,?)"), { QVariant(), 0, false }));
    {
        // The inner block destroys the cursor before CloseDatabase is called, so no query is still
        // reading from the connection then.
        auto cursor = db.readData(QStringLiteral("SELECT * FROM t ORDER BY Count DESC"));
        QVERIFY(cursor);
        QVERIFY(cursor->next());
        QCOMPARE(cursor->stringForColumn(QStringLiteral("NAME")), QStringLiteral("a"));
        QCOMPARE(cursor->intForColumn(QStringLiteral("count")), 7);
        QCOMPARE(cursor->boolForColumn(QStringLiteral("flag")), true);
        // Column indexes start at 0, so 1 is Count.
        QCOMPARE(cursor->intForColumnIndex(1), 7);
        QVERIFY(cursor->next());
        // SQL NULL comes back as a null string, and columnIsNull agrees whatever the case of the
        // name.
        QVERIFY(cursor->stringForColumn(QStringLiteral("Name")).isNull());
        QVERIFY(cursor->columnIsNull(QStringLiteral("name")));
        QCOMPARE(cursor->boolForColumn(QStringLiteral("Flag")), false);
        QVERIFY(!cursor->next());
    }
    db.CloseDatabase();
}

void tst_MallDatabase::valuesNeverBecomeSql()
{
    // Pasted into an INSERT, this would end the value list, drop the table and comment out the
    // rest. As a bound value it is plain text, both when saved and when used to delete.
    const QString hostile = QStringLiteral("x'); DROP TABLE tb_userbehavior; --");
    QVERIFY(UserBehaviorInfo::saveData(pageView(hostile, hostile)));
    const auto rows = UserBehaviorInfo::getAll();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().ID, hostile);
    QCOMPARE(rows.first().page, hostile);
    QVERIFY(UserBehaviorInfo::deleteBYID(hostile));
    QVERIFY(UserBehaviorInfo::getAll().isEmpty());
}

void tst_MallDatabase::secondStatementInOneTextIsRefused()
{
    MallDatabase db;
    QVERIFY(!db.DeleteData(
        QStringLiteral("DELETE FROM tb_userbehavior WHERE ID = ?; DROP TABLE tb_userbehavior"),
        { QStringLiteral("x") }));
    db.CloseDatabase();
    // Saving works only if the table still exists, so neither half of the refused text dropped it.
    QVERIFY(UserBehaviorInfo::saveData(pageView(QStringLiteral("still-there"))));
}

void tst_MallDatabase::failingQueryGivesNoCursor()
{
    MallDatabase db;
    // A failed query gives no cursor at all, unlike a query that merely matches no rows.
    QVERIFY(!db.readData(QStringLiteral("SELECT * FROM no_such_table")));
    QVERIFY(!db.insertData(QStringLiteral("INSERT INTO no_such_table VALUES (?)"), { 1 }));
}

void tst_MallDatabase::fileThatIsNotSqliteReportsFailure()
{
    // As when the program starts and finds another kind of file in place of the database.
    MallDatabase::closeThreadConnections();
    const QString path = MallDatabase::getDatabasePath();
    // SQLite removes its write-ahead log when the last connection closes. A log left here would
    // belong to the old file, not to the one about to take its place.
    QVERIFY(!QFileInfo::exists(path + "-wal"));
    QVERIFY(QFile::remove(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The content matters: SQLite would accept an empty file as a new database. This makes 36 *
    // 200 = 7200 bytes without a valid header.
    file.write(QByteArray("this is a text file, not a database\n").repeated(200));
    file.close();

    QVERIFY(!UserBehaviorInfo::createTable());
    QVERIFY(!UserBehaviorInfo::saveData(pageView(QStringLiteral("lost"))));
    QVERIFY(!UserBehaviorInfo::deleteBYID(QStringLiteral("lost")));
    // getAll has no way to report the failure; callers just see no rows.
    QVERIFY(UserBehaviorInfo::getAll().isEmpty());
    // The file is left as it was.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("this is a text file"));
}

void tst_MallDatabase::readOnlyFileKeepsNoLog()
{
    QVERIFY(UserBehaviorInfo::saveData(pageView(QStringLiteral("before"))));
    // As when the program starts again and finds the file read-only.
    MallDatabase::closeThreadConnections();
    const QString path = MallDatabase::getDatabasePath();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Taken after the connections are closed, so the row "before" is in the file itself and the
    // bytes can be compared at the end.
    const QByteArray content = file.readAll();
    file.close();
    // Root ignores these permission bits, which is why the writes below run through
    // asUnprivilegedUser.
    QVERIFY(QFile::setPermissions(
        path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // The test's own folders must be reachable by the unprivileged user.
    const QString top = QFileInfo(m_dataFolder).absolutePath();
    // Climbs from the database's folder up to and including the parent of the data folder, and
    // stops at the first path that no longer starts with it. Others get read and enter rights but
    // no write right, so "nobody" can reach the file but cannot create a log beside it.
    for (QString dir = QFileInfo(path).absolutePath(); dir.startsWith(top);
         dir = QFileInfo(dir).absolutePath())
        QVERIFY(QFile::setPermissions(dir,
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                          | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                          | QFileDevice::ExeOther));

    asUnprivilegedUser([] {
        QVERIFY(!UserBehaviorInfo::saveData(pageView(QStringLiteral("after"))));
        QVERIFY(!UserBehaviorInfo::deleteBYID(QStringLiteral("before")));
        // Reading may work or not; it never shows a row that was not stored.
        const auto rows = UserBehaviorInfo::getAll();
        QVERIFY(rows.isEmpty()
                || (rows.size() == 1 && rows.first().ID == QStringLiteral("before")));
        // Drops connections opened under the other user id, so the read at the end opens the file
        // afresh.
        MallDatabase::closeThreadConnections();
    });

    QVERIFY(file.open(QIODevice::ReadOnly));
    // Byte for byte the same: the refused writes left no trace in the file.
    QCOMPARE(file.readAll(), content);
    // Makes the file writable for its owner again before the database is opened for the last
    // check.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const auto rows = UserBehaviorInfo::getAll();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().ID, QStringLiteral("before"));
}

namespace {

// Holds a write lock on the database file from another thread for a while, or (holdMs < 0)
// until `release` is released.
class LockHolder : public QThread
{
public:
    LockHolder(const QString &path, int holdMs)
        : m_path(path)
        , m_holdMs(holdMs)
    {
    }
    // Starts at zero and is released once the lock statement has run. Tests acquire it before
    // writing, otherwise the write could get in ahead of the lock.
    QSemaphore locked;
    // Waited for only when holdMs is negative; a holder with a time limit ignores it.
    QSemaphore release;

protected:
    void run() override
    {
        {
            // Opened inside run because a Qt database connection may be used only by the thread
            // that created it.
            QSqlDatabase db
                = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
            db.setDatabaseName(m_path);
            db.open();
            // EXCLUSIVE takes the lock at once; a plain BEGIN would wait until the first read or
            // write.
            QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
            locked.release();
            if (m_holdMs < 0)
                release.acquire();
            else
                msleep(m_holdMs);
            QSqlQuery(db).exec(QStringLiteral("COMMIT"));
            db.close();
        }
        // Must follow the inner block, since Qt expects no handle to the connection to be alive at
        // this point. It also frees the name "holder" for the next LockHolder.
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    }

private:
    QString m_path;
    int m_holdMs;
};

} // namespace

void tst_MallDatabase::lockedFileFailsAfterBusyTimeout()
{
    MallDatabase::setBusyTimeout(200);
    // The lock is held until the write has failed: the write gave up, it did not outwait it.
    LockHolder holder(MallDatabase::getDatabasePath(), -1);
    holder.start();
    holder.locked.acquire();
    QElapsedTimer timer;
    timer.start();
    // The holder is still waiting for release, so this can only end by giving up.
    QVERIFY(!UserBehaviorInfo::saveData(pageView(QStringLiteral("blocked"))));
    const qint64 waited = timer.elapsed();
    // The limit is 200 ms; checking for 150 leaves room for inexact timing and still rules out an
    // immediate failure.
    QVERIFY2(waited >= 150, qPrintable(QString::number(waited))); // it did wait a while
    holder.release.release();
    // The thread must have ended before holder is destroyed, and by then its lock is gone. The
    // next save shows that the earlier failure did not spoil the connection.
    holder.wait();
    QVERIFY(UserBehaviorInfo::saveData(pageView(QStringLiteral("later"))));
}

void tst_MallDatabase::lockReleasedWithinTimeoutLetsWriteThrough()
{
    MallDatabase::setBusyTimeout(60000); // a limit for a lock never released, however slow the machine
    // The lock lasts 150 ms, far below the timeout, so the write is expected to wait and then
    // succeed. Should the thread be slow and the lock already be gone, the test still passes.
    LockHolder holder(MallDatabase::getDatabasePath(), 150);
    holder.start();
    holder.locked.acquire();
    QVERIFY(UserBehaviorInfo::saveData(pageView(QStringLiteral("waited"))));
    holder.wait();
    QCOMPARE(UserBehaviorInfo::getAll().size(), 1);
}

void tst_MallDatabase::closedDatabaseReportsFailure()
{
    // The constructor already opens the database, so CloseDatabase ends a working connection here.
    MallDatabase db;
    db.CloseDatabase();
    QVERIFY(!db.isOpen());
    // Later calls on a closed object fail instead of quietly opening it again.
    QVERIFY(!db.insertData(QStringLiteral("INSERT INTO tb_userbehavior (ID) VALUES (?)"),
                           { QStringLiteral("x") }));
    QVERIFY(!db.readData(QStringLiteral("select * from tb_userbehavior")));
    db.CloseDatabase(); // twice is harmless
}

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included below
// for the test to link.
MALL_TEST_GUILESS_MAIN(tst_MallDatabase)
#include "tst_MallDatabase.moc"
