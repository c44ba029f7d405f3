#pragma once

#include "Kit/TableViewCell.h"

class RedRecordModel;

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// A red-packet hand-out on a white card: code, amount, phrase, deadline, the state stacked in
// three characters and how many packets were received.
class RedRecordTableViewCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    RedRecordTableViewCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                           const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    void fill(const RedRecordModel &model);

    Kit::ImageView *iconImageView = nullptr;
    Kit::Label *BMLabel = nullptr;
    Kit::Label *moneyLabel = nullptr;
    Kit::Label *contentsLabel = nullptr;
    Kit::Label *timeLabel = nullptr;
    Kit::Label *typeLabel = nullptr;
    Kit::Label *countLabel = nullptr;
};
