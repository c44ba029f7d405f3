/*
 * Names the section "TypeD" for PlazaSectionCell and keeps its first four buttons in list order.
 */
#include "Plaza/TypeDCell.h"

TypeDCell::TypeDCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : PlazaSectionCell(style, reuseIdentifier, QStringLiteral("TypeD"))
{
    BtnD1 = buttons.value(0);
    BtnD2 = buttons.value(1);
    BtnD3 = buttons.value(2);
    BtnD4 = buttons.value(3);
}
