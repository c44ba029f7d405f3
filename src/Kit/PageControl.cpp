/*
 * Draws a centred row of dots and steps the current page on a mouse release. Painting and hit
 * testing compute the row's left edge the same way from sizeForNumberOfPages(), so the two must
 * change together.
 */
#include "Kit/PageControl.h"

#include <QMouseEvent>
#include <QPainter>

namespace Kit {

PageControl::PageControl(const QRectF &frame, QWidget *parent)
    : Control(frame, parent)
{
}

void PageControl::setNumberOfPages(int pages)
{
    m_pages = std::max(0, pages);
    // With no pages the upper bound stays 0, as std::clamp needs it no lower than the lower one.
    // Cutting 5 pages to 3 moves page 4 to page 2.
    m_current = std::clamp(m_current, 0, std::max(0, m_pages - 1));
    updateHidden();
    update();
}

void PageControl::setCurrentPage(int page)
{
    m_current = std::clamp(page, 0, std::max(0, m_pages - 1));
    update();
}

void PageControl::setHidesForSinglePage(bool hides)
{
    m_hidesForSingle = hides;
    updateHidden();
}

void PageControl::updateHidden()
{
    // Hidden by the rule only; a page's own setHidden stays the page's.
    if (m_hidesForSingle)
        QWidget::setVisible(m_pages > 1 && !isHidden());
}

void PageControl::setPageIndicatorTintColor(const QColor &color)
{
    m_dot = color;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor &color)
{
    m_currentDot = color;
    update();
}

QSizeF PageControl::sizeForNumberOfPages(int pages)
{
    if (pages <= 0)
        return QSizeF(0, 37);
    // Three pages need 3 * 7 + 2 * 9 = 39 points.
    return QSizeF(pages * dot + (pages - 1) * gap, 37);
}

void PageControl::mouseReleaseEvent(QMouseEvent *event)
{
    // An action may delete this control, so the later steps check that it still exists.
    QPointer<PageControl> self(this);
    if (isEnabled() && event->button() == Qt::LeftButton && m_pages > 1) {
        const double total = sizeForNumberOfPages(m_pages).width();
        const double x0 = (frame().width() - total) / 2;
        // The centre of the current dot: with 3 pages in a width of 100, x0 is 30.5 and page 1 has
        // its centre at 30.5 + 16 + 3.5 = 50, so a release at 60 goes to page 2.
        const double cx = x0 + m_current * (dot + gap) + dot / 2;
        const int next = event->position().x() > cx ? m_current + 1 : m_current - 1;
        if (next >= 0 && next < m_pages) {
            m_current = next;
            update();
            sendActionsForControlEvent(ControlEvent::ValueChanged);
            if (self)
                Q_EMIT valueChanged(m_current);
        }
    }
    if (self)
        Control::mouseReleaseEvent(event);
}

void PageControl::paintEvent(QPaintEvent *event)
{
    Control::paintEvent(event);
    if (m_pages <= 0 || (m_hidesForSingle && m_pages == 1))
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double total = sizeForNumberOfPages(m_pages).width();
    const double x0 = (frame().width() - total) / 2;
    const double y = (frame().height() - dot) / 2;
    for (int i = 0; i < m_pages; ++i) {
        p.setBrush(i == m_current ? m_currentDot : m_dot);
        p.drawEllipse(QRectF(x0 + i * (dot + gap), y, dot, dot));
    }
}

} // namespace Kit
