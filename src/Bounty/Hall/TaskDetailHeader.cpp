/*
 * Builds the header in one pass from top to bottom, with positions worked out from pieces already
 * laid out: the title's measured height moves the shares, heat and reward rows, and these move the
 * separator and the participants line. The order of steps therefore matters, since later frames
 * read earlier ones. The page style changes some widths, the avatars' top and the choice of mark.
 * The outer view gets its real height last, once the participants line is placed. The returned
 * struct holds plain pointers, so copying it copies no view.
 */
#include "Bounty/Hall/TaskDetailHeader.h"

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

#include <QUrl>

namespace {

const QColor markRed(0xFF, 0, 0);

// The promoter form is filled and may shrink its text, because its caller gives it a fixed width.
// The other form keeps 12-point text, the size its callers measure the frame with; change both
// together or the text no longer fits its border.
Kit::Label *markLabel(Kit::View *parent, const QRectF &frame, const QString &text, bool promoter)
{
    auto *label = new Kit::Label(frame, parent);
    label->setText(text);
    label->setTextAlignment(Qt::AlignHCenter);
    label->setBorderWidth(1);
    label->setBorderColor(markRed);
    if (promoter) {
        label->setTextColor(Qt::white);
        label->setBackgroundColor(markRed);
        label->setFont(Kit::systemFont(11));
        label->setAdjustsFontSizeToFitWidth(true);
    } else {
        label->setTextColor(markRed);
        label->setFont(Kit::systemFont(12));
    }
    label->show();
    return label;
}

} // namespace

