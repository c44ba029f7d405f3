/*
 * Checks where Settings takes its values from: a Settings.json in the resources folder, MALL_
 * environment variables, command line options and setValue(). A test usually writes a file with
 * useFile(), sets variables or arguments, calls load() and then reads the values by key. The
 * Settings instance, the resources folder and the environment belong to the whole process, so
 * cleanup() puts them back after each test.
 */
#include "Kit/Bundle.h"
#include "TestMain.h"
#include "Kit/Settings.h"
#include "StderrCapture.h"

#include <QTemporaryDir>
#include <QtTest>

using Kit::Settings;

class tst_Settings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void precedence_data();
    void precedence();
    void overridesKeepTheDeclaredType_data();
    void overridesKeepTheDeclaredType();
    void optionForms_data();
    void optionForms();
    void environmentNames_data();
    void environmentNames();
    void setValueAndReset();
    void editionValues();
    void sharedDefaults();
    void missingOrBrokenFile();

private:
    void useFile(const QByteArray &json);
    // One folder for all tests; its Settings.json is overwritten by each useFile() and deleted
    // with the folder at the end.
    QTemporaryDir m_dir;
};

void tst_Settings::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Writes the bytes as they are, so broken JSON can be tested too, and points the bundle at the
// folder. Nothing is read yet: the caller must call load() afterwards, or the old values stay in
// force.
void tst_Settings::useFile(const QByteArray &json)
{
    QFile file(m_dir.filePath(QStringLiteral("Settings.json")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(json);
    file.close();
    Kit::Bundle::setResourcesFolder(m_dir.path());
}

// Qt Test also calls this between the rows of a table, so a variable set for one row cannot reach
// the next. The folder has to be reset before load(), since load() reads the file from it.
void tst_Settings::cleanup()
{
    qunsetenv("MALL_SERVICES_URL");
    qunsetenv("MALL_AUTO_LOGIN");
    qunsetenv("MALL_RETRIES");
    Kit::Bundle::setResourcesFolder(QString());
    Settings::instance().load({ QStringLiteral("tst_Settings") });
}

void tst_Settings::precedence_data()
{
    QTest::addColumn<bool>("inFile");
    QTest::addColumn<bool>("inEnvironment");
    QTest::addColumn<bool>("onCommandLine");
    QTest::addColumn<QString>("expected");

    QTest::newRow("file only") << true << false << false << "http://file/";
    QTest::newRow("environment over file") << true << true << false << "http://env/";
    QTest::newRow("command line over all") << true << true << true << "http://cli/";
    QTest::newRow("command line over file") << true << false << true << "http://cli/";
    QTest::newRow("environment without file") << false << true << false << "http://env/";
    // Runs after rows that passed an option, so it also shows that values from an earlier command
    // line are not carried along.
    QTest::newRow("nothing") << false << false << false << "";
}

void tst_Settings::precedence()
{
    QFETCH(bool, inFile);
    QFETCH(bool, inEnvironment);
    QFETCH(bool, onCommandLine);
    QFETCH(QString, expected);

    // The file exists in all rows and only the key under test is left out, so "other" can show
    // that an override leaves its neighbours alone.
    useFile(inFile ? QByteArray(R"({"servicesUrl": "http://file/", "other": 1})")
                   : QByteArray(R"({"other": 1})"));
    if (inEnvironment)
        qputenv("MALL_SERVICES_URL", "http://env/");
    QStringList args { QStringLiteral("mall") };
    if (onCommandLine)
        args << QStringLiteral("--services-url") << QStringLiteral("http://cli/");
    Settings::instance().load(args);
    QCOMPARE(Settings::instance().text(QStringLiteral("servicesUrl")), expected);
    // A key that no source gives is not contained at all, rather than contained with empty text.
    QCOMPARE(Settings::instance().contains(QStringLiteral("servicesUrl")), !expected.isEmpty());
    QCOMPARE(Settings::instance().value(QStringLiteral("other")).toInt(), 1);
}

void tst_Settings::overridesKeepTheDeclaredType_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("expected");

    // Options and variables arrive as text; the type of the value in the file decides what the
    // text becomes. With false in the file "true" becomes a bool, with 3 in the file "7" becomes
    // an integer and "2.5" a double.
    QTest::newRow("bool") << QByteArray(R"({"autoLogin": false})") << "autoLogin"
                          << "true" << QVariant(true);
    QTest::newRow("bool word") << QByteArray(R"({"autoLogin": true})") << "autoLogin"
                               << "off" << QVariant(false);
    QTest::newRow("number") << QByteArray(R"({"retries": 3})") << "retries"
                            << "7" << QVariant(qlonglong(7));
    QTest::newRow("decimal") << QByteArray(R"({"retries": 3})") << "retries"
                             << "2.5" << QVariant(2.5);
    // An object given as an override replaces the one in the file as a whole: TVMSet is gone from
    // the result, not merged with LNBSet.
    QTest::newRow("object") << QByteArray(R"({"retries": {"TVMSet": 1}})") << "retries"
                            << R"({"LNBSet": 2})" << QVariant(QVariantMap { { "LNBSet", 2 } });
    // Text that does not fit the declared type is kept as text instead of being dropped or turned
    // into false.
    QTest::newRow("not a bool stays text") << QByteArray(R"({"autoLogin": false})") << "autoLogin"
                                           << "perhaps" << QVariant("perhaps");
    QTest::newRow("undeclared is text") << QByteArray("{}") << "retries"
                                        << "7" << QVariant("7");
}

void tst_Settings::overridesKeepTheDeclaredType()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, option);
    QFETCH(QString, text);
    QFETCH(QVariant, expected);
    useFile(file);
    // The same through the command line and through the environment.
    Settings::instance().load({ QStringLiteral("mall"), QStringLiteral("--") + option, text });
    QCOMPARE(Settings::instance().value(option), expected);
    const QByteArray envName = option == u"autoLogin" ? "MALL_AUTO_LOGIN" : "MALL_RETRIES";
    qputenv(envName.constData(), text.toUtf8());
    // Loaded without options this time, so the value has to come from the environment.
    Settings::instance().load({ QStringLiteral("mall") });
    QCOMPARE(Settings::instance().value(option), expected);
}

