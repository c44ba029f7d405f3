/*
 * Draws a two-colour bar whose filled part can slide to a new value. The target and the value on
 * screen are kept apart: setProgress() sets the first at once, and the animation moves the second,
 * which painting uses.
 */
#include "Kit/ProgressView.h"

#include "Kit/Animation.h"
#include "Kit/ClockAnimation.h"

#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

namespace Kit {

ProgressView::ProgressView(const QRectF &frame, QWidget *parent)
    : View(frame, parent)
{
}

void ProgressView::setProgress(double progress, bool animated)
{
    // Clamping would let NaN through, since its comparisons with NaN are all false.
    if (std::isnan(progress))
        progress = 0;
    m_progress = std::clamp(progress, 0.0, 1.0);
    // The old animation must stop before another writes m_shown. The new one starts from what is
    // on screen: interrupted at 0.5 on the way to 1, a change to 0.2 slides back from 0.5.
    if (m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
        m_animation = nullptr;
    }
    if (!animated || animationsFinishAtOnce()) {
        m_shown = m_progress;
        update();
        return;
    }
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(m_shown);
    m_animation->setEndValue(m_progress);
    m_animation->setDuration(250);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_shown = v.toDouble();
        update();
    });
    playOnClock(m_animation);
}

void ProgressView::setProgressTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void ProgressView::setTrackTintColor(const QColor &color)
{
    m_track = color;
    update();
}

void ProgressView::paintEvent(QPaintEvent *event)
{
    View::paintEvent(event);
    QPainter p(this);
    const QRectF r(QPointF(0, 0), frame().size());
    p.fillRect(r, m_track);
    p.fillRect(QRectF(0, 0, filledWidth(), r.height()), m_tint);
}

} // namespace Kit
