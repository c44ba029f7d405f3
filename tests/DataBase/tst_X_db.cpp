/*
 * Checks the local seller store against a real SQLite file. Each test starts from renewed stores
 * and a stored phone number, from which the store derives its file path, so a test that changes
 * the phone does so before it makes the store. Most of them create the file, write through the
 * store and read the rows back over a separate connection, so that a returned true or false is
 * compared with what is really in the table. Table and column names are expected to be matched
 * against known ones, while values may hold arbitrary text.
 */
#include "DataBase/FileManager.h"
#include "TestMain.h"
#include "DataBase/MallDatabase.h"
#include "DataBase/MallResultSet.h"
#include "DataBase/X_db.h"
#include "Kit/UserDefaults.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QtTest>

namespace {

// A seller summary as the mapper fills it: some fields are columns of "xx_seller", some not.
struct SellerSummary
{
    // The macro gives a plain struct a static meta-object, so its properties can be read by name
    // without deriving from QObject.
    Q_GADGET
    Q_PROPERTY(int seller_id MEMBER seller_id)
    Q_PROPERTY(QString seller_name MEMBER seller_name)
    Q_PROPERTY(QString leveldis MEMBER leveldis)
    Q_PROPERTY(QString nickname MEMBER nickname)

public:
    int seller_id = 0;
    QString seller_name;
    QString leveldis;
    QString nickname;
};

// Replaces the phone that getDbPath() turns into a file name. An unusable phone leads to an empty
// path, and the store then refuses to work.
void setPhone(const QString &phone)
{
    Kit::UserDefaults::standardUserDefaults().setObject(phone, QStringLiteral("mall_phone"));
}

struct SellerRow
{
    QString seller_name;
    int score = 0;
};

// Reads the table without going through X_db's own methods. A query that fails gives an empty map,
// just like an empty table, so a test that expects emptiness should also check the store's return
// values. Rows are keyed by seller_id, and keys() come out in ascending order.
QMap<int, SellerRow> storedSellers(const QString &path)
{
    QMap<int, SellerRow> rows;
    MallDatabase db(path);
    {
        // The cursor lives in this inner block, so it is destroyed before the connection it reads
        // from.
        auto cursor = db.readData(QStringLiteral("SELECT seller_id, seller_name, score FROM "
                                                 "xx_seller"));
        if (!cursor)
            return rows;
        while (cursor->next()) {
            rows.insert(cursor->intForColumn(QStringLiteral("seller_id")),
                        { cursor->stringForColumn(QStringLiteral("seller_name")),
                          cursor->intForColumn(QStringLiteral("score")) });
        }
    }
    return rows;
}

// Builds the field map the store takes: the keys are column names, the values are what is to be
// bound. The same map serves as new values or as conditions.
QVariantMap seller(int id, const QString &name, int score = 0)
{
    return { { QStringLiteral("seller_id"), id },
             { QStringLiteral("seller_name"), name },
             { QStringLiteral("score"), score } };
}

} // namespace

class tst_X_db : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void pathIsMadeOfDigitsOnly_data();
    void pathIsMadeOfDigitsOnly();
    void withoutPhoneEveryOperationFails();
    void createdTableHasTheKnownColumns();

    void insertOrIgnoreKeepsTheFirstRow();
    void emptyOrBlankInputIsRefused_data();
    void emptyOrBlankInputIsRefused();
    void namesOutsideTheTableAreRefused_data();
    void namesOutsideTheTableAreRefused();
    void updateAndDeleteBindTheirValues();
    void addInfoKeepsOnlyTheTableColumns();
    void callersOnTwoThreadsAreSerialised();

    void NSStringIsNULL_data();
    void NSStringIsNULL();
};

// Qt Test runs this before each test function and again for each data row, so rows written for one
// case are not there in the next.
void tst_X_db::init()
{
    TestSupport::freshStores();
    setPhone(QStringLiteral("13800138000"));
}

