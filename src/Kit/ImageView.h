#pragma once

#include "Kit/View.h"

#include <QPixmap>
#include <QUrl>
#include <functional>

namespace Kit {

enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight
};

// An image view as on the phone: scale-to-fill by default, takes no touches unless enabled
// (buttons laid on it then do not get touches either). Remote images show the placeholder until
// they arrive; an address that fails or brings no image keeps the placeholder, and so does any
// address that is not http(s) (see ImageLoader).
class ImageView : public View
{
    Q_OBJECT

public:
    explicit ImageView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);
    ~ImageView() override;

    QPixmap image() const { return currentImage(); }
    // Shows the image; stops a remote load still under way.
    void setImage(const QPixmap &image);
    void setImageNamed(const QString &name);
    // Shows the placeholder (a named image) and loads the address; an image in memory shows at
    // once. `completed` runs once the load ends (true: the image is shown) while this view
    // lives and no newer image has been set.
    void setImageWithURL(const QUrl &url, const QString &placeholderName = QString(),
                         std::function<void(bool ok)> completed = {});
    QUrl imageURL() const { return m_url; }
    // False keeps this view's remote images out of the disk cache (private documents).
    void setKeepsImagesOnDisk(bool keep) { m_keepOnDisk = keep; }
    bool isLoadingImage() const { return m_loading; }

    // The turn of the drawn image about the view's centre, in degrees (clockwise; 0 by default).
    double rotation() const { return m_rotation; }
    void setRotation(double degrees);

    ContentMode contentMode() const { return m_mode; }
    void setContentMode(ContentMode mode);

    // Resizes the view to its image's size in points, keeping its origin.
    void sizeToFit();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_rotation = 0;
    void showImage(const QPixmap &image);
    QRectF imageRect(const QSizeF &imageSize, const QSizeF &area) const;
    const QPixmap &currentImage() const;

    mutable QPixmap m_image;
    mutable QString m_pendingName; // a named image not read yet
    QUrl m_url;
    bool m_keepOnDisk = true;
    quint64 m_generation = 0; // which load may still set the image
    bool m_loading = false;
    ContentMode m_mode = ContentMode::ScaleToFill;
    // The image drawn at the current size, so that lists do not scale on every paint.
    QPixmap m_scaled;
    QSize m_scaledFor;
};

} // namespace Kit
