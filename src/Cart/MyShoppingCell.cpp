/*
 * Lays out one cart row, fills it from a shared cart line and turns taps and typing into reports
 * to its owner. FillCellWith() has to bind a line first, as without one the steps and the end of
 * typing do nothing. A new quantity goes from the field through MyShoppingCellRules to report()
 * and on to ChangeNumBlock; the cell itself does not write it to the line. Selection differs: it
 * is stored in the shared line at once and announced afterwards.
 */
#include "Cart/MyShoppingCell.h"

#include "Cart/MyShoppingCartRules.h"
#include "Common/Community/ShareMethod.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/ReplyValue.h"

namespace {

const QColor cellAccentRed(255, 61, 0);
const QColor cellPromotionBlue(0, 147, 252);
const QColor cellFieldGrey(240, 240, 240);
const QColor cellTextGrey(116, 116, 116);

Kit::Button *cellStepButton(const QRectF &frame, const QString &title, QWidget *parent)
{
    auto *button = new Kit::Button(frame, parent);
    button->setTitle(title);
    button->setTitleColor(Qt::gray);
    button->titleLabel()->setFont(Kit::systemFont(18));
    button->setBackgroundColor(cellFieldGrey);
    return button;
}

} // namespace

// Sets up what is the same for every line. Widths come from the screen, not from the cell: at 375
// points the name is 235 wide and ends at 340, leaving 35 on the right.
MyShoppingCell::MyShoppingCell(const QString &reuseIdentifier)
    : Kit::TableViewCell(Kit::TableViewCellStyle::Default, reuseIdentifier)
{
    const double W = Kit::Screen::bounds().width();
    Kit::View *content = contentView();

    SelectBtn = new Kit::Button(QRectF(5, 25, 20, 20), content);
    SelectBtn->setImage(QStringLiteral("ico_unselected"), Kit::ControlState::Normal);
    SelectBtn->setImage(QStringLiteral("ico_selected"), Kit::ControlState::Selected);
    SelectBtn->addTarget(this, [this] { Select(); });

    GoodsImage = new Kit::ImageView(QRectF(30, 10, 70, 70), content);

    NameLab = new Kit::Label(QRectF(105, 5, W - 140, 35), content);
    NameLab->setFont(Kit::systemFont(12));
    NameLab->setTextColor(Qt::black);
    NameLab->setNumberOfLines(2);

    SpecLab = new Kit::Label(QRectF(105, 40, W - 140, 10), content);
    SpecLab->setFont(Kit::systemFont(10));
    SpecLab->setTextColor(cellTextGrey);

    // Starting at width 0 with clipping on keeps both labels inside hidden. They take 30 and 60
    // points, so a width of 90 shows them in full.
    KindView = new Kit::View(QRectF(105, 55, 0, 15), content);
    KindView->setClipsToBounds(true);
    KindLab = new Kit::Label(QRectF(0, 0, 30, 15), KindView);
    KindLab->setTextAlignment(Qt::AlignCenter);
    KindLab->setTextColor(Qt::white);
    KindLab->setFont(Kit::boldSystemFont(10));
    EndDateLab = new Kit::Label(QRectF(30, 0, 60, 15), KindView);
    EndDateLab->setTextAlignment(Qt::AlignCenter);
    EndDateLab->setFont(Kit::boldSystemFont(10));
    EndDateLab->setBorderWidth(1);

    PriceLab = new Kit::Label(QRectF(105, 70, W / 2, 20), content);
    PriceLab->setTextColor(cellAccentRed);
    PriceLab->setFont(Kit::boldSystemFont(15));

    SubtractBtn = cellStepButton(QRectF(30, 85, 20, 20), QStringLiteral("-"), content);
    SubtractBtn->addTarget(this, [this] { SubtractNum(); });
    // The field runs from 49.5 to 79.5 while the buttons end at 50 and begin at 79, so they
    // overlap by half a point on each side and leave no gap.
    NumFiled = new Kit::TextField(QRectF(49.5, 85, 30, 20), content);
    NumFiled->setBackgroundColor(cellFieldGrey);
    NumFiled->setTextColor(Qt::gray);
    NumFiled->setFont(Kit::systemFont(15));
    NumFiled->setTextAlignment(Qt::AlignCenter);
    NumFiled->setKeyboardType(Kit::KeyboardType::NumberPad);
    NumFiled->setBorderStyle(Kit::TextBorderStyle::None);
    NumFiled->setDelegate(this);
    AddBtn = cellStepButton(QRectF(79, 85, 20, 20), QStringLiteral("+"), content);
    AddBtn->addTarget(this, [this] { AddNum(); });

    XGLab = new Kit::Label(QRectF(105, 90, 0, 15), content);
    XGLab->setTextAlignment(Qt::AlignCenter);
    XGLab->setTextColor(Qt::black);
    XGLab->setFont(Kit::systemFont(10));
    XGLab->setBorderColor(Qt::black);
    XGLab->setBorderWidth(1);
}