void tst_X_db::pathIsMadeOfDigitsOnly_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("mobile number") << QStringLiteral("13800138000") << true;
    QTest::newRow("guest") << QStringLiteral("10000000010") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("parent folder") << QStringLiteral("../../etc/passwd") << false;
    QTest::newRow("slash") << QStringLiteral("138/00138000") << false;
    QTest::newRow("space") << QStringLiteral("138 0013 8000") << false;
    QTest::newRow("plus sign") << QStringLiteral("+8613800138000") << false;
    // These are digits to Unicode, and QChar::isDigit() would accept them. The row holds the check
    // to the ASCII digits 0 to 9.
    QTest::newRow("full-width digits") << QStringLiteral("１３８００１３８０００") << false;
    // 21 digits: well-formed but refused for the length, while the 11 digits of the first row
    // pass.
    QTest::newRow("too long") << QStringLiteral("123456789012345678901") << false;
    // In a Perl-style pattern "$" also matches just before a final newline, so a check written
    // that way would let this one through.
    QTest::newRow("trailing newline") << QStringLiteral("13800138000\n") << false;
}

void tst_X_db::pathIsMadeOfDigitsOnly()
{
    QFETCH(QString, phone);
    QFETCH(bool, accepted);
    setPhone(phone);
    const QString path = X_db::getDbPath();
    if (!accepted) {
        QVERIFY(path.isEmpty());
        return;
    }
    // For 13800138000 the path ends in "/13800138000.sqllite". The spelling of the suffix is part
    // of the path, and changing it would make the store look for another file.
    QCOMPARE(path, FileManager::getExecuteDocumentsPath() + QLatin1Char('/') + phone + ".sqllite");
}

void tst_X_db::withoutPhoneEveryOperationFails()
{
    setPhone(QStringLiteral("abc"));
    X_db store;
    QVERIFY(store.dbPath().isEmpty());
    QVERIFY(!store.InsertIntoTableFieldDict(seller(1, "a"), QStringLiteral("xx_seller")));
    QVERIFY(!store.DeleteAllByTableName(QStringLiteral("xx_seller")));
    // Besides returning false, the refused calls must not leave a database file behind in the
    // documents folder.
    QVERIFY(FileManager::getAllDataBaseFiles(FileManager::getExecuteDocumentsPath()).isEmpty());
}

void tst_X_db::createdTableHasTheKnownColumns()
{
    X_db store;
    QVERIFY(store.createDBWithPath(store.dbPath()));
    QVERIFY(QFileInfo::exists(store.dbPath()));
    MallDatabase db(store.dbPath());
    const QSqlRecord record = db.database().record(QStringLiteral("xx_seller"));
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    // The list comparison includes the order, so a column added to the table must stand at the
    // same position in columnsOfTable().
    QCOMPARE(columns, X_db::columnsOfTable(QStringLiteral("xx_seller")));
}

void tst_X_db::insertOrIgnoreKeepsTheFirstRow()
{
    X_db store;
    QVERIFY(store.createDBWithPath(store.dbPath()));
    QVERIFY(store.InsertIntoTableFieldDict(seller(7, "first"), QStringLiteral("xx_seller")));
    // The second insert reports success although its row is dropped: an existing seller_id is no
    // error, and the stored row wins over the new one.
    QVERIFY(store.InsertIntoTableFieldDict(seller(7, "second"), QStringLiteral("xx_seller")));
    const auto rows = storedSellers(store.dbPath());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.value(7).seller_name, QStringLiteral("first"));
}

void tst_X_db::emptyOrBlankInputIsRefused_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("table");
    QTest::newRow("no fields") << QVariantMap() << QStringLiteral("xx_seller");
    QTest::newRow("empty name") << seller(1, "a") << QString();
    QTest::newRow("blank name") << seller(1, "a") << QStringLiteral("  ");
}

