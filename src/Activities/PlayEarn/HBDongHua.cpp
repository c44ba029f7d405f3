#include "Activities/PlayEarn/HBDongHua.h"

#include "Activities/PlayEarn/HBCardView.h"
#include "Kit/ClockAnimation.h"

#include <QPropertyAnimation>

HBCardView *HBDongHua::rotate360DegreeWithImageView(HBCardView *imageView)
{
    if (!imageView)
        return imageView;
    imageView->setEnabled(false);
    // One linear run over every turn is the same as the repeated cumulative half-turns.
    auto *turning = new QPropertyAnimation(imageView, "angle", imageView);
    turning->setStartValue(imageView->angle());
    turning->setEndValue(imageView->angle() + 180.0 * turns);
    turning->setDuration(turnMs * turns);
    turning->setEasingCurve(QEasingCurve::Linear);
    Kit::playOnClock(turning, QAbstractAnimation::DeleteWhenStopped);
    return imageView;
}
