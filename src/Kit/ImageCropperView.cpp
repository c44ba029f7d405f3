/*
 * Holds a picture under a crop frame and maps that frame back to picture pixels when the crop is
 * taken. Its state is a scale and the offset of the picture's top-left corner; drag, wheel and
 * pinch go through moveImageBy() or zoomBy(), which change it, clamp it and repaint. Painting and
 * cropping use the same two frames, so both agree. A layout or a new ratio fits the picture afresh
 * and drops the user's move and zoom.
 */
#include "Kit/ImageCropperView.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace Kit {

namespace {
// Room left around the crop frame, so that its border and the dimmed picture show.
constexpr double kCropMargin = 10.0;
constexpr double kMaxZoom = 8.0;
} // namespace

ImageCropperView::ImageCropperView(const QPixmap &image, const QRectF &frame, QWidget *parent)
    : View(frame, parent)
    , m_image(image)
{
    setBackgroundColor(Qt::black);
    setClipsToBounds(true);
    fitImage();
}

void ImageCropperView::setRatio(double ratio)
{
    m_ratio = ratio > 0 ? ratio : 1.0;
    fitImage();
}

void ImageCropperView::setCropBorderWidth(double width)
{
    m_cropBorderWidth = std::max(0.0, width);
    update();
}

void ImageCropperView::setCropBorderColor(const QColor &color)
{
    m_cropBorderColor = color;
    update();
}

QRectF ImageCropperView::cropFrame() const
{
    const QRectF area = bounds().adjusted(kCropMargin, kCropMargin, -kCropMargin, -kCropMargin);
    if (area.width() <= 0 || area.height() <= 0)
        return QRectF(bounds().center(), QSizeF(0, 0));
    // Full width is tried first, full height when that comes out too tall. A view of 320 x 220
    // leaves 300 x 200: ratio 2 gives 300 x 150, while ratio 1 would be 300 high and becomes 200 x
    // 200.
    double w = area.width();
    double h = w / m_ratio;
    if (h > area.height()) {
        h = area.height();
        w = h * m_ratio;
    }
    QRectF r(0, 0, w, h);
    r.moveCenter(area.center());
    return r;
}

QRectF ImageCropperView::imageFrame() const
{
    return QRectF(m_offset, QSizeF(m_image.width() * m_scale, m_image.height() * m_scale));
}

double ImageCropperView::minimumScale() const
{
    if (m_image.isNull())
        return 1.0;
    const QRectF crop = cropFrame();
    // The larger factor covers both sides; the smaller would leave a gap. A 200 x 200 frame over a
    // 400 x 800 picture gives max(0.5, 0.25) = 0.5.
    return std::max(crop.width() / m_image.width(), crop.height() / m_image.height());
}

void ImageCropperView::fitImage()
{
    // The whole crop frame covered, the picture centred on it.
    m_scale = minimumScale();
    QRectF img(QPointF(0, 0), QSizeF(m_image.width() * m_scale, m_image.height() * m_scale));
    img.moveCenter(cropFrame().center());
    m_offset = img.topLeft();
    clampImage();
    update();
}

void ImageCropperView::clampImage()
{
    const QRectF crop = cropFrame();
    const QRectF img = imageFrame();
    // The picture may not uncover any part of the crop frame.
    double x = std::min(m_offset.x(), crop.left());
    // Relies on a picture at least as large as the frame, which minimumScale() provides. With a
    // frame from 60 to 260 and a picture 400 wide, x stays within -140 and 60.
    x = std::max(x, crop.right() - img.width());
    double y = std::min(m_offset.y(), crop.top());
    y = std::max(y, crop.bottom() - img.height());
    m_offset = QPointF(x, y);
}

void ImageCropperView::moveImageBy(const QPointF &delta)
{
    m_offset += delta;
    clampImage();
    update();
}

void ImageCropperView::zoomBy(double factor, const QPointF &anchor)
{
    if (m_image.isNull() || factor <= 0)
        return;
    const double minScale = minimumScale();
    const double newScale = std::clamp(m_scale * factor, minScale, minScale * kMaxZoom);
    // Keep the picture point under the anchor where it is.
    const QPointF imagePoint = (anchor - m_offset) / m_scale;
    m_scale = newScale;
    // At scale 0.5 and offset 0, an anchor at 100 is picture point 200; at scale 1 the offset
    // becomes -100. The clamp below may still shift that point near an edge.
    m_offset = anchor - imagePoint * m_scale;
    clampImage();
    update();
}

QPixmap ImageCropperView::croppedImage() const
{
    if (m_image.isNull())
        return QPixmap();
    const QRectF crop = cropFrame();
    QRectF source((crop.topLeft() - m_offset) / m_scale, crop.size() / m_scale);
    // Rounding to whole pixels can reach just past the picture's edge, so the result is cut to the
    // picture.
    QRect pixels = source.toRect().intersected(m_image.rect());
    if (pixels.isEmpty())
        return QPixmap();
    return m_image.copy(pixels);
}

void ImageCropperView::layoutSubviews()
{
    fitImage();
}

void ImageCropperView::paintEvent(QPaintEvent *event)
{
    View::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_image.isNull())
        p.drawPixmap(imageFrame(), m_image, QRectF(m_image.rect()));
    // Dim what falls outside the crop frame.
    const QRectF crop = cropFrame();
    QPainterPath outside;
    outside.addRect(QRectF(rect()));
    QPainterPath inside;
    inside.addRect(crop);
    p.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 128));
    if (m_cropBorderWidth > 0) {
        const double half = m_cropBorderWidth / 2;
        p.setPen(QPen(m_cropBorderColor, m_cropBorderWidth));
        p.setBrush(Qt::NoBrush);
        // Moved out by half the pen width, so the border covers none of the cropped area.
        p.drawRect(crop.adjusted(-half, -half, half, half));
    }
    // Drawn last, over the picture and the dimming, and moved in by half its width so that the
    // whole stroke stays inside the widget.
    if (borderWidth() > 0) {
        p.setPen(QPen(borderColor(), borderWidth()));
        const double half = borderWidth() / 2;
        p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }
}

void ImageCropperView::mousePressEvent(QMouseEvent *event)
{
    m_dragging = true;
    m_lastDrag = event->position();
    event->accept();
}

void ImageCropperView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    moveImageBy(event->position() - m_lastDrag);
    // Taken even when the clamp stopped the picture, so dragging back moves it at once.
    m_lastDrag = event->position();
    event->accept();
}

void ImageCropperView::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    event->accept();
}

void ImageCropperView::wheelEvent(QWheelEvent *event)
{
    const double steps = event->angleDelta().y() / 120.0;
    // One wheel notch is 120, so two notches zoom by 1.21 and a notch back divides by 1.1.
    zoomBy(std::pow(1.1, steps), event->position());
    event->accept();
}

bool ImageCropperView::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture's value is a change, not a factor: 0.05 zooms by 1.05.
            zoomBy(1.0 + gesture->value(), gesture->position());
            return true;
        }
    }
    return View::event(event);
}

} // namespace Kit
