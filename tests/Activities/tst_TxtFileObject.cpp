// The annual-meeting day file in a documents folder of the test's own: its name by seller, day
// and device, records appended in order, and a file of another shape never written over.
#include "Activities/Lottery/TxtFileObject.h"
#include "Clocks.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Clock.h"
#include "Kit/Paths.h"
#include "Kit/UserDefaults.h"
#include "Network/ShareHeaderInfo.h"
#include "Network/X_Net.h"
#include "SandboxFixture.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "Waiting.h"
#include "sandbox/SeedAccounts.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <QtTest>

namespace {

// Puts a new MineInfo in the singleton instead of changing the old one, so a test that logs in a
// second seller starts with a record where only seller_id was set here.
void logInAs(const QString &sellerId)
{
    auto info = std::make_shared<MineInfo>();
    info->seller_id = sellerId;
    Singleton::shareInstance()->sellerInfo = info;
}

// The name as UpdateFileName left it in the user defaults: without folder and without the ".txt"
// that the file on disk carries.
QString storedName()
{
    return Kit::UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("SpringFileName"));
}

// Reads the file apart from TxtFileObject, so the class is not checked by its own reader. A
// missing file, text that is no JSON and a JSON object all come back as an empty array, so a size
// of 1 or more proves that an array is really on disk.
QJsonArray fileRecords(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).array();
}

} // namespace

// Checks TxtFileObject through its singleton. Each test calls UpdateFileName first, because the
// name it stores decides where path(), CreatFileWithContents, GetFile and DeleteFile work. Seller,
// clock and stores are shared by the whole process, so init() sets them anew before every data
// row.
class tst_TxtFileObject : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Most tests use seller 1001 on the same day and so the same file name; a file left by an
        // earlier test would spoil the counts of one record.
        TestSupport::freshStores();
        // Noon in Beijing keeps the device's day and Beijing's day the same for any test zone.
        TestSupport::setClocks(QDateTime(QDate(2026, 12, 18), QTime(4, 0), QTimeZone::utc()));
        logInAs(QStringLiteral("1001"));
    }
    void cleanup()
    {
        // Clock and seller outlive the test object, so they are put back here, also after a failed
        // check.
        Kit::Clock::useSystemClock();
        Singleton::shareInstance()->sellerInfo = nullptr;
    }
    void nameBySellerDayAndDevice_data();
    void nameBySellerDayAndDevice();
    void nextDayLeavesTheEarlierFile();
    void recordsAppendInOrder();
    void emptyRecordWritesNothing();
    void unreadableFileMovesAside_data();
    void unreadableFileMovesAside();
    void fileForTheUploadAndItsDeletion();
    void uploadKeepsRecordsAddedMeanwhile_data();
    void uploadKeepsRecordsAddedMeanwhile();
};

void tst_TxtFileObject::nameBySellerDayAndDevice_data()
{
    QTest::addColumn<QString>("seller");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("plain") << "1001" << "1001_20261218_";
    // Dots and slashes drop out and the digits close up: "../10/01" becomes "1001", so a seller id
    // cannot lead the path out of the documents folder.
    QTest::newRow("slash") << "../10/01" << "1001_20261218_";
    // Nothing of this id remains, yet a name is still built: the seller part is empty and the name
    // starts with the underscore.
    QTest::newRow("dot dot") << ".." << "_20261218_";
}

void tst_TxtFileObject::nameBySellerDayAndDevice()
{
    QFETCH(QString, seller);
    QFETCH(QString, prefix);
    // Replaces the seller from init(), and must come before UpdateFileName, which builds the name
    // from whoever is logged in then.
    logInAs(seller);
    TxtFileObject::UpdateFileName();
    const QString name = storedName();
    QVERIFY2(name.startsWith(prefix), qPrintable(name));
    // The device part is the UUID without its braces, so they are taken off the expected value
    // too.
    QVERIFY(name.endsWith(ShareMethod::getIOSUUID().remove(QLatin1Char('{')).remove(QLatin1Char('}'))));
    // The file lies in the documents folder, under the stored name.
    const QString path = TxtFileObject::shareDatabase()->path();
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(Kit::Paths::documentsFolder()).absolutePath());
    // path() alone creates no file; the first record does. For the odd seller ids this also shows
    // that the cleaned name can be used on disk.
    QVERIFY(TxtFileObject::shareDatabase()->CreatFileWithContents({ { "isGet", true } }));
    QVERIFY(QFile::exists(Kit::Paths::documentPath(name + QStringLiteral(".txt"))));
    // A second opening on the same day keeps the name.
    TxtFileObject::UpdateFileName();
    QCOMPARE(storedName(), name);
}

