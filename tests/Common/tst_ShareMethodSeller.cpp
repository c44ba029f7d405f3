/*
 * Sets a seller in the shared Singleton, calls ShareMethod's static helpers and compares what
 * comes back. The badge test stays in memory, while the upload test runs against a sandbox server
 * and then looks at its activity_logs table, its request counter and the file on disk. The
 * singleton outlives a single data row, so it is reset before and after each one; otherwise the
 * row without a seller would see the seller of the row before it. In the upload test the seller,
 * stored name, file and fault must be in place before the call.
 */
#include "Common/Community/ShareMethod.h"
#include "TestMain.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Paths.h"
#include "Kit/UserDefaults.h"
#include "Network/ShareHeaderInfo.h"
#include "SandboxFixture.h"
#include "TestSupport.h"
#include "Waiting.h"
#include "sandbox/Fault.h"
#include "sandbox/SeedAccounts.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QFile>
#include <QtTest>

// The helpers that read the logged-in seller or send requests: level badges and the upload of
// the annual-meeting activity log to the sandbox mall service.
class tst_ShareMethodSeller : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void levelBadges_data();
    void levelBadges();
    void activityLogUpload_data();
    void activityLogUpload();
};

void tst_ShareMethodSeller::init()
{
    Singleton::shareInstance()->reset();
}

void tst_ShareMethodSeller::cleanup()
{
    Singleton::shareInstance()->reset();
}

void tst_ShareMethodSeller::levelBadges_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("leveldis");
    QTest::addColumn<QStringList>("badges");
    QTest::newRow("three badges") << true << "123" << QStringList { "1", "2", "3" };
    QTest::newRow("none") << true << "" << QStringList();
    // Without a seller the answer is an empty list too, so callers need no separate check for a
    // missing login.
    QTest::newRow("no seller") << false << "" << QStringList();
}

void tst_ShareMethodSeller::levelBadges()
{
    QFETCH(bool, loggedIn);
    QFETCH(QString, leveldis);
    QFETCH(QStringList, badges);
    if (loggedIn) {
        auto info = std::make_shared<MineInfo>();
        info->leveldis = leveldis;
        Singleton::shareInstance()->sellerInfo = info;
    }
    QCOMPARE(ShareMethod::getLevel(), badges);
}

void tst_ShareMethodSeller::activityLogUpload_data()
{
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<bool>("serverRefuses");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("fileKept");
    QTest::newRow("taken and deleted") << "1001_20260304_ABC" << true << false << true << false;
    // A refusal still counts as sent: the return value tells that a request went out, and only the
    // server's answer decides whether the file goes.
    QTest::newRow("refused: kept for next time") << "1001_20260304_ABC" << true << true << true << true;
    QTest::newRow("no file") << "1001_20260304_ABC" << false << false << false << false;
    QTest::newRow("no name") << "" << false << false << false << false;
    // A stored name with parent-directory steps is handled like an empty one: no request is made.
    QTest::newRow("name leaving the folder") << "../../etc/passwd" << false << false << false << false;
}

void tst_ShareMethodSeller::activityLogUpload()
{
    QFETCH(QString, storedName);
    QFETCH(bool, fileThere);
    QFETCH(bool, serverRefuses);
    QFETCH(bool, sent);
    QFETCH(bool, fileKept);
    TestSupport::RootWindow window;
    TestSupport::SandboxFixture sandbox;
    ShareHeaderInfo::setCurrentHeaderInfo(ShareHeaderInfo::forLogin(
        QStringLiteral("0"), { QString(Sandbox::Seed::seller.mobile),
                               QString(Sandbox::Seed::seller.passwordMd5), {}, {} }));
    auto info = std::make_shared<MineInfo>();
    info->seller_id = Sandbox::Seed::seller.sellerId;
    Singleton::shareInstance()->sellerInfo = info;
    // The defaults hold the name without its extension; ".txt" is added for the path here and is
    // expected again in the server's logname.
    Kit::UserDefaults::standardUserDefaults().setObject(storedName, QStringLiteral("SpringFileName"));
    const QString path = Kit::Paths::documentPath(storedName + QStringLiteral(".txt"));
    if (fileThere) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The two lines are 12 and 11 bytes, which gives the 23 compared with the stored size. The
        // QFile closes at the end of this block, so the bytes are on disk before the upload reads
        // them.
        file.write("12:00 shake\n12:01 draw\n");
    }
    if (serverRefuses) {
        Sandbox::Fault fault;
        fault.action = QStringLiteral("upload_annualmeeting_log");
        fault.mode = Sandbox::Fault::Mode::Code;
        sandbox.server().addFault(fault);
    }
    const qint64 before = sandbox.server().requestCount();
    QCOMPARE(ShareMethod::UpdateSpringInfo(), sent);
    if (sent) {
        QVERIFY(TestSupport::roundTrip()); // the upload has been handled by now
        const QVariantMap row = sandbox.server().store().one(
            QStringLiteral("SELECT logname, size FROM activity_logs WHERE seller_id = 1001"));
        QCOMPARE(row.isEmpty(), serverRefuses);
        if (!serverRefuses) {
            QCOMPARE(row.value("logname").toString(), storedName + QStringLiteral(".txt"));
            QCOMPARE(row.value("size").toInt(), 23);
        }
    } else {
        QVERIFY(TestSupport::roundTrip());
        // The round trip is itself one request; an upload sent by mistake would make the
        // difference 2.
        QCOMPARE(sandbox.server().requestCount(), before + 1); // the marker's only
    }
    // The deletion follows the server's answer, so the file may outlast the round trip for a
    // moment.
    QVERIFY(TestSupport::waitFor([&] { return QFile::exists(path) == fileKept; }));
}

MALL_TEST_MAIN(tst_ShareMethodSeller)
#include "tst_ShareMethodSeller.moc"
