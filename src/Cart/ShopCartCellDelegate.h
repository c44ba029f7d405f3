#pragma once

#include <QString>

// What a row of the older cart tells its page: a reported quantity (product id, quantity, row,
// section) and the row whose quantity field was entered.
class ShopCartCellDelegate
{
public:
    virtual ~ShopCartCellDelegate() = default;
    virtual void SellCountChanged(const QString &productsId, int newNum, int tag, int section) = 0;
    virtual void CellEdited(int row, int section) = 0;
};
