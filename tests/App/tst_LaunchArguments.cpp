// What the launcher reads before the mall's libraries load: a start that may end at once (help,
// a bad value, a URL or push for a running start) shows no launch window; any other start shows
// one at the screen's size, from the command line over the environment.
#include "TestMain.h"

#include "Launch/LaunchArguments.h"

#include <QtTest>

namespace {

// The variables a row may set; none of the machine's own reaches a row.
const char *const kVariables[] = { "MALL_SCREEN", "MALL_SCREEN_SIZE", "MALL_PUSH", "MALL_OPEN_URL",
                                   "MALL_LOCAL_NOTIFICATION" };

} // namespace

class tst_LaunchArguments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { clearVariables(); }
    // Also runs after a failed row, so its variables do not reach the next one.
    void cleanup() { clearVariables(); }
    void decidesTheStart_data();
    void decidesTheStart();
    void phoneScreenSizes_data();
    void phoneScreenSizes();

private:
    // Clears only the names in kVariables. A row that sets another variable must have it added
    // there, or its value stays for the rows that follow.
    static void clearVariables()
    {
        for (const char *name : kVariables)
            qunsetenv(name);
    }
};

void tst_LaunchArguments::decidesTheStart_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    // False where the start ends in the launcher's view: help, or a scale that is refused. A
    // window is expected in no such row.
    QTest::addColumn<bool>("startsApplication");
    QTest::addColumn<bool>("showsWindow");
    // 0.0 means that no scale was given or that it could not be read.
    QTest::addColumn<double>("scale");
    // A default QSizeF, which is invalid, marks a screen that was asked for but is not usable.
    QTest::addColumn<QSizeF>("screen");

    // The size expected when neither the command line nor the environment names one.
    const QSizeF normal(375, 667);
    QTest::newRow("plain") << QStringList() << QStringList() << true << true << 0.0 << normal;
    QTest::newRow("a user default") << QStringList{ "-FirstLogin", "1" } << QStringList() << true
                                    << true << 0.0 << normal;
    QTest::newRow("help") << QStringList{ "--help" } << QStringList() << false << false << 0.0 << normal;
    // Help wins wherever it stands, but the options before it are still read, hence 320x480.
    QTest::newRow("-h after others") << QStringList{ "--screen", "320x480", "-h" } << QStringList()
                                     << false << false << 0.0 << QSizeF(320, 480);
    QTest::newRow("scale") << QStringList{ "--scale", "2" } << QStringList() << true << true << 2.0
                           << normal;
    // The lower bound itself is allowed.
    QTest::newRow("scale=, lowest") << QStringList{ "--scale=0.5" } << QStringList() << true << true
                                    << 0.5 << normal;
    // The refused number is still reported by scale(); only startsApplication() tells that it is
    // out of range.
    QTest::newRow("scale too large") << QStringList{ "--scale", "4.5" } << QStringList() << false
                                     << false << 4.5 << normal;
    QTest::newRow("scale no number") << QStringList{ "--scale=big" } << QStringList() << false
                                     << false << 0.0 << normal;
    QTest::newRow("screen") << QStringList{ "--screen", "414x736" } << QStringList() << true << true
                            << 0.0 << QSizeF(414, 736);
    QTest::newRow("screen=") << QStringList{ "--screen=320X568" } << QStringList() << true << true
                             << 0.0 << QSizeF(320, 568);
    QTest::newRow("screen from the environment")
            << QStringList() << QStringList{ "MALL_SCREEN=320x480" } << true << true << 0.0
            << QSizeF(320, 480);
    QTest::newRow("command line over environment")
            << QStringList{ "--screen", "414x736" } << QStringList{ "MALL_SCREEN=320x480" } << true
            << true << 0.0 << QSizeF(414, 736);
    QTest::newRow("screen size") << QStringList{ "--screen-size", "320x568" } << QStringList() << true
                                 << true << 0.0 << QSizeF(320, 568);
    // MALL_SCREEN beats --screen-size even though it comes from the environment: the command line
    // goes first only for the same setting.
    QTest::newRow("screen over screen size")
            << QStringList{ "--screen-size", "320x480" } << QStringList{ "MALL_SCREEN=414x736" }
            << true << true << 0.0 << QSizeF(414, 736);
    // The application is still started, without a launch window, since it is the one that prints
    // the refusal; tst_CommandLine checks that message.
    QTest::newRow("screen no phone has") << QStringList{ "--screen", "400x800" } << QStringList()
                                         << true << false << 0.0 << QSizeF();
    // --scale is not swallowed as the missing size. It stays an option of its own, so the scale is
    // 2 while the screen is invalid.
    QTest::newRow("screen without a size") << QStringList{ "--screen", "--scale", "2" }
                                           << QStringList() << true << false << 2.0 << QSizeF();
    // The URL may go to a running start and this one end at once, so no window is shown in
    // advance.
    QTest::newRow("open url") << QStringList{ "--open-url", "tvm://pid=12" } << QStringList() << true
                              << false << 0.0 << normal;
    QTest::newRow("push=") << QStringList{ "--push={\"Typeid\": 7}" } << QStringList() << true
                           << false << 0.0 << normal;
    QTest::newRow("push without a payload") << QStringList{ "--push" } << QStringList() << true
                                            << false << 0.0 << normal;
    // An empty value after = counts as no push, unlike --push with nothing following, which hides
    // the window.
    QTest::newRow("empty push starts") << QStringList{ "--push=" } << QStringList() << true << true
                                       << 0.0 << normal;
    QTest::newRow("push from the environment")
            << QStringList() << QStringList{ "MALL_PUSH={\"Typeid\": 7}" } << true << false << 0.0
            << normal;
    QTest::newRow("open url from the environment")
            << QStringList() << QStringList{ "MALL_OPEN_URL=tvm://pid=12" } << true << false << 0.0
            << normal;
    // A reminder is not handed to another start, so a valid one shows the window; one that is no
    // JSON object does not, as it will be refused.
    QTest::newRow("reminder") << QStringList{ "--local-notification", "{\"Typeid\": 7}" }
                              << QStringList() << true << true << 0.0 << normal;
    QTest::newRow("reminder no object") << QStringList{ "--local-notification", "7" } << QStringList()
                                        << true << false << 0.0 << normal;
    QTest::newRow("reminder no object, environment")
            << QStringList() << QStringList{ "MALL_LOCAL_NOTIFICATION=[1]" } << true << false << 0.0
            << normal;
}

