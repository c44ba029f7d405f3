/*
 * Checks how the application finds its edition and reads its resources: the bundle identifier
 * picks an edition, the edition names a section of the AppSet property list, and appSetValue looks
 * up a key there. Further tests feed the property list parser with good and broken XML, and try
 * paths that lead out of the resources folder. Failures give empty values plus a message on
 * stderr, which StderrCapture collects. Identifier, folder and settings are static state, so the
 * tests depend on cleanup to put them back.
 */
#include "Kit/Bundle.h"
#include "TestMain.h"
#include "Kit/Settings.h"
#include "StderrCapture.h"

#include <QTemporaryDir>
#include <QtTest>

using Kit::Bundle;

class tst_Bundle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void editionsByIdentifier_data();
    void editionsByIdentifier();
    void unknownIdentifierFallsBack();
    void defaultIdentifierAndOption();
    void pushConfig();
    void propertyListValueTypes();
    void brokenPropertyLists_data();
    void brokenPropertyLists();
    void missingPropertyList();
    void resourcePathsStayInside_data();
    void resourcePathsStayInside();
};

// Runs after each data row too. A folder set by a test is a temporary one that is gone by now, and
// defaultIdentifierAndOption counts on no identifier remaining from an earlier test.
void tst_Bundle::cleanup()
{
    Bundle::setResourcesFolder(QString());
    Kit::Settings::instance().load({ QStringLiteral("tst_Bundle") });
}

void tst_Bundle::editionsByIdentifier_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<Bundle::Edition>("edition");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");

    QTest::newRow("Tovima") << "com.tvmmall.b2bappios" << Bundle::Edition::Tovima << "TVMSet"
                            << "tvm-sandbox-key-7f3a";
    // Two identifiers may share an edition; they then read the same section and get the same
    // values.
    QTest::newRow("Tovima, second id")
        << "com.tvmmall.b2biapp" << Bundle::Edition::Tovima << "TVMSet"
        << "tvm-sandbox-key-7f3a";
    QTest::newRow("Lunebra") << "com.corvanti.lunebra" << Bundle::Edition::Lunebra << "LNBSet"
                             << "lnb-sandbox-key-2c91";
    QTest::newRow("Q7R2") << "com.q7r2.b2bappios" << Bundle::Edition::Q7R2 << "Q7R2Set"
                          << "q7r2-sandbox-key-5e08";
    QTest::newRow("Q7R2, second id") << "com.q7r2.b2bapp" << Bundle::Edition::Q7R2 << "Q7R2Set"
                                     << "q7r2-sandbox-key-5e08";
    QTest::newRow("Velhar") << "com.velharbaby.b2bappios" << Bundle::Edition::Velhar << "VELHARSet"
                            << "velhar-sandbox-key-9b64";
    // One character too many is enough to miss: identifiers are compared whole, not by their
    // beginning.
    QTest::newRow("near miss") << "com.tvmmall.b2bappios2" << Bundle::Edition::None << ""
                               << "";
    // Only the capital C differs from the Lunebra row, so case counts in the comparison.
    QTest::newRow("case differs") << "com.Corvanti.lunebra" << Bundle::Edition::None << ""
                                  << "";
}

void tst_Bundle::editionsByIdentifier()
{
    QFETCH(QString, identifier);
    QFETCH(Bundle::Edition, edition);
    QFETCH(QString, section);
    QFETCH(QString, key);
    Bundle::setBundleIdentifier(identifier);
    QCOMPARE(Bundle::bundleIdentifier(), identifier);
    QCOMPARE(Bundle::edition(), edition);
    QCOMPARE(Bundle::editionSection(), section);
    // Follows the whole chain from identifier to edition to section to value, so a key from
    // another edition's section would be noticed.
    QCOMPARE(Bundle::appSetValue(QStringLiteral("SecrectKey")), key);
    if (edition != Bundle::Edition::None) {
        // Every section carries all keys the application reads.
        for (const char *name : { "SecrectKey", "UMAppId", "WXAppID", "WXAppSecret", "QQAppID",
                                  "QQAppKey", "SearchTitle", "KFPhone", "KFWeChat",
                                  "KFQQ", "KFTitle", "OverSeaTitle" })
            QVERIFY2(!Bundle::appSetValue(QString::fromLatin1(name)).isEmpty(), name);
        // The guide pictures are a list.
        QVERIFY(!Bundle::appSet().value(QStringLiteral("LauchIMG")).toList().isEmpty());
    } else {
        // Without an edition the lookups give nothing at all, rather than quietly using the values
        // of some other edition.
        QVERIFY(Bundle::appSet().isEmpty());
        QVERIFY(Bundle::editionName().isEmpty());
    }
}

