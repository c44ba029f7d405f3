#pragma once

#include "Kit/TableViewCell.h"

namespace Kit {
class ImageView;
class Label;
class View;
} // namespace Kit
class StarView;

// A row of the publisher's own task list (105 points): icon with its state badge over the
// corner, title, heat and validity, in a white panel. Its list fills it.
class TaskAnnouncementCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    explicit TaskAnnouncementCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                                  const QString &reuseIdentifier = QStringLiteral("cellID"));

    Kit::View *bigView = nullptr;
    Kit::ImageView *bigImageView = nullptr;
    Kit::ImageView *rewardStateImageView = nullptr;
    Kit::Label *titleLabel = nullptr;
    Kit::Label *hotLabel = nullptr;
    StarView *starView = nullptr;
    Kit::Label *validDate = nullptr;
    Kit::Label *lineLabel = nullptr;
};
