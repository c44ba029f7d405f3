#pragma once

#include "Kit/TableViewCell.h"

#include <QPointer>

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// One plan row of the chooser: two lines and the check picture at the right.
class GoodsDetailStageCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    GoodsDetailStageCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    void fill(const QString &first, const QString &second, const QString &picture);

    QPointer<Kit::Label> textLabel;
    QPointer<Kit::Label> detailTextLabel;
    QPointer<Kit::ImageView> checkView;
    QString pictureName; // the picture shown at the right
};