void tst_Bundle::unknownIdentifierFallsBack()
{
    Bundle::setBundleIdentifier(QStringLiteral("org.example.other"));
    // Has to start before the first question about the edition, because the message is written on
    // that lookup and not repeated.
    StderrCapture capture;
    QCOMPARE(Bundle::edition(), Bundle::Edition::None);
    QVERIFY(Bundle::appSetValue(QStringLiteral("WXAppID")).isEmpty());
    QVERIFY(Bundle::editionSection().isEmpty());
    // Puts stderr back before the checks, so a failure below is printed where it can be seen.
    const QString said = capture.text();
    QVERIFY2(said.contains(QStringLiteral("org.example.other")), qPrintable(said));
    // Three lookups were made above, and each depends on the edition; still there is a single
    // message.
    QCOMPARE(said.count(QStringLiteral("belongs to no edition")), 1); // said once
    // The property lists themselves are still there.
    QCOMPARE(Bundle::propertyList(QStringLiteral("AppSet")).size(), 4);
}

void tst_Bundle::defaultIdentifierAndOption()
{
    // Arguments without the option lead to the default identifier, and that one belongs to an
    // edition.
    Kit::Settings::instance().load({ QStringLiteral("mall") });
    QCOMPARE(Bundle::bundleIdentifier(), QStringLiteral("com.tvmmall.b2bappios"));
    QCOMPARE(Bundle::editionName(), QStringLiteral("Tovima"));
    // The option and its value are separate arguments. Loading the settings again is enough to
    // change the edition; nothing has to be reset first.
    Kit::Settings::instance().load({ QStringLiteral("mall"), QStringLiteral("--bundle-id"),
                                     QStringLiteral("com.corvanti.lunebra") });
    QCOMPARE(Bundle::edition(), Bundle::Edition::Lunebra);
    QCOMPARE(Bundle::shortVersion(), QStringLiteral("1.0.5"));
    QCOMPARE(Bundle::buildVersion(), QStringLiteral("162"));
}

void tst_Bundle::pushConfig()
{
    const QVariantMap push = Bundle::propertyList(QStringLiteral("PushConfig"));
    QVERIFY(!push.value(QStringLiteral("APP_KEY")).toString().isEmpty());
    QCOMPARE(push.value(QStringLiteral("CHANNEL")).toString(), QStringLiteral("AppStore"));
    // The type is checked as well, because a string "false" would also pass the toBool() check
    // below.
    QCOMPARE(push.value(QStringLiteral("APS_FOR_PRODUCTION")).typeId(), int(QMetaType::Bool));
    QCOMPARE(push.value(QStringLiteral("APS_FOR_PRODUCTION")).toBool(), false);
}

void tst_Bundle::propertyListValueTypes()
{
    // The XML declaration has to be the very first thing in a document, so the text starts right
    // after the opening bracket of the raw string.
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>text</key><string>客服 &amp; help</string>
  <key>whole</key><integer>-42</integer>
  <key>real</key><real>2.5</real>
  <key>yes</key><true/>
  <key>no</key><false/>
  <key>bytes</key><data>aGVsbG8=</data>
  <key>when</key><date>2016-03-01T04:00:00Z</date>
  <key>list</key><array><string>a</string><integer>1</integer><dict/></array>
  <key>empty</key><string></string>
</dict></plist>)";
    QString error;
    const QVariantMap map = Bundle::parsePropertyList(xml, &error);
    // An empty error is the sign of success; the map alone couldn't tell an empty list from a
    // failed one.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The entity is resolved on reading, and the Chinese text comes through as UTF-8.
    QCOMPARE(map.value(QStringLiteral("text")).toString(), QStringLiteral("客服 & help"));
    QCOMPARE(map.value(QStringLiteral("whole")), QVariant(qlonglong(-42)));
    QCOMPARE(map.value(QStringLiteral("real")), QVariant(2.5));
    QCOMPARE(map.value(QStringLiteral("yes")), QVariant(true));
    QCOMPARE(map.value(QStringLiteral("no")), QVariant(false));
    // Data elements hold base64, so the value arrives as the decoded bytes.
    QCOMPARE(map.value(QStringLiteral("bytes")).toByteArray(), QByteArray("hello"));
    // The Z at the end means UTC, so the expected time is built in UTC and the result doesn't
    // depend on the machine's time zone.
    QCOMPARE(map.value(QStringLiteral("when")).toDateTime(),
             QDateTime(QDate(2016, 3, 1), QTime(4, 0), Qt::UTC));
    const QVariantList list = map.value(QStringLiteral("list")).toList();
    QCOMPARE(list.size(), 3);
    // An empty dictionary inside a list must still arrive as a map and not as an invalid value.
    QCOMPARE(list.at(2).typeId(), int(QMetaType::QVariantMap));
    // Asks for the key, not the value: a missing key would also read as an empty string.
    QVERIFY(map.contains(QStringLiteral("empty")));
}

