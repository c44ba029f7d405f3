/*
 * Finds codes in still images directly on the calling thread, and in camera frames through a
 * background search. A backend hands frames to processFrame(), which publishes each non-null one
 * for previews and, if no search is under way, sends the region of interest to the thread pool.
 * The result returns to decodeFinished(), which stops the scan before reporting the first code. A
 * generation number, raised by every effective start and stop, keeps results of an earlier scan
 * out of a later one.
 */
#include "Kit/QRCodeReader.h"

#include "Kit/MediaModule.h"

#include <QFutureWatcher>
#include <QImageReader>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <QtConcurrent>

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

namespace Kit {

namespace {

// Shared by all readers and consulted when one starts; a reader already running keeps the backend
// it has.
enum class CameraMode { System, None, Test };
CameraMode g_cameraMode = CameraMode::System;
QList<QImage> g_testFrames;

ZXing::BarcodeFormat toZXing(QRCodeReader::Format format)
{
    switch (format) {
    case QRCodeReader::Format::QRCode:
        return ZXing::BarcodeFormat::QRCode;
    case QRCodeReader::Format::EAN13:
        return ZXing::BarcodeFormat::EAN13;
    case QRCodeReader::Format::EAN8:
        return ZXing::BarcodeFormat::EAN8;
    case QRCodeReader::Format::Code128:
        return ZXing::BarcodeFormat::Code128;
    }
    return ZXing::BarcodeFormat::None;
}

std::optional<QRCodeReader::Format> fromZXing(ZXing::BarcodeFormat format)
{
    switch (format) {
    case ZXing::BarcodeFormat::QRCode:
        return QRCodeReader::Format::QRCode;
    case ZXing::BarcodeFormat::EAN13:
        return QRCodeReader::Format::EAN13;
    case ZXing::BarcodeFormat::EAN8:
        return QRCodeReader::Format::EAN8;
    case ZXing::BarcodeFormat::Code128:
        return QRCodeReader::Format::Code128;
    default:
        return std::nullopt;
    }
}

// Grey levels of the picture; clear parts count as white paper, as a printed code would be.
QImage luminance(const QImage &image)
{
    // Dropping the alpha channel directly would turn clear pixels black. An image from
    // QRCodeEncoder, black squares on a clear background, would then be black all over.
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        return flat.convertToFormat(QImage::Format_Grayscale8);
    }
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// Works only on its arguments, so it can run on a pool thread as well as on the caller's. The
// thorough flag spends extra time on harder and rotated codes, which suits stills but not a stream
// of frames.
QList<QRCodeReader::Code> decodeSymbols(const QImage &image, const QList<QRCodeReader::Format> &formats,
                                 bool thorough)
{
    QList<QRCodeReader::Code> codes;
    if (image.isNull() || image.width() < 1 || image.height() < 1 || formats.isEmpty())
        return codes;
    const QImage grey = luminance(image);
    ZXing::BarcodeFormats wanted;
    for (QRCodeReader::Format f : formats)
        wanted |= toZXing(f);
    ZXing::DecodeHints hints;
    hints.setFormats(wanted);
    hints.setTryHarder(thorough);
    hints.setTryRotate(thorough);
    hints.setTryDownscale(true);
    // The view borrows the pixels, so the grey image must outlive the search. The row stride is
    // passed because QImage pads rows to four bytes: 101 grey pixels take 104.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                                ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    const ZXing::Results results = ZXing::ReadBarcodes(view, hints);
    for (const ZXing::Result &r : results) {
        if (!r.isValid())
            continue;
        const std::optional<QRCodeReader::Format> format = fromZXing(r.format());
        if (!format)
            continue;
        codes.append({ QString::fromStdString(r.text()), *format });
    }
    return codes;
}

} // namespace

namespace {

// Feeds a fixed list of frames to the reader every 30 ms, starting over after the last. The timer
// is a member, so destroying the backend also ends the callbacks that use it.
class TestCamera : public QRCodeReader::Backend
{
public:
    TestCamera(QRCodeReader *reader, const QList<QImage> &frames)
        : m_reader(reader)
        , m_frames(frames)
    {
        m_timer.setInterval(30);
        QObject::connect(&m_timer, &QTimer::timeout, reader, [this] {
            if (m_frames.isEmpty())
                return;
            const QImage frame = m_frames.at(m_next % m_frames.size());
            ++m_next;
            m_reader->processFrame(frame);
        });
    }