void tst_TxtFileObject::nextDayLeavesTheEarlierFile()
{
    // Two days, two files: the second UpdateFileName must change the stored name, or both records
    // would land in the first file.
    TxtFileObject::UpdateFileName();
    const QString first = TxtFileObject::shareDatabase()->path();
    QVERIFY(TxtFileObject::shareDatabase()->CreatFileWithContents({ { "n", 1 } }));
    // 24 * 3600 * 1000 ms is one full day, so the time of day stays the same and only the date
    // part moves from 20261218 to 20261219.
    Kit::Clock::advance(24 * 3600 * 1000);
    TxtFileObject::UpdateFileName();
    QVERIFY(storedName().contains(QStringLiteral("_20261219_")));
    QVERIFY(TxtFileObject::shareDatabase()->CreatFileWithContents({ { "n", 2 } }));
    // Still one record in the first file: the write of the second day neither joined nor replaced
    // it.
    QCOMPARE(fileRecords(first).size(), 1);
    QCOMPARE(fileRecords(TxtFileObject::shareDatabase()->path()).size(), 1);
    QVERIFY(first != TxtFileObject::shareDatabase()->path());
}

void tst_TxtFileObject::recordsAppendInOrder()
{
    TxtFileObject::UpdateFileName();
    TxtFileObject *store = TxtFileObject::shareDatabase();
    QVERIFY(store->CreatFileWithContents({ { "RewardType", 8 }, { "meeting_id", 3 }, { "time", "20261218" } }));
    QJsonArray records = fileRecords(store->path());
    QCOMPARE(records.size(), 1);
    // Records need not share members; this one has none of those in the first, and both must come
    // back in the order they were written.
    QVERIFY(store->CreatFileWithContents({ { "isGet", false }, { "result", "下次再来" } }));
    records = fileRecords(store->path());
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).toObject().value("RewardType").toInt(), 8);
    QCOMPARE(records.at(1).toObject().value("result").toString(), QStringLiteral("下次再来"));
    // Written pretty-printed: one member per line.
    QFile file(store->path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Two records of three and two members take about eleven lines when indented, while compact
    // JSON would have no line break at all, so more than 6 tells the two apart.
    QVERIFY(file.readAll().count('\n') > 6);
    // The class's own reader must find the same two records as the helper above.
    QCOMPARE(store->GetArrFromFilePath(store->path()).toList().size(), 2);
}

// An empty record is refused with false before a file comes into being, and GetFile answers a
// missing file with empty data.
void tst_TxtFileObject::emptyRecordWritesNothing()
{
    TxtFileObject::UpdateFileName();
    QVERIFY(!TxtFileObject::shareDatabase()->CreatFileWithContents({}));
    QVERIFY(!QFile::exists(TxtFileObject::shareDatabase()->path()));
    QVERIFY(TxtFileObject::shareDatabase()->GetFile().isEmpty());
}

void tst_TxtFileObject::unreadableFileMovesAside_data()
{
    QTest::addColumn<QByteArray>("content");
    // Valid JSON but not an array, so there is nothing to append to; the next row is not JSON at
    // all. Both must be treated alike.
    QTest::newRow("object") << QByteArray(R"({"isGet":true})");
    QTest::newRow("not json") << QByteArray("12:00 shake\n");
}

