#pragma once

#include "Kit/TableViewCell.h"
#include "Promotion/Models/MyCommercialTenantModel.h"

#include <functional>

namespace Kit {
class Control;
class ImageView;
class Label;
class View;
} // namespace Kit

// A merchant row of my merchants, 70 points high: avatar and badge, the tappable remark name with
// its underline, shop type, nickname, level hearts, number, phone and registration day.
class MyCommercialTenantCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    MyCommercialTenantCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    // Fills the row from its record; `row` tags the remark name (1000 + row).
    void fill(const MyCommercialTenantModel &model, int row);

    // A tap on the remark name, with the row it was filled for.
    std::function<void(int row)> remarkTapped;

    Kit::ImageView *avatarView = nullptr;
    Kit::ImageView *badgeView = nullptr;
    Kit::Control *remarkArea = nullptr;
    Kit::Label *remarkLabel = nullptr;
    Kit::View *underline = nullptr;
    Kit::ImageView *shopTypeView = nullptr;
    Kit::Label *nicknameLabel = nullptr;
    Kit::Label *levelLabel = nullptr;
    Kit::Label *numberLabel = nullptr;
    Kit::Label *phoneLabel = nullptr;
    Kit::Label *dateLabel = nullptr;

private:
    void drawLevel(int level);
    int m_row = 0;
};
