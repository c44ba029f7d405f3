#pragma once

#include "Plaza/ShopFront/PGFloorCell.h"

namespace Kit {
class Button;
} // namespace Kit

// Two pictures side by side; a tap reports the row's last item whose Id equals the button's tag, or an empty item.
class PGF3BCell : public PGFloorCell
{
    Q_OBJECT

public:
    explicit PGF3BCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                const QString &reuseIdentifier = QString());

    void FillCellWithModel(const std::shared_ptr<PGSectionModel> &model) override;

    Kit::Button *Btn1 = nullptr;
    Kit::Button *Btn2 = nullptr;
};
