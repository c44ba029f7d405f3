#pragma once

#include "Cart/ShoppingCartInfo.h"
#include "Kit/AlertView.h"
#include "Kit/TableViewCell.h"
#include "Kit/TextField.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

namespace Kit {
class Button;
class ImageView;
class Label;
} // namespace Kit
class ShopCartCellDelegate;

// The row of one line of the older cart: picture, name, spec, unit price with its price kind,
// the quantity stepper with its typed field, the purchase limit and the delete button. It
// validates a new quantity itself (stock with the typed history, limit) and reports it.
class ShoppingCartCell : public Kit::TableViewCell, public Kit::TextFieldDelegate, public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    explicit ShoppingCartCell(const QString &reuseIdentifier = QStringLiteral("ShoppingCartView"));

    void setProduct(const std::shared_ptr<ShoppingCartInfo> &line);

    // "+" (tag 10701) and "-" (tag 10702).
    void numBtnClicked(Kit::Button *button);
    // Validates the field's text, shows it and reports it when it changed.
    void ValidTextField();
    void deleteClicked();

    bool textFieldShouldBeginEditing(Kit::TextField *textField) override;
    bool shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                       const QString &replacement) override;
    void textFieldDidEndEditing(Kit::TextField *textField) override;
    bool textFieldShouldReturn(Kit::TextField *textField) override;
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

    std::shared_ptr<ShoppingCartInfo> product;
    QStringList mutArray;
    int oldValue = 0;
    int section = 0;
    ShopCartCellDelegate *CellEdited = nullptr;
    std::function<void()> deleteGouWuBlk;

    Kit::ImageView *productImage = nullptr;
    Kit::Label *title = nullptr;
    Kit::Label *info = nullptr;
    Kit::Label *money = nullptr;
    Kit::Label *kindLabel = nullptr;
    Kit::Label *limitLabel = nullptr;
    Kit::Label *number = nullptr;
    Kit::TextField *buyCountText = nullptr;
    Kit::Button *minusButton = nullptr;
    Kit::Button *plusButton = nullptr;
    Kit::Button *deleteButton = nullptr;
};
