/*
 * Lays out one row of the task lists once and then refills it for each task it shows. createUI()
 * builds the subviews with provisional frames, and fill() sets the texts, images and those frames
 * that depend on the length of a text. The owner calls fill() first and then sets
 * participantsTapped, which the two buttons call with the row number stored by fill().
 */
#include "Bounty/Hall/MoneyRewardCell.h"

#include "Bounty/Hall/BountyRules.h"
#include "Bounty/Hall/Models/MoneyRewardModel.h"
#include "Bounty/Hall/StarView.h"
#include "Bounty/Hall/TaskAvatarStrip.h"
#include "Common/Community/ShareMethod.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

MoneyRewardCell::MoneyRewardCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setBackgroundColor(QColor(QRgb(0xF0F0F0)));
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    createUI();
}

// Later views take their position from earlier ones: hotLabel and both tag labels start beside
// remianNumLabel, and starView is placed from hotLabel and titleLabel. Keep the creation order
// when moving anything.
void MoneyRewardCell::createUI()
{
    const double W = Kit::Screen::width();
    const QColor red(0xFF, 0, 0);
    bigView = new Kit::View(QRectF(0, 5, W, 130), contentView());
    bigView->setBackgroundColor(Qt::white);
    bigView->show();
    bigImageView = new Kit::ImageView(QRectF(10, 10, 70, 70), bigView);
    bigImageView->show();
    titleLabel = new Kit::Label(QRectF(90, 10, W - 100, 20), bigView);
    titleLabel->setFont(Kit::systemFont(15));
    titleLabel->show();
    rewardStateImageView = new Kit::ImageView(QRectF(W - 50, 0, 50, 50), bigView);
    rewardStateImageView->show();
    remianNumLabel = new Kit::Label(QRectF(90, 40, W / 2 - 70, 20), bigView);
    remianNumLabel->setFont(Kit::systemFont(12));
    remianNumLabel->setAdjustsFontSizeToFitWidth(true);
    remianNumLabel->show();
    // Left edge of the right-hand column. With W = 360, remianNumLabel spans 90 to 200, so the
    // column starts at 210.
    const double besideShares = remianNumLabel->frame().right() + 10;
    hotLabel = new Kit::Label(QRectF(besideShares, 40, 30, 20), bigView);
    hotLabel->setText(QStringLiteral("热度:"));
    hotLabel->setFont(Kit::systemFont(12));
    hotLabel->show();
    moneyRewardLabe = new Kit::Label(QRectF(90, 60, W / 2 - 70, 20), bigView);
    moneyRewardLabe->setFont(Kit::systemFont(12));
    moneyRewardLabe->setAdjustsFontSizeToFitWidth(true);
    moneyRewardLabe->show();
    rewardLabel = new Kit::Label(QRectF(besideShares, 65, W - 10 - besideShares, 15), bigView);
    rewardLabel->setTextColor(red);
    rewardLabel->setTextAlignment(Qt::AlignHCenter);
    rewardLabel->setFont(Kit::systemFont(12));
    rewardLabel->setBorderWidth(1);
    rewardLabel->setBorderColor(red);
    rewardLabel->setAdjustsFontSizeToFitWidth(true);
    // This label and chuxiaoLabel occupy the same spot, so both start hidden and fill() reveals at
    // most one.
    rewardLabel->setHidden(true);
    chuxiaoLabel = new Kit::Label(QRectF(besideShares, 65, W / 4 - 5, 15), bigView);
    chuxiaoLabel->setText(QStringLiteral("促销员提报任务"));
    chuxiaoLabel->setTextColor(Qt::white);
    chuxiaoLabel->setBackgroundColor(red);
    chuxiaoLabel->setTextAlignment(Qt::AlignHCenter);
    chuxiaoLabel->setFont(Kit::systemFont(11));
    chuxiaoLabel->setBorderWidth(1);
    chuxiaoLabel->setBorderColor(red);
    chuxiaoLabel->setAdjustsFontSizeToFitWidth(true);
    chuxiaoLabel->setHidden(true);
    lineLabel = new Kit::Label(QRectF(0, 90, W, 1), bigView);
    lineLabel->setBackgroundColor(QColor(QRgb(0xAAAAAA)));
    lineLabel->show();
    participanceLabel = new Kit::Label(QRectF(W - 180, 91, 145, 35), bigView);
    participanceLabel->setFont(Kit::systemFont(12));
    participanceLabel->setTextAlignment(Qt::AlignRight);
    participanceLabel->show();
    participanceImageView = new Kit::View(QRectF(), bigView);
    participanceImageView->show();
    arrowImageView = new Kit::ImageView(QRectF(W - 30, 101, 10, 15), bigView);
    arrowImageView->setImageNamed(QStringLiteral("xx_go_h"));
    arrowImageView->show();
    // The frame stays empty until fill() has measured the count text that this button covers.
    participantsButton = new Kit::Button(QRectF(), bigView);
    arrowButton = new Kit::Button(QRectF(W - 35, 91, 30, 35), bigView);
    // Both buttons share one handler. It does nothing while participantsTapped is unset, as is the
    // case for a cell with no task.
    for (Kit::Button *button : { participantsButton, arrowButton }) {
        button->addTarget(this, [this] {
            if (participantsTapped)
                participantsTapped(m_row);
        });
        button->show();
    }
    // The stars sit right of "热度:", 15 points under the title's bottom.
    starView = new StarView(QRectF(hotLabel->frame().right(), titleLabel->frame().bottom() + 15, 0, 0),
                            contentView());
    // starView hangs in contentView while hotLabel hangs in bigView, which starts 5 points lower.
    // The top of 30 + 15 = 45 is therefore level with the 40 of hotLabel.
    starView->resize(90, 23);
    starView->setTag(starTag);
    starView->show();
}

