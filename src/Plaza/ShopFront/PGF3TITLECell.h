#pragma once

#include "Plaza/ShopFront/PGFloorCell.h"

namespace Kit {
class Button;
} // namespace Kit

// A title banner (W / 7.6 high); a tap reports the row.
class PGF3TITLECell : public PGFloorCell
{
    Q_OBJECT

public:
    explicit PGF3TITLECell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                const QString &reuseIdentifier = QString());

    void FillCellWithModel(const std::shared_ptr<PGSectionModel> &model) override;

    Kit::Button *Btn1 = nullptr;
};
