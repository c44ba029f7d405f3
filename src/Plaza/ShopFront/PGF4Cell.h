#pragma once

#include "Plaza/ShopFront/PGFloorCell.h"

#include <array>

namespace Kit {
class Button;
} // namespace Kit

// A picture block (W / 2) with an optional head (W / 7.6) and foot (W / 11.4) picture, laid out by the row's type "F4A" to "F4D"; a tap on the block reports the row.
class PGF4Cell : public PGFloorCell
{
    Q_OBJECT

public:
    explicit PGF4Cell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                const QString &reuseIdentifier = QString());

    void FillCellWithModel(const std::shared_ptr<PGSectionModel> &model) override;

    // The frames of head, block and foot for a row type at screen width W (the construction
    // layout for any other type).
    static std::array<QRectF, 3> layoutFor(const QString &type, double W);

    Kit::Button *HeadBtn = nullptr;
    Kit::Button *BtnA = nullptr;
    Kit::Button *FootBtn = nullptr;
};
