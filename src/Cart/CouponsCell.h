#pragma once

#include "Kit/TableViewCell.h"

#include <QColor>

class YHJModel;
namespace Kit {
class ImageView;
class Label;
class View;
}

// A coupon as a two-part ticket: face value and threshold on the left, goods scope, code and
// validity on the right, red while usable and grey once used or expired.
class CouponsCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    CouponsCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    void FillCellWithModel(const YHJModel &model);
    // true the red look, false the grey.
    void setSelectedImage(bool red);
    // A dashed line (3 on, 1 off) of `color` from the rectangle's origin across its width.
    static Kit::View *imaginaryLine(const QRectF &rect, Kit::View *superView, const QColor &color);
    static QString GetTimeFromBeginTimeStr(const QString &begin, const QString &end);
    static QString BackTimeStr(const QString &serverDate);

    Kit::ImageView *BGIMGView = nullptr;
    Kit::ImageView *BGIMGView2 = nullptr;
    Kit::Label *PriceLab = nullptr;
    Kit::Label *UseCondition = nullptr;
    Kit::Label *UseFrameLab = nullptr;
    Kit::Label *NoLab = nullptr;
    Kit::Label *UseTimeLab = nullptr;
};
