#pragma once

#include "Cart/Models/MyShoppingCartModel.h"
#include "Kit/TableViewCell.h"
#include "Kit/TextField.h"

#include <functional>
#include <memory>

namespace Kit {
class Button;
class ImageView;
class Label;
} // namespace Kit

// The row of one cart line: select mark, picture, name, spec, price-kind tag with its end date,
// price, the quantity stepper with its typed field, and the purchase-limit tag. It changes the
// line's selection itself and reports quantity changes to the page, which checks the stock.
class MyShoppingCell : public Kit::TableViewCell, public Kit::TextFieldDelegate
{
    Q_OBJECT

public:
    explicit MyShoppingCell(const QString &reuseIdentifier = QStringLiteral("Cell"));

    void FillCellWith(const std::shared_ptr<MyShoppingCartModel> &line);

    void Select();
    void AddNum();
    void SubtractNum();

    void textFieldDidBeginEditing(Kit::TextField *textField) override;
    bool shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                       const QString &replacement) override;
    void textFieldDidEndEditing(Kit::TextField *textField) override;

    std::shared_ptr<MyShoppingCartModel> Model;
    // (line id, selected)
    std::function<void(const QVariant &, bool)> GoodSelectBlock;
    std::function<void(Kit::TextField *)> EditingBlock;
    // (new quantity, old quantity, line id, line)
    std::function<void(int, int, const QVariant &, const std::shared_ptr<MyShoppingCartModel> &)> ChangeNumBlock;

    Kit::Button *SelectBtn = nullptr;
    Kit::ImageView *GoodsImage = nullptr;
    Kit::Label *NameLab = nullptr;
    Kit::Label *SpecLab = nullptr;
    Kit::View *KindView = nullptr;
    Kit::Label *KindLab = nullptr;
    Kit::Label *EndDateLab = nullptr;
    Kit::Label *PriceLab = nullptr;
    Kit::Button *SubtractBtn = nullptr;
    Kit::TextField *NumFiled = nullptr;
    Kit::Button *AddBtn = nullptr;
    Kit::Label *XGLab = nullptr;

private:
    void report(int quantity);
};
