/*
 * Shows a heat rating with two images of the same size, the grey one below and the coloured one on
 * top. setStar changes only the width of the upper one, so the grey shows through to its right.
 */
#include "Bounty/Hall/StarView.h"

#include "Bounty/Hall/BountyRules.h"
#include "Kit/ImageView.h"

namespace {
// The images keep this size whatever frame the view is given; 90 is the full width passed to
// starWidth.
constexpr double starsWidth = 90;
constexpr double starsHeight = 23;
}

StarView::StarView(const QRectF &frame, QWidget *parent)
    : Kit::View(frame, parent)
{
    setBackgroundColor(Qt::transparent);
    backgroundImageView = new Kit::ImageView(QRectF(0, 0, starsWidth, starsHeight), this);
    backgroundImageView->setImageNamed(QStringLiteral("heat_gary"));
    backgroundImageView->setContentMode(Kit::ContentMode::Left);
    backgroundImageView->show();
    foregroundImageView = new Kit::ImageView(QRectF(0, 0, starsWidth, starsHeight), this);
    foregroundImageView->setImageNamed(QStringLiteral("heat"));
    // Left alignment and clipping work together: a narrower frame cuts the stars off at the right
    // instead of shifting or squeezing them.
    foregroundImageView->setContentMode(Kit::ContentMode::Left);
    foregroundImageView->setClipsToBounds(true);
    foregroundImageView->show();
}

void StarView::setStar(double heat)
{
    QRectF frame = foregroundImageView->frame();
    frame.setWidth(BountyRules::starWidth(heat, backgroundImageView->frame().width()));
    foregroundImageView->setFrame(frame);
}
