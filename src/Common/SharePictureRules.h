#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

// The share picture of an activity result apart from any page: the sizes of each page's
// picture by screen class, and the picture composed from a screen shot, a banner and a QR code
// of the seller's share link.
namespace SharePictureRules {

// The pages that share a result as a picture; each has its own size table.
enum class Kind {
    Wheel,      // the points lottery wheel: the band lies below the screen shot
    Shake,      // the shake activity: the band lies over the screen shot's foot
    GrabResult, // the pocket-money grab result: as the shake page, with its own banners
};

struct Layout
{
    int factor = 2;     // pixels per point
    int band = 200;     // the band's height in pixels, also the QR square's side
    QString banner;     // bundle picture filling the band
    int qrSide = 200;   // the side at which the QR symbol is made before it fills its square
    bool bandBelow = false; // the canvas grows by the band instead of covering the foot
};

// The screen class of a height: 480, 568, 667 or 736 points, the nearest one for any other
// (the phone's sizes have no others).
int screenClass(double screenHeight);

Layout layoutFor(Kind kind, double screenHeight);

// The canvas size in pixels for a screen of the given size in points.
QSize canvasSize(const Layout &layout, const QSizeF &screen);
// Where the band lies on the canvas.
QRect bandRect(const Layout &layout, const QSizeF &screen);

// The picture: the screen shot over W·f × H·f, the banner over the band, the QR code of the
// link over the band's left square. A null image when the link cannot be encoded.
QImage compose(const Layout &layout, const QSizeF &screen, const QImage &screenShot,
               const QImage &banner, const QString &link);

} // namespace SharePictureRules
