/*
 * Counts down on the button for a minute, then shows it as ready for another try. req() starts or
 * restarts the count and tick() advances it each second, with m_touch false until the end.
 */
#include "Common/ShareButton.h"

#include "Kit/Timer.h"

ShareButton::ShareButton(const QRectF &frame, QWidget *parent)
    : Kit::Button(frame, parent)
{
}

void ShareButton::req()
{
    m_count = 60;
    m_touch = false;
    if (timer)
        timer->deleteLater();
    timer = new Kit::Timer(this);
    connect(timer, &Kit::Timer::timeout, this, &ShareButton::tick);
    timer->start(1000, true);
    timer->fire();
}

void ShareButton::tick()
{
    if (m_count > 0) {
        // Lowered before it is shown: the first tick shows 59S, the sixtieth 0S, and the one after
        // ends the count.
        --m_count;
        setTitle(QStringLiteral("%1S").arg(m_count), Kit::ControlState::Normal);
        setBackgroundColor(Kit::RGBColor(217, 217, 217));
        return;
    }
    m_touch = true;
    setTitle(QStringLiteral("重新验证"), Kit::ControlState::Normal);
    setBackgroundColor(Kit::RGBColor(255, 61, 0));
    if (timer) {
        timer->stop();
        timer->deleteLater();
        timer = nullptr;
    }
}
