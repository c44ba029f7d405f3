/*
 * Checks a key-value store kept in a file: what it writes, how it converts on reading, and how it
 * copes with launch arguments, damaged files and a change of bundle identifier. Tests of the file
 * itself open a store on a path under the folder given by init(), and a second object on the same
 * path plays the next start of the program. The others use the shared standardUserDefaults(),
 * which writes from the event loop, so they wait for the file or call synchronize() before they
 * reopen it.
 */
#include "Kit/Bundle.h"
#include "TestMain.h"
#include "Kit/Paths.h"
#include "Kit/UserDefaults.h"
#include "StderrCapture.h"
#include "TestSupport.h"

#include <QPointF>
#include <QtTest>

using Kit::UserDefaults;

class tst_UserDefaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // path() builds on this folder, so it gives a usable name only once init() has run; that
    // happens before each test function and each data row.
    void init() { m_folder = TestSupport::freshStores(); }
    void typesSurviveRestart_data();
    void typesSurviveRestart();
    void standardStoreWritesSoonAndAtomically();
    void backgroundWritesEndWithTheLatestValues();
    void launchArgumentsOverrideForThisRunOnly();
    void launchArgumentForms_data();
    void launchArgumentForms();
    void typedReads_data();
    void typedReads();
    void removing();
    void refusesWhatItCannotStore();
    void corruptFileStartsEmpty_data();
    void corruptFileStartsEmpty();
    void oneStorePerEdition();

private:
    QString path(const QString &name) const { return m_folder + QLatin1Char('/') + name; }
    QString m_folder;
};

void tst_UserDefaults::typesSurviveRestart_data()
{
    QTest::addColumn<QVariant>("value");

    QTest::newRow("int") << QVariant(10);
    // The number lies above 2^53 and is odd, so a store that passed it through a double would
    // return 20160301123456788 and fail.
    QTest::newRow("64-bit") << QVariant(qint64(20160301123456789));
    QTest::newRow("double") << QVariant(0.1);
    QTest::newRow("true") << QVariant(true);
    QTest::newRow("false") << QVariant(false);
    QTest::newRow("text") << QVariant(QStringLiteral("亲，记得签到哦～"));
    // An empty text is still a value: if it were dropped on writing, the type check after the
    // restart would find an invalid variant.
    QTest::newRow("empty text") << QVariant(QString(""));
    // The length is given because the bytes start with zero, where a constructor without it would
    // stop and yield nothing. The literal has nine characters, and the tenth byte is its closing
    // zero.
    QTest::newRow("data") << QVariant(QByteArray("\x00\x01\xff token", 10));
    QTest::newRow("date") << QVariant(QDateTime(QDate(2016, 3, 1), QTime(10, 0), Qt::UTC));
    QTest::newRow("text list") << QVariant(QStringList { "手机", "tea" });
    // Each element has to keep its own type, so the list mixes a whole number, text, a decimal and
    // a flag.
    QTest::newRow("list") << QVariant(QVariantList { 1, "two", 3.5, false });
    QTest::newRow("dictionary") << QVariant(
        QVariantMap { { "Typeid", 7 }, { "Msg_id", "a1" }, { "read", true } });
    // Lists inside maps inside lists, raw bytes at depth and an empty map: reading and writing
    // must recurse, and an empty container must not vanish.
    QTest::newRow("nested") << QVariant(QVariantMap {
        { "PUSH_ORDERINFORM",
          QVariantList { QVariantMap { { "id", 1 }, { "raw", QByteArray("\x01\x02", 2) } },
                         QVariantMap { { "tags", QVariantList { "a", QVariantList { 2 } } } } } },
        { "empty", QVariantMap() } });
}

void tst_UserDefaults::typesSurviveRestart()
{
    QFETCH(QVariant, value);
    const QString file = path(QStringLiteral("restart.dat"));
    {
        // The block ends this object's life before the second one opens the file; with both alive,
        // the second could read it before the pending values are written.
        UserDefaults before(file);
        before.setObject(value, QStringLiteral("key"));
        before.setObject(QStringLiteral("other"), QStringLiteral("neighbour"));
    } // leaving writes what is pending
    UserDefaults after(file);
    const QVariant read = after.objectForKey(QStringLiteral("key"));
    // Checked apart from the value, since QVariant equality converts between number types: an int
    // that came back as a 64-bit number would pass the comparison below.
    QCOMPARE(read.typeId(), value.typeId());
    QCOMPARE(read, value);
    QCOMPARE(after.stringForKey(QStringLiteral("neighbour")), QStringLiteral("other"));
}

