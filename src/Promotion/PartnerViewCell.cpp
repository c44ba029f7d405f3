/*
 * Lays out one partner row and fills it from a record. The constructor creates the fixed views
 * once with their positions, and fill() then sets their contents each time the cell is given to a
 * row. As cells are reused, fill() must set everything that can differ between rows, including
 * what is hidden. Only the level icons are rebuilt on each call, since their number depends on the
 * level.
 */
#include "Promotion/PartnerViewCell.h"

#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Promotion/PartnerRules.h"
#include "Promotion/PartnerView.h"

namespace {

const QColor partnerGrey(0x74, 0x74, 0x74);

// Creates a label and adds it to the content view; the caller keeps the pointer only to change the
// text later.
Kit::Label *partnerLabel(Kit::View *content, const QRectF &frame, double size, const QColor &colour)
{
    auto *label = new Kit::Label(frame);
    label->setFont(Kit::systemFont(size));
    label->setTextColor(colour);
    content->addSubview(label);
    return label;
}

} // namespace

PartnerViewCell::PartnerViewCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    const double W = Kit::Screen::width();
    Kit::View *content = contentView();
    avatarView = new Kit::ImageView(QRectF(5, 10, 50, 50));
    content->addSubview(avatarView);
    nameLabel = partnerLabel(content, QRectF(60, 7, 150, 20), 16, partnerGrey);
    levelCaption = partnerLabel(content, QRectF(215, 10, 20, 13), 10, Qt::black);
    levelCaption->setText(QStringLiteral("等级"));
    noLevelLabel = partnerLabel(content, QRectF(235, 10, 40, 13), 10, Qt::black);
    noLevelLabel->setText(QStringLiteral(" --"));
    rankLabel = partnerLabel(content, QRectF(275, 10, 100, 20), 10, Qt::black);
    shopLabel = partnerLabel(content, QRectF(60, 27, 200, 13), 10, partnerGrey);
    phoneLabel = partnerLabel(content, QRectF(60, 40, 120, 13), 10, partnerGrey);
    registeredLabel = partnerLabel(content, QRectF(60, 53, 120, 10), 8, partnerGrey);
    // This label and the next are placed from the right edge of the screen, while the others have
    // fixed distances from the left.
    countLabel = partnerLabel(content, QRectF(W - 50, 25, 40, 20), 10, partnerGrey);
    withdrawalLabel = partnerLabel(content, QRectF(W - 60, 45, 50, 20), 10, partnerGrey);
}

void PartnerViewCell::fill(const std::shared_ptr<PartnerInfo> &info, bool ownPage)
{
    // A null record is shown as a default one, so the cell loses the previous row's values instead
    // of keeping them.
    const PartnerInfo shown = info ? *info : PartnerInfo();
    avatarView->setImageWithURL(QUrl(shown.logo_url), QStringLiteral("xx_defult"));
    nameLabel->setText(PartnerRules::displayName(shown));
    // The icons of the row shown before must go first, or the new ones would lie on top of them.
    // Clearing the pointer keeps a row below level 1 from referring to icons that were taken away.
    if (levelView)
        levelView->removeFromSuperview();
    levelView = nullptr;
    noLevelLabel->setHidden(shown.level >= 1);
    if (shown.level >= 1) {
        levelView = PartnerView::GetLevelView(shown.level);
        // Same left and top as noLevelLabel, which is hidden in just this case, so one of the two
        // fills the place after the caption.
        levelView->setFrame(QRectF(235, 10, 80, 5));
        contentView()->addSubview(levelView);
    }
    rankLabel->setText(PartnerRules::rankText(shown));
    shopLabel->setText(PartnerRules::shopText(shown));
    phoneLabel->setText(PartnerRules::phoneText(shown));
    registeredLabel->setText(PartnerRules::registeredText(shown));
    countLabel->setText(QString::number(shown.downNums));
    // Set on each call in both directions, because the label is shared by all rows this cell
    // serves.
    countLabel->setHidden(!ownPage);
    withdrawalLabel->setText(PartnerRules::withdrawalText(shown));
    setAccessoryType(shown.downNums != 0 ? Kit::TableViewCellAccessoryType::DisclosureIndicator
                                         : Kit::TableViewCellAccessoryType::None);
}
