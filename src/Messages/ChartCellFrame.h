#pragma once

#include "Messages/ChartMessage.h"

#include <QRectF>

// The layout of one chat row, computed when its message is set: the time label (when shown)
// centred at the top, the 40-pt avatar at the side of the bubble's owner, and the bubble 40 pt
// wider and 25 pt higher than its text wrapped at 180 pt.
class ChartCellFrame
{
public:
    static constexpr double iconSide = 40;
    static constexpr double maxTextWidth = 180;

    explicit ChartCellFrame(double screenWidth = 375) : m_screenWidth(screenWidth) {}

    bool showTime = false; // set before the message
    void setMessage(const ChartMessage &message);
    const ChartMessage &message() const { return m_message; }

    QRectF iconF() const { return m_iconF; }
    QRectF timeF() const { return m_timeF; }
    QRectF contentF() const { return m_contentF; }
    double cellHeight() const { return m_cellHeight; }

private:
    double m_screenWidth;
    ChartMessage m_message;
    QRectF m_iconF;
    QRectF m_timeF;
    QRectF m_contentF;
    double m_cellHeight = 0;
};
