/*
 * Declares a PlazaSectionCell with three named pointers into the base class's buttons, in list
 * order; a button not there leaves null.
 */
#pragma once

#include "Plaza/PlazaSectionCell.h"

// The plaza's "C" row: see PlazaSectionCell.
class TypeCCell : public PlazaSectionCell
{
    Q_OBJECT

public:
    explicit TypeCCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                      const QString &reuseIdentifier = QString());

    Kit::Button *BtnC1 = nullptr;
    Kit::Button *BtnC2 = nullptr;
    Kit::Button *BtnC3 = nullptr;
};
