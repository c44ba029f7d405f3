/*
 * Draws a bar as two stacked views: a grey track and, created after it and so on top, a coloured
 * part whose width setProgress changes. The track's length comes from the screen's width less 100,
 * not from the frame passed in.
 */
#include "Bounty/Hall/ProgressView.h"

#include "Bounty/Hall/BountyRules.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"

ProgressView::ProgressView(const QRectF &frame, int type, QWidget *parent)
    : Kit::View(frame, parent)
{
    setBackgroundColor(Qt::transparent);
    const QRectF track(0, 0, Kit::Screen::width() - 100, 10);
    backgroundImageView = new Kit::ImageView(track, this);
    backgroundImageView->setBackgroundColor(QColor(QRgb(0xD9D9D9)));
    backgroundImageView->show();
    foregroundImageView = new Kit::ImageView(track, this);
    foregroundImageView->setClipsToBounds(true);
    foregroundImageView->setBackgroundColor(type == 0 ? QColor(QRgb(0x0090FF)) : QColor(QRgb(0xFB4100)));
    foregroundImageView->show();
}

void ProgressView::setProgress(double total, double part)
{
    QRectF frame = foregroundImageView->frame();
    // Measured against the track, which keeps its width, so repeated calls don't compound: 40 of
    // 100 on a track of 275 gives 110 each time.
    frame.setWidth(BountyRules::progressWidth(total, part, backgroundImageView->frame().width()));
    foregroundImageView->setFrame(frame);
}