void tst_Settings::optionForms_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QVariantMap>("options");

    QTest::newRow("kebab name") << QStringList { "mall", "--bundle-id", "com.q7r2.b2bapp" }
                                << QVariantMap { { "bundleId", "com.q7r2.b2bapp" } };
    QTest::newRow("camel name") << QStringList { "mall", "--servicesUrl", "http://x/" }
                                << QVariantMap { { "servicesUrl", "http://x/" } };
    // Only the first equals sign separates name and value; the second one stays part of the value.
    QTest::newRow("equals") << QStringList { "mall", "--services-url=http://x/?a=b" }
                            << QVariantMap { { "servicesUrl", "http://x/?a=b" } };
    QTest::newRow("lone flag") << QStringList { "mall", "--verbose" }
                               << QVariantMap { { "verbose", "true" } };
    // A word starting with two dashes is never taken as a value, so the flag gets "true" and the
    // next option is read on its own.
    QTest::newRow("flag before option") << QStringList { "mall", "--verbose", "--a", "1" }
                                        << QVariantMap { { "verbose", "true" }, { "a", "1" } };
    // A leading dash alone does not rule out a value: -5 is a number and is taken. In the next row
    // -FirstLogin is not, so push counts as a lone flag, and neither -FirstLogin nor the 1 after
    // it shows up among the options.
    QTest::newRow("negative value")
        << QStringList { "mall", "--offset", "-5" } << QVariantMap { { "offset", "-5" } };
    QTest::newRow("user default is no value")
        << QStringList { "mall", "--push", "-FirstLogin", "1" }
        << QVariantMap { { "push", "true" } };
    // The first argument is the program and is skipped even when it looks like an option.
    QTest::newRow("program name ignored")
        << QStringList { "--looks-like-option" } << QVariantMap {};
    QTest::newRow("bare double dash") << QStringList { "mall", "--", "x" } << QVariantMap {};
}

void tst_Settings::optionForms()
{
    QFETCH(QStringList, arguments);
    QFETCH(QVariantMap, options);
    QCOMPARE(Settings::parseOptions(arguments), options);
}

void tst_Settings::environmentNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    // The names come without the MALL_ prefix. The first word goes to lower case and later ones
    // keep a capital, so GUEST_PASSWORD_MD5 gives guestPasswordMd5.
    QTest::newRow("two words") << "SERVICES_URL"
                               << "servicesUrl";
    QTest::newRow("one word") << "RESOURCES"
                              << "resources";
    QTest::newRow("digits") << "GUEST_PASSWORD_MD5"
                            << "guestPasswordMd5";
    QTest::newRow("short word") << "IM_PASSWORD"
                                << "imPassword";
}

void tst_Settings::environmentNames()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    QCOMPARE(Settings::keyForEnvironmentName(name), key);
}

