/*
 * Plays one sound through an output object that setUp() makes on first use, and only for a player
 * whose source passed its check. prepareToPlay() and play() create the output when needed, while
 * stop() and isPlaying() do nothing without one. A process-wide flag picks the output: a timer
 * that records names, or the real one from MediaModule. Loops and volume are handed over at
 * play(), so set them before it.
 */
#include "Kit/SoundPlayer.h"

#include "Kit/Bundle.h"
#include "Kit/MediaModule.h"
#include "Kit/Timer.h"

#include <QFileInfo>

namespace Kit {

namespace {
bool g_test = false;
int g_testPlayMs = 1000;
QStringList g_played;
} // namespace

namespace {

// No audio device: playing lasts a fixed time per round on Kit's clock.
class TestOutput : public SoundPlayer::Output
{
public:
    TestOutput(const QString &name, SoundPlayer *player)
        : m_name(name)
    {
        // The player is the connection's context, so the slot goes away with it.
        QObject::connect(&m_timer, &Timer::timeout, player, [this, player] {
            if (!m_forever)
                Q_EMIT player->finishedPlaying(true);
        });
    }
    void play(int loops, double) override
    {
        g_played.append(m_name);
        // Any negative count repeats until stop(), and its timeouts announce no end. With 2 loops
        // and 1000 ms the timer is started for 3000 ms.
        m_forever = loops < 0;
        if (m_forever)
            m_timer.start(g_testPlayMs, true);
        else
            m_timer.start(g_testPlayMs * (loops + 1), false);
    }
    void stop() override
    {
        m_forever = false;
        m_timer.stop();
    }
    bool isPlaying() const override { return m_timer.isActive(); }

private:
    QString m_name;
    Timer m_timer;
    bool m_forever = false;
};

} // namespace

SoundPlayer::SoundPlayer(const QString &name, const QString &type, QObject *parent)
    : QObject(parent)
{
    // An empty type lets the caller pass a full file name such as "shake.mp3".
    m_name = type.isEmpty() ? name : name + QLatin1Char('.') + type;
    const QString path = Bundle::resourcePath(m_name);
    m_valid = !name.isEmpty() && !path.isEmpty() && QFileInfo(path).isFile();
    if (m_valid)
        m_url = QUrl::fromLocalFile(path);
}

SoundPlayer::SoundPlayer(const QUrl &file, QObject *parent)
    : QObject(parent)
    , m_url(file)
{
    m_name = QFileInfo(file.path()).fileName();
    // A URL that is not local is judged by its form alone; nothing is fetched here.
    m_valid = file.isLocalFile() ? QFileInfo(file.toLocalFile()).isFile() : file.isValid();
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::setUp()
{
    // An existing output is kept, so switching the test backend affects only players that have not
    // made theirs yet.
    if (m_output || !m_valid)
        return;
    if (g_test)
        m_output = std::make_unique<TestOutput>(m_name, this);
    else
        m_output = MediaModule::makeSound(m_url, this);
}

bool SoundPlayer::prepareToPlay()
{
    setUp();
    if (m_output)
        m_output->prepare();
    return bool(m_output);
}

bool SoundPlayer::play()
{
    setUp();
    if (!m_output)
        return false;
    m_output->play(m_loops, m_volume);
    return true;
}

void SoundPlayer::stop()
{
    if (m_output)
        m_output->stop();
}

bool SoundPlayer::isPlaying() const
{
    return m_output && m_output->isPlaying();
}

void SoundPlayer::setVolume(double volume)
{
    m_volume = qBound(0.0, volume, 1.0);
}

void SoundPlayer::playSystemSound(const QString &name, const QString &type)
{
    auto *player = new SoundPlayer(name, type);
    // A failed start emits no finishedPlaying, so nothing else would delete this parentless
    // player.
    if (!player->play()) {
        delete player;
        return;
    }
    QObject::connect(player, &SoundPlayer::finishedPlaying, player, &QObject::deleteLater);
    // A sound whose end never comes (no audio device) still goes away.
    Timer::singleShot(30000, player, [player] { player->deleteLater(); });
}

void SoundPlayer::useTestBackend(bool on, int playMs)
{
    g_test = on;
    g_testPlayMs = qMax(1, playMs);
}

bool SoundPlayer::isTestBackend()
{
    return g_test;
}

QStringList SoundPlayer::playedSounds()
{
    return g_played;
}

void SoundPlayer::clearPlayedSounds()
{
    g_played.clear();
}

} // namespace Kit
