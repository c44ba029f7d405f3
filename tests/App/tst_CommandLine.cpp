// The `mall` program as a user starts it: its help names every edition it can run, a start with
// a value it cannot run is refused with its message before any window opens, and a second start
// hands its URL or push to the running one and ends.
#include "MallProgram.h"
#include "TestMain.h"

#include "App/AppInstanceChannel.h"
#include "Kit/Bundle.h"
#include "Platform/PushClient.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

namespace {

// What one start of the program left behind, filled by runMall() even when the program had to be
// stopped.
struct Run
{
    // Stays negative for a program that crashed or was killed, so it cannot be mistaken for a real
    // exit code.
    int exitCode = -1;
    // False when the time ran out, which the tests read as the program having opened a window.
    bool finished = false;
    QString out;
    QString err;
};

} // namespace

class tst_CommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void helpListsEveryEdition();
    void unknownBundleIdIsRefused_data();
    void unknownBundleIdIsRefused();
    void badValuesAreRefused_data();
    void badValuesAreRefused();
    void secondStartHandsOff_data();
    void secondStartHandsOff();

private:
    Run runMall(const QStringList &arguments, const QMap<QString, QString> &environment = {});

    // The program's own first line on stderr, whatever the platform said before it.
    static QString firstOwnLine(const QString &err);

    QString m_program;
    // One folder for every run of this object, removed with it; runs are therefore not given a
    // clean folder each.
    QTemporaryDir m_home;
};

void tst_CommandLine::initTestCase()
{
    // Beside the test programs in the build's program folder.
    m_program = MallProgram::path();
    // Checked once before anything runs: a program that cannot be started is also NotRunning, and
    // runMall() would take it for one that ended. A failure here makes QtTest skip the remaining
    // tests.
    QVERIFY2(QFileInfo(m_program).isExecutable(), qPrintable(m_program + QStringLiteral(" is not built")));
    QVERIFY(m_home.isValid());
}

// Starts the program, waits up to a minute for it to end and returns its output and exit code. It
// checks nothing itself; callers must look at finished first.
Run tst_CommandLine::runMall(const QStringList &arguments, const QMap<QString, QString> &environment)
{
    QProcess process;
    QProcessEnvironment env = MallProgram::environment(m_home);
    // Inserted last, so a caller's variable replaces one of the same name from the base
    // environment.
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    process.start(m_program, arguments);
    Run run;
    // A refused start ends by itself; one that opens a window is stopped here and fails below.
    // The event loop runs meanwhile: a start that hands off is answered by this process.
    run.finished = QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000);
    if (!run.finished) {
        process.kill();
        // kill() only asks for the end; waiting for it completes the output and the exit status
        // read below.
        process.waitForFinished(10000);
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Read after the end, and separately, because the tests require one stream to be empty while
    // the other holds the message.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

void tst_CommandLine::helpListsEveryEdition()
{
    const Run run = runMall({ QStringLiteral("--help") });
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.split(u'\n');
    // Looks for a whole line equal to the heading, so a changed heading gives -1 and the next
    // check prints the full help.
    const qsizetype heading = lines.indexOf(QStringLiteral("Editions (--bundle-id ID):"));
    QVERIFY2(heading >= 0, qPrintable(run.out));
    // One line per identifier: the identifier, then the edition's name.
    const QList<QPair<QString, QString>> expected{
        { QStringLiteral("com.tvmmall.b2bappios"), QStringLiteral("Tovima (the default)") },
        { QStringLiteral("com.tvmmall.b2biapp"), QStringLiteral("Tovima") },
        { QStringLiteral("com.corvanti.lunebra"), QStringLiteral("Lunebra") },
        { QStringLiteral("com.q7r2.b2bappios"), QStringLiteral("Q7R2") },
        { QStringLiteral("com.q7r2.b2bapp"), QStringLiteral("Q7R2") },
        { QStringLiteral("com.velharbaby.b2bappios"), QStringLiteral("Velhar") },
    };
    // Compared first, so an edition added to the bundle but not to this table fails here and is
    // not overlooked by the loop.
    QCOMPARE(Kit::Bundle::editionIdentifiers().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // Order counts: entry i must be on line heading + 1 + i. value() gives an empty text past
        // the end, which fails the comparison instead of asserting.
        const QString line = lines.value(heading + 1 + i);
        // Splitting at runs of spaces keeps the column width free. For the first line, word 0 is
        // the identifier and the rest joins again to "Tovima (the default)".
        const QStringList words = line.trimmed().split(QRegularExpression(QStringLiteral("\\s+")));
        QCOMPARE(words.value(0), expected[i].first);
        QCOMPARE(words.mid(1).join(u' '), expected[i].second);
        // Ties the printed list to the bundle's own table: both must give the same edition at the
        // same position.
        QCOMPARE(Kit::Bundle::editionForIdentifier(expected[i].first),
                 Kit::Bundle::editionIdentifiers().at(i).edition);
    }
    QVERIFY(run.err.isEmpty());
}

void tst_CommandLine::unknownBundleIdIsRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environmentId");
    QTest::addColumn<QString>("named");
    QTest::newRow("unknown") << QStringList{ QStringLiteral("--bundle-id"), QStringLiteral("com.example.shop") }
                             << QString() << QStringLiteral("com.example.shop");
    // A beginning shared by real identifiers is not enough; the whole identifier has to match.
    QTest::newRow("with =") << QStringList{ QStringLiteral("--bundle-id=com.tvmmall") } << QString()
                            << QStringLiteral("com.tvmmall");
    QTest::newRow("other case") << QStringList{ QStringLiteral("--bundle-id"), QStringLiteral("COM.Q7R2.B2BAPP") }
                                << QString() << QStringLiteral("COM.Q7R2.B2BAPP");
    // No option is given here, so the refused identifier can only come from MALL_BUNDLE_ID.
    QTest::newRow("from the environment") << QStringList() << QStringLiteral("com.velharbaby")
                                          << QStringLiteral("com.velharbaby");
}

