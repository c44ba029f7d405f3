/*
 * Shifts an icon and a one-line text left together inside a clipped strip. The constructor
 * measures the text, places both views and starts the timer; each timerAction asks GoldPlateRules
 * for the next pair of x positions and applies them, until stop ends the ticking.
 */
#include "Points/GoldNoticeStrip.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Timer.h"
#include "Points/GoldPlateRules.h"

GoldNoticeStrip::GoldNoticeStrip(const QRectF &frame, const QString &text, double iconY, QWidget *parent)
    : Kit::View(frame, parent)
{
    setBackgroundColor(Kit::RGBColor(250, 240, 200));
    setClipsToBounds(true);
    iconView = new Kit::ImageView(QRectF(10, iconY, 15, 15), this);
    iconView->setImageNamed(QStringLiteral("ico_tips"));
    const QFont font = Kit::systemFont(12);
    // Measured against a width of 100000 so that the text does not wrap; the label's width later
    // decides when the run starts again.
    const double width = ShareMethod::sizeWithString(text, font, 100000, 30).width();
    textLabel = new Kit::Label(QRectF(30, 0, width, 30), this);
    textLabel->setFont(font);
    textLabel->setTextColor(Qt::red);
    textLabel->setText(text);
    timer = new Kit::Timer(this);
    connect(timer, &Kit::Timer::timeout, this, [this] { timerAction(); });
    timer->start(100, true);
}

void GoldNoticeStrip::timerAction()
{
    const auto next = GoldPlateRules::noticeStep({iconView->frame().x(), textLabel->frame().x()},
                                                 textLabel->frame().width(), X);
    iconView->setFrame(QRectF(QPointF(next.iconX, iconView->frame().y()), iconView->frame().size()));
    textLabel->setFrame(QRectF(QPointF(next.textX, textLabel->frame().y()), textLabel->frame().size()));
}

void GoldNoticeStrip::stop()
{
    timer->stop();
}
