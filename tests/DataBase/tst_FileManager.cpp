/*
 * Runs the static FileManager helpers against real files and folders on disk and checks what they
 * return and what is left behind. Before a test, init resets the stores and makes a work folder,
 * whose path the tests share through m_folder; cleanup then puts the clock back. Ages are tested
 * by moving Kit::Clock forward instead of changing file times, so the expected results rest on
 * creation dates read back from the file system.
 */
#include "DataBase/FileManager.h"
#include "TestMain.h"
#include "Kit/Clock.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Sets the length with resize instead of writing data, so even the files of several mebibytes are
// cheap to make. A failing QVERIFY here returns from this helper only; the calling test is marked
// as failed but runs on.
void writeFile(const QString &path, qint64 size)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(size));
}

} // namespace

class tst_FileManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void removeBeforeKeepsEntriesYoungerThanTwentyDays_data();
    void removeBeforeKeepsEntriesYoungerThanTwentyDays();
    void databaseFilesAreTheSqlliteOnes();
    void listsSeparateFilesAndFolders();
    void unreadableFolderHasNoSubfolders();
    void copyMoveAndRemoveFolders();
    void saveReplacesAndReadsBack();
    void sizesInMebibytes();

private:
    // Set anew by init for each run and kept without a trailing slash, so the tests append "/name"
    // to it.
    QString m_folder;
};

void tst_FileManager::init()
{
    TestSupport::freshStores();
    m_folder = FileManager::getExecuteDocumentsPath() + QStringLiteral("/work");
    QVERIFY(FileManager::createDirectoryWithPath(m_folder));
}

void tst_FileManager::cleanup()
{
    // Qt Test calls this even after a failed test, so a time set with setNow cannot leak into the
    // next one.
    Kit::Clock::useSystemClock();
}

void tst_FileManager::removeBeforeKeepsEntriesYoungerThanTwentyDays_data()
{
    QTest::addColumn<int>("daysLater");
    QTest::addColumn<bool>("removed");
    // One day on either side of the limit; the result at exactly twenty days is left open.
    QTest::newRow("19 days") << 19 << false;
    QTest::newRow("21 days") << 21 << true;
}

void tst_FileManager::removeBeforeKeepsEntriesYoungerThanTwentyDays()
{
    QFETCH(int, daysLater);
    QFETCH(bool, removed);
    QVERIFY(FileManager::createDirectoryWithPath(m_folder + "/old-folder"));
    writeFile(m_folder + "/old-folder/inside.txt", 10);
    // Created a moment after the folder, so it is slightly younger. The margin of a whole day
    // keeps that from changing the outcome.
    writeFile(m_folder + "/old-file.txt", 10);

    // Counted from the folder's own birth, which the kernel's clock wrote.
    Kit::Clock::setNow(FileManager::getCreationDate(m_folder + "/old-folder").addDays(daysLater));
    const QStringList removedFolders = FileManager::removeBeforeAtPath(m_folder);
    // Only the folder is reported, by bare name. At 21 days old-file.txt is deleted as well but
    // does not appear in the list.
    QCOMPARE(removedFolders,
             removed ? QStringList { QStringLiteral("old-folder") } : QStringList());
    QCOMPARE(FileManager::fileExistsAtPath(m_folder + "/old-folder"), !removed);
    QCOMPARE(FileManager::fileExistsAtPath(m_folder + "/old-file.txt"), !removed);
}

void tst_FileManager::databaseFilesAreTheSqlliteOnes()
{
    writeFile(m_folder + "/13800138000.sqllite", 1);
    writeFile(m_folder + "/database.db", 1);
    // A folder with the matching suffix shows that the name alone is not enough: it must be a
    // file.
    QVERIFY(FileManager::createDirectoryWithPath(m_folder + "/folder.sqllite"));
    QCOMPARE(FileManager::getAllDataBaseFiles(m_folder),
             QStringList { QStringLiteral("13800138000.sqllite") });
}

