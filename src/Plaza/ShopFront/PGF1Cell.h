#pragma once

#include "Plaza/ShopFront/PGFloorCell.h"

namespace Kit {
class Button;
class ImageView;
class Label;
}

// The shop header: the header picture, the logo on it and the shop's name; a tap anywhere reports the row.
class PGF1Cell : public PGFloorCell
{
    Q_OBJECT

public:
    explicit PGF1Cell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                const QString &reuseIdentifier = QString());

    void FillCellWithModel(const std::shared_ptr<PGSectionModel> &model) override;

    Kit::Button *BGIMGBtn = nullptr;
    Kit::ImageView *IconIMG = nullptr;
    Kit::Label *TitleLab = nullptr;
};
