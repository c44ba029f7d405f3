#pragma once

#include "Kit/TableViewCell.h"

class RedModel;

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// A receiver of a red-packet hand-out: avatar, phone text, time and the amount in red; on the
// records' detail page also the "新用户" badge.
class RedTableViewCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    RedTableViewCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                     const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    void fill(const RedModel &model);
    // The badge follows the row's own flag, also when the cell is reused.
    void setNewUserBadge(bool shown);

    Kit::ImageView *iconImageView = nullptr;
    Kit::Label *nameLabel = nullptr;
    Kit::Label *timeLabel = nullptr;
    Kit::Label *moneyLabel = nullptr;
    Kit::Label *newUserLabel = nullptr;
};
