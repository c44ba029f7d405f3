/*
 * Shows one line of the older cart and turns stepper taps and typed text into a checked quantity.
 * Both ways end in the same validation, which lets the cart rules correct the text, shows their
 * messages and tells the page only about a real change. `oldValue` is the quantity last shown or
 * reported and is the basis for that comparison. The page must set the tag, the section and the
 * delegate, since reports name the row by them.
 */
#include "Cart/ShoppingCartCell.h"

#include "Cart/ShopCartCellDelegate.h"
#include "Cart/ShoppingCartRules.h"
#include "Common/Community/ShareMethod.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"

#include <QUrl>

namespace {

const QColor oldCellGrey(116, 116, 116);
const QColor oldCellBorder(220, 220, 220);

// The tag is what numBtnClicked uses to tell plus from minus.
Kit::Button *oldCellStepButton(const QRectF &frame, const QString &text, int tag, QWidget *parent)
{
    auto *button = new Kit::Button(frame, parent);
    button->setTitle(text);
    button->setTitleColor(Qt::black);
    button->setBackgroundColor(Qt::white);
    button->setCornerRadius(5);
    button->setBorderWidth(1);
    button->setBorderColor(oldCellBorder);
    button->setTag(tag);
    return button;
}

} // namespace

ShoppingCartCell::ShoppingCartCell(const QString &reuseIdentifier)
    : Kit::TableViewCell(Kit::TableViewCellStyle::Default, reuseIdentifier)
{
    const double w = Kit::Screen::width();
    Kit::View *content = contentView();
    content->setBackgroundColor(Qt::white);

    productImage = new Kit::ImageView(QRectF(10, 10, 50, 50), content);
    productImage->setContentMode(Kit::ContentMode::ScaleAspectFill);
    productImage->setClipsToBounds(true);

    // On a screen 360 wide the title runs from 70 to 290 and the delete button from 300 to 350.
    title = new Kit::Label(QRectF(70, 10, w - 140, 50), content);
    title->setFont(Kit::systemFont(14));
    title->setTextColor(Qt::black);
    title->setNumberOfLines(0);

    deleteButton = new Kit::Button(QRectF(title->frame().right() + 10, 10, 50, 50), content);
    deleteButton->setBackgroundImage(QStringLiteral("product_manage_bicon_trash"));
    deleteButton->addTarget(this, [this] { deleteClicked(); });

    info = new Kit::Label(QRectF(70, 65, 180, 12), content);
    info->setFont(Kit::systemFont(12));
    info->setNumberOfLines(1);

    // The width starts at 0 because setProduct fits it to the price text.
    money = new Kit::Label(QRectF(70, 82, 0, 15), content);
    money->setFont(Kit::systemFont(12));

    kindLabel = ShareMethod::GetSpecialPricelabel(QString());
    content->addSubview(kindLabel);
    kindLabel->setHidden(true);

    number = new Kit::Label(QRectF(10, 104, 55, 30), content);
    number->setText(QStringLiteral("数量："));
    number->setTextColor(oldCellGrey);
    number->setFont(Kit::systemFont(16));

    // The stepper is laid out from left to right, each part from the one before: minus 65 to 95,
    // field 98 to 168, plus 171 to 201, limit from 206.
    minusButton = oldCellStepButton(QRectF(number->frame().right(), 99, 30, 35), QStringLiteral("-"), 10702, content);
    minusButton->addTarget(this, [this] { numBtnClicked(minusButton); });
    buyCountText = new Kit::TextField(QRectF(minusButton->frame().right() + 3, 99, 70, 35), content);
    buyCountText->setTextAlignment(Qt::AlignCenter);
    buyCountText->setFont(Kit::systemFont(16));
    buyCountText->setKeyboardType(Kit::KeyboardType::NumberPad);
    buyCountText->setReturnKeyType(Kit::ReturnKeyType::Done);
    buyCountText->setBorderStyle(Kit::TextBorderStyle::None);
    buyCountText->setBorderWidth(1);
    buyCountText->setBorderColor(oldCellBorder);
    buyCountText->setDelegate(this);
    plusButton = oldCellStepButton(QRectF(buyCountText->frame().right() + 3, 99, 30, 35), QStringLiteral("+"), 10701, content);
    plusButton->addTarget(this, [this] { numBtnClicked(plusButton); });

    limitLabel = new Kit::Label(QRectF(plusButton->frame().right() + 5, 114, 50, 20), content);
    limitLabel->setTextColor(Qt::red);
    limitLabel->setFont(Kit::systemFont(13));
    limitLabel->setHidden(true);

    ShareMethod::AddLineWithFrame(QRectF(5, 144, w - 10, 1), content);
}

