/*
 * Computes a row's rectangles from top to bottom, each placed from the one before it, so they are
 * valid only together, after setMessage().
 */
#include "Messages/ChartCellFrame.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Font.h"

void ChartCellFrame::setMessage(const ChartMessage &message)
{
    m_message = message;
    const double w = m_screenWidth;
    // Without a time this null rectangle has its bottom at 0, which puts the avatar at y = 10.
    m_timeF = QRectF();
    if (showTime) {
        const QSizeF s = ShareMethod::sizeWithString(message.time, Kit::systemFont(12), w, 1e6);
        m_timeF = QRectF((w - s.width()) / 2, 10, s.width() + 15, s.height() + 10);
    }
    const bool partner = message.messageType == ChartMessage::Partner;
    const double iconX = partner ? 10 : w - 10 - iconSide;
    m_iconF = QRectF(iconX, m_timeF.bottom() + 10, iconSide, iconSide);
    const QSizeF t
        = ShareMethod::sizeWithString(message.content, Kit::systemFont(16), maxTextWidth, 1e6);
    // On a 375-point screen the own avatar starts at 325; a text 100 wide gives a bubble from 175
    // to 315, 10 short of the avatar.
    const double contentX = partner ? m_iconF.right() + 10 : m_iconF.x() - 10 - t.width() - 25 - 15;
    m_contentF = QRectF(contentX, m_iconF.y(), t.width() + 25 + 15, t.height() + 10 + 15);
    m_cellHeight = qMax(m_contentF.bottom(), m_iconF.bottom()) + 10;
}
