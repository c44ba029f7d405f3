/*
 * Keeps titles and enabled flags in two parallel lists, with one selected index into both. Editing
 * methods change the lists together and shift the index, so the selection stays on the same
 * segment, then request a repaint. A mouse release is mapped to a segment by segmentAt, which may
 * move the selection and notify listeners. Painting derives everything from the same state,
 * dividing the width equally.
 */
#include "Kit/SegmentedControl.h"

#include "Kit/Font.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace Kit {

// Gives each segment 60 units of width, so three items make a 180 by 29 frame; an empty list still
// gets the width of one.
SegmentedControl::SegmentedControl(const QStringList &items, QWidget *parent)
    : SegmentedControl(QRectF(0, 0, 60.0 * std::max<qsizetype>(1, items.size()), 29), items, parent)
{
}

SegmentedControl::SegmentedControl(const QRectF &frame, const QStringList &items, QWidget *parent)
    : Control(frame, parent)
    , m_titles(items)
    , m_enabled(items.size(), true)
    , m_font(systemFont(13))
{
}

QString SegmentedControl::titleForSegmentAtIndex(int index) const
{
    // An index out of range gives an empty string.
    return m_titles.value(index);
}

void SegmentedControl::setTitle(const QString &title, int index)
{
    if (index < 0 || index >= m_titles.size())
        return;
    m_titles[index] = title;
    update();
}

void SegmentedControl::insertSegmentWithTitle(const QString &title, int index)
{
    // Out-of-range positions are clamped, not refused: index 9 in a row of three appends at 3.
    index = std::clamp(index, 0, int(m_titles.size()));
    m_titles.insert(index, title);
    m_enabled.insert(index, true);
    // Inserting at or before the selection moves it along: with 1 selected, an insert at 1 makes
    // it 2. With noSegment (-1) the test fails, so nothing becomes selected.
    if (m_selected >= index)
        ++m_selected;
    update();
}

void SegmentedControl::removeSegmentAtIndex(int index)
{
    if (index < 0 || index >= m_titles.size())
        return;
    m_titles.removeAt(index);
    m_enabled.removeAt(index);
    // Removing the selected segment clears the selection; removing an earlier one shifts it, so 2
    // becomes 1. No actions run in either case.
    if (m_selected == index)
        m_selected = noSegment;
    else if (m_selected > index)
        --m_selected;
    update();
}

void SegmentedControl::removeAllSegments()
{
    m_titles.clear();
    m_enabled.clear();
    m_selected = noSegment;
    update();
}

bool SegmentedControl::isEnabledForSegmentAtIndex(int index) const
{
    return m_enabled.value(index, false);
}

void SegmentedControl::setEnabled(bool enabled, int index)
{
    if (index < 0 || index >= m_enabled.size())
        return;
    // Disabling the selected segment leaves it selected.
    m_enabled[index] = enabled;
    update();
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    if (index != noSegment && (index < 0 || index >= m_titles.size()))
        return;
    m_selected = index;
    update();
}

void SegmentedControl::setTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void SegmentedControl::setFont(const QFont &font)
{
    m_font = font;
    update();
}

int SegmentedControl::segmentAt(const QPointF &point) const
{
    const int n = numberOfSegments();
    const double w = frame().width();
    if (n == 0 || w <= 0 || point.x() < 0 || point.x() >= w || point.y() < 0
        || point.y() >= frame().height())
        return -1;
    // With width 180 and three segments, x = 125 gives 125 / 60, so segment 2. The minimum guards
    // against rounding up to n near the right edge.
    return std::min(n - 1, int(point.x() / (w / n)));
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = segmentAt(event->position());
    // Handlers run below may delete this control, so self is tested after them before any member
    // is touched.
    QPointer<SegmentedControl> self(this);
    if (isEnabled() && event->button() == Qt::LeftButton && index >= 0
        && m_enabled.value(index) && index != m_selected) {
        // Stored before the notifications, so handlers that read the selection see the new index.
        m_selected = index;
        update();
        sendActionsForControlEvent(ControlEvent::ValueChanged);
        if (self)
            Q_EMIT valueChanged(index);
    }
    // Every tap on an enabled segment, the selected one included.
    if (self && isEnabled() && event->button() == Qt::LeftButton && index >= 0 && m_enabled.value(index))
        Q_EMIT segmentTapped(index);
    if (self)
        Control::mouseReleaseEvent(event);
}

void SegmentedControl::paintEvent(QPaintEvent *event)
{
    Control::paintEvent(event);
    const int n = numberOfSegments();
    if (n == 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.5);
    // The half-unit inset keeps the one-unit outline, which is centred on its path, inside the
    // widget.
    const QRectF r = QRectF(QPointF(0, 0), frame().size()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double w = r.width() / n;
    QPainterPath outline;
    outline.addRoundedRect(r, 4, 4);
    // Clipping makes the fill of an end segment follow the rounded corners.
    p.setClipPath(outline);
    p.setFont(m_font);
    for (int i = 0; i < n; ++i) {
        const QRectF seg(r.x() + i * w, r.y(), w, r.height());
        const bool on = i == m_selected;
        if (on)
            p.fillRect(seg, m_tint);
        QColor text = on ? Qt::white : m_tint;
        if (!m_enabled.value(i))
            text.setAlphaF(0.4);
        // Set anew in each pass because the separator below changes the pen.
        p.setPen(text);
        p.drawText(seg, Qt::AlignCenter, m_titles.at(i));
        if (i > 0) {
            p.setPen(QPen(m_tint, 1));
            p.drawLine(QPointF(seg.x(), r.top()), QPointF(seg.x(), r.bottom()));
        }
    }
    // The clip would cut off the outer half of the outline, so it ends first.
    p.setClipping(false);
    p.setPen(QPen(m_tint, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
}

} // namespace Kit