void tst_Bundle::brokenPropertyLists_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("not XML") << QByteArray("SecrectKey=abc");
    QTest::newRow("empty file") << QByteArray();
    // Stops inside nested dictionaries, so the parser has to notice the end of input at depth and
    // not return the part it has read.
    QTest::newRow("truncated") << QByteArray("<plist><dict><key>TVMSet</key><dict>");
    QTest::newRow("key without value") << QByteArray("<plist><dict><key>a</key></dict></plist>");
    QTest::newRow("value without key")
        << QByteArray("<plist><dict><string>a</string></dict></plist>");
    // Sound XML, but a list has no keys to look up, so it can't be a property list for this use.
    QTest::newRow("top is a list") << QByteArray("<plist><array/></plist>");
    QTest::newRow("unknown element")
        << QByteArray("<plist><dict><key>a</key><blob/></dict></plist>");
    // The number must be refused as a whole; reading the leading 12 and dropping the rest would
    // hide the mistake.
    QTest::newRow("bad integer") << QByteArray(
        "<plist><dict><key>a</key><integer>12x</integer></dict></plist>");
    // The dictionary itself is correct here; only the enclosing plist element is absent.
    QTest::newRow("no plist root") << QByteArray("<dict><key>a</key><true/></dict>");
}

void tst_Bundle::brokenPropertyLists()
{
    QFETCH(QByteArray, xml);
    // Each row writes into a folder of its own, so a list remembered from an earlier folder must
    // not answer for this one. The folder disappears when the test function ends.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("AppSet.plist")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(xml);
    // Closing writes out the buffered bytes; without it the bundle could read an empty or
    // shortened file.
    file.close();
    Bundle::setResourcesFolder(dir.path());
    Bundle::setBundleIdentifier(QStringLiteral("com.tvmmall.b2bappios"));

    StderrCapture capture;
    QVERIFY(Bundle::propertyList(QStringLiteral("AppSet")).isEmpty());
    QVERIFY(Bundle::appSetValue(QStringLiteral("SecrectKey")).isEmpty());
    // The edition follows from the identifier alone, so a broken list costs the values but not the
    // edition.
    QCOMPARE(Bundle::edition(), Bundle::Edition::Tovima); // the edition still stands
    const QString said = capture.text();
    QVERIFY2(said.contains(QStringLiteral("malformed")), qPrintable(said));
    // The second lookup needs the same list. It must come from the cache, even though the first
    // reading failed, or the message would appear twice.
    QCOMPARE(said.count(QStringLiteral("AppSet")), 1); // read and reported once, then cached
}

void tst_Bundle::missingPropertyList()
{
    // The folder exists but holds no files, which separates a missing list from a missing folder.
    QTemporaryDir dir;
    Bundle::setResourcesFolder(dir.path());
    StderrCapture capture;
    QVERIFY(Bundle::propertyList(QStringLiteral("PushConfig")).isEmpty());
    // The default identifier has an edition, so this lookup gets as far as reading AppSet and
    // reports that list too.
    QVERIFY(Bundle::appSetValue(QStringLiteral("SecrectKey")).isEmpty());
    const QString said = capture.text();
    QVERIFY2(said.contains(QStringLiteral("\"PushConfig\" not found")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("\"AppSet\" not found")), qPrintable(said));
}

void tst_Bundle::resourcePathsStayInside_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("inside");
    QTest::newRow("file") << "AppSet.plist" << true;
    QTest::newRow("sub folder") << "Images/back.png" << true;
    // Dots are allowed as long as the path, once resolved, is still in the folder: this one comes
    // out as AppSet.plist.
    QTest::newRow("harmless dots") << "Images/../AppSet.plist" << true;
    QTest::newRow("parent") << "../CMakeLists.txt" << false;
    // One step down and two up end one level above the folder, although the path begins with a
    // harmless name.
    QTest::newRow("deep parent") << "Images/../../x" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    // The folder is not a resource itself, so a path that resolves to it is refused too.
    QTest::newRow("folder itself") << "." << false;
}

void tst_Bundle::resourcePathsStayInside()
{
    QFETCH(QString, relative);
    QFETCH(bool, inside);
    // A refused path comes back as an empty string, which is what the comparison with the expected
    // flag relies on.
    const QString path = Bundle::resourcePath(relative);
    QCOMPARE(!path.isEmpty(), inside);
    // The slash is part of the comparison: without it, a neighbouring folder whose name merely
    // begins with the same text would pass as inside.
    if (inside)
        QVERIFY(path.startsWith(Bundle::resourcesFolder() + QLatin1Char('/')));
    // Checked in each row, to make sure that the folder is the real one and that a path accepted
    // from it leads to a file.
    QVERIFY(QFileInfo::exists(Bundle::resourcePath(QStringLiteral("AppSet.plist"))));
}

MALL_TEST_GUILESS_MAIN(tst_Bundle)
#include "tst_Bundle.moc"
