/*
 * Turns a screen height into a pixel layout and paints the share picture from it. screenClass()
 * picks the class, layoutFor() looks up its numbers, and canvasSize() and bandRect() derive the
 * geometry compose() paints into. Screen sizes come in as points and are multiplied by the factor;
 * band and qrSide are pixels already and must not be scaled again.
 */
#include "Common/SharePictureRules.h"

#include "Kit/QRCodeEncoder.h"

#include <QPainter>

#include <array>
#include <cmath>

namespace SharePictureRules {

int screenClass(double screenHeight)
{
    static constexpr std::array<int, 4> heights { 480, 568, 667, 736 };
    int best = heights.front();
    for (int h : heights) {
        // The strict comparison keeps the smaller class on a tie: 524 is 44 away from both 480 and
        // 568 and gives 480.
        if (std::abs(screenHeight - h) < std::abs(screenHeight - best))
            best = h;
    }
    return best;
}

Layout layoutFor(Kind kind, double screenHeight)
{
    const int screen = screenClass(screenHeight);
    const bool plus = screen == 736;
    Layout l;
    l.factor = plus ? 3 : 2;
    l.qrSide = plus ? 300 : 200;
    switch (kind) {
    case Kind::Wheel:
        l.bandBelow = true;
        // The 480 and 568 classes share the last value of each choice.
        l.band = plus ? 300 : screen == 667 ? 200 : 190;
        l.banner = plus ? QStringLiteral("300") : screen == 667 ? QStringLiteral("200") : QStringLiteral("640_200");
        break;
    case Kind::Shake:
        l.band = plus ? 300 : screen == 667 ? 200 : 180;
        l.banner = plus ? QStringLiteral("300_hb") : screen == 667 ? QStringLiteral("200_hb") : QStringLiteral("100_hb");
        break;
    case Kind::GrabResult:
        l.band = plus ? 300 : screen == 667 ? 200 : 190;
        l.banner = plus ? QStringLiteral("300_hb-1")
                        : screen == 667 ? QStringLiteral("200_hb-1") : QStringLiteral("100_hb-1");
        break;
    }
    return l;
}

QSize canvasSize(const Layout &layout, const QSizeF &screen)
{
    const int w = int(std::lround(screen.width() * layout.factor));
    const int h = int(std::lround(screen.height() * layout.factor));
    return { w, layout.bandBelow ? h + layout.band : h };
}

QRect bandRect(const Layout &layout, const QSizeF &screen)
{
    const QSize canvas = canvasSize(layout, screen);
    // The band sits on the canvas's foot. For 375 × 667 at factor 2 the shot takes 750 × 1334:
    // Shake's 200-pixel band covers it from 1134 down, while Wheel's canvas grows to 1534 and its
    // band starts at 1334.
    return { 0, canvas.height() - layout.band, canvas.width(), layout.band };
}

QImage compose(const Layout &layout, const QSizeF &screen, const QImage &screenShot,
               const QImage &banner, const QString &link)
{
    const QImage qr = Kit::QRCodeEncoder::imageForText(link, layout.qrSide);
    if (qr.isNull())
        return {};
    const QSize canvas = canvasSize(layout, screen);
    QImage picture(canvas, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and a missing shot or banner leaves its area unpainted,
    // so the white shows there.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect shotRect(0, 0, canvas.width(), int(std::lround(screen.height() * layout.factor)));
    if (!screenShot.isNull())
        painter.drawImage(shotRect, screenShot);
    const QRect band = bandRect(layout, screen);
    if (!banner.isNull())
        painter.drawImage(band, banner);
    // The QR code keeps sharp modules: no smoothing when it is stretched to its square.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Drawn last, since it lies over the banner's left end.
    painter.drawImage(QRect(band.topLeft(), QSize(layout.band, layout.band)), qr);
    painter.end();
    return picture;
}

} // namespace SharePictureRules
