#pragma once

#include "Kit/TableViewCell.h"


#include <QPointer>

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// The installment row: "分期" in bold and the installment text.
class GoodsDetailFenQiCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    GoodsDetailFenQiCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    void FillCellWithModel(const QString &text);

    QPointer<Kit::Label> FenQiLab;
};
