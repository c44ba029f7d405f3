/*
 * Draws a turning wheel of twelve spokes, moved on by a timer that changes m_step and asks for a
 * repaint. startAnimating and stopAnimating set the wish to turn, and updateTimer runs the timer
 * only while that wish holds and the widget is visible. The show and hide events call it too, so a
 * wheel hidden in mid-turn rests and goes on when shown again.
 */
#include "Kit/ActivityIndicator.h"

#include <QPainter>
#include <QTimer>
#include <cmath>

namespace Kit {

namespace {
constexpr int kSpokes = 12;

double sideFor(ActivityIndicatorStyle style)
{
    return style == ActivityIndicatorStyle::WhiteLarge ? 37 : 20;
}

QColor colorFor(ActivityIndicatorStyle style)
{
    return style == ActivityIndicatorStyle::Gray ? QColor(128, 128, 128) : QColor(Qt::white);
}
} // namespace

ActivityIndicator::ActivityIndicator(ActivityIndicatorStyle style, QWidget *parent)
    : ActivityIndicator(QRectF(0, 0, sideFor(style), sideFor(style)), style, parent)
{
}

ActivityIndicator::ActivityIndicator(const QRectF &frame, ActivityIndicatorStyle style,
                                     QWidget *parent)
    : View(frame, parent)
    , m_style(style)
    , m_color(colorFor(style))
{
    setUserInteractionEnabled(false);
    m_timer = new QTimer(this);
    // Integer division gives 83 ms a step, so a full turn takes about one second.
    m_timer->setInterval(1000 / kSpokes);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kSpokes;
        update();
    });
    if (m_hidesWhenStopped)
        setHidden(true);
}

// Replaces a colour given to setColor before; the frame keeps its size, even between the large and
// small styles.
void ActivityIndicator::setStyle(ActivityIndicatorStyle style)
{
    m_style = style;
    m_color = colorFor(style);
    update();
}

void ActivityIndicator::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ActivityIndicator::startAnimating()
{
    m_animating = true;
    if (m_hidesWhenStopped)
        setHidden(false);
    // Comes after the widget is unhidden, because updateTimer tests isVisible.
    updateTimer();
}

void ActivityIndicator::stopAnimating()
{
    m_animating = false;
    if (m_hidesWhenStopped)
        setHidden(true);
    updateTimer();
    update();
}

// While the wheel turns, the new setting takes effect only at the next stop.
void ActivityIndicator::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    if (!m_animating)
        setHidden(hides);
}

void ActivityIndicator::updateTimer()
{
    if (m_animating && isVisible())
        m_timer->start();
    else
        m_timer->stop();
}

void ActivityIndicator::showEvent(QShowEvent *event)
{
    View::showEvent(event);
    updateTimer();
}

void ActivityIndicator::hideEvent(QHideEvent *event)
{
    View::hideEvent(event);
    updateTimer();
}

void ActivityIndicator::paintEvent(QPaintEvent *event)
{
    View::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const QPointF c = QRectF(rect()).center();
    const double outer = side / 2;
    // For a side of 20, outer is 10, inner 4.5 and the thickness about 1.8. A spoke ends half a
    // thickness short of outer, so its round cap stays inside the widget.
    const double inner = outer * 0.45;
    const double thickness = std::max(1.5, side / 11);
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke at the current step is darkest; those behind it fade.
        const int age = (m_step - i + kSpokes) % kSpokes;
        QColor col = m_color;
        // Adding kSpokes keeps age from going negative: at step 2, spoke 5 has age 9 and opacity
        // 0.25, which is also the floor for ages 10 and 11. A stopped wheel shows all spokes at
        // 0.5.
        col.setAlphaF(m_animating ? std::max(0.25, 1.0 - age / double(kSpokes)) : 0.5);
        p.setPen(QPen(col, thickness, Qt::SolidLine, Qt::RoundCap));
        // The quarter turn taken off puts spoke 0 at the top; as y grows downwards, the spokes
        // follow clockwise, with spoke 3 pointing right.
        const double angle = 2 * M_PI * i / kSpokes - M_PI / 2;
        p.drawLine(c + QPointF(std::cos(angle), std::sin(angle)) * inner,
                   c + QPointF(std::cos(angle), std::sin(angle)) * (outer - thickness / 2));
    }
}

} // namespace Kit
