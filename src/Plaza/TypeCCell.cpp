/*
 * Names the section "TypeC" for PlazaSectionCell and keeps its first three buttons in order.
 */
#include "Plaza/TypeCCell.h"

TypeCCell::TypeCCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : PlazaSectionCell(style, reuseIdentifier, QStringLiteral("TypeC"))
{
    BtnC1 = buttons.value(0);
    BtnC2 = buttons.value(1);
    BtnC3 = buttons.value(2);
}
