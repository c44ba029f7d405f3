#pragma once

#include "Kit/TableViewCell.h"
#include "GoodsDetail/Models/GoodsDeailVendorModel.h"

#include <QPointer>

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// The shop row: the first vendor's logo and name between two bands (no row of the page shows it).
class GoodsDetailShopCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    GoodsDetailShopCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    void FillCellWithModel(const GoodsDeailVendorModelList &vendors);

    QPointer<Kit::ImageView> Icon;
    QPointer<Kit::Label> ShopName;
};
