/*
 * Holds one pixmap, set directly, by name or from an address, and paints it according to the
 * content mode. The setters go through showImage(), which drops the scaled copy and asks for a
 * repaint; paintEvent() then rebuilds that copy when the size in device pixels has changed.
 * Setting an image also raises m_generation, and a remote load carries the number it started with,
 * so a late answer cannot replace a newer image.
 */
#include "Kit/ImageView.h"

#include "Kit/Image.h"
#include "Kit/ImageLoader.h"

#include <QPainter>
#include <QPaintEvent>

namespace Kit {

ImageView::ImageView(const QRectF &frame, QWidget *parent)
    : View(frame, parent)
{
    setUserInteractionEnabled(false);
}

ImageView::~ImageView() = default;

void ImageView::setImage(const QPixmap &image)
{
    ++m_generation;
    m_loading = false;
    m_url = QUrl();
    showImage(image);
}

void ImageView::setImageNamed(const QString &name)
{
    // Read when first drawn or asked for: a view that is never on screen (a pull-down logo above
    // the list) costs no decoding, and the start shows its first frame sooner.
    setImage(QPixmap());
    // Must come after setImage(), which clears the pending name by way of showImage().
    m_pendingName = name;
}

const QPixmap &ImageView::currentImage() const
{
    if (!m_pendingName.isEmpty()) {
        m_image = Image::named(m_pendingName);
        // Cleared even if the read gave a null pixmap, so a name that yields nothing is not looked
        // up again at each paint.
        m_pendingName.clear();
    }
    return m_image;
}

void ImageView::showImage(const QPixmap &image)
{
    m_pendingName.clear();
    m_image = image;
    // The scaled copy is matched by size alone, so without this a new image of the same drawn size
    // would still show the old one.
    m_scaled = QPixmap();
    update();
}

void ImageView::setImageWithURL(const QUrl &url, const QString &placeholderName,
                                std::function<void(bool)> completed)
{
    const quint64 generation = ++m_generation;
    m_url = url;
    ImageLoader &loader = ImageLoader::shared();
    const QPixmap cached = loader.cachedImage(url);
    if (!cached.isNull()) {
        m_loading = false;
        showImage(cached);
        if (completed) {
            QPointer<ImageView> self(this);
            // Queued so that `completed` runs after the caller has returned, as a caller may
            // expect of a load. The generation is checked again then, because another image may
            // have been set in between.
            QMetaObject::invokeMethod(
                    this,
                    [self, generation, completed] {
                        if (self && self->m_generation == generation)
                            completed(true);
                    },
                    Qt::QueuedConnection);
        }
        return;
    }
    showImage(placeholderName.isEmpty() ? QPixmap() : Image::named(placeholderName));
    // Set before load(), so that an answer given during the call itself would still leave the flag
    // false.
    m_loading = true;
    loader.load(url, this, [this, generation, completed](const QPixmap &image) {
        if (m_generation != generation)
            return; // a newer image was set meanwhile (a reused cell)
        m_loading = false;
        if (!image.isNull())
            showImage(image);
        if (completed)
            completed(!image.isNull());
    }, m_keepOnDisk ? ImageLoader::Cache::MemoryAndDisk : ImageLoader::Cache::MemoryOnly);
}

void ImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    m_scaled = QPixmap();
    update();
}

void ImageView::sizeToFit()
{
    // Asking through currentImage() reads a pending named image now, since its size is needed
    // before the first paint.
    setFrame(QRectF(frame().topLeft(), Image::size(currentImage())));
}

QRectF ImageView::imageRect(const QSizeF &img, const QSizeF &area) const
{
    if (img.isEmpty())
        return QRectF();
    QSizeF s = img;
    switch (m_mode) {
    case ContentMode::ScaleToFill:
        return QRectF(QPointF(0, 0), area);
    // A 100 x 50 image in a 200 x 200 area becomes 200 x 100 here, with y = 50. ScaleAspectFill
    // makes it 400 x 200 with x = -100, and the view cuts off both sides.
    case ContentMode::ScaleAspectFit:
        s = img.scaled(area, Qt::KeepAspectRatio);
        break;
    case ContentMode::ScaleAspectFill:
        s = img.scaled(area, Qt::KeepAspectRatioByExpanding);
        break;
    default:
        break;
    }
    // Centred on both axes first; the modes below override just the axis they pin. A 40 x 20 image
    // in a 100 x 60 area starts at (30, 20), Top moves it to (30, 0) and TopRight to (60, 0).
    double x = (area.width() - s.width()) / 2;
    double y = (area.height() - s.height()) / 2;
    switch (m_mode) {
    case ContentMode::Top:
        y = 0;
        break;
    case ContentMode::Bottom:
        y = area.height() - s.height();
        break;
    case ContentMode::Left:
        x = 0;
        break;
    case ContentMode::Right:
        x = area.width() - s.width();
        break;
    case ContentMode::TopLeft:
        x = 0, y = 0;
        break;
    case ContentMode::TopRight:
        x = area.width() - s.width(), y = 0;
        break;
    case ContentMode::BottomLeft:
        x = 0, y = area.height() - s.height();
        break;
    case ContentMode::BottomRight:
        x = area.width() - s.width(), y = area.height() - s.height();
        break;
    default:
        break;
    }
    return QRectF(QPointF(x, y), s);
}

void ImageView::paintEvent(QPaintEvent *event)
{
    View::paintEvent(event);
    const QPixmap &image = currentImage();
    if (image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF target = imageRect(Image::size(image), QSizeF(size()));
    if (target.isEmpty())
        return;
    QPainter p(this);
    const qreal dpr = devicePixelRatioF();
    // Scaling is done in device pixels to stay sharp: a 100 x 50 target at ratio 2 needs 200 x 100
    // pixels, and the ratio set on the copy makes it draw at 100 x 50 again. A very thin target
    // can round to no pixels at all.
    const QSize pixels = (target.size() * dpr).toSize();
    if (pixels.isEmpty())
        return;
    if (m_scaledFor != pixels || m_scaled.isNull()) {
        m_scaled = pixels == image.size()
                ? image
                : image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(dpr);
        m_scaledFor = pixels;
    }
    if (m_rotation != 0) {
        const QPointF centre = QRectF(rect()).center();
        p.translate(centre);
        p.rotate(m_rotation);
        p.translate(-centre);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    p.drawPixmap(target.topLeft(), m_scaled);
}

void ImageView::setRotation(double degrees)
{
    if (m_rotation == degrees)
        return;
    // The scaled copy stays valid, as the turn is applied by the painter when drawing.
    m_rotation = degrees;
    update();
}

} // namespace Kit
