/*
 * Lays out one table row once in the constructor and then refills it for each record it shows.
 * Setting the model writes the texts and images and places the two right-hand labels from the
 * measured width of their text. The countdown arrives by a separate call, because the remaining
 * seconds are kept by the table's owner and not by the cell. On reuse both calls are needed, model
 * and seconds, or the old countdown stays.
 */
#include "Bounty/Hall/AssignmentRecordCell.h"

#include "Bounty/Hall/BountyTakingRules.h"
#include "Bounty/Hall/Models/MoneyRewardModel.h"
#include "Common/Community/ShareMethod.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

#include <QUrl>

AssignmentRecordCell::AssignmentRecordCell(const QString &reuseIdentifier)
    : Kit::TableViewCell(Kit::TableViewCellStyle::Default, reuseIdentifier)
{
    const double W = Kit::Screen::width();
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(QColor(240, 240, 240));
    contentView()->setBackgroundColor(QColor(240, 240, 240));
    timeLabel = new Kit::Label(QRectF(10, 5, W / 2, 30), contentView());
    timeLabel->setFont(Kit::systemFont(13));
    timeLabel->setTextColor(Qt::darkGray);
    redPacketLabel = new Kit::Label(QRectF(W - 110, 5, 100, 30), contentView());
    redPacketLabel->setFont(Kit::systemFont(13));
    redPacketLabel->setTextAlignment(Qt::AlignRight);
    // Starts with an empty frame and is left out of the show() list below: setModel decides for
    // each record whether it appears and where.
    joinCountLabel = new Kit::Label(QRectF(), contentView());
    joinCountLabel->setFont(Kit::systemFont(11));
    joinCountLabel->setTextColor(Qt::red);
    joinCountLabel->setTextAlignment(Qt::AlignHCenter);
    joinCountLabel->setBorderWidth(1);
    joinCountLabel->setBorderColor(Qt::red);
    // Ends at 38 + 105 = 143, so a 148 high row leaves a 5 high grey strip as the gap to the next
    // one.
    auto *box = new Kit::View(QRectF(0, 38, W, 105), contentView());
    box->setBackgroundColor(Qt::white);
    // The box only shows: a touch on it selects the row.
    box->setUserInteractionEnabled(false);
    bigImageView = new Kit::ImageView(QRectF(10, 10, 70, 70), box);
    titleLabel = new Kit::Label(QRectF(90, 10, W - 160, 20), box);
    titleLabel->setFont(Kit::systemFont(15));
    rewardStateImageView = new Kit::ImageView(QRectF(W - 56, 0, 56, 15), box);
    stateImageView = new Kit::ImageView(QRectF(90, 38, W - 110, 30), box);
    stateImageView->setContentMode(Kit::ContentMode::ScaleAspectFit);
    checkTimeLabel = new Kit::Label(QRectF(90, 75, W - 110, 20), box);
    checkTimeLabel->setFont(Kit::systemFont(13));
    checkTimeLabel->setTextColor(QColor(QRgb(0xFB4100)));
    for (QWidget *view : std::initializer_list<QWidget *> { timeLabel, redPacketLabel, box, bigImageView, titleLabel, rewardStateImageView,
                                                            stateImageView, checkTimeLabel })
        view->show();
}

void AssignmentRecordCell::setModel(const AssignmentRecordModel &record)
{
    const double W = Kit::Screen::width();
    timeLabel->setText(ShareMethod::stringFromInterval(record.open_date));
    const QString reward = BountyTakingRules::rewardText(record.amount);
    redPacketLabel->setText(reward);
    // The label is made as wide as its text plus 2 and ends 10 before the right edge. With W = 375
    // and a text 40 wide, it is 42 wide and runs from 323 to 365.
    const double rewardWidth = ShareMethod::sizeWithString(reward, redPacketLabel->font(), 1000, 30).width() + 2;
    redPacketLabel->setFrame(QRectF(W - 10 - rewardWidth, 5, rewardWidth, 30));
    const bool repeatable = MoneyRewardModel::whole(record.t_type, -1) == 1;
    joinCountLabel->setHidden(!repeatable);
    if (repeatable) {
        const QString count = QStringLiteral("任务X%1").arg(MoneyRewardModel::text(record.join_count));
        joinCountLabel->setText(count);
        const double width = ShareMethod::sizeWithString(count, joinCountLabel->font(), 1000, 18).width() + 8;
        // Placed from the reward label's left edge, so that frame must be set first. With the edge
        // at 323 and a width of 48, the label starts at 270 and ends 5 before the reward.
        joinCountLabel->setFrame(QRectF(redPacketLabel->frame().left() - 5 - width, 11, width, 18));
    }
    bigImageView->setImageWithURL(QUrl(record.icon), QStringLiteral("image_BountyMissions_none"));
    titleLabel->setText(record.title);
    const int state = record.stateValue();
    badgeName = BountyTakingRules::recordBadge(state);
    stripName = BountyTakingRules::recordStrip(state);
    // With no name the image is cleared explicitly, since a reused cell would go on showing the
    // previous record's badge; the strip below works the same way.
    if (badgeName.isEmpty())
        rewardStateImageView->setImage(QPixmap());
    else
        rewardStateImageView->setImageNamed(badgeName);
    if (stripName.isEmpty())
        stateImageView->setImage(QPixmap());
    else
        stateImageView->setImageNamed(stripName);
}

// The label is hidden by an empty countdown text and shown again by the next text that is not
// empty, so a reused cell recovers by itself.
void AssignmentRecordCell::setSecondsLeft(qint64 seconds)
{
    const QString text = BountyTakingRules::countdownText(seconds);
    checkTimeLabel->setHidden(text.isEmpty());
    if (!text.isEmpty())
        checkTimeLabel->setText(text);
}