void tst_CommandLine::unknownBundleIdIsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environmentId);
    QFETCH(QString, named);
    QMap<QString, QString> environment;
    // Rows without an identifier leave the variable alone; setting it to an empty text would be a
    // different case.
    if (!environmentId.isEmpty())
        environment.insert(QStringLiteral("MALL_BUNDLE_ID"), environmentId);
    const Run run = runMall(arguments, environment);
    QVERIFY2(run.finished, "the program started a window instead of refusing the identifier");
    QVERIFY2(run.exitCode != 0, qPrintable(run.err));
    // The message has to quote the identifier exactly as it was given, capitals included.
    QCOMPARE(firstOwnLine(run.err), QStringLiteral("mall: no edition has the bundle identifier \"%1\"").arg(named));
    // The editions it could have named follow.
    QVERIFY(run.err.contains(QStringLiteral("com.corvanti.lunebra")));
    QVERIFY(run.out.isEmpty());
}

// Skips lines without the "mall: " prefix and returns an empty text if none has it, which
// secondStartHandsOff() uses to show that the program itself reported nothing.
QString tst_CommandLine::firstOwnLine(const QString &err)
{
    for (const QString &line : err.split(u'\n')) {
        if (line.startsWith(QStringLiteral("mall: ")))
            return line;
    }
    return {};
}

void tst_CommandLine::badValuesAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("said");
    QTest::newRow("scale too large") << QStringList{ QStringLiteral("--scale"), QStringLiteral("5") }
                                     << QStringLiteral("mall: --scale needs a number from 0.5 to 4");
    QTest::newRow("scale no number") << QStringList{ QStringLiteral("--scale=big") }
                                     << QStringLiteral("mall: --scale needs a number from 0.5 to 4");
    QTest::newRow("screen no phone has") << QStringList{ QStringLiteral("--screen"), QStringLiteral("400x800") }
                                         << QStringLiteral("mall: unsupported screen size \"400x800\"");
    // [7] is valid JSON but an array, so this checks the demand for an object, not the parsing.
    QTest::newRow("reminder no object")
            << QStringList{ QStringLiteral("--local-notification"), QStringLiteral("[7]") }
            << QStringLiteral("mall: --local-notification needs a JSON object");
    // Only the beginning is given, since the test compares with startsWith(); the reason after it
    // may change freely.
    QTest::newRow("push no object") << QStringList{ QStringLiteral("--push=[7]") }
                                    << QStringLiteral("mall: --push: ");
}

