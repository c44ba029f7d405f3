#pragma once

#include "Cart/Models/MyShoppingCartModel.h"
#include "Kit/TableViewCell.h"

#include <QVariant>

// One goods line of the confirmation's goods list: picture, name, spec text, the special-price or
// promotion tag with its end date, the unit price, the purchase-limit tag and the quantity. The
// content is rebuilt on every fill, so a reused row carries nothing over.
class MySubmitOrderCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    explicit MySubmitOrderCell(const QString &reuseIdentifier);

    void FillCellWith(const MyShoppingCartModel &line);
    // The text as JSON when it is an array; nothing otherwise.
    static QVariant jiexiFromJsonString(const QString &text);
    // "%@;" of every "value".
    static QString specText(const QString &specArray);
};
