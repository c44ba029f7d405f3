#pragma once

#include "Kit/TableViewCell.h"
#include "Messages/ChartCellFrame.h"

namespace Kit {
class Button;
class ImageView;
}

// One row of the socket chat page: the time label above, the avatar at the side of the bubble's
// owner, and the bubble drawn by a button on the stretched bubble picture.
class ChartCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    static QString reuseIdentifier() { return QStringLiteral("CSChart"); }
    // The bubble pictures are stretched from these fractions of their size.
    static constexpr double leftCapFraction = 0.5;
    static constexpr double topCapFraction = 0.7;

    explicit ChartCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                       const QString &reuseIdentifier = ChartCell::reuseIdentifier());

    void setMessageFrame(const ChartCellFrame &frame);
    const ChartCellFrame &messageFrame() const { return m_messageFrame; }

    Kit::Button *timeBtn = nullptr;
    Kit::ImageView *iconView = nullptr;
    Kit::Button *contentBtn = nullptr;

private:
    ChartCellFrame m_messageFrame;
};