// The empty map is also passed as the conditions of a delete and an update. These must fail, since
// a statement without conditions would touch the whole table.
void tst_X_db::emptyOrBlankInputIsRefused()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QString, table);
    X_db store;
    QVERIFY(store.createDBWithPath(store.dbPath()));
    QVERIFY(!store.InsertIntoTableFieldDict(fields, table));
    QVERIFY(!store.DeleteBycondition(fields, table));
    QVERIFY(!store.UpdateTableField(fields, fields, table));
    QVERIFY(storedSellers(store.dbPath()).isEmpty());
}

void tst_X_db::namesOutsideTheTableAreRefused_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("table");
    QVariantMap hostileColumn = seller(1, "a");
    // Column names cannot be bound as SQL parameters. Pasted into an insert, this key would close
    // the column list and start a statement of its own, so it has to be refused by comparison with
    // the known names.
    hostileColumn.insert(QStringLiteral("score) values (1,1); DROP TABLE xx_seller; --"), 1);
    QTest::newRow("column with SQL") << hostileColumn << QStringLiteral("xx_seller");
    QVariantMap unknown = seller(1, "a");
    unknown.insert(QStringLiteral("nickname"), QStringLiteral("n"));
    QTest::newRow("unknown column") << unknown << QStringLiteral("xx_seller");
    QTest::newRow("table with SQL")
        << seller(1, "a") << QStringLiteral("xx_seller; DROP TABLE xx_seller");
    // This table exists in every SQLite database, so asking whether a table exists would not be
    // enough to refuse it.
    QTest::newRow("other table") << seller(1, "a") << QStringLiteral("sqlite_master");
    // SQLite ignores case in table names and would find the table. The store compares the name
    // exactly.
    QTest::newRow("case of the table") << seller(1, "a") << QStringLiteral("XX_SELLER");
}

void tst_X_db::namesOutsideTheTableAreRefused()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QString, table);
    X_db store;
    QVERIFY(store.createDBWithPath(store.dbPath()));
    // A row that has to survive the refused calls below, so that a statement which ran in spite of
    // its false result would show.
    QVERIFY(store.InsertIntoTableFieldDict(seller(99, "kept"), QStringLiteral("xx_seller")));

    QVERIFY(!store.InsertIntoTableFieldDict(fields, table));
    QVERIFY(!store.DeleteBycondition(fields, table));
    // The bad map is tried once as the new values and once as the conditions, because both sides
    // put column names into the statement.
    QVERIFY(!store.UpdateTableField(fields, seller(99, "kept"), table));
    QVERIFY(!store.UpdateTableField(seller(99, "changed"), fields, table));
    // In the rows with a bad column the table name is valid, and this call would rightly empty the
    // table.
    if (table != QLatin1String("xx_seller"))
        QVERIFY(!store.DeleteAllByTableName(table));

    const auto rows = storedSellers(store.dbPath());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.value(99).seller_name, QStringLiteral("kept"));
}

void tst_X_db::updateAndDeleteBindTheirValues()
{
    X_db store;
    const QString table = QStringLiteral("xx_seller");
    QVERIFY(store.createDBWithPath(store.dbPath()));
    // The quotes would end a pasted string literal and the rest would run as SQL. Bound as a
    // value, the text is stored and found again unchanged.
    const QString quoted = QStringLiteral("O'Brien\"; DELETE FROM xx_seller; --");
    QVERIFY(store.InsertIntoTableFieldDict(seller(1, quoted, 5), table));
    QVERIFY(store.InsertIntoTableFieldDict(seller(2, "two", 5), table));
    QVERIFY(store.InsertIntoTableFieldDict(seller(3, "three", 6), table));

    // Conditions are joined by "and".
    QVERIFY(store.UpdateTableField({ { "score", 50 } },
                                   { { "seller_name", quoted }, { "score", 5 } }, table));
    // Rows 1 and 2 both have score 5, but only row 1 also has the quoted name. With "or" between
    // the conditions row 2 would become 50 as well.
    auto rows = storedSellers(store.dbPath());
    QCOMPARE(rows.value(1).score, 50);
    QCOMPARE(rows.value(1).seller_name, quoted);
    QCOMPARE(rows.value(2).score, 5);

    QVERIFY(store.DeleteBycondition({ { "seller_name", quoted } }, table));
    rows = storedSellers(store.dbPath());
    QCOMPARE(rows.keys(), QList<int>({ 2, 3 }));

    QVERIFY(store.DeleteAllByTableName(table));
    QVERIFY(storedSellers(store.dbPath()).isEmpty());
}

