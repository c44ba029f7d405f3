#pragma once

#include "Kit/TableViewCell.h"
#include "GoodsDetail/Models/GoodsDeailVendorModel.h"

#include <QPointer>

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// The freight row: "运费" and the first vendor's freight text.
class GoodsDetailFreightCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    GoodsDetailFreightCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    void FillCellWithModel(const GoodsDeailVendorModelList &vendors);

    QPointer<Kit::Label> FreightLab;
};
