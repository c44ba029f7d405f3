#pragma once

#include "Kit/TableViewCell.h"
#include "Shop/Shelf/Models/ShopInfo.h"

namespace Kit {
class Button;
class ImageView;
class Label;
} // namespace Kit
class ShareButton;
class ShopCellTip;

// A goods of the seller's shop in the shop goods lists: picture, name, stock, sell price,
// profit, the special-price or promotion tag with its dates (special row only), the
// recommended badge, and an edit button with its tip ("编辑" re-prices, "分享" shares). At most
// one tip is open: an edit tap that finds "TipSelect" "1" only closes every tip ("HideTip").
class ShopManageViewCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    static constexpr double plainHeight = 100;
    static constexpr double specialHeight = 120;
    static QString identifierFor(bool specialGood);
    static bool isSpecial(const ShopInfo &info) { return info.zis_special_price || info.isCX; }

    ShopManageViewCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);
    ShopManageViewCell(Kit::TableViewCellStyle style, bool specialGood, const QString &reuseIdentifier);

    // Fills every element again and closes the tip, built for the list's state.
    void setInfo(const std::shared_ptr<ShopInfo> &info, int state);

    void EditBtnClicked();
    void HideTip();

    std::shared_ptr<ShopInfo> info;
    Kit::ImageView *m_imageView = nullptr;
    Kit::Label *label1 = nullptr;
    Kit::Label *label2 = nullptr;
    Kit::Label *label3 = nullptr;
    Kit::Label *label4 = nullptr;
    Kit::Label *tjLabel = nullptr;
    Kit::Label *TJRQLabel = nullptr;
    Kit::ImageView *recommended = nullptr;
    ShareButton *btn = nullptr;
    ShopCellTip *shopTip = nullptr;

private:
    void tipAction(int tag);
};