// A null line leaves the old texts on screen, but with `product` empty ValidTextField does
// nothing, so no quantity is reported for it.
void ShoppingCartCell::setProduct(const std::shared_ptr<ShoppingCartInfo> &line)
{
    product = line;
    if (!line)
        return;
    productImage->setImageWithURL(QUrl(line->imgUrl), QStringLiteral("xx_defult"));
    title->setText(line->name);
    info->setText(line->content);
    money->setText(QStringLiteral("单价:￥%1").arg(line->sellPrice));
    money->sizeToFit();
    // sizeToFit supplies the width; position and height go back to fixed values. The kind tag
    // follows the price, so a price 80 wide ends at 150 and puts the tag at 160.
    money->setFrame(QRectF(70, 82, money->frame().width(), 15));
    const bool marked = line->isCX || line->zis_special_price;
    // A line with both marks shows the promotion text. With neither, the text is set all the same
    // but the tag stays hidden.
    kindLabel->setText(line->isCX ? QStringLiteral("促销") : QStringLiteral("特价"));
    kindLabel->setFrame(QRectF(money->frame().right() + 10, 82, kindLabel->frame().width(), kindLabel->frame().height()));
    kindLabel->setHidden(!marked);
    limitLabel->setText(QStringLiteral("限购%1台").arg(line->xgnum));
    limitLabel->setHidden(!line->is_xg);
    buyCountText->setText(line->number);
    // Setting the baseline here keeps a freshly filled row from reporting its own quantity as a
    // change.
    oldValue = line->number.toInt();
}

void ShoppingCartCell::numBtnClicked(Kit::Button *button)
{
    // Empty or non-numeric text reads as 0, so plus makes it 1 and minus does nothing.
    int quantity = buyCountText->text().toInt();
    if (button->tag() == 10701) {
        ++quantity;
    } else {
        // Minus stops at 1: from 2 it goes to 1, from 1 it returns without validating.
        if (quantity < 2)
            return;
        --quantity;
    }
    // ValidTextField reads the field, so the new number has to be written there first.
    buyCountText->setText(QString::number(quantity));
    ValidTextField();
}

void ShoppingCartCell::ValidTextField()
{
    if (!product)
        return;
    const auto v = ShoppingCartRules::validate(buyCountText->text(), mutArray, *product);
    for (const QString &toast : v.toasts)
        Kit::Toast::show(toast);
    // The rules may return another text than the one entered. If 3 is raised to 4 and they answer
    // 3, the field goes back to 3 and, as that equals `oldValue`, nothing is reported.
    buyCountText->setText(v.text);
    const int quantity = v.text.toInt();
    if (quantity == oldValue)
        return;
    // Updated before the report, so a validation that the page sets off while handling it does not
    // report the same quantity again.
    oldValue = quantity;
    if (CellEdited)
        CellEdited->SellCountChanged(product->productsId, quantity, tag(), section);
}

void ShoppingCartCell::deleteClicked()
{
    auto *alert = new Kit::AlertView(QStringLiteral("提示"), QStringLiteral("确认删除"), this, QStringLiteral("取消"),
                                     { QStringLiteral("确定") });
    alert->show();
}

void ShoppingCartCell::clickedButtonAtIndex(Kit::AlertView *, int buttonIndex)
{
    // Index 1 is the confirming button; the deletion itself is left to the owner's callback.
    if (buttonIndex == 1 && deleteGouWuBlk)
        deleteGouWuBlk();
}

bool ShoppingCartCell::textFieldShouldBeginEditing(Kit::TextField *)
{
    // Editing is allowed whatever the page does with this notice.
    if (CellEdited)
        CellEdited->CellEdited(tag(), section);
    return true;
}

bool ShoppingCartCell::shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                                     const QString &replacement)
{
    // Text that is not a number is refused with a message, other refusals are silent.
    switch (ShoppingCartRules::shouldChange(textField->text(), location, length, replacement)) {
    case ShoppingCartRules::Typing::Accept:
        return true;
    case ShoppingCartRules::Typing::NotANumber:
        Kit::Toast::show(QStringLiteral("请输入数字!"));
        return false;
    case ShoppingCartRules::Typing::Refuse:
        return false;
    }
    return false;
}

void ShoppingCartCell::textFieldDidEndEditing(Kit::TextField *textField)
{
    // The history must include this entry before the validation, which receives the whole list.
    // Stepper taps add nothing to it.
    mutArray.append(textField->text());
    ValidTextField();
}

bool ShoppingCartCell::textFieldShouldReturn(Kit::TextField *textField)
{
    // Giving up the focus ends the editing, and that is where the typed quantity is validated.
    textField->resignFirstResponder();
    return true;
}
