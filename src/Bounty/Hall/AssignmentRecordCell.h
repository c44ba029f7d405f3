#pragma once

#include "Bounty/Hall/Models/AssignmentRecordModel.h"
#include "Kit/TableViewCell.h"

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// One row of the task records: when the task was taken and its reward on the time line, and in a
// white box the icon, title, state badge, progress strip and the time left.
class AssignmentRecordCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    explicit AssignmentRecordCell(const QString &reuseIdentifier);

    // Fills every part from the record alone, so that a reused cell keeps nothing of its last row.
    void setModel(const AssignmentRecordModel &record);
    // The countdown line: the time left, hidden at 0.
    void setSecondsLeft(qint64 seconds);

    Kit::Label *timeLabel = nullptr;
    Kit::Label *joinCountLabel = nullptr;
    Kit::Label *redPacketLabel = nullptr;
    Kit::ImageView *bigImageView = nullptr;
    Kit::Label *titleLabel = nullptr;
    Kit::ImageView *stateImageView = nullptr;
    Kit::ImageView *rewardStateImageView = nullptr;
    Kit::Label *checkTimeLabel = nullptr;
    // Names of the badge and strip images shown ("" for none).
    QString badgeName;
    QString stripName;
};