void tst_Settings::setValueAndReset()
{
    useFile(R"({"servicesUrl": "http://file/"})");
    Settings::instance().load(
        { QStringLiteral("mall"), QStringLiteral("--carrier-name"), QStringLiteral("中国移动") });
    Settings::instance().setValue(QStringLiteral("servicesUrl"), QStringLiteral("http://set/"));
    // An invalid value hides the key completely, even though the command line gave one; contains()
    // then answers false.
    Settings::instance().setValue(QStringLiteral("carrierName"), QVariant());
    QCOMPARE(Settings::instance().text(QStringLiteral("servicesUrl")),
             QStringLiteral("http://set/"));
    QVERIFY(!Settings::instance().contains(QStringLiteral("carrierName")));
    // Drops what setValue() did and returns to the loaded sources: the file value for one key and
    // the option for the other, without a new load().
    Settings::instance().reset(); // as a fresh process with the same command line
    QCOMPARE(Settings::instance().text(QStringLiteral("servicesUrl")),
             QStringLiteral("http://file/"));
    QCOMPARE(Settings::instance().text(QStringLiteral("carrierName")), QStringLiteral("中国移动"));
    QCOMPARE(Settings::instance().value(QStringLiteral("absent"), 5).toInt(), 5);
}

void tst_Settings::editionValues()
{
    useFile(R"({"appStoreLink": {"TVMSet": "tvm-link", "LNBSet": "lnb-link"}})");
    Settings::instance().load({ QStringLiteral("mall") });
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.tvmmall.b2biapp"));
    // The setting is an object with one entry per edition, and the bundle identifier decides which
    // entry is returned.
    QCOMPARE(Settings::instance().editionValue(QStringLiteral("appStoreLink")).toString(),
             QStringLiteral("tvm-link"));
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.q7r2.b2bapp"));
    // This identifier belongs to neither entry in the object, so the result is invalid; there is
    // no fallback to another edition's value.
    QVERIFY(!Settings::instance().editionValue(QStringLiteral("appStoreLink")).isValid());
    Kit::Bundle::setBundleIdentifier(QStringLiteral("org.example"));
    QVERIFY(!Settings::instance().editionValue(QStringLiteral("appStoreLink")).isValid());
}

void tst_Settings::sharedDefaults()
{
    // The values the client shares with the sandbox service.
    Settings &s = Settings::instance();
    // No useFile() or load() comes first here: when other tests have run, these are the values
    // that the last cleanup() loaded from the default folder.
    QCOMPARE(s.text(QStringLiteral("servicesNamespace")), QStringLiteral("http://tempuri.org/"));
    QCOMPARE(s.text(QStringLiteral("servicesUrl")), QStringLiteral("http://127.0.0.1:8733/"));
    QCOMPARE(s.text(QStringLiteral("guestPhone")), QStringLiteral("10000000010"));
    // Stored as the MD5 digest in lower-case hex, which is what toHex() returns.
    QCOMPARE(s.text(QStringLiteral("guestPasswordMd5")),
             QString::fromLatin1(
                 QCryptographicHash::hash("guest@mall", QCryptographicHash::Md5).toHex()));
    QCOMPARE(s.text(QStringLiteral("guestSellerId")), QStringLiteral("10"));
    QCOMPARE(s.text(QStringLiteral("imPassword")).size(), 6);
    QCOMPARE(s.text(QStringLiteral("publicHost")), QStringLiteral("127.0.0.1"));
    // It follows the services' address unless given.
    s.load({ QStringLiteral("mall"), QStringLiteral("--services-url"),
             QStringLiteral("http://mall.example:80/") });
    // Taken from the address of the services with scheme, port and path removed. An explicit
    // option, as in the next load, wins over this derived value.
    QCOMPARE(s.text(QStringLiteral("publicHost")), QStringLiteral("mall.example"));
    s.load(
        { QStringLiteral("mall"), QStringLiteral("--public-host"), QStringLiteral("x.example") });
    QCOMPARE(s.text(QStringLiteral("publicHost")), QStringLiteral("x.example"));
}

void tst_Settings::missingOrBrokenFile()
{
    {
        // The block ends the first capture before the second one starts, and removes the empty
        // folder.
        QTemporaryDir empty;
        Kit::Bundle::setResourcesFolder(empty.path());
        StderrCapture capture;
        Settings::instance().load(
            { QStringLiteral("mall"), QStringLiteral("--a"), QStringLiteral("1") });
        QVERIFY(capture.text().contains(QStringLiteral("cannot read")));
        // A missing file is reported but does not stop the load: options still take effect.
        QCOMPARE(Settings::instance().text(QStringLiteral("a")), QStringLiteral("1"));
        // An identifier set earlier in the process, as editionValues() does, must not survive to
        // this point.
        QCOMPARE(Kit::Bundle::bundleIdentifier(), QStringLiteral("com.tvmmall.b2bappios"));
    }
    useFile("{ not json");
    StderrCapture capture;
    Settings::instance().load({ QStringLiteral("mall") });
    QVERIFY(capture.text().contains(QStringLiteral("not a JSON object")));
    QVERIFY(!Settings::instance().contains(QStringLiteral("servicesUrl")));
}

MALL_TEST_GUILESS_MAIN(tst_Settings)
#include "tst_Settings.moc"
