#include "Kit/Device.h"
#include "TestMain.h"
#include "Kit/Keychain.h"
#include "Kit/Paths.h"
#include "Kit/Settings.h"
#include "Kit/UserDefaults.h"
#include "TestSupport.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

using Kit::Keychain;

class tst_Keychain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_folder = TestSupport::freshStores(); }
    void itemsByAccount();
    void secretsAreNeverWrittenInTheClear();
    void backendFromSetting_data();
    void backendFromSetting();
    void deviceUUIDIsMadeOnceAndKept();
    void deviceUUIDSurvivesRestartWithoutSecretService();

private:
    bool anyFileContains(const QByteArray &needle) const;
    QString m_folder;
};

// Looks for the text as UTF-8 and as UTF-16 in either byte order in every file of the test.
bool tst_Keychain::anyFileContains(const QByteArray &needle) const
{
    QByteArray bigEndian, littleEndian;
    for (const char c : needle) {
        bigEndian += '\0';
        bigEndian += c;
        littleEndian += c;
        littleEndian += '\0';
    }
    QDirIterator it(m_folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        if (bytes.contains(needle) || bytes.contains(bigEndian) || bytes.contains(littleEndian))
            return true;
    }
    return false;
}

void tst_Keychain::itemsByAccount()
{
    QCOMPARE(Keychain::backend(), Keychain::Backend::Memory);
    QVERIFY(Keychain::password(QStringLiteral("mall_password")).isEmpty());
    QVERIFY(Keychain::setPassword(QStringLiteral("mall_password"), QStringLiteral("first")));
    QVERIFY(Keychain::setPassword(QStringLiteral("WXAccess_token"), QStringLiteral("token")));
    QVERIFY(Keychain::setPassword(QStringLiteral("mall_password"), QStringLiteral("秘密 second")));
    QCOMPARE(Keychain::password(QStringLiteral("mall_password")), QStringLiteral("秘密 second"));
    QCOMPARE(Keychain::password(QStringLiteral("WXAccess_token")), QStringLiteral("token"));
    QVERIFY(Keychain::deletePassword(QStringLiteral("mall_password")));
    QVERIFY(Keychain::password(QStringLiteral("mall_password")).isEmpty());
    QVERIFY(Keychain::deletePassword(QStringLiteral("never stored")));
    QVERIFY(!Keychain::setPassword(QString(), QStringLiteral("x")));
    // A fresh test starts with nothing.
    TestSupport::freshStores();
    QVERIFY(Keychain::password(QStringLiteral("WXAccess_token")).isEmpty());
}

void tst_Keychain::secretsAreNeverWrittenInTheClear()
{
    const QString secret = QStringLiteral("B44ABB753C6F5E786925674CC25901C2");
    Keychain::setPassword(QStringLiteral("mall_md5_password"), secret);
    Kit::UserDefaults::standardUserDefaults().setObject(QStringLiteral("10000000010"),
                                                        QStringLiteral("mall_phone"));
    Kit::Device::deviceUUID(); // the one item that may be kept in the user defaults
    QVERIFY(Kit::UserDefaults::standardUserDefaults().synchronize());
    QVERIFY(anyFileContains("10000000010")); // the store was written and is searchable
    QVERIFY(!anyFileContains(secret.toLatin1()));
}

void tst_Keychain::backendFromSetting_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("memory");
    QTest::newRow("memory") << "memory" << true;
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        QTest::newRow("auto without a session bus") << "auto" << true;
}

void tst_Keychain::backendFromSetting()
{
    QFETCH(QString, setting);
    QFETCH(bool, memory);
    Kit::Settings::instance().setValue(QStringLiteral("keychainBackend"), setting);
    Keychain::chooseBackend();
    QCOMPARE(Keychain::backend() == Keychain::Backend::Memory, memory);
    Keychain::useMemoryBackend();
}

void tst_Keychain::deviceUUIDIsMadeOnceAndKept()
{
    const QString first = Kit::Device::deviceUUID();
    static const QRegularExpression shape(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    QVERIFY2(shape.match(first).hasMatch(), qPrintable(first));
    QCOMPARE(Kit::Device::deviceUUID(), first);
    QCOMPARE(Keychain::password(QStringLiteral("uuid")), first);
    // After the item is deleted, a new identity.
    QVERIFY(Keychain::deletePassword(QStringLiteral("uuid")));
    const QString second = Kit::Device::deviceUUID();
    QVERIFY(second != first);
    QVERIFY(shape.match(second).hasMatch());
}

void tst_Keychain::deviceUUIDSurvivesRestartWithoutSecretService()
{
    const QString id = Kit::Device::deviceUUID();
    QVERIFY(Kit::UserDefaults::standardUserDefaults().synchronize());
    // A new run: the keychain's memory is empty, the user defaults are read from the file.
    Keychain::useMemoryBackend();
    const QString file = Kit::UserDefaults::standardUserDefaults().filePath();
    Kit::UserDefaults::resetStandardUserDefaults();
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().filePath(), file);
    QCOMPARE(Kit::Device::deviceUUID(), id);
}

MALL_TEST_GUILESS_MAIN(tst_Keychain)
#include "tst_Keychain.moc"
