/*
 * Declares a PlazaSectionCell with four named pointers into the base class's buttons, in list
 * order; a button not there leaves its pointer null.
 */
#pragma once

#include "Plaza/PlazaSectionCell.h"

// The plaza's "D" row: see PlazaSectionCell.
class TypeDCell : public PlazaSectionCell
{
    Q_OBJECT

public:
    explicit TypeDCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                      const QString &reuseIdentifier = QString());

    Kit::Button *BtnD1 = nullptr;
    Kit::Button *BtnD2 = nullptr;
    Kit::Button *BtnD3 = nullptr;
    Kit::Button *BtnD4 = nullptr;
};