    bool start() override
    {
        m_timer.start();
        return true;
    }
    void stop() override { m_timer.stop(); }

private:
    QRCodeReader *m_reader;
    QList<QImage> m_frames;
    QTimer m_timer;
    qsizetype m_next = 0;
};

// Shows the reader's frames filling the view, cropped to keep their aspect.
class PreviewView : public QWidget
{
public:
    PreviewView(QRCodeReader *reader, QWidget *parent)
        : QWidget(parent)
        , m_reader(reader)
    {
        // Qt skips clearing the background, so paintEvent() has to cover every pixel itself, hence
        // the black fill even without a frame.
        setAttribute(Qt::WA_OpaquePaintEvent);
        connect(reader, &QRCodeReader::frameReady, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (!m_reader)
            return;
        const QImage frame = m_reader->lastFrame();
        if (frame.isNull())
            return;
        // A 640 x 480 frame in a 300 x 300 view grows to cover it at 400 x 300 and is drawn from x
        // = -50, losing 50 pixels on each side.
        const QSizeF fill = QSizeF(frame.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        const QRectF target(QPointF((width() - fill.width()) / 2, (height() - fill.height()) / 2), fill);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, frame);
    }

private:
    // The preview belongs to its parent widget and may outlive the reader; it then paints plain
    // black.
    QPointer<QRCodeReader> m_reader;
};

} // namespace

QList<QRCodeReader::Code> QRCodeReader::codesInImage(const QImage &image, const QList<Format> &formats)
{
    return decodeSymbols(image, formats, true);
}

std::optional<QString> QRCodeReader::qrTextInImage(const QImage &image)
{
    const QList<Code> codes = decodeSymbols(image, { Format::QRCode }, true);
    if (codes.isEmpty())
        return std::nullopt;
    return codes.first().text;
}

std::optional<QString> QRCodeReader::qrTextInFile(const QString &path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, which photos often rely on.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return qrTextInImage(image);
}

QRCodeReader::QRCodeReader(QObject *parent)
    : QObject(parent)
    , m_formats { Format::QRCode, Format::EAN13, Format::EAN8, Format::Code128 }
{
}

QRCodeReader::~QRCodeReader()
{
    // Shuts the backend down while the reader it points to still exists. A running reader still
    // emits runningChanged(false) here.
    stop();
    // A decodeSymbols still running on the pool holds no pointer to this reader; its result is dropped.
}

void QRCodeReader::setFormats(const QList<Format> &formats)
{
    m_formats = formats;
}

void QRCodeReader::setRegionOfInterest(const QRectF &normalized)
{
    // A region reaching outside is trimmed: (0.5, 0.5, 1, 1) becomes (0.5, 0.5, 0.5, 0.5). One
    // with nothing left inside falls back to the whole frame.
    m_region = normalized.intersected(QRectF(0, 0, 1, 1));
    if (m_region.isEmpty())
        m_region = QRectF(0, 0, 1, 1);
}

bool QRCodeReader::isCameraAvailable()
{
    switch (g_cameraMode) {
    case CameraMode::None:
        return false;
    case CameraMode::Test:
        return true;
    case CameraMode::System:
        break;
    }
    return MediaModule::hasCamera();
}

bool QRCodeReader::start()
{
    if (m_running)
        return true;
    switch (g_cameraMode) {
    case CameraMode::None:
        return false;
    case CameraMode::Test:
        m_backend = std::make_unique<TestCamera>(this, g_testFrames);
        break;
    case CameraMode::System:
        m_backend = MediaModule::makeCamera(this);
        break;
    }
    // A backend that fails to start is dropped at once, so the torch methods do not address a dead
    // camera.
    if (!m_backend || !m_backend->start()) {
        m_backend.reset();
        return false;
    }
    m_running = true;
    // Frames searched before this start belong to an earlier scan.
    ++m_generation;
    // A torch state chosen while no camera ran takes effect now.
    if (m_torchOn)
        m_backend->setTorch(true);
    Q_EMIT runningChanged(true);
    return true;
}

void QRCodeReader::stop()
{
    if (!m_running)
        return;
    // Cleared before the backend stops, so a frame delivered during shutdown starts no search.
    m_running = false;
    ++m_generation;
    if (m_backend) {
        m_backend->stop();
        m_backend.reset();
    }
    Q_EMIT runningChanged(false);
}

bool QRCodeReader::hasTorch() const
{
    return m_backend && m_backend->hasTorch();
}

void QRCodeReader::setTorchOn(bool on)
{
    m_torchOn = on;
    if (m_backend)
        m_backend->setTorch(on);
}

QWidget *QRCodeReader::createPreview(QWidget *parent)
{
    return new PreviewView(this, parent);
}

void QRCodeReader::useTestCamera(const QList<QImage> &frames)
{
    g_cameraMode = CameraMode::Test;
    g_testFrames = frames;
}

void QRCodeReader::useNoCamera()
{
    g_cameraMode = CameraMode::None;
    g_testFrames.clear();
}

void QRCodeReader::useSystemCamera()
{
    g_cameraMode = CameraMode::System;
    g_testFrames.clear();
}

void QRCodeReader::processFrame(const QImage &frame)
{
    if (frame.isNull())
        return;
    m_lastFrame = frame;
    Q_EMIT frameReady();
    if (!m_running || m_decoding)
        return; // frames that arrive while one is searched are only shown
    // Rounding goes outwards to whole pixels, and the intersection keeps the result inside the
    // frame. The middle half of a 641-pixel width, 160.25 to 480.75, becomes pixels 160 up to 481.
    const QRect area = QRectF(m_region.x() * frame.width(), m_region.y() * frame.height(),
                              m_region.width() * frame.width(), m_region.height() * frame.height())
                           .toAlignedRect()
                           .intersected(frame.rect());
    if (area.isEmpty())
        return;
    m_decoding = true;
    // The search gets its own pixels and its own list of formats, so later frames or a
    // setFormats() call cannot disturb it.
    const QImage part = frame.copy(area);
    const QList<Format> formats = m_formats;
    const quint64 generation = m_generation;
    auto *watcher = new QFutureWatcher<QList<Code>>(this);
    // Connected before the future is set, so that a quick finish is not missed. The slot runs on
    // the reader's thread, which is why the scan state needs no lock.
    connect(watcher, &QFutureWatcher<QList<Code>>::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        decodeFinished(watcher->result(), generation);
    });
    watcher->setFuture(QtConcurrent::run([part, formats] { return decodeSymbols(part, formats, false); }));
}

void QRCodeReader::decodeFinished(const QList<Code> &codes, quint64 generation)
{
    // Reset even for an outdated result; otherwise no later frame would be searched.
    m_decoding = false;
    ++m_framesSearched;
    // A search begun in generation 1 and finished after a stop (2) and a new start (3) is counted
    // but its codes are ignored.
    if (generation != m_generation || !m_running || codes.isEmpty())
        return;
    const Code first = codes.first();
    // Stopping first lets a slot on codeRead call start() again for the next scan.
    stop();
    Q_EMIT codeRead(first.text, first.format);
}

} // namespace Kit
