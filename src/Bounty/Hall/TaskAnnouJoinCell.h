#pragma once

#include "Kit/TableViewCell.h"

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// A row of a task's submissions as the publisher sees them (80 points): round avatar, state
// badge in the top right corner, name, join time and the take count, hidden until the list
// shows it.
class TaskAnnouJoinCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    explicit TaskAnnouJoinCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                               const QString &reuseIdentifier = QStringLiteral("cellID"));

    Kit::ImageView *iconImageView = nullptr;
    Kit::ImageView *stateImageView = nullptr;
    Kit::Label *titleLabel = nullptr;
    Kit::Label *joinTimeLabel = nullptr;
    Kit::Label *joinCountLabel = nullptr;
};