void tst_UserDefaults::standardStoreWritesSoonAndAtomically()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    QVERIFY(defaults.filePath().startsWith(Kit::Paths::dataFolder()));
    defaults.setObject(QStringLiteral("10"), QStringLiteral("Sellerid"));
    defaults.setInteger(0, QStringLiteral("JoinInTYPE"));
    // Written at the next turn of the event loop, without a temporary file left behind.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(defaults.filePath()), TestSupport::waitLimitMs);
    // The listing must hold exactly one name, so a temporary file left in the folder after the
    // write would fail here.
    QCOMPARE(QDir(QFileInfo(defaults.filePath()).path()).entryList(QDir::Files),
             QStringList { QFileInfo(defaults.filePath()).fileName() });
    // A separate object reads the file anew, which proves the values are on disk and not just in
    // the shared store's memory.
    UserDefaults reread(defaults.filePath());
    QCOMPARE(reread.stringForKey(QStringLiteral("Sellerid")), QStringLiteral("10"));
    // Zero must come back as a stored value. integerForKey() could not show this, because it
    // answers 0 for a missing key as well.
    QCOMPARE(reread.objectForKey(QStringLiteral("JoinInTYPE")), QVariant(qint64(0)));
    QVERIFY(defaults.synchronize());
}

void tst_UserDefaults::backgroundWritesEndWithTheLatestValues()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    const QString file = defaults.filePath();
    // Events run in rounds 0, 10, up to 190, so writes may begin while values go on changing.
    // Rounds 191 to 199 come after the last of these turns, and a write begun earlier must not be
    // the final word.
    for (int i = 0; i < 200; ++i) {
        defaults.setInteger(i, QStringLiteral("LiXianCount"));
        defaults.setObject(QVariantList(i % 7, QStringLiteral("x")), QStringLiteral("SearchList"));
        if (i % 10 == 0)
            QCoreApplication::processEvents(); // let writes start while values keep changing
    }
    // Without synchronize(): the writes that were started settle on the last values.
    QTRY_COMPARE_WITH_TIMEOUT(UserDefaults(file).integerForKey(QStringLiteral("LiXianCount")), 199, TestSupport::waitLimitMs);
    // Both keys have to come from the last round: the list length runs through 0 to 6, and 199 % 7
    // leaves 3 elements.
    QCOMPARE(UserDefaults(file).arrayForKey(QStringLiteral("SearchList")).size(), 199 % 7);
}

void tst_UserDefaults::launchArgumentsOverrideForThisRunOnly()
{
    UserDefaults::setLaunchArguments(
        { "mall", "--bundle-id", "com.q7r2.b2bapp", "-FirstLogin", "1", "-Sellerid", "99" });
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // The stored 0 and the argument "1" now share a key. Reads answer with the argument, as text
    // that converts to 1 and true, while the 0 still goes to the file.
    defaults.setInteger(0, QStringLiteral("FirstLogin"));
    QCOMPARE(defaults.objectForKey(QStringLiteral("FirstLogin")), QVariant(QStringLiteral("1")));
    QCOMPARE(defaults.integerForKey(QStringLiteral("FirstLogin")), 1);
    QVERIFY(defaults.boolForKey(QStringLiteral("FirstLogin")));
    // The merged view also lists keys that exist only as arguments; nothing ever stored Sellerid
    // here.
    QCOMPARE(defaults.dictionaryRepresentation().value(QStringLiteral("Sellerid")).toString(),
             QStringLiteral("99"));
    // The file must hold the 0 before the next object opens it.
    QVERIFY(defaults.synchronize());

    UserDefaults nextRun(defaults.filePath()); // started without the arguments
    QCOMPARE(nextRun.objectForKey(QStringLiteral("FirstLogin")), QVariant(qint64(0)));
    // A key known only from the arguments must not be written, or a single run's override would
    // become permanent.
    QVERIFY(!nextRun.objectForKey(QStringLiteral("Sellerid")).isValid());
}

void tst_UserDefaults::launchArgumentForms_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QVariantMap>("domain");
    QTest::newRow("pair") << QStringList { "mall", "-FirstLogin", "1" }
                          << QVariantMap { { "FirstLogin", "1" } };
    // An option with two dashes is no key, and its value goes with it, so neither "--screen-size"
    // nor "320x480" reaches the result.
    QTest::newRow("settings options skipped")
        << QStringList { "mall", "--screen-size", "320x480", "-KeFuStats", "0" }
        << QVariantMap { { "KeFuStats", "0" } };
    // "-1" begins with a dash and yet is taken as the value. In the row "two keys", "-B" after
    // "-A" is the next key instead, so A ends up without a value and is dropped.
    QTest::newRow("negative value")
        << QStringList { "mall", "-LiXianCount", "-1" } << QVariantMap { { "LiXianCount", "-1" } };
    QTest::newRow("key without value") << QStringList { "mall", "-FirstLogin" } << QVariantMap {};
    QTest::newRow("two keys") << QStringList { "mall", "-A", "-B", "2" }
                              << QVariantMap { { "B", "2" } };
    // The first element is skipped whatever it looks like; that leaves "1" with no key before it,
    // and the result is empty.
    QTest::newRow("program name ignored") << QStringList { "-X", "1" } << QVariantMap {};
}

