/*
 * Declares a PlazaSectionCell whose BtnA points at a button the base class holds, not at one of
 * its own.
 */
#pragma once

#include "Plaza/PlazaSectionCell.h"

// The plaza's "A" row: see PlazaSectionCell.
class TypeACell : public PlazaSectionCell
{
    Q_OBJECT

public:
    explicit TypeACell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                      const QString &reuseIdentifier = QString());

    Kit::Button *BtnA = nullptr;
};