TaskDetailHeader TaskDetailHeader::build(Kit::View *parent, double top, const MoneyRewardModel &model, Style style,
                                         std::function<void()> participants)
{
    const double W = Kit::Screen::width();
    const bool single = style == Style::Single;
    TaskDetailHeader h;
    h.view = new Kit::View(QRectF(0, top, W, 130), parent);
    h.view->setBackgroundColor(Qt::white);

    h.bigImageView = new Kit::ImageView(QRectF(10, 10, 70, 70), h.view);
    h.bigImageView->setImageWithURL(QUrl(model.icon), QStringLiteral("image_BountyMissions_none"));
    h.bigImageView->show();

    // The title starts at x = 90, so it ends at W − 10 for Single and at W − 60 for Repeatable,
    // which leaves 10 points before the badge at W − 50.
    const double titleWidth = single ? W - 100 : W - 150;
    const QFont titleFont = Kit::systemFont(15);
    // Measured with the label's own font and width, under a height limit too large to matter, so a
    // wrapped title gets its full height.
    const double titleHeight = ShareMethod::sizeWithString(model.title, titleFont, titleWidth, 10000).height();
    h.moneyTitleLabel = new Kit::Label(QRectF(90, 10, titleWidth, titleHeight), h.view);
    h.moneyTitleLabel->setFont(titleFont);
    h.moneyTitleLabel->setNumberOfLines(0);
    h.moneyTitleLabel->setText(model.title);
    h.moneyTitleLabel->show();

    h.rewardStateImageView = new Kit::ImageView(QRectF(W - 50, 0, 50, 50), h.view);
    const QString badge = BountyRules::badgeImage(model.task_state);
    // Without a badge name the image view still exists but has no image set, so the pointer is
    // valid for any state.
    if (!badge.isEmpty())
        h.rewardStateImageView->setImageNamed(badge);
    h.rewardStateImageView->show();

    const double sharesTop = h.moneyTitleLabel->frame().bottom() + 10;
    // The right edge falls at 90 + W/2 − 70 = W/2 + 20; the heat caption starts at W/2 + 30 and
    // the stars at W/2 + 60.
    h.remianNumLabel = new Kit::Label(QRectF(90, sharesTop, W / 2 - 70, 20), h.view);
    h.remianNumLabel->setFont(Kit::systemFont(12));
    h.remianNumLabel->setAdjustsFontSizeToFitWidth(true);
    h.remianNumLabel->setText(QStringLiteral("剩余次数:%1").arg(MoneyRewardModel::text(model.surplus_number)));
    h.remianNumLabel->show();
    const QRectF shares = h.remianNumLabel->frame();

    auto *hot = new Kit::Label(QRectF(shares.right() + 10, sharesTop, 30, 20), h.view);
    hot->setText(QStringLiteral("热度:"));
    hot->setFont(Kit::systemFont(12));
    hot->show();
    h.starView = new StarView(QRectF(hot->frame().right(), sharesTop, 90, 23), h.view);
    h.starView->setStar(model.hotsValue());
    h.starView->show();

    h.moneyRewardLabe = new Kit::Label(QRectF(90, shares.bottom(), single ? W / 2 - 60 : W / 2 - 50, 20), h.view);
    h.moneyRewardLabe->setFont(Kit::systemFont(12));
    h.moneyRewardLabe->setAdjustsFontSizeToFitWidth(true);
    const auto line = BountyRules::splitRewardLine(model.reward_str);
    h.moneyRewardLabe->setAttributedText(
        ShareMethod::SetStrColorWithKeyWord(line.key, line.shown(), markRed, Kit::systemFont(12)));
    h.moneyRewardLabe->show();

    // The x is W/2 + 30, where the Single reward line ends. Starting 5 points down with a height
    // of 15, the mark shares its bottom edge with the 20-point reward line.
    const QPointF markAt(shares.right() + 10, shares.bottom() + 5);
    const auto textWidth = [](const QString &text) {
        return ShareMethod::sizeWithString(text, Kit::systemFont(12), 10000, 15).width();
    };
    if (single) {
        // For another type no mark is made and rewardLabel stays null, so users of the struct must
        // check it.
        if (MoneyRewardModel::whole(model.t_type) == 1) {
            const QString text = QStringLiteral("多次任务X%1次/人").arg(MoneyRewardModel::text(model.p_count));
            h.rewardLabel = markLabel(h.view, QRectF(markAt, QSizeF(textWidth(text), 15)), text, false);
        }
    } else {
        // At most one of chuxiaoLabel and rewardLabel is set here; with None both stay null.
        switch (BountyRules::rowLabel(model)) {
        case BountyRules::RowLabel::Promoter:
            h.chuxiaoLabel = markLabel(h.view, QRectF(markAt, QSizeF(W / 4 - 3, 15)),
                                       BountyRules::rowLabelText(model), true);
            break;
        case BountyRules::RowLabel::Repeat: {
            const QString text = BountyRules::rowLabelText(model);
            h.rewardLabel = markLabel(h.view, QRectF(markAt, QSizeF(textWidth(text), 15)), text, false);
            break;
        }
        case BountyRules::RowLabel::None: break;
        }
    }

    // Under the reward line when it reaches below the icon, else 10 points under the icon.
    const double rewardBottom = h.moneyRewardLabe->frame().bottom();
    // With a title 18 points high the reward line ends at 10 + 18 + 10 + 20 + 20 = 78, and 88 is
    // less than 90, so the line sits at 90. A title 36 points high ends the reward line at 96 and
    // puts the line at 106.
    const double lineY = rewardBottom + 10 > 90 ? rewardBottom + 10 : 90;
    h.separator = new Kit::View(QRectF(0, lineY, W, 1), h.view);
    // This QColor constructor ignores the alpha byte, so the zero top byte still gives an opaque
    // grey.
    h.separator->setBackgroundColor(QColor(QRgb(0xAAAAAA)));
    h.separator->show();

    const double rowTop = lineY + 10;
    auto *arrow = new Kit::ImageView(QRectF(W - 30, rowTop, 10, 15), h.view);
    arrow->setImageNamed(QStringLiteral("xx_go_h"));
    arrow->show();
    const QString count = QStringLiteral("共%1人参加").arg(MoneyRewardModel::text(model.join_count));
    const QSizeF countSize = ShareMethod::sizeWithString(count, Kit::systemFont(12), 10000, 35);
    // The right edge stays at W − 35, 5 points before the arrow, however long the count is; a
    // longer count grows to the left.
    h.participanceLabel = new Kit::Label(QRectF(W - 35 - countSize.width(), rowTop, countSize.width(), countSize.height()), h.view);
    h.participanceLabel->setFont(Kit::systemFont(12));
    h.participanceLabel->setTextAlignment(Qt::AlignRight);
    h.participanceLabel->setText(count);
    h.participanceLabel->show();
    // A clear button over the count and the arrow takes the tap.
    h.participantsButton = new Kit::Button(QRectF(h.participanceLabel->frame().left(), rowTop,
                                                  W - h.participanceLabel->frame().left(), std::max(countSize.height(), 15.0)),
                                           h.view);
    h.participantsButton->addTarget(h.view, [participants] {
        // Calling an empty std::function throws, so a header built without a handler ignores the
        // tap.
        if (participants)
            participants();
    });
    h.participantsButton->show();

    // The strip runs from x = 10 to 5 points before the count, which is why the count is measured
    // first. It has its final width before the fill, which takes the number of avatars from it.
    h.participanceImageView = new Kit::View(QRectF(10, single ? rowTop : lineY + 5, W - countSize.width() - 50, 30), h.view);
    h.participanceImageView->show();
    TaskAvatarStrip::fill(h.participanceImageView, model.join_detail);

    // The 130 given at creation was provisional. Only the height changes here, so the children
    // keep their places, and h.view's frame now tells where the header ends.
    QRectF frame = h.view->frame();
    frame.setHeight(h.participanceLabel->frame().bottom() + 15);
    h.view->setFrame(frame);
    h.view->show();
    return h;
}