void tst_UserDefaults::launchArgumentForms()
{
    QFETCH(QStringList, arguments);
    QFETCH(QVariantMap, domain);
    QCOMPARE(UserDefaults::parseLaunchArguments(arguments), domain);
}

void tst_UserDefaults::typedReads_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("integer");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<double>("number");

    // Storing an invalid variant leaves the key absent, so this row shows the answers for a
    // missing key: empty text, zero and false.
    QTest::newRow("missing") << QVariant() << "" << qint64(0) << false << 0.0;
    QTest::newRow("whole") << QVariant(10) << "10" << qint64(10) << true << 10.0;
    // Whole-number reads cut the fraction off and do not round: 3.9 gives 3.
    QTest::newRow("decimal") << QVariant(3.9) << "3.9" << qint64(3) << true << 3.9;
    QTest::newRow("zero") << QVariant(0) << "0" << qint64(0) << false << 0.0;
    QTest::newRow("true") << QVariant(true) << "1" << qint64(1) << true << 1.0;
    // Text is read as a number as far as its leading digits go, so "12abc" counts as 12.
    QTest::newRow("numeric text") << QVariant("12abc") << "12abc" << qint64(12) << true << 12.0;
    // Cutting goes towards zero, giving -3 and not -4. The leading space is skipped for the number
    // but kept in the text.
    QTest::newRow("decimal text") << QVariant(" -3.7") << " -3.7" << qint64(-3) << true << -3.7;
    // The flag of a text follows its own rule and not its numeric value: "YES" is true although it
    // reads as 0, whereas "no" and "000" are false.
    QTest::newRow("YES") << QVariant("YES") << "YES" << qint64(0) << true << 0.0;
    QTest::newRow("true text") << QVariant("true") << "true" << qint64(0) << true << 0.0;
    QTest::newRow("no") << QVariant("no") << "no" << qint64(0) << false << 0.0;
    QTest::newRow("zero text") << QVariant("000") << "000" << qint64(0) << false << 0.0;
    QTest::newRow("list") << QVariant(QVariantList { 1 }) << "" << qint64(0) << false << 0.0;
    // Bytes are not taken for text: even the single character "1" reads as empty text, 0 and
    // false.
    QTest::newRow("data") << QVariant(QByteArray("1")) << "" << qint64(0) << false << 0.0;
}

void tst_UserDefaults::typedReads()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, text);
    QFETCH(qint64, integer);
    QFETCH(bool, flag);
    QFETCH(double, number);
    UserDefaults defaults(path(QStringLiteral("typed.dat")));
    defaults.setObject(stored, QStringLiteral("k"));
    QCOMPARE(defaults.stringForKey(QStringLiteral("k")), text);
    QCOMPARE(defaults.integerForKey(QStringLiteral("k")), integer);
    QCOMPARE(defaults.boolForKey(QStringLiteral("k")), flag);
    QCOMPARE(defaults.doubleForKey(QStringLiteral("k")), number);
    // Lists and bytes are handed out only for a value stored as just that type. The rows that
    // store one hold a non-empty value, so emptiness tells the two cases apart.
    QCOMPARE(defaults.arrayForKey(QStringLiteral("k")).isEmpty(),
             stored.typeId() != QMetaType::QVariantList);
    QCOMPARE(defaults.dataForKey(QStringLiteral("k")).isEmpty(),
             stored.typeId() != QMetaType::QByteArray);
    // No row stores a dictionary, so this read has to be empty throughout.
    QVERIFY(defaults.dictionaryForKey(QStringLiteral("k")).isEmpty());
}

void tst_UserDefaults::removing()
{
    const QString file = path(QStringLiteral("remove.dat"));
    {
        UserDefaults defaults(file);
        for (const char *key : { "PUSH_MARKETCENTER", "PUSH_NEWPRODUCT", "QDStats" })
            defaults.setObject(QVariantList { 1 }, QString::fromLatin1(key));
        // Puts all three keys in the file first, so the removals below must change a written file
        // and not merely cancel a pending write.
        QVERIFY(defaults.synchronize());
        defaults.removeObjectForKey(QStringLiteral("PUSH_MARKETCENTER"));
        // Setting an invalid variant is a second way to remove a key.
        defaults.setObject(QVariant(), QStringLiteral("PUSH_NEWPRODUCT"));
        defaults.removeObjectForKey(QStringLiteral("never there"));
    }
    UserDefaults after(file);
    // Comparing the complete key list also shows that removing an unknown key left no entry
    // behind.
    QCOMPARE(after.dictionaryRepresentation().keys(), QStringList { QStringLiteral("QDStats") });
}

