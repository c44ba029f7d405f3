/*
 * Names the section "TypeA" for PlazaSectionCell and keeps its first button.
 */
#include "Plaza/TypeACell.h"

TypeACell::TypeACell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : PlazaSectionCell(style, reuseIdentifier, QStringLiteral("TypeA"))
{
    BtnA = buttons.value(0);
}