void tst_FileManager::listsSeparateFilesAndFolders()
{
    writeFile(m_folder + "/a.txt", 1);
    writeFile(m_folder + "/.hidden", 1);
    QVERIFY(FileManager::createDirectoryWithPath(m_folder + "/sub"));
    QCOMPARE(FileManager::getDirSubDir(m_folder), QStringList { QStringLiteral("sub") });
    // Hidden files are listed too, and the order is by name: "." sorts before "a". The check of
    // last() on the full names relies on the same order.
    QCOMPARE(FileManager::getDirSubFiles(m_folder),
             QStringList({ QStringLiteral(".hidden"), QStringLiteral("a.txt") }));
    QCOMPARE(FileManager::getDirSubFilesFullName(m_folder).last(), m_folder + "/a.txt");
    // Two files and one folder, the hidden file included.
    QCOMPARE(FileManager::subPathOfDirrectory(m_folder).size(), 3);
    QCOMPARE(FileManager::getFileName(m_folder + "/a.txt"), QStringLiteral("a.txt"));
    QVERIFY(FileManager::getFileName(QString()).isNull());
    // The parent of a new folder must exist.
    QVERIFY(!FileManager::createDirectoryWithPath(m_folder + "/x/y"));
}

void tst_FileManager::unreadableFolderHasNoSubfolders()
{
    // No value means the folder could not be read, which callers can tell apart from a readable
    // folder without subfolders, checked last.
    QVERIFY(!FileManager::getDirSubDir(m_folder + "/missing").has_value());
    writeFile(m_folder + "/plain", 1);
    QVERIFY(!FileManager::getDirSubDir(m_folder + "/plain").has_value());
    QVERIFY(FileManager::getDirSubDir(m_folder)->isEmpty());
}

void tst_FileManager::copyMoveAndRemoveFolders()
{
    QVERIFY(FileManager::createDirectoryWithPath(m_folder + "/src"));
    // Made in a second step because createDirectoryWithPath does not create missing parents.
    QVERIFY(FileManager::createDirectoryWithPath(m_folder + "/src/deep"));
    QVERIFY(FileManager::saveToDirectory(m_folder + "/src/deep/f.txt", "content"));

    QVERIFY(FileManager::copyDir(m_folder + "/src", m_folder + "/copy"));
    QCOMPARE(FileManager::readFileContent(m_folder + "/copy/deep/f.txt"), QByteArray("content"));
    // The target must not exist yet.
    QVERIFY(!FileManager::copyDir(m_folder + "/src", m_folder + "/copy"));

    QVERIFY(FileManager::moveDir(m_folder + "/copy", m_folder + "/moved"));
    QVERIFY(!FileManager::fileExistsAtPath(m_folder + "/copy"));
    QVERIFY(FileManager::renameFileName(m_folder + "/moved/deep/f.txt",
                                        m_folder + "/moved/deep/g.txt"));
    QCOMPARE(FileManager::readFileContent(m_folder + "/moved/deep/g.txt"), QByteArray("content"));

    QVERIFY(FileManager::removeFileAtPath(m_folder + "/moved"));
    QVERIFY(!FileManager::fileExistsAtPath(m_folder + "/moved"));
    // Removing something that is already gone counts as failure.
    QVERIFY(!FileManager::removeFileAtPath(m_folder + "/moved"));
}

void tst_FileManager::saveReplacesAndReadsBack()
{
    const QString path = m_folder + "/data.bin";
    QVERIFY(FileManager::saveToDirectory(path, QByteArray(100, 'a')));
    // Shorter than the 100 bytes before it, so leftovers of the old content would show up when
    // reading back.
    QVERIFY(FileManager::saveToDirectory(path, "short"));
    QCOMPARE(FileManager::readFileContent(path), QByteArray("short"));
    QVERIFY(FileManager::getCreationDate(path).isValid());
    QVERIFY(!FileManager::getCreationDate(m_folder + "/none").isValid());
    QVERIFY(!FileManager::saveToDirectory(m_folder + "/none/x", "a"));
}

void tst_FileManager::sizesInMebibytes()
{
    writeFile(m_folder + "/big", 3 * 1024 * 1024 / 2); // 1.5 MiB
    QVERIFY(FileManager::createDirectoryWithPath(m_folder + "/sub"));
    writeFile(m_folder + "/sub/more", 1024 * 1024);
    // Hidden files do not count towards the folder size: with this one the total would be 6.5 MiB
    // and the result 6.
    writeFile(m_folder + "/sub/.skipped", 4 * 1024 * 1024);
    QCOMPARE(FileManager::getFileSize(m_folder + "/big"), 1.5);
    QCOMPARE(FileManager::getFileSize(m_folder + "/none"), 0.0);
    QCOMPARE(FileManager::getDirSize(m_folder), qint64(2)); // 2.5 MiB in whole mebibytes
}

MALL_TEST_GUILESS_MAIN(tst_FileManager)
#include "tst_FileManager.moc"
