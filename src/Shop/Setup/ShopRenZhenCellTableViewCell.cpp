/*
 * Shows one form row and carries its edits back to the model. fillCellWithModel puts a row into
 * the cell; when editing ends, the text is checked under the row's key, and an accepted one is
 * written to the model before the page hears of it. The cell shares the model with its owner, so
 * the row keeps the value when the cell is filled with another one.
 */
#include "Shop/Setup/ShopRenZhenCellTableViewCell.h"

#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Toast.h"
#include "Shop/Setup/CertificationFieldRules.h"
#include "Shop/Setup/Models/ShopRenZhenModel.h"

ShopRenZhenCellTableViewCell::ShopRenZhenCellTableViewCell(Kit::TableViewCellStyle style,
                                                           const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    TitleLab = new Kit::Label;
    TitleLab->setFont(Kit::systemFont(14));
    TitleLab->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    contentView()->addSubview(TitleLab);
    TextFiled = new Kit::TextField;
    TextFiled->setFont(Kit::systemFont(14));
    TextFiled->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TextFiled->setDelegate(this);
    contentView()->addSubview(TextFiled);
    Kit::NotificationCenter::defaultCenter().addObserver(
        this, QStringLiteral("ClearTextFiled"), [this](const Kit::Notification &) { ClearTextFiled(); });
}

ShopRenZhenCellTableViewCell::~ShopRenZhenCellTableViewCell()
{
    // The observer's lambda holds a bare `this`; left registered, the next "ClearTextFiled" would
    // call into a destroyed cell.
    Kit::NotificationCenter::defaultCenter().removeObserver(this);
}

void ShopRenZhenCellTableViewCell::fillCellWithModel(const std::shared_ptr<ShopRenZhenModel> &model)
{
    // Taken over even when null: the old texts stay visible, but the end of editing then changes
    // no row.
    Model = model;
    if (!model)
        return;
    TextFiled->setKeyboardType(model->Key == u"contact_phone" ? Kit::KeyboardType::NumberPad
                                                              : Kit::KeyboardType::Default);
    TextFiled->setUserInteractionEnabled(model->IsNeedEditng);
    TitleLab->setText(model->Title);
    TextFiled->setPlaceholder(model->PlaceHolder);
    TextFiled->setText(model->InputStr);
    // The field's frame depends on IsNeedEditng, so a reused cell has to be laid out again for its
    // new row.
    layoutSubviews();
}

void ShopRenZhenCellTableViewCell::layoutSubviews()
{
    Kit::TableViewCell::layoutSubviews();
    // In a cell 320 wide the field runs from 160 to 300 when editable and from 120 to 280 when
    // read-only.
    const double w = width();
    const double h = height();
    TitleLab->setFrame(QRectF(10, 0, w / 2, h));
    // A read-only value or placeholder gets more room: 40 pt further left, half the row wide.
    if (!Model || Model->IsNeedEditng)
        TextFiled->setFrame(QRectF(w / 2, 0, w / 2 - 20, h));
    else
        TextFiled->setFrame(QRectF(w / 2 - 40, 0, w / 2, h));
}

void ShopRenZhenCellTableViewCell::ClearTextFiled()
{
    // Empties the view alone; the model keeps InputStr, and the next fillCellWithModel shows it
    // again.
    TextFiled->setText(QString());
}

bool ShopRenZhenCellTableViewCell::isValidateEmail(const QString &text)
{
    return CertificationFieldRules::isValidateEmail(text);
}

void ShopRenZhenCellTableViewCell::textFieldDidBeginEditing(Kit::TextField *)
{
    if (TextStatsBlock)
        TextStatsBlock(true);
}

bool ShopRenZhenCellTableViewCell::textFieldShouldReturn(Kit::TextField *textField)
{
    textField->resignFirstResponder();
    return true;
}

void ShopRenZhenCellTableViewCell::textFieldDidEndEditing(Kit::TextField *textField)
{
    if (!Model)
        return;
    const QString text = textField->text();
    const auto verdict = CertificationFieldRules::check(Model->Key, text);
    if (!verdict.accepted) {
        if (!verdict.toast.isEmpty())
            Kit::Toast::show(verdict.toast);
        // InputStr keeps the last accepted value and the page is not called; the refused text
        // stays in the field for correction.
        Model->IsVaild = false;
        return;
    }
    textField->setBackgroundColor(Qt::transparent);
    if (!MessageCallBackBlock)
        return;
    Model->IsVaild = true;
    Model->InputStr = text;
    // The page may reload the table from the block; the row is up to date by then.
    const auto block = MessageCallBackBlock;
    // Called through a local copy, so the running function survives if the page replaces
    // MessageCallBackBlock during the call.
    block({{Model->Key, text}});
}
