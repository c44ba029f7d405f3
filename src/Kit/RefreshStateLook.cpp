/*
 * Keeps the texts by state and drives one spinner for the ready-made header and footer.
 * makeSpinner() has to run before the spinner calls have an effect; until then they do nothing. A
 * state without a text draws an empty string.
 */
#include "Kit/RefreshStateLook.h"

#include "Kit/ActivityIndicator.h"

#include <QPainter>

namespace Kit {

void RefreshStateLook::makeSpinner(QWidget *parent)
{
    m_spinner = new ActivityIndicator(ActivityIndicatorStyle::Gray, parent);
}

void RefreshStateLook::setSpinning(bool on)
{
    if (!m_spinner)
        return;
    if (on)
        m_spinner->startAnimating();
    else
        m_spinner->stopAnimating();
}

void RefreshStateLook::placeSpinner(const QPointF &center)
{
    if (m_spinner)
        m_spinner->setCenter(center);
}

void RefreshStateLook::drawTitle(QPainter &painter, const QRectF &rect, const QFont &font,
                                 RefreshState state) const
{
    QFont f = font;
    f.setPixelSize(14);
    f.setBold(true);
    painter.setFont(f);
    painter.setPen(QColor(90, 90, 90));
    painter.drawText(rect, Qt::AlignCenter, title(state));
}

} // namespace Kit
