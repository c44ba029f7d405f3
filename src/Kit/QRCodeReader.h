#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace Kit {

// Reads QR codes and bar codes: from still pictures, and from the camera's frames (Qt
// Multimedia) while a scan runs. Detection is ZXing's.
class QRCodeReader : public QObject
{
    Q_OBJECT

public:
    enum class Format { QRCode, EAN13, EAN8, Code128 };
    Q_ENUM(Format)

    struct Code
    {
        QString text;
        Format format = Format::QRCode;
    };

    // Codes found in a still picture, in the order the detector reports them; empty for a
    // null picture or one without a code of the given kinds. A clear background counts as white.
    static QList<Code> codesInImage(const QImage &image, const QList<Format> &formats = { Format::QRCode });
    // The text of the first QR code in a picture, searched thoroughly (turned, inverted); none
    // when the picture holds none.
    static std::optional<QString> qrTextInImage(const QImage &image);
    // The same for a picture file; none when the file cannot be read as a picture.
    static std::optional<QString> qrTextInFile(const QString &path);

    explicit QRCodeReader(QObject *parent = nullptr);
    ~QRCodeReader() override;

    // The kinds looked for in camera frames; by default QR, EAN-13, EAN-8 and Code 128.
    void setFormats(const QList<Format> &formats);
    QList<Format> formats() const { return m_formats; }
    // The part of each frame searched, in fractions of the frame (x, y, width, height);
    // by default the whole frame.
    void setRegionOfInterest(const QRectF &normalized);
    QRectF regionOfInterest() const { return m_region; }

    // Whether a camera can be used at all (a test camera counts).
    static bool isCameraAvailable();
    // Starts the camera and the search. False when there is no camera: nothing is shown then
    // and no code will be read. Each start reports at most one code: the reader stops itself
    // right before it emits codeRead.
    bool start();
    void stop();
    bool isRunning() const { return m_running; }

    bool hasTorch() const;
    bool isTorchOn() const { return m_torchOn; }
    // Switches torch and flash together; without a torch only the state is kept.
    void setTorchOn(bool on);

    // The latest camera frame, and a view that shows the frames filling its bounds (the
    // picture is cropped to keep its aspect, as a camera preview is). The view may be
    // placed anywhere; it goes away with its parent.
    QImage lastFrame() const { return m_lastFrame; }
    QWidget *createPreview(QWidget *parent);

    // Test cameras: useTestCamera makes every reader see the given frames, one after the
    // other and then again, as if a camera filmed them; useNoCamera makes the machine look
    // camera-less; useSystemCamera returns to the machine's cameras.
    static void useTestCamera(const QList<QImage> &frames);
    static void useNoCamera();
    static void useSystemCamera();

    class Backend; // where frames come from (defined with the reader)

    // Searches one frame as the camera path does (region, kinds); used by the camera
    // backends, and by tests that hand in frames themselves.
    void processFrame(const QImage &frame);
    // Frames searched to the end since this reader was made (frames that arrive during a
    // search are shown but skipped).
    int framesSearched() const { return m_framesSearched; }

Q_SIGNALS:
    void codeRead(const QString &text, Kit::QRCodeReader::Format format);
    void frameReady();
    void runningChanged(bool running);

private:
    void decodeFinished(const QList<Code> &codes, quint64 generation);

    std::unique_ptr<Backend> m_backend;
    QList<Format> m_formats;
    QRectF m_region = QRectF(0, 0, 1, 1);
    QImage m_lastFrame;
    bool m_running = false;
    bool m_torchOn = false;
    bool m_decoding = false;
    quint64 m_generation = 0;
    int m_framesSearched = 0;
};

} // namespace Kit
