// The kit's sound and camera module: everything of Qt Multimedia the kit uses, loaded with the
// first sound or camera (see Kit/MediaModule.h).
#include "Kit/MediaModule.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCamera>
#include <QDialog>
#include <QHBoxLayout>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPushButton>
#include <QSoundEffect>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace Kit {

namespace {

// Plays one file through QSoundEffect. The effect reports every change between playing and silent,
// so m_started tells which silence is an end to pass on to the player as finishedPlaying.
class EffectOutput : public SoundPlayer::Output
{
public:
    EffectOutput(const QUrl &url, SoundPlayer *player)
    {
        m_effect.setSource(url);
        QObject::connect(&m_effect, &QSoundEffect::playingChanged, player, [this, player] {
            if (!m_effect.isPlaying() && m_started) {
                // Cleared before the signal goes out: a handler may call play() again at once, and
                // clearing afterwards would wipe the flag of that new run.
                m_started = false;
                Q_EMIT player->finishedPlaying(m_effect.status() != QSoundEffect::Error);
            }
        });
    }
    void play(int loops, double volume) override
    {
        // loops counts the repeats after the first play, while Qt counts the plays: 0 becomes 1, 2
        // becomes 3, and a negative number repeats without end.
        m_effect.setLoopCount(loops < 0 ? int(QSoundEffect::Infinite) : loops + 1);
        m_effect.setVolume(float(volume));
        m_effect.stop();
        // Set before play(), so that even a sound that ends or fails straight away is reported.
        m_started = true;
        m_effect.play();
    }
    void stop() override
    {
        // The flag goes down first, because stopping changes the playing state and the handler
        // would otherwise report a finished sound.
        m_started = false;
        m_effect.stop();
    }
    bool isPlaying() const override { return m_effect.isPlaying(); }

private:
    QSoundEffect m_effect;
    bool m_started = false;
};

// The same contract as EffectOutput, kept with QMediaPlayer: an end is reported when the player
// reaches StoppedState while m_started is set.
class MediaOutput : public SoundPlayer::Output
{
public:
    MediaOutput(const QUrl &url, SoundPlayer *player)
    {
        m_player.setAudioOutput(&m_audio);
        m_player.setSource(url);
        QObject::connect(&m_player, &QMediaPlayer::playbackStateChanged, player,
                         [this, player](QMediaPlayer::PlaybackState state) {
                             if (state == QMediaPlayer::StoppedState && m_started) {
                                 m_started = false;
                                 Q_EMIT player->finishedPlaying(m_player.error() == QMediaPlayer::NoError);
                             }
                         });
    }
    void play(int loops, double volume) override
    {
        // Repeats turned into plays, as in EffectOutput: 0 gives 1, a negative number gives
        // Infinite.
        m_player.setLoops(loops < 0 ? int(QMediaPlayer::Infinite) : loops + 1);
        m_audio.setVolume(float(volume));
        // play() on a player already playing would carry on from where it is; this takes it back
        // to the beginning.
        m_player.setPosition(0);
        m_started = true;
        m_player.play();
    }
    void stop() override
    {
        m_started = false;
        m_player.stop();
    }
    bool isPlaying() const override { return m_player.playbackState() == QMediaPlayer::PlayingState; }

private:
    // Declared before the player, so destroyed after it: the player only points at its audio
    // output and does not own it.
    QAudioOutput m_audio;
    QMediaPlayer m_player;
    bool m_started = false;
};

// Feeds a QRCodeReader from the default camera: frames go from the camera through the capture
// session to the sink, whose signal hands each valid one to processFrame() as an image. The three
// Qt objects exist only between start() and stop().
class SystemCamera : public QRCodeReader::Backend
{
public:
    explicit SystemCamera(QRCodeReader *reader)
        : m_reader(reader)
    {
    }

    bool start() override
    {
        const QCameraDevice device = QMediaDevices::defaultVideoInput();
        if (device.isNull())
            return false;
        m_camera = std::make_unique<QCamera>(device);
        m_sink = std::make_unique<QVideoSink>();
        m_session = std::make_unique<QMediaCaptureSession>();
        m_session->setCamera(m_camera.get());
        m_session->setVideoSink(m_sink.get());
        // The reader is the connection's context, so frames are handled on its thread and the
        // connection ends when either the sink or the reader is destroyed.
        QObject::connect(m_sink.get(), &QVideoSink::videoFrameChanged, m_reader,
                         [reader = m_reader](const QVideoFrame &frame) {
                             if (frame.isValid())
                                 reader->processFrame(frame.toImage());
                         });
        // A camera that fails later (access refused, unplugged) simply shows nothing.
        m_camera->start();
        // True says that a camera was found and asked to start, not that pictures are arriving.
        return true;
    }

