// The `mall` program as a user starts it: its help names every edition it can run, and an
// identifier of no edition is refused before any window opens.
#include "TestMain.h"

#include "Kit/Bundle.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run
{
    int exitCode = -1;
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

private:
    Run runMall(const QStringList &arguments, const QMap<QString, QString> &environment = {});

    QString m_program;
    QTemporaryDir m_home;
};

void tst_CommandLine::initTestCase()
{
    // Beside the test programs in the build's program folder.
    m_program = QCoreApplication::applicationDirPath() + QStringLiteral("/mall");
    QVERIFY2(QFileInfo(m_program).isExecutable(), qPrintable(m_program + QStringLiteral(" is not built")));
    QVERIFY(m_home.isValid());
}

Run tst_CommandLine::runMall(const QStringList &arguments, const QMap<QString, QString> &environment)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Whatever happens, the stores of this run stay in a folder of the test's own.
    env.insert(QStringLiteral("HOME"), m_home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
    env.remove(QStringLiteral("MALL_BUNDLE_ID"));
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    process.start(m_program, arguments);
    Run run;
    // A refused start ends by itself; one that opens a window is stopped here and fails below.
    run.finished = process.waitForFinished(60000);
    if (!run.finished) {
        process.kill();
        process.waitForFinished(10000);
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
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
    QCOMPARE(Kit::Bundle::editionIdentifiers().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QString line = lines.value(heading + 1 + i);
        const QStringList words = line.trimmed().split(QRegularExpression(QStringLiteral("\\s+")));
        QCOMPARE(words.value(0), expected[i].first);
        QCOMPARE(words.mid(1).join(u' '), expected[i].second);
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
    QTest::newRow("with =") << QStringList{ QStringLiteral("--bundle-id=com.tvmmall") } << QString()
                            << QStringLiteral("com.tvmmall");
    QTest::newRow("other case") << QStringList{ QStringLiteral("--bundle-id"), QStringLiteral("COM.Q7R2.B2BAPP") }
                                << QString() << QStringLiteral("COM.Q7R2.B2BAPP");
    QTest::newRow("from the environment") << QStringList() << QStringLiteral("com.velharbaby")
                                          << QStringLiteral("com.velharbaby");
}

void tst_CommandLine::unknownBundleIdIsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environmentId);
    QFETCH(QString, named);
    QMap<QString, QString> environment;
    if (!environmentId.isEmpty())
        environment.insert(QStringLiteral("MALL_BUNDLE_ID"), environmentId);
    const Run run = runMall(arguments, environment);
    QVERIFY2(run.finished, "the program started a window instead of refusing the identifier");
    QVERIFY2(run.exitCode != 0, qPrintable(run.err));
    // The program's own first word, whatever the platform said before it.
    QString said;
    for (const QString &line : run.err.split(u'\n')) {
        if (line.startsWith(QStringLiteral("mall: "))) {
            said = line;
            break;
        }
    }
    QCOMPARE(said, QStringLiteral("mall: no edition has the bundle identifier \"%1\"").arg(named));
    // The editions it could have named follow.
    QVERIFY(run.err.contains(QStringLiteral("com.corvanti.lunebra")));
    QVERIFY(run.out.isEmpty());
}

MALL_TEST_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