void tst_X_db::addInfoKeepsOnlyTheTableColumns()
{
    X_db store;
    QVERIFY(store.createDBWithPath(store.dbPath()));
    SellerSummary summary;
    summary.seller_id = 42;
    summary.seller_name = QStringLiteral("店铺");
    summary.leveldis = QStringLiteral("123");
    summary.nickname = QStringLiteral("not a column");
    // Fields without a column are dropped here, whereas InsertIntoTableFieldDict refuses a map
    // that holds one.
    QVERIFY(store.addInfo(summary));
    // The shared pointer goes the same way as the object. Its id 42 is already stored, so the call
    // succeeds and the table still has one row. A null pointer is refused.
    QVERIFY(store.addInfo(std::make_shared<SellerSummary>(summary)));
    QVERIFY(!store.addInfo(std::shared_ptr<SellerSummary>()));
    const auto rows = storedSellers(store.dbPath());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.value(42).seller_name, QStringLiteral("店铺"));
}

void tst_X_db::callersOnTwoThreadsAreSerialised()
{
    X_db store;
    QVERIFY(store.createDBWithPath(store.dbPath()));
    // Failures are counted atomically, as the writer runs on three threads at once, and are
    // compared on the test's own thread afterwards.
    std::atomic<int> failures = 0;
    auto writer = [&](int first) {
        for (int id = first; id < first + 40; ++id) {
            if (!store.InsertIntoTableFieldDict(seller(id, QStringLiteral("s")),
                                                QStringLiteral("xx_seller")))
                ++failures;
        }
    };
    std::unique_ptr<QThread> a(QThread::create(writer, 1000));
    std::unique_ptr<QThread> b(QThread::create(writer, 2000));
    a->start();
    b->start();
    // The test's thread writes too. The ids 1000 to 1039, 2000 to 2039 and 3000 to 3039 do not
    // overlap, so none is ignored as a duplicate and 3 × 40 = 120 rows must be there.
    writer(3000);
    // Waited for on the event loop's clock: a thread wait's deadline is read from the real-time
    // clock, which a test run at another date moves.
    QVERIFY(TestSupport::waitFor([&] { return a->isFinished() && b->isFinished(); }));
    QCOMPARE(failures.load(), 0);
    QCOMPARE(storedSellers(store.dbPath()).size(), 120);
}

void tst_X_db::NSStringIsNULL_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("isNull");
    QTest::newRow("no value") << QVariant() << true;
    QTest::newRow("null") << QVariant::fromValue(nullptr) << true;
    QTest::newRow("null text") << QVariant(QString()) << true;
    QTest::newRow("empty text") << QVariant(QStringLiteral("")) << true;
    // Only empty text counts as null: a blank is a value here, although a blank table name is
    // refused by the store. The number 0 is a value too.
    QTest::newRow("space") << QVariant(QStringLiteral(" ")) << false;
    QTest::newRow("text") << QVariant(QStringLiteral("a")) << false;
    QTest::newRow("zero") << QVariant(0) << false;
}

void tst_X_db::NSStringIsNULL()
{
    QFETCH(QVariant, value);
    QFETCH(bool, isNull);
    QCOMPARE(X_db::NSStringIsNULL(value), isNull);
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
MALL_TEST_GUILESS_MAIN(tst_X_db)
#include "tst_X_db.moc"