// Cells are reused, so whatever one line sets has to be set or reset for the next. A null line
// only clears Model, which turns off stepping and typing.
void MyShoppingCell::FillCellWith(const std::shared_ptr<MyShoppingCartModel> &line)
{
    Model = line;
    if (!line)
        return;
    SelectBtn->setSelected(line->isSelected());
    GoodsImage->setImageWithURL(QUrl(line->img));
    NameLab->setText(line->name);
    SpecLab->setText(MyShoppingCellRules::specText(line->spec_array));

    const bool special = line->Is_special_price();
    const bool promotion = line->isCX();
    // A line that is both special-price and promotion shows the special-price tag in red, as
    // special is looked at first in both choices below.
    if (special || promotion) {
        const QColor colour = special ? cellAccentRed : cellPromotionBlue;
        KindView->setFrame(QRectF(105, 55, 90, 15));
        KindLab->setText(special ? QStringLiteral("特价") : QStringLiteral("促销"));
        KindLab->setBackgroundColor(colour);
        EndDateLab->setText(QStringLiteral("%1截止").arg(ShareMethod::GetGWCDate(line->zend_date, true)));
        EndDateLab->setTextColor(colour);
        EndDateLab->setBorderColor(colour);
    } else {
        KindView->setFrame(QRectF(105, 55, 0, 15));
        KindLab->setText(QString());
        EndDateLab->setText(QString());
    }

    PriceLab->setText(MyShoppingCellRules::priceText(*line));
    // The field takes the line's own quantity, so a refill discards typed or stepped numbers that
    // have not been accepted.
    NumFiled->setText(ReplyValue::text(line->number));

    XGLab->setHidden(!line->isXG());
    if (line->isXG()) {
        const QString text = QStringLiteral("限购%1台").arg(ReplyValue::intValue(line->xgnum));
        // The text is measured at size 12 but drawn at 10, and 10 points are added, so the border
        // keeps clear of it: a measured 48 gives a frame 58 wide.
        const double t = ShareMethod::sizeWithString(text, Kit::systemFont(12), 1000, 20).width();
        XGLab->setText(text);
        XGLab->setFrame(QRectF(105, 90, t + 10, 15));
    }
}

// The line is marked before the block is called, so an owner that works out totals or the
// select-all state from the lines inside the block sees the new selection.
void MyShoppingCell::Select()
{
    const bool selected = !SelectBtn->isSelected();
    SelectBtn->setSelected(selected);
    if (!Model)
        return;
    Model->Selected = selected ? 1 : 0;
    if (GoodSelectBlock)
        GoodSelectBlock(Model->Id, selected);
}

// Counts on from the field, not from the accepted quantity, so quick taps add up: from 2, two
// allowed taps report 3 and then 4 without waiting for a reply. When the rule gives no value,
// nothing changes.
void MyShoppingCell::AddNum()
{
    if (!Model)
        return;
    if (const auto next = MyShoppingCellRules::added(NumFiled->text(), *Model)) {
        NumFiled->setText(QString::number(*next));
        report(*next);
    }
}

void MyShoppingCell::SubtractNum()
{
    if (!Model)
        return;
    // Unlike adding, this rule gets only the field's text and none of the line's limits.
    if (const auto next = MyShoppingCellRules::subtracted(NumFiled->text())) {
        NumFiled->setText(QString::number(*next));
        report(*next);
    }
}

void MyShoppingCell::textFieldDidBeginEditing(Kit::TextField *textField)
{
    if (EditingBlock)
        EditingBlock(textField);
}

// Asked before an edit is applied; false leaves the text alone. Typing 5 after "12" arrives as
// location 2, length 0 and replacement "5".
bool MyShoppingCell::shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                                   const QString &replacement)
{
    return MyShoppingCellRules::shouldChange(textField->text(), location, length, replacement);
}

void MyShoppingCell::textFieldDidEndEditing(Kit::TextField *textField)
{
    if (!Model)
        return;
    const auto end = MyShoppingCellRules::endOfTyping(textField->text(), *Model);
    if (end.overLimit)
        Kit::Toast::show(QStringLiteral("超出限购数量"));
    // The corrected text goes in before the report, because the block may refill this row and what
    // it puts there must stand.
    textField->setText(end.fieldText);
    report(end.reported);
}

// The old quantity passed on is the line's accepted one, not the field's previous number: with 2
// accepted and the field stepped to 4, the block gets 4 and 2.
void MyShoppingCell::report(int quantity)
{
    if (!ChangeNumBlock || !Model)
        return;
    // The row may be refilled from inside the block; keep the line alive meanwhile.
    const std::shared_ptr<MyShoppingCartModel> line = Model;
    ChangeNumBlock(quantity, ReplyValue::intValue(line->number), line->Id, line);
}
