/*
 * Checks that device facts, the app's folders and the pasteboard return what settings, the bundle
 * identifier and earlier calls put there. Qt Test runs init() before each test function and each
 * data row; it takes fresh stores and keeps their base folder for the path checks. Settings, the
 * bundle identifier and the network override are shared by the whole process, so the tests lean on
 * that restart: a networkKind() row ends with the override at None, yet the next row expects Wi-Fi
 * at its start.
 */
#include "Kit/Bundle.h"
#include "TestMain.h"
#include "Kit/Device.h"
#include "Kit/Pasteboard.h"
#include "Kit/Paths.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "TestSupport.h"

#include <QtTest>

using Kit::Device;

class tst_Device : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_folder = TestSupport::freshStores(); }
    void networkKind_data();
    void networkKind();
    void descriptionFromSettings();
    void foldersPerEdition();
    void pasteboardRoundTrips();

private:
    // Base folder of the running test's stores, without a trailing slash; the path checks add one.
    QString m_folder;
};

void tst_Device::networkKind_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("kind");
    QTest::newRow("none") << "none" << int(Device::None);
    // Written in capitals while its neighbours are not, so letter case must not matter.
    QTest::newRow("2g") << "2G" << int(Device::Mobile2G);
    QTest::newRow("3g") << "3g" << int(Device::Mobile3G);
    QTest::newRow("4g") << "4g" << int(Device::Mobile4G);
    QTest::newRow("mobile") << "mobile" << int(Device::Mobile);
    QTest::newRow("lte") << "lte" << int(Device::MobileLTE);
    QTest::newRow("wifi") << "wifi" << int(Device::Wifi);
    QTest::newRow("number") << "5" << int(Device::Wifi);
}

void tst_Device::networkKind()
{
    QFETCH(QString, setting);
    QFETCH(int, kind);
    QCOMPARE(Device::networkKind(), Device::Wifi); // fresh stores: Wi-Fi
    // An override would hide the setting, so it is removed before the setting is tried.
    Device::setNetworkKindOverride(std::nullopt);
    Kit::Settings::instance().setValue(QStringLiteral("networkKind"), setting);
    QCOMPARE(int(Device::networkKind()), kind);
    // The test override stands above the setting.
    Device::setNetworkKindOverride(Device::None);
    QCOMPARE(Device::networkKind(), Device::None);
    // Unknown text gives an empty optional instead of some default kind.
    QVERIFY(!Device::networkKindFromText(QStringLiteral("5g")).has_value());
}

void tst_Device::descriptionFromSettings()
{
    QVERIFY(!Device::machineIdentifier().isEmpty());
    QCOMPARE(Device::model(), Device::machineIdentifier());
    QVERIFY(!Device::systemVersion().isEmpty());
    QVERIFY(Device::carrierName().isEmpty()); // no carrier unless a setting names one
    QCOMPARE(Device::screenSize(), Kit::Screen::bounds().size());

    auto &settings = Kit::Settings::instance();
    // The getters already answered once above, so an answer remembered from then would fail the
    // checks below.
    settings.setValue(QStringLiteral("deviceMachine"), QStringLiteral("iPhone7,2"));
    settings.setValue(QStringLiteral("systemVersion"), QStringLiteral("9.3.1"));
    settings.setValue(QStringLiteral("carrierName"), QStringLiteral("中国移动"));
    QCOMPARE(Device::machineIdentifier(), QStringLiteral("iPhone7,2"));
    QCOMPARE(Device::model(), QStringLiteral("iPhone7,2"));
    QCOMPARE(Device::systemVersion(), QStringLiteral("9.3.1"));
    QCOMPARE(Device::carrierName(), QStringLiteral("中国移动"));
}

void tst_Device::foldersPerEdition()
{
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.corvanti.lunebra"));
    const QString documents = Kit::Paths::documentsFolder();
    QCOMPARE(documents, m_folder + QStringLiteral("/com.corvanti.lunebra/Documents"));
    // Nothing here creates the folders: asking for the path is enough.
    QVERIFY(QFileInfo(documents).isDir());
    QVERIFY(QFileInfo(Kit::Paths::cachesFolder()).isDir());
    QCOMPARE(Kit::Paths::documentPath(QStringLiteral("database.db")),
             documents + QStringLiteral("/database.db"));
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.q7r2.b2bapp"));
    QVERIFY(Kit::Paths::documentsFolder() != documents);
    // An identifier that is no folder name still gives one folder inside the base.
    Kit::Bundle::setBundleIdentifier(QStringLiteral("../../x/y"));
    QVERIFY(Kit::Paths::dataFolder().startsWith(m_folder + QLatin1Char('/')));
    // Joined as it stands, the identifier would climb two levels out; the data folder's parent
    // must still be the base.
    QCOMPARE(QFileInfo(Kit::Paths::dataFolder()).dir().absolutePath(), m_folder);
    // Another test gets other folders.
    TestSupport::freshStores();
    // m_folder still holds the base from init(), because the new one is not stored.
    QVERIFY(!Kit::Paths::documentsFolder().startsWith(m_folder + QLatin1Char('/')));
}

void tst_Device::pasteboardRoundTrips()
{
    Kit::Pasteboard::setString(QStringLiteral("邀请码 A1B2"));
    QCOMPARE(Kit::Pasteboard::string(), QStringLiteral("邀请码 A1B2"));
    const QUrl link(QStringLiteral("https://m.example.com/shop?id=10"));
    Kit::Pasteboard::setUrl(link);
    QCOMPARE(Kit::Pasteboard::url(), link);
    // Setting a link also fills the text, replacing the earlier string.
    QCOMPARE(Kit::Pasteboard::string(), link.toString());
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    Kit::Pasteboard::setImage(image);
    QCOMPARE(Kit::Pasteboard::image().pixelColor(1, 1), QColor(Qt::red));
}

MALL_TEST_MAIN(tst_Device)
#include "tst_Device.moc"