// Whatever one task sets must be set or cleared for the next, because the cell is reused. Any new
// conditional element needs its reset here too.
void MoneyRewardCell::fill(const MoneyRewardModel &model, int row)
{
    const double W = Kit::Screen::width();
    m_row = row;
    starView->setStar(model.hotsValue());
    bigImageView->setImageWithURL(QUrl(model.icon), QStringLiteral("image_BountyMissions_none"));
    titleLabel->setText(model.title);

    const QRectF shares = remianNumLabel->frame();
    // Both labels are hidden before the choice, so the None case shows neither even if the
    // previous task had one.
    rewardLabel->setHidden(true);
    chuxiaoLabel->setHidden(true);
    switch (BountyRules::rowLabel(model)) {
    case BountyRules::RowLabel::Promoter:
        chuxiaoLabel->setFrame(QRectF(shares.right() + 10, shares.bottom() + 5, W / 4 - 3, 15));
        chuxiaoLabel->setHidden(false);
        break;
    case BountyRules::RowLabel::Repeat: {
        const QString text = BountyRules::rowLabelText(model);
        // Measured with 10000 points of width so that the text stays on one line; the bordered
        // label then fits its text exactly.
        const double width = ShareMethod::sizeWithString(text, Kit::systemFont(12), 10000, 15).width();
        rewardLabel->setText(text);
        rewardLabel->setFrame(QRectF(shares.right() + 10, shares.bottom() + 5, width, 15));
        rewardLabel->setHidden(false);
        break;
    }
    case BountyRules::RowLabel::None: break;
    }
    remianNumLabel->setText(QStringLiteral("剩余次数:%1").arg(MoneyRewardModel::text(model.surplus_number)));

    // Only the key part of the reward line is coloured red within the full shown text.
    const auto line = BountyRules::splitRewardLine(model.reward_str);
    moneyRewardLabe->setAttributedText(ShareMethod::SetStrColorWithKeyWord(
        line.key, line.shown(), QColor(0xFF, 0, 0), Kit::systemFont(12)));

    const QString count = QStringLiteral("共%1人参加").arg(MoneyRewardModel::text(model.join_count));
    const QSizeF size = ShareMethod::sizeWithString(count, Kit::systemFont(12), 10000, 35);
    participanceLabel->setText(count);
    // The count is right-aligned by its measured width. With W = 360 and a text 70 wide it runs
    // from 255 to 325, where arrowButton begins.
    participanceLabel->setFrame(QRectF(W - size.width() - 35, 101, size.width(), size.height()));
    // Follows the label's new frame, so this must come after the label has been placed.
    participantsButton->setFrame(participanceLabel->frame());
    // The avatars get what the count leaves over. In the same example they are 360 - 70 - 50 = 240
    // wide and end at 250, 5 points before the count.
    participanceImageView->setFrame(QRectF(10, 96, W - size.width() - 50, 30));

    const QString badge = BountyRules::badgeImage(model.task_state);
    // Without a badge the image is emptied explicitly, or the reused cell would keep the badge of
    // its former task.
    if (badge.isEmpty())
        rewardStateImageView->setImage(QPixmap());
    else
        rewardStateImageView->setImageNamed(badge);

    // Runs after the container has received this row's frame, so the avatars do not go into the
    // previous row's width.
    TaskAvatarStrip::fill(participanceImageView, model.join_detail);
}
