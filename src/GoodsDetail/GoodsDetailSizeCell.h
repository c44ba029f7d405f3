#pragma once

#include "Kit/TableViewCell.h"
#include "GoodsDetail/Models/GoodsDetailShowModel.h"

#include <QPointer>

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// The spec row: grey bands above and below, the title ("已选" once chosen) and the chosen spec text.
class GoodsDetailSizeCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    GoodsDetailSizeCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    void FillCellWithModel(const GoodsDetailShowModel &row);

    QPointer<Kit::Label> TitleLab;
    QPointer<Kit::Label> SizeLab;
};