void tst_LaunchArguments::decidesTheStart()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(bool, startsApplication);
    QFETCH(bool, showsWindow);
    QFETCH(double, scale);
    QFETCH(QSizeF, screen);
    for (const QString &variable : environment) {
        const qsizetype eq = variable.indexOf(u'=');
        qputenv(variable.left(eq).toUtf8().constData(), variable.mid(eq + 1).toUtf8());
    }
    QList<QByteArray> texts{ "mall" };
    for (const QString &argument : arguments)
        texts.append(argument.toUtf8());
    QList<char *> argv;
    // Taken by reference and only once the list is complete: argv points into these byte arrays,
    // and a copy or a later change to texts would leave the pointers dangling.
    for (QByteArray &text : texts)
        argv.append(text.data());
    // Ends the array as main() gets it. The count passed below leaves this entry out: with no
    // arguments it is 1, for "mall" alone.
    argv.append(nullptr);

    const LaunchArguments launch(int(texts.size()), argv.data());
    QCOMPARE(launch.startsApplication(), startsApplication);
    QCOMPARE(launch.showsLaunchWindow(), showsWindow);
    QCOMPARE(launch.scale(), scale);
    QCOMPARE(launch.screenSize(), screen);
}

void tst_LaunchArguments::phoneScreenSizes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("each phone") << QStringLiteral("320x480") << QSizeF(320, 480);
    // Spaces around the text and around the separator are ignored, and a capital X is accepted.
    QTest::newRow("spaces, capital") << QStringLiteral(" 414 X 736 ") << QSizeF(414, 736);
    // Width and height are not exchanged: 667x375 is refused although 375x667 is the normal size.
    QTest::newRow("turned") << QStringLiteral("667x375") << QSizeF();
    QTest::newRow("one number") << QStringLiteral("375") << QSizeF();
    // A valid beginning is not enough; text after the second number makes the size invalid.
    QTest::newRow("three") << QStringLiteral("375x667x1") << QSizeF();
    QTest::newRow("words") << QStringLiteral("widexhigh") << QSizeF();
}

void tst_LaunchArguments::phoneScreenSizes()
{
    QFETCH(QString, text);
    QFETCH(QSizeF, size);
    QCOMPARE(LaunchArguments::phoneScreenSize(text), size);
    // The rows in this class use four valid sizes: 320x480, 320x568, 375x667 and 414x736. Adding a
    // phone size means changing this count.
    QCOMPARE(LaunchArguments::phoneScreenSizes().size(), 4);
}

MALL_TEST_GUILESS_MAIN(tst_LaunchArguments)
#include "tst_LaunchArguments.moc"
