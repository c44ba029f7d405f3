#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace Kit {

// A player of a bundle sound ("shake" of type "mp3"), as the phone's audio player: prepare,
// play, stop, playing. WAV files play through QSoundEffect (short effects, low latency), other
// kinds through the media player. A missing or unreadable file gives a player that plays
// nothing. The test backend touches no audio device: a sound "plays" for a fixed time on Kit's
// clock and is recorded.
class SoundPlayer : public QObject
{
    Q_OBJECT

public:
    SoundPlayer(const QString &name, const QString &type, QObject *parent = nullptr);
    explicit SoundPlayer(const QUrl &file, QObject *parent = nullptr);
    ~SoundPlayer() override;

    // Whether the file exists.
    bool isValid() const { return m_valid; }
    QUrl url() const { return m_url; }

    bool prepareToPlay();
    // Plays from the start; false when there is nothing to play.
    bool play();
    void stop();
    bool isPlaying() const;
    // 0 plays once, n plays n + 1 times, -1 repeats until stopped.
    void setNumberOfLoops(int loops) { m_loops = loops; }
    void setVolume(double volume);

    // Plays a bundle sound once, as a short system sound; fire and forget.
    static void playSystemSound(const QString &name, const QString &type);

    // Test backend.
    static void useTestBackend(bool on, int playMs = 1000);
    static bool isTestBackend();
    // The bundle names ("shake.mp3") of the sounds started since the last clear.
    static QStringList playedSounds();
    static void clearPlayedSounds();

    class Output; // where the sound goes (defined with the player)

Q_SIGNALS:
    void finishedPlaying(bool successfully);

private:
    void setUp();

    std::unique_ptr<Output> m_output;
    QUrl m_url;
    QString m_name;
    bool m_valid = false;
    int m_loops = 0;
    double m_volume = 1.0;
};

} // namespace Kit