void tst_UserDefaults::refusesWhatItCannotStore()
{
    UserDefaults defaults(path(QStringLiteral("refuse.dat")));
    // An earlier value is needed to see that a refused write keeps it rather than clearing it.
    defaults.setObject(1, QStringLiteral("point"));
    // Has to exist before the refused calls, because it is their messages that are counted.
    StderrCapture capture;
    defaults.setObject(QPointF(1, 2), QStringLiteral("point"));
    // One unsuitable value deep inside refuses the container as a whole; the 1 beside it is not
    // kept on its own.
    defaults.setObject(QVariantList { 1, QVariantMap { { "p", QPointF(1, 2) } } },
                       QStringLiteral("nested"));
    const QString said = capture.text();
    QCOMPARE(said.count(QStringLiteral("cannot be stored")), 2);
    QCOMPARE(defaults.objectForKey(QStringLiteral("point")), QVariant(1)); // unchanged
    QVERIFY(!defaults.objectForKey(QStringLiteral("nested")).isValid());
}

void tst_UserDefaults::corruptFileStartsEmpty_data()
{
    QTest::addColumn<QByteArray>("contents");

    QByteArray valid;
    {
        // Builds the bytes of a sound file for the rows to damage. QDataStream writes big-endian,
        // so the two numbers fill bytes 0 to 7 and the map follows. The stream version is pinned
        // to keep that layout fixed.
        QDataStream out(&valid, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << quint32(0x4D55444F) << quint32(1)
            << QVariantMap { { "Sellerid", "10" }, { "list", QVariantList { 1, 2, 3 } } };
    }
    QTest::newRow("junk") << QByteArray("this is not a store at all");
    QTest::newRow("empty file") << QByteArray();
    // Five bytes short, the data ends inside the last list element, after a header and a first
    // entry that still read well.
    QTest::newRow("truncated") << valid.left(valid.size() - 5);
    // A complete map is not enough: bytes left over after it make the file count as damaged.
    QTest::newRow("trailing bytes") << valid + QByteArray("xx");
    // Byte 7 is the low byte of the second header number, so this turns its 1 into a 9 and leaves
    // the rest intact.
    QTest::newRow("other format") << QByteArray(valid).replace(7, 1, "\x09");
    // Keeps the header and then claims 2147483647 map entries with none following; the reader has
    // to fail at the end of the data.
    QTest::newRow("huge count") << valid.left(8) + QByteArray("\x7f\xff\xff\xff", 4);
}

void tst_UserDefaults::corruptFileStartsEmpty()
{
    QFETCH(QByteArray, contents);
    const QString file = path(QStringLiteral("corrupt.dat"));
    // A copy left by an earlier row would satisfy the check for the ".corrupt" file even if this
    // row had made none.
    QFile::remove(file + QStringLiteral(".corrupt"));
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(contents);
    }
    // Set up before the store is built, since the constructor is what reads the file and reports
    // the damage.
    StderrCapture capture;
    UserDefaults defaults(file);
    QVERIFY2(capture.text().contains(QStringLiteral("starting empty")), "no message");
    QVERIFY(defaults.dictionaryRepresentation().isEmpty());
    QVERIFY(QFileInfo::exists(file + QStringLiteral(".corrupt"))); // kept aside, not lost

    // After the fallback the store must work as usual and leave a readable file at the original
    // path.
    defaults.setObject(QStringLiteral("10"), QStringLiteral("Sellerid"));
    QVERIFY(defaults.synchronize());
    UserDefaults again(file);
    QCOMPARE(again.stringForKey(QStringLiteral("Sellerid")), QStringLiteral("10"));
}

void tst_UserDefaults::oneStorePerEdition()
{
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.tvmmall.b2bappios"));
    // This reference is kept across both changes of identifier for the identity check at the end.
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(QStringLiteral("tvm"), QStringLiteral("mall_phone"));
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.velharbaby.b2bappios"));
    QVERIFY(
        !UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("mall_phone")).isValid());
    UserDefaults::standardUserDefaults().setObject(QStringLiteral("velhar"),
                                                   QStringLiteral("mall_phone"));
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.tvmmall.b2bappios"));
    // Nothing called synchronize() before the identifier changed, so the switch itself must not
    // lose the value. The other edition used the same key and must not have overwritten it.
    QCOMPARE(UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("mall_phone")),
             QStringLiteral("tvm"));
    // Code may hold on to the reference: a change of identifier swaps the contents behind it, not
    // the object.
    QCOMPARE(&UserDefaults::standardUserDefaults(), &defaults); // the same object throughout
}

MALL_TEST_GUILESS_MAIN(tst_UserDefaults)
#include "tst_UserDefaults.moc"
