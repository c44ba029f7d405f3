#pragma once

#include "Kit/View.h"

#include <QPixmap>

namespace Kit {

// An image cropper: shows a picture behind a crop frame of a fixed aspect ratio (width /
// height) centred in the view. The user drags the picture to move it and turns the wheel (or
// pinches) to zoom; the picture always covers the crop frame. The output is the part of the
// picture inside the frame, in the picture's own pixels.
class ImageCropperView : public View
{
    Q_OBJECT

public:
    explicit ImageCropperView(const QPixmap &image, const QRectF &frame = QRectF(),
                              QWidget *parent = nullptr);

    QPixmap image() const { return m_image; }

    // Width / height of the crop frame; 0 or less stands for 1 (a square).
    double ratio() const { return m_ratio; }
    void setRatio(double ratio);

    double cropBorderWidth() const { return m_cropBorderWidth; }
    void setCropBorderWidth(double width);
    QColor cropBorderColor() const { return m_cropBorderColor; }
    void setCropBorderColor(const QColor &color);

    // The crop frame in this view's coordinates.
    QRectF cropFrame() const;
    // Where the picture is drawn, in this view's coordinates.
    QRectF imageFrame() const;

    // Moves the picture by a distance in points, kept covering the crop frame.
    void moveImageBy(const QPointF &delta);
    // Zooms by a factor about a point of the view, between the smallest scale that covers the
    // crop frame and eight times that.
    void zoomBy(double factor, const QPointF &anchor);
    double zoomScale() const { return m_scale; }

    // The picture inside the crop frame; a null picture when there is none.
    QPixmap croppedImage() const;

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    double minimumScale() const;
    void fitImage();
    void clampImage();

    QPixmap m_image;
    double m_ratio = 1.0;
    double m_cropBorderWidth = 1.0;
    QColor m_cropBorderColor = Qt::white;
    double m_scale = 1.0;     // points per picture pixel
    QPointF m_offset;         // the picture's top-left corner in view coordinates
    QPointF m_lastDrag;
    bool m_dragging = false;
};

} // namespace Kit