void tst_TxtFileObject::unreadableFileMovesAside()
{
    QFETCH(QByteArray, content);
    TxtFileObject::UpdateFileName();
    const QString path = TxtFileObject::shareDatabase()->path();
    {
        // The inner block closes the file, which flushes the buffered bytes; otherwise the store
        // could meet an empty file in the next step.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QVERIFY(TxtFileObject::shareDatabase()->CreatFileWithContents({ { "n", 1 } }));
    // Only the new record counts: the old content is not taken into the new array.
    QCOMPARE(fileRecords(path).size(), 1);
    // The earlier content is kept whole beside the new file.
    const QStringList aside = QDir(Kit::Paths::documentsFolder())
                                  .entryList({ QFileInfo(path).fileName() + QStringLiteral(".*") }, QDir::Files);
    // The pattern asks for a further suffix after ".txt", so the new file itself does not match
    // and only the moved one is counted.
    QCOMPARE(aside.size(), 1);
    QFile kept(QDir(Kit::Paths::documentsFolder()).filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // Compared byte for byte, including the line break at the end of the second row: the content
    // is moved, not parsed and written again.
    QCOMPARE(kept.readAll(), content);
}

void tst_TxtFileObject::fileForTheUploadAndItsDeletion()
{
    TxtFileObject::UpdateFileName();
    TxtFileObject *store = TxtFileObject::shareDatabase();
    QVERIFY(store->CreatFileWithContents({ { "n", 1 } }));
    QFile file(store->path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The upload form is the Base64 of the file's exact bytes, on a single line as the next check
    // shows.
    QCOMPARE(QByteArray::fromBase64(store->GetFile()), file.readAll());
    QVERIFY(!store->GetFile().contains('\n'));
    QVERIFY(store->DeleteFile());
    QVERIFY(!QFile::exists(store->path()));
    // Deleting leaves the name in force: without another UpdateFileName the next record starts a
    // new file at the same path.
    QVERIFY(store->CreatFileWithContents({ { "n", 2 } }));
    QCOMPARE(fileRecords(store->path()).size(), 1);
}

void tst_TxtFileObject::uploadKeepsRecordsAddedMeanwhile_data()
{
    QTest::addColumn<bool>("recordMeanwhile");
    QTest::newRow("nothing added") << false;
    QTest::newRow("a result while the upload runs") << true;
}

// The order matters: sandbox and login header first, then the file, then the upload, and only then
// the second record, which must fall between the copy sent and the server's reply.
void tst_TxtFileObject::uploadKeepsRecordsAddedMeanwhile()
{
    QFETCH(bool, recordMeanwhile);
    TestSupport::SandboxFixture sandbox;
    ShareHeaderInfo::setCurrentHeaderInfo(ShareHeaderInfo::forLogin(
        QStringLiteral("0"), { QString(Sandbox::Seed::seller.mobile), QString(Sandbox::Seed::seller.passwordMd5), {}, {} }));
    TxtFileObject::UpdateFileName();
    TxtFileObject *store = TxtFileObject::shareDatabase();
    QVERIFY(store->CreatFileWithContents({ { "n", 1 } }));
    // True here says only that the upload was started; its outcome is checked further down, in the
    // server's table and on disk.
    QVERIFY(ShareMethod::UpdateSpringInfo());
    // The reply comes in a later turn of the event loop: a result recorded now joins the file
    // after the upload took its copy.
    if (recordMeanwhile)
        QVERIFY(store->CreatFileWithContents({ { "n", 2 } }));
    // Running requests hang as X_Net children under the singleton, so none left means that the
    // reply has been handled.
    QVERIFY(TestSupport::waitFor([] { return Singleton::shareInstance()->findChildren<X_Net *>().isEmpty(); }));
    QVERIFY(TestSupport::runQueued());
    // One row in both cases: the record added meanwhile does not set off a second upload.
    QCOMPARE(sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM activity_logs WHERE seller_id = 1001")).toInt(), 1);
    // The file the server took is gone; one that grew meanwhile stays whole for the next upload.
    QCOMPARE(QFile::exists(store->path()), recordMeanwhile);
    // The grown file keeps both records, so the one already sent is still in it beside the new
    // one.
    if (recordMeanwhile)
        QCOMPARE(fileRecords(store->path()).size(), 2);
    // cleanup() does not reset the login header, so it is cleared here for whatever runs next.
    ShareHeaderInfo::setCurrentHeaderInfo(nullptr);
}

MALL_TEST_MAIN(tst_TxtFileObject)
#include "tst_TxtFileObject.moc"
