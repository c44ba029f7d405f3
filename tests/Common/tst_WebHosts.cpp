/*
 * Feeds bundle identifiers and stored settings to the two WebHosts lookups and compares the hosts
 * they return. Each data row starts from fresh stores, then sets the edition and the services
 * address, and adds a host setting if the row has one. The mobile host is stored as one string,
 * the web host as a map keyed by edition. With no fitting entry, the services address is expected.
 */
#include "Common/WebHosts.h"
#include "TestMain.h"
#include "Kit/Bundle.h"
#include "Kit/Settings.h"
#include "TestSupport.h"

#include <QtTest>

// Which host the help and agreement pages come from, by setting and edition.
class tst_WebHosts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { TestSupport::freshStores(); }
    // The identifier set by a data row outlives that row, so it is put back here.
    void cleanup() { Kit::Bundle::setBundleIdentifier(QStringLiteral("com.tvmmall.b2bappios")); }
    void hosts_data();
    void hosts();
};

void tst_WebHosts::hosts_data()
{
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<QVariant>("mobileSetting");
    QTest::addColumn<QVariant>("webSetting");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("web");
    const QString services = QStringLiteral("http://127.0.0.1:9911");
    QTest::newRow("unset: the services host") << "com.tvmmall.b2bappios" << QVariant() << QVariant()
                                              << services << services;
    QTest::newRow("set, trailing slash dropped")
        << "com.tvmmall.b2bappios" << QVariant("https://m.mall.test/")
        << QVariant(QVariantMap { { "TVMSet", "https://www.tvm.test//" } }) << "https://m.mall.test"
        << "https://www.tvm.test";
    QTest::newRow("the edition's own web host")
        << "com.corvanti.lunebra" << QVariant("https://m.mall.test")
        << QVariant(QVariantMap { { "TVMSet", "https://www.tvm.test" },
                                  { "LNBSet", "https://www.lnb.test" } })
        << "https://m.mall.test" << "https://www.lnb.test";
    QTest::newRow("an edition without one: the services host")
        << "com.velharbaby.b2bappios" << QVariant()
        << QVariant(QVariantMap { { "TVMSet", "https://www.tvm.test" } }) << services << services;
}

void tst_WebHosts::hosts()
{
    QFETCH(QString, bundle);
    QFETCH(QVariant, mobileSetting);
    QFETCH(QVariant, webSetting);
    QFETCH(QString, mobile);
    QFETCH(QString, web);
    Kit::Bundle::setBundleIdentifier(bundle);
    auto &settings = Kit::Settings::instance();
    settings.setValue(QStringLiteral("servicesUrl"), QStringLiteral("http://127.0.0.1:9911/"));
    // An invalid QVariant stands for "not set": the key is left out of the store rather than
    // written empty.
    if (mobileSetting.isValid())
        settings.setValue(QStringLiteral("mobileWebHost"), mobileSetting);
    if (webSetting.isValid())
        settings.setValue(QStringLiteral("webHost"), webSetting);
    QCOMPARE(WebHosts::mobileWebHost(), mobile);
    QCOMPARE(WebHosts::webHost(), web);
}

MALL_TEST_MAIN(tst_WebHosts)
#include "tst_WebHosts.moc"
