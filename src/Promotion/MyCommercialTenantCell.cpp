/*
 * Lays out a merchant row once and refills it for each record it shows. The constructor creates
 * the fixed views from the screen width, and filling then replaces their texts, images and
 * underline width, taking nearly all wording and image choices from MyCommercialTenantRules. Only
 * the level marks are created during filling, so they must be cleared before each redraw. The row
 * number stored by filling is what a later tap on the remark name reports.
 */
#include "Promotion/MyCommercialTenantCell.h"

#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Promotion/MyCommercialTenantRules.h"

namespace {

// Creates a label and adds it to the given parent; its frame is therefore in that parent's
// coordinates.
Kit::Label *tenantLabel(Kit::View *content, const QRectF &frame, const QFont &font, const QColor &colour = Qt::black)
{
    auto *label = new Kit::Label(frame);
    label->setFont(font);
    label->setTextColor(colour);
    content->addSubview(label);
    return label;
}

} // namespace

MyCommercialTenantCell::MyCommercialTenantCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    setAccessoryType(Kit::TableViewCellAccessoryType::DisclosureIndicator);
    const double W = Kit::Screen::width();
    Kit::View *content = contentView();
    avatarView = new Kit::ImageView(QRectF(10, 5, 45, 45));
    // Half of the 45-point side, which together with clipping makes the picture a circle.
    avatarView->setCornerRadius(22.5);
    avatarView->setClipsToBounds(true);
    content->addSubview(avatarView);
    // Covers the avatar's lower right corner. It is added after the avatar, so it lies on top, and
    // to the content view, so the avatar's round clipping does not cut it.
    badgeView = new Kit::ImageView(QRectF(40, 40, 15, 15));
    badgeView->setCornerRadius(7.5);
    badgeView->setClipsToBounds(true);
    content->addSubview(badgeView);
    // The left column ends at two thirds of the width: on a 375-point screen this area runs from
    // 60 to 250, and the right column starts there.
    remarkArea = new Kit::Control(QRectF(60, 8, 2 * W / 3 - 60, 20));
    content->addSubview(remarkArea);
    remarkLabel = tenantLabel(remarkArea, QRectF(0, 0, 2 * W / 3 - 60, 20), Kit::boldSystemFont(14));
    // The handler reads the row at tap time, so a reused cell reports the row it was last filled
    // for. Without a callback the tap is ignored.
    remarkArea->addTarget(this, [this] {
        if (remarkTapped)
            remarkTapped(m_row);
    });
    underline = new Kit::View(QRectF(60, 25, 85, 1));
    underline->setBackgroundColor(Qt::black);
    content->addSubview(underline);
    shopTypeView = new Kit::ImageView(QRectF(60, 30, 15, 15));
    content->addSubview(shopTypeView);
    nicknameLabel = tenantLabel(content, QRectF(85, 30, 2 * W / 3 - 60, 20), Kit::systemFont(12));
    levelLabel = tenantLabel(content, QRectF(60, 50, 2 * W / 3 - 60, 15), Kit::systemFont(10));
    levelLabel->setText(QStringLiteral("等级："));
    numberLabel = tenantLabel(content, QRectF(2 * W / 3, 30, W / 3 - 30, 20), Kit::systemFont(10));
    phoneLabel = tenantLabel(content, QRectF(2 * W / 3, 10, W / 3 - 20, 15), Kit::systemFont(10));
    dateLabel = tenantLabel(content, QRectF(2 * W / 3, 50, W / 3 - 10, 15), Kit::systemFont(9), Qt::lightGray);
}

// Every view that depends on the record is set again here, because a reused cell still shows the
// previous merchant.
void MyCommercialTenantCell::fill(const MyCommercialTenantModel &model, int row)
{
    m_row = row;
    avatarView->setImageWithURL(QUrl(model.logoUrl), QStringLiteral("我的默认头像"));
    // The image names stand as the views' object names (what a test reads).
    badgeView->setImageNamed(MyCommercialTenantRules::badgeImage(model.isPass));
    badgeView->setObjectName(MyCommercialTenantRules::badgeImage(model.isPass));
    remarkLabel->setText(MyCommercialTenantRules::remarkTitle(model));
    remarkLabel->setTag(1000 + row);
    // Only the width varies: 85 for the placeholder, otherwise the measured width of the remark's
    // first line.
    underline->setFrame(QRectF(60, 25, MyCommercialTenantRules::remarkUnderlineWidth(model), 1));
    shopTypeView->setImageNamed(MyCommercialTenantRules::shopTypeImage(model.online_offline));
    shopTypeView->setObjectName(MyCommercialTenantRules::shopTypeImage(model.online_offline));
    nicknameLabel->setText(MyCommercialTenantRules::nicknameText(model));
    drawLevel(model.level);
    numberLabel->setText(MyCommercialTenantRules::numberText(model));
    phoneLabel->setText(MyCommercialTenantRules::phoneText(model));
    dateLabel->setText(MyCommercialTenantRules::dateText(model));
}

// Marks the level inside the level label, with a dash for no hearts or a row of hearts. Tags
// identify the drawn views so that the next call can find and remove them.
void MyCommercialTenantCell::drawLevel(int level)
{
    // What an earlier use of this row drew goes first.
    QList<int> stale { MyCommercialTenantRules::kDashTag };
    // Looks for the largest possible number of hearts, since the earlier level may have been
    // higher than the new one.
    for (int i = 0; i < MyCommercialTenantRules::kMaxHearts; ++i)
        stale << MyCommercialTenantRules::kFirstHeartTag + i;
    for (int tag : stale) {
        while (Kit::View *old = levelLabel->viewWithTag(tag)) {
            // Clearing the tag first keeps the next search from returning this same view, so the
            // loop moves on.
            old->setTag(0);
            old->removeFromSuperview();
        }
    }
    const int hearts = MyCommercialTenantRules::heartCount(level);
    if (hearts == 0) {
        auto *dash = new Kit::View(QRectF(40 - 10, levelLabel->frame().height() / 2, 20, 1));
        dash->setBackgroundColor(QColor(0x80, 0x80, 0x80));
        dash->setTag(MyCommercialTenantRules::kDashTag);
        levelLabel->addSubview(dash);
        return;
    }
    for (int i = 0; i < hearts; ++i) {
        // Hearts are 12 wide at a step of 15, leaving gaps of 3: level 3 puts them at x 25, 40 and
        // 55.
        auto *heart = new Kit::ImageView(QRectF(25 + 15 * i, 0, 12, 12));
        heart->setImageNamed(QStringLiteral("ico-heart"));
        heart->setTag(MyCommercialTenantRules::kFirstHeartTag + i);
        levelLabel->addSubview(heart);
    }
}
