#pragma once

#include "Kit/TableViewCell.h"

class MyMessageModel;
namespace Kit {
class ImageView;
class Label;
class View;
} // namespace Kit

// A row of the message centre: icon with its red badge, name, latest message and its time.
class MyMessageCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    MyMessageCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    // Fills every view from the row; the badge shows from a count of 1 on, also when the cell
    // showed another row before.
    void FillCellWithModle(const MyMessageModel &model);

    Kit::ImageView *IconIMG = nullptr;
    Kit::Label *CountLab = nullptr;
    Kit::Label *TitleLab = nullptr;
    Kit::Label *DesLab = nullptr;
    Kit::Label *TimeLab = nullptr;
    Kit::View *separator = nullptr;

    // The row height: a fifth of the screen width (5.29 of them fit across).
    static double rowHeight();
};