void tst_CommandLine::badValuesAreRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    // Nobody listens on these channels: a push has no running start to go to.
    const QString channel = QStringLiteral("mall-test-") + QUuid::createUuid().toString(QUuid::Id128);
    // Both channels get the unused name, so a mall running on the same machine cannot receive the
    // push row.
    const Run run = runMall(arguments + QStringList{ QStringLiteral("--push-channel"), channel,
                                                     QStringLiteral("--instance-channel"), channel });
    QVERIFY2(run.finished, "the program started a window instead of refusing the value");
    // Bad values must end with exactly 2, while an unknown bundle identifier is just required to
    // end with something other than 0.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(firstOwnLine(run.err).startsWith(said), qPrintable(run.err));
    // The usage and the editions follow.
    QVERIFY(run.err.contains(QStringLiteral("Editions (--bundle-id ID):")));
    QVERIFY(run.out.isEmpty());
}

void tst_CommandLine::secondStartHandsOff_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("value");
    QTest::newRow("URL") << QStringLiteral("--open-url") << QStringLiteral("tvm://pid=12345");
    // The Typeid is text here and has to arrive as "4" after the way through the other process.
    QTest::newRow("push") << QStringLiteral("--push")
                          << QStringLiteral("{\"aps\": {\"alert\": \"您有新的消息\"}, \"Typeid\": \"4\"}");
}

void tst_CommandLine::secondStartHandsOff()
{
    QFETCH(QString, option);
    QFETCH(QString, value);
    // This process stands in for the running start, on channels of its own.
    const QString id = QUuid::createUuid().toString(QUuid::Id128);
    const QString urlChannel = QStringLiteral("mall-test-url-") + id;
    const QString pushChannel = QStringLiteral("mall-test-push-") + id;
    AppInstanceChannel running;
    // Both listeners and both spies must be in place before the program starts; otherwise it finds
    // nobody to hand over to, or the delivery goes uncounted.
    QVERIFY(running.listen(urlChannel));
    Platform::PushClient &push = Platform::PushClient::instance();
    QVERIFY(push.listen(pushChannel));
    QSignalSpy urls(&running, &AppInstanceChannel::openURLReceived);
    QSignalSpy pushes(&push, &Platform::PushClient::remoteNotificationDelivered);

    // Blocks until the program ends, but keeps this process's event loop going, without which
    // neither channel could answer.
    const Run run = runMall({ QStringLiteral("--instance-channel"), urlChannel,
                              QStringLiteral("--push-channel"), pushChannel, option, value });
    // Comes before the checks because a failing one returns at once, and the push client is shared
    // by the whole process: it would still be listening in the next row.
    push.stopListening();
    QVERIFY2(run.finished, "the second start opened a window of its own");
    QCOMPARE(run.exitCode, 0);
    // A successful handover is silent; only lines of the program's own count, so platform messages
    // do not fail the row.
    QVERIFY2(firstOwnLine(run.err).isEmpty(), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    if (option == QStringLiteral("--open-url")) {
        QCOMPARE(urls.size(), 1);
        QCOMPARE(urls.first().first().toString(), value);
        // The other channel must stay quiet, so a start that sent its value to both would fail.
        QCOMPARE(pushes.size(), 0);
    } else {
        QCOMPARE(pushes.size(), 1);
        QCOMPARE(pushes.first().first().toMap().value(QStringLiteral("Typeid")).toString(),
                 QStringLiteral("4"));
        QCOMPARE(urls.size(), 0);
    }
}

MALL_TEST_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
