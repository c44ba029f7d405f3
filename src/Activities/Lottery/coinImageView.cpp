#include "Activities/Lottery/coinImageView.h"

#include "Activities/Lottery/CoinRainRules.h"
#include "Kit/Image.h"

coinImageView::coinImageView(const QRectF &frame)
    : Kit::ImageView(frame)
{
    const QPixmap sheet = Kit::Image::named(QStringLiteral("coin.png"));
    if (!sheet.isNull()) {
        // The sheet in its own pixels: frame i is the square at y = 30 × i.
        coinImage = sheet.toImage();
        coinImage.setDevicePixelRatio(1);
    }
}

void coinImageView::tick()
{
    QRectF moved = frame();
    moved.translate(0, CoinRainRules::coinStep);
    setFrame(moved);
    const int side = CoinRainRules::coinSide;
    const QRect square(0, side * iindex, side, side);
    // A sheet that did not load, or is too short, shows no frame.
    if (coinImage.rect().contains(square))
        setImage(QPixmap::fromImage(coinImage.copy(square)));
    iindex = CoinRainRules::nextFrame(iindex);
}
