#pragma once

#include "Plaza/ShopFront/PGFloorCell.h"

namespace Kit {
class Button;
} // namespace Kit

// Three pictures side by side; a tap reports the row's last item whose Id equals the button's tag, or an empty item.
class PGF3CCell : public PGFloorCell
{
    Q_OBJECT

public:
    explicit PGF3CCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                const QString &reuseIdentifier = QString());

    void FillCellWithModel(const std::shared_ptr<PGSectionModel> &model) override;

    Kit::Button *Btn1 = nullptr;
    Kit::Button *Btn2 = nullptr;
    Kit::Button *Btn3 = nullptr;
};
