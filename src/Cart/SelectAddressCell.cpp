/*
 * Builds one address row from fixed frames, each label placed below or beside the one before it,
 * with a button strip at the bottom. Filling the row writes the texts, picks the default mark's
 * picture and moves the divider and strip up over the hidden identity label. Taps on edit and
 * delete leave through one callback as an action number; the row does not know its own index, so
 * the owner has to bind it.
 */
#include "Cart/SelectAddressCell.h"

#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

namespace {

const QColor addressCellGrey(116, 116, 116);

Kit::Label *addressCellLabel(Kit::View *parent, const QRectF &frame)
{
    auto *label = new Kit::Label(frame, parent);
    label->setTextColor(addressCellGrey);
    label->setFont(Kit::systemFont(12));
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// `w` is the screen width, not the button's: a screen of 400 gives a button 100 wide. `icon` may
// be null when the caller has no later use for the picture view.
Kit::Button *addressCellButton(Kit::View *parent, double x, double w, const QString &title, Kit::ImageView **icon,
                               const QString &image)
{
    auto *button = new Kit::Button(QRectF(x, 5, w / 4, 30), parent);
    button->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The inset of 30 keeps the title clear of the picture, which covers 0 to 20.
    button->setContentEdgeInsets(Kit::EdgeInsets { 0, 30, 0, 0 });
    button->setBackgroundColor(Qt::transparent);
    button->setTitle(title);
    button->setTitleColor(addressCellGrey);
    button->setTitleColor(addressCellGrey, Kit::ControlState::Selected);
    button->titleLabel()->setFont(Kit::systemFont(12));
    auto *view = new Kit::ImageView(QRectF(0, 5, 20, 20), button);
    if (!image.isEmpty())
        view->setImageNamed(image);
    if (icon)
        *icon = view;
    return button;
}

} // namespace

SelectAddressCell::SelectAddressCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    const double w = Kit::Screen::width();
    Kit::View *content = contentView();
    // On a screen 360 wide the name runs from 10 to 120 and the phone from 120 to 240.
    NameLab = addressCellLabel(content, QRectF(10, 20, w / 3 - 10, 20));
    PhoneLab = addressCellLabel(content, QRectF(NameLab->frame().right(), 20, w / 3, 20));
    AddressLab = addressCellLabel(content, QRectF(10, NameLab->frame().bottom() + 5, w - 20, 20));
    IdCardlab = addressCellLabel(content, QRectF(10, AddressLab->frame().bottom() + 5, w - 20, 20));
    line1 = new Kit::View(QRectF(10, IdCardlab->frame().bottom() + 5, w - 20, 1), content);
    line1->setBackgroundColor(Kit::RGBColor(247, 247, 247));
    BGView = new Kit::View(QRectF(0, line1->frame().bottom(), w, 40), content);
    BGView->setBackgroundColor(Qt::transparent);
    DefaultBtn = addressCellButton(BGView, 10, w, QStringLiteral("默认地址"), &DefaultIMG, QString());
    DefaultBtn->addTarget(this, [this] { SetDefault(); });
    EditBtn = addressCellButton(BGView, w / 2, w, QStringLiteral("编辑"), nullptr, QStringLiteral("ico_edit"));
    EditBtn->addTarget(this, [this] { EditAddress(); });
    DeleteBtn = addressCellButton(BGView, 3 * w / 4, w, QStringLiteral("删除"), nullptr, QStringLiteral("ico_delate"));
    DeleteBtn->addTarget(this, [this] { DeleteAddress(); });
}

void SelectAddressCell::FillCellWithModel(const std::shared_ptr<AddressInfo> &model)
{
    const AddressInfo empty;
    // A null model is shown as an empty record, which clears the texts a reused row still holds.
    // `empty` must outlive this reference.
    const AddressInfo &m = model ? *model : empty;
    NameLab->setText(m.accept_name);
    PhoneLab->setText(m.mobile);
    AddressLab->setText(m.oneLineAddress());
    // The list never shows the identity-card number, not even masked.
    IdCardlab->setText(QStringLiteral("身份证：%1").arg(m.maskedCardNo()));
    IdCardlab->setHidden(true);
    defaultImageName = AddressObject::regionId(m.address_default) == 1 ? QStringLiteral("ico_ensure")
                                                                       : QStringLiteral("ico_default");
    DefaultIMG->setImageNamed(defaultImageName);
    const double w = Kit::Screen::width();
    // The divider takes the hidden label's place: the address ends at 65, so the line moves from
    // 95 to 70 and the strip then covers 71 to 111.
    line1->setFrame(QRectF(10, AddressLab->frame().bottom() + 5, w - 20, 1));
    BGView->setFrame(QRectF(0, line1->frame().bottom(), w, 40));
}

void SelectAddressCell::EditAddress()
{
    if (ActionBlock)
        ActionBlock(1);
}

void SelectAddressCell::DeleteAddress()
{
    if (ActionBlock)
        ActionBlock(2);
}

void SelectAddressCell::SetDefault()
{
}
