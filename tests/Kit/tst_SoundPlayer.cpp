/*
 * Checks Kit::SoundPlayer with a test backend and a clock that moves only when told to, so playing
 * takes no real time. initTestCase() fills a temporary folder with two sound files, makes it the
 * bundle's resources folder and gives test sounds a length of 500. The clock, the folder, the
 * backend and the list of played sounds are shared by the run: init() resets the clock and the
 * list before each test, and cleanupTestCase() puts the rest back.
 */
#include "Kit/Bundle.h"
#include "TestMain.h"
#include "Kit/Clock.h"
#include "Kit/MediaModule.h"
#include "Kit/SoundPlayer.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Kit::SoundPlayer;

class tst_SoundPlayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void playsBundleSounds();
    void loopsAndStop();
    void missingSoundPlaysNothing_data();
    void missingSoundPlaysNothing();
    void systemSoundGoesAwayByItself();
    void soundModuleLoadedWithFirstRealPlayer();

private:
    QTemporaryDir m_resources;
};

void tst_SoundPlayer::initTestCase()
{
    QFile shake(m_resources.filePath(QStringLiteral("shake.mp3")));
    QVERIFY(shake.open(QIODevice::WriteOnly));
    // These bytes are no real audio. A test sound's length comes from useTestBackend(), so the
    // content does not matter there.
    shake.write("ID3 not really a song");
    QFile click(m_resources.filePath(QStringLiteral("gold_click.wav")));
    QVERIFY(click.open(QIODevice::WriteOnly));
    click.write("RIFF");
    Kit::Bundle::setResourcesFolder(m_resources.path());
    SoundPlayer::useTestBackend(true, 500);
}

void tst_SoundPlayer::init()
{
    Kit::Clock::setNow(QDateTime(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC));
    SoundPlayer::clearPlayedSounds();
}

void tst_SoundPlayer::cleanupTestCase()
{
    Kit::Clock::useSystemClock();
    Kit::Bundle::setResourcesFolder(QString());
    SoundPlayer::useTestBackend(false);
}

void tst_SoundPlayer::playsBundleSounds()
{
    SoundPlayer player(QStringLiteral("shake"), QStringLiteral("mp3"));
    QVERIFY(player.isValid());
    QVERIFY(player.prepareToPlay());
    QVERIFY(!player.isPlaying());
    QSignalSpy finished(&player, &SoundPlayer::finishedPlaying);
    QVERIFY(player.play());
    QVERIFY(player.isPlaying());
    // One step before the end the sound still plays; the next step reaches 500 and ends it.
    Kit::Clock::advance(499);
    QVERIFY(player.isPlaying());
    Kit::Clock::advance(1);
    QVERIFY(!player.isPlaying());
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(SoundPlayer::playedSounds(), QStringList { QStringLiteral("shake.mp3") });
}

void tst_SoundPlayer::loopsAndStop()
{
    SoundPlayer player(QStringLiteral("gold_click"), QStringLiteral("wav"));
    QSignalSpy finished(&player, &SoundPlayer::finishedPlaying);
    // The number counts repeats after the first round: 3 x 500 = 1500, so it still plays at 1400
    // and ends 100 later. finishedPlaying comes once, not once per round.
    player.setNumberOfLoops(2); // three rounds
    player.play();
    Kit::Clock::advance(1400);
    QVERIFY(player.isPlaying());
    Kit::Clock::advance(100);
    QVERIFY(!player.isPlaying());

    player.setNumberOfLoops(-1); // until stopped
    player.play();
    Kit::Clock::advance(10000);
    QVERIFY(player.isPlaying());
    player.stop();
    QVERIFY(!player.isPlaying());
    // Still the one signal from the three rounds: stop() does not announce a finish.
    QCOMPARE(finished.size(), 1);
    // Playing again starts from the beginning.
    player.setNumberOfLoops(0);
    player.play();
    Kit::Clock::advance(300);
    // Started again at 300, the sound now ends at 800, so it still plays at 600.
    player.play();
    Kit::Clock::advance(300);
    QVERIFY(player.isPlaying());
    // One entry for each of the four play() calls; repeated rounds add none.
    QCOMPARE(SoundPlayer::playedSounds().size(), 4);
}

void tst_SoundPlayer::missingSoundPlaysNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::newRow("no such file") << QStringLiteral("zj_rvk9") << QStringLiteral("mp3");
    QTest::newRow("empty name") << QString() << QStringLiteral("mp3");
    QTest::newRow("outside the bundle") << QStringLiteral("../../etc/passwd") << QString();
}

void tst_SoundPlayer::missingSoundPlaysNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    SoundPlayer player(name, type);
    QVERIFY(!player.isValid());
    QVERIFY(!player.prepareToPlay());
    QVERIFY(!player.play());
    QVERIFY(!player.isPlaying());
    player.stop();
    QVERIFY(SoundPlayer::playedSounds().isEmpty());
}

void tst_SoundPlayer::systemSoundGoesAwayByItself()
{
    SoundPlayer::playSystemSound(QStringLiteral("shake"), QStringLiteral("mp3"));
    SoundPlayer::playSystemSound(QStringLiteral("missing"), QStringLiteral("mp3"));
    QCOMPARE(SoundPlayer::playedSounds(), QStringList { QStringLiteral("shake.mp3") });
    Kit::Clock::advance(500);
    // deleteLater() only takes effect when its event is delivered, and no event loop runs here, so
    // the event is sent by hand before looking for leftover players.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QCoreApplication::instance()->findChildren<SoundPlayer *>().size(), 0);
}

// Sound lives in a module of its own: the kit and the test players never load it; the first
// player for the machine's sound does, and gets a real output.
void tst_SoundPlayer::soundModuleLoadedWithFirstRealPlayer()
{
    // Qt Test runs slots in the order they are declared. Being last, this also proves that the
    // test players before it did not load the module.
    QVERIFY(!Kit::MediaModule::isLoaded());
    SoundPlayer::useTestBackend(false);
    SoundPlayer player(QStringLiteral("gold_click"), QStringLiteral("wav"));
    QVERIFY(player.prepareToPlay());
    QVERIFY(Kit::MediaModule::isLoaded());
    SoundPlayer::useTestBackend(true, 500);
}

MALL_TEST_MAIN(tst_SoundPlayer)
#include "tst_SoundPlayer.moc"
