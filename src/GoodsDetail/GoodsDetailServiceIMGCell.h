#pragma once

#include "Kit/TableViewCell.h"


#include <QPointer>

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// The service banner at the bottom of the rows, with a line along its top.
class GoodsDetailServiceIMGCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    GoodsDetailServiceIMGCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    void FillCellWithModel(const QString &address);

    QPointer<Kit::ImageView> FootIMG;
};
