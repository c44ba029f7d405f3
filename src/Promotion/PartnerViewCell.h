#pragma once

#include "Kit/TableViewCell.h"
#include "Promotion/Models/PartnerInfo.h"

namespace Kit {
class ImageView;
class Label;
class View;
} // namespace Kit

// A row of the partner lists, 70 points high: avatar, name, level icons and rank, shop, phone,
// registration time, the partner's own partner count (own page only) and the withdrawal state.
class PartnerViewCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    PartnerViewCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    // `ownPage`: the partner count shows only on the user's own page.
    void fill(const std::shared_ptr<PartnerInfo> &info, bool ownPage);

    Kit::ImageView *avatarView = nullptr;
    Kit::Label *nameLabel = nullptr;
    Kit::Label *levelCaption = nullptr;
    Kit::View *levelView = nullptr; // the icons, or nothing below level 1
    Kit::Label *noLevelLabel = nullptr; // " --"
    Kit::Label *rankLabel = nullptr;
    Kit::Label *shopLabel = nullptr;
    Kit::Label *phoneLabel = nullptr;
    Kit::Label *registeredLabel = nullptr;
    Kit::Label *countLabel = nullptr;
    Kit::Label *withdrawalLabel = nullptr;
};