    void stop() override
    {
        if (m_camera)
            m_camera->stop();
        // The session points at the sink and the camera, so it goes first. With nothing started,
        // all three resets do nothing.
        m_session.reset();
        m_sink.reset();
        m_camera.reset();
    }

    bool hasTorch() const override
    {
        // Both modes are required because setTorch() switches both. Before start() and after
        // stop() there is no camera and the answer is false.
        return m_camera && m_camera->isTorchModeSupported(QCamera::TorchOn)
            && m_camera->isFlashModeSupported(QCamera::FlashOn);
    }

    void setTorch(bool on) override
    {
        // Also covers the null camera, which the lines below dereference.
        if (!hasTorch())
            return;
        m_camera->setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
        m_camera->setFlashMode(on ? QCamera::FlashOn : QCamera::FlashOff);
    }

private:
    QRCodeReader *m_reader;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QVideoSink> m_sink;
    // Declared last, so destroyed first, the same order as in stop().
    std::unique_ptr<QMediaCaptureSession> m_session;
};

// The camera screen: the live picture, "拍照" and "取消".
class CameraDialog : public QDialog
{
public:
    // The outcome is left in dynamic properties, readable through a plain QDialog pointer: "image"
    // when accepted, "error" when a failure rejected it. Cancelling rejects without setting
    // either.
    explicit CameraDialog(QWidget *parent)
        : QDialog(parent)
    {
        setWindowTitle(QStringLiteral("拍照"));
        auto *video = new QVideoWidget(this);
        auto *shoot = new QPushButton(QStringLiteral("拍照"), this);
        auto *cancel = new QPushButton(QStringLiteral("取消"), this);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(cancel);
        buttons->addStretch();
        buttons->addWidget(shoot);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(video, 1);
        layout->addLayout(buttons);
        resize(360, 480);
        m_camera = new QCamera(QMediaDevices::defaultVideoInput(), this);
        m_capture = new QImageCapture(this);
        m_session.setCamera(m_camera);
        m_session.setImageCapture(m_capture);
        m_session.setVideoOutput(video);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        // Only asks for a picture; the dialog stays open until imageCaptured or errorOccurred
        // answers.
        connect(shoot, &QPushButton::clicked, this, [this] { m_capture->capture(); });
        connect(m_capture, &QImageCapture::imageCaptured, this, [this](int, const QImage &image) {
            // Set before accept(), so that the picture is there for whoever reacts to the dialog
            // closing.
            setProperty("image", image);
            accept();
        });
        connect(m_capture, &QImageCapture::errorOccurred, this,
                [this](int, QImageCapture::Error, const QString &text) {
                    setProperty("error", text);
                    reject();
                });
        connect(m_camera, &QCamera::errorOccurred, this,
                [this](QCamera::Error, const QString &text) {
                    setProperty("error", text);
                    reject();
                });
        // Started after the connections are made, so that the text of an error raised by start()
        // itself is kept.
        m_camera->start();
    }
private:
    // As a member it is destroyed before the camera and the capture, which are children of the
    // dialog and go later, in the QObject destructor.
    QMediaCaptureSession m_session;
    QCamera *m_camera = nullptr;
    QImageCapture *m_capture = nullptr;
};

} // namespace

} // namespace Kit

extern "C" {

Q_DECL_EXPORT Kit::SoundPlayer::Output *kitMediaMakeSound(const QUrl &file, Kit::SoundPlayer *player)
{
    // Decided by the path's ending alone, so "DING.WAV" counts too. These files skip the device
    // check below and get an output even on a machine without sound.
    if (file.path().endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
        return new Kit::EffectOutput(file, player);
    // Without an audio device the media player has nothing to play to, and on some back-ends
    // (GStreamer without its playback elements) it cannot even be made: no output then.
    if (QMediaDevices::audioOutputs().isEmpty())
        return nullptr;
    return new Kit::MediaOutput(file, player);
}

Q_DECL_EXPORT Kit::QRCodeReader::Backend *kitMediaMakeCamera(Kit::QRCodeReader *reader)
{
    // No camera is opened here; whether there is one shows only in what start() returns.
    return new Kit::SystemCamera(reader);
}

Q_DECL_EXPORT bool kitMediaHasCamera()
{
    // The devices are asked for on each call, so the answer can change as cameras come and go.
    return !QMediaDevices::videoInputs().isEmpty();
}

Q_DECL_EXPORT QDialog *kitMediaMakeCameraDialog(QWidget *parent)
{
    // The constructor already starts the camera, so it may be running before the dialog is shown.
    return new Kit::CameraDialog(parent);
}

} // extern "C"
