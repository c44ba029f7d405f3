#pragma once

#include "Kit/TableViewCell.h"

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// A participant row, 80 points high: the round avatar at the left, the name line, the reward
// line and the join time beside it. It has no behaviour of its own; its list fills it.
class JoinUserCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    explicit JoinUserCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                          const QString &reuseIdentifier = QStringLiteral("cell"));

    Kit::ImageView *iconImageView = nullptr;
    Kit::Label *UserNameLabel = nullptr;
    Kit::Label *totalMoneyLabel = nullptr;
    Kit::Label *JoinTimeLabel = nullptr;
};
