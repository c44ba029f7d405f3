/*
 * Shows the form for adding or changing a delivery address and carries it through to the service.
 * The constructor builds the widgets; Address and the isFrom flags are read later by
 * loadAndRefreshData, so they must be set before it runs. A region picked in ChooseView is kept as
 * three AreaInfo levels beside the label's text, and BtnClicked checks the text but sends the ids.
 * The reply goes to saved, which tells the other pages and closes what routeAfterSave names.
 * Whether Address is set decides between changing and adding throughout.
 */
#include "Cart/AddNewAddressView.h"

#include "Cart/AddNewAddressRules.h"
#include "Cart/ChooseAddressView.h"
#include "Cart/SelectAddressView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Switch.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"

#include <QMouseEvent>

namespace {

const QColor addNewAddressGrey(116, 116, 116);
const QColor addNewAddressRed(255, 61, 0);

Kit::Label *addNewAddressCaption(Kit::View *parent, double y, const QString &text)
{
    auto *label = new Kit::Label(QRectF(10, y, 70, 30), parent);
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextColor(addNewAddressGrey);
    label->setFont(Kit::systemFont(14));
    label->setText(text);
    return label;
}

Kit::TextField *addNewAddressField(Kit::View *parent, double y, double f, Kit::TextFieldDelegate *delegate)
{
    // Starts 10 to the right of the 70-wide captions; with f as the screen width less 100 it ends
    // 10 before the edge. The delegate carries both the input limits and the closing of the region
    // picker.
    auto *field = new Kit::TextField(QRectF(90, y, f, 30), parent);
    field->setBackgroundColor(Qt::white);
    field->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->setFont(Kit::systemFont(16));
    field->setBorderStyle(Kit::TextBorderStyle::RoundedRect);
    field->setDelegate(delegate);
    return field;
}

Kit::Button *addNewAddressButton(Kit::View *parent, const QRectF &frame, int tag, const QString &title)
{
    auto *button = new Kit::Button(frame, parent);
    button->setTag(tag);
    button->setTitle(title);
    button->setBackgroundColor(addNewAddressRed);
    button->setTitleColor(Qt::white);
    button->titleLabel()->setFont(Kit::boldSystemFont(18));
    button->setCornerRadius(8);
    return button;
}

// A tap on the region label opens the picker.
class AddNewAddressTapLabel : public Kit::Label
{
public:
    using Kit::Label::Label;
    std::function<void()> tapped;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A finger lifted outside the label is not a tap.
        if (tapped && rect().contains(event->position().toPoint()))
            tapped();
    }
    // Qt sends the release to the widget that accepted the press, so without this the label might
    // not get mouseReleaseEvent at all.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
};

// Covers the page while the region picker is open. It accepts presses and releases so they don't
// reach the form beneath, and a release closes the picker.
class AddNewAddressMask : public Kit::View
{
public:
    using Kit::View::View;
    std::function<void()> tapped;

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (tapped)
            tapped();
    }
};

} // namespace

AddNewAddressView::AddNewAddressView(const QRectF &frame, const QVariantList &data, bool isFromSea)
    : ShareView(frame, data)
    , isFromSeaView(isFromSea)
{
    // build reads isFromSeaView, which is why the flag is set in the initialiser list. Changing it
    // later would not add the card field or the notice.
    build();
}

AddNewAddressView::AddNewAddressView(const QRectF &frame, const QVariantList &data)
    : AddNewAddressView(frame, data, false)
{
}

void AddNewAddressView::build()
{
    const double w = Kit::Screen::width();
    const double h = Kit::Screen::height();
    const double f = w - 100;
    setBackgroundColor(Kit::RGBColor(245, 245, 245));
    setIsBackBtn(true);
    const double top = topImageView ? topImageView->frame().bottom() : 60;
    MainScorllView = new Kit::ScrollView(QRectF(0, top, w, h - top), this);
    MainScorllView->setShowsHorizontalScrollIndicator(false);
    MainScorllView->setShowsVerticalScrollIndicator(false);
    // The height is provisional; the end of build sets it from the last widget.
    auto *content = new Kit::View(QRectF(0, 0, w, h));
    content->setBackgroundColor(Qt::transparent);
    MainScorllView->addSubview(content);

    // y runs down the form by rows. The region row lands at 130 with a card field and at 100
    // without one, so a new row has to move y as well.
    double y = 10;
    addNewAddressCaption(content, y, QStringLiteral("收件人:"));
    sjrText = addNewAddressField(content, y, f, this);
    y += 40;
    addNewAddressCaption(content, y, QStringLiteral("手机号:"));
    sjhText = addNewAddressField(content, y, f, this);
    sjhText->setKeyboardType(Kit::KeyboardType::NumberPad);
    if (isFromSeaView) {
        y += 40;
        addNewAddressCaption(content, y, QStringLiteral("身份证："));
        IdCardText = addNewAddressField(content, y, f, this);
        // Numbers end in an "X" as often as in a digit: a keyboard with letters, held to digits
        // and a final "X" by the change hook.
        IdCardText->setKeyboardType(Kit::KeyboardType::ASCIICapable);
        y += 40;
    } else {
        y += 50;
    }
    addNewAddressCaption(content, y, QStringLiteral("所在地区:"));
    auto *region = new AddNewAddressTapLabel(QRectF(90, y, f, 30), content);
    region->setBackgroundColor(Qt::white);
    region->setFont(Kit::systemFont(16));
    region->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    region->setUserInteractionEnabled(true);
    // The region is a label rather than a field, so its text comes from a stored address or the
    // picker and not from typing.
    region->tapped = [this] { AddressChooseViewShow(); };
    szdqText = region;
    y += 40;
    addNewAddressCaption(content, y, QStringLiteral("详细地址:"));
    xxdzText = addNewAddressField(content, y, f, this);

    // Caption and switch share one container, so that loadAndRefreshData can hide both at once.
    defaultView = new Kit::View(QRectF(10, xxdzText->frame().bottom() + 5, w - 20, 40), content);
    defaultView->setBackgroundColor(Qt::transparent);
    auto *defaultCaption = addNewAddressCaption(defaultView, 10, QStringLiteral("是否默认:"));
    defaultCaption->setFrame(QRectF(5, 10, 70, 20));
    mSwitch = new Kit::Switch(QRectF(w - 80, 5, 50, 20), defaultView);

    const double buttonY = defaultView->frame().bottom() + 40;
    // The buttons are 120 wide with 10 between them, 250 together, which is the width centred
    // here. Without the delete button loadAndRefreshData centres this one again.
    addbtn = addNewAddressButton(content, QRectF((w - 250) / 2, buttonY, 120, 40), 10900, QStringLiteral("保存"));
    addbtn->addTarget(this, [this] { BtnClicked(); });
    btnDelete = addNewAddressButton(content, QRectF(addbtn->frame().right() + 10, buttonY, 120, 40), 10903,
                                    QStringLiteral("删除地址"));
    btnDelete->addTarget(this, [this] { BtnDeleteClicked(); });
    double bottom = addbtn->frame().bottom() + 20;
    if (isFromSeaView) {
        noticeLabel = new Kit::Label(QRectF(10, bottom, w - 20, 0), content);
        noticeLabel->setFont(Kit::systemFont(10));
        noticeLabel->setNumberOfLines(0);
        noticeLabel->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        noticeLabel->setTextColor(addNewAddressRed);
        noticeLabel->setBackgroundColor(Qt::transparent);
        noticeLabel->setText(AddNewAddressRules::customsNotice(Kit::Bundle::editionName()));
        // The width is fixed and the height measured, with 10000 as a ceiling that leaves room for
        // all the lines. The label starts with height 0 and gets its real frame below.
        const QSizeF size = ShareMethod::sizeWithString(noticeLabel->text(), Kit::systemFont(10), w - 20, 10000);
        noticeLabel->setFrame(QRectF(10, bottom, w - 20, size.height()));
        bottom = noticeLabel->frame().bottom() + 20;
    }
    content->setFrame(QRectF(0, 0, w, bottom));
    // The scroll range must follow the same bottom as the content's frame, or the last rows could
    // not be reached on a small screen.
    MainScorllView->setContentSize(QSizeF(w, bottom));

    // Waits just below the screen, half a screen high. It belongs to the page and not to the
    // scrolled content, so it stays in place when the form scrolls.
    ChooseView = new ChooseAddressView(QRectF(0, h, w, h / 2), this);
    ChooseView->AddressCallBack = [this](const AreaInfoList &choice) { regionChosen(choice); };
}

void AddNewAddressView::loadAndRefreshData()
{
    const double w = Kit::Screen::width();
    addbtn->setTitle(isFromMine ? QStringLiteral("保存") : QStringLiteral("保存并使用"));
    // A new address has nothing to delete, and the fields stay as build left them.
    if (!Address) {
        btnDelete->setHidden(true);
        addbtn->setFrame(QRectF((w - 120) / 2, addbtn->frame().y(), 120, 40));
        setTitleName(QStringLiteral("新增收货人地址"));
        return;
    }
    setTitleName(QStringLiteral("修改收货人地址"));
    sjrText->setText(Address->accept_name);
    sjhText->setText(Address->mobile);
    xxdzText->setText(Address->address);
    // The field exists on the cross-border form alone. It receives the masked number, so an
    // unchanged field hands the masked text to the save.
    if (IdCardText)
        IdCardText->setText(Address->maskedCardNo());
    // Rebuilds the three levels from the stored address, so that a save without a new choice of
    // region still sends its ids and not 0.
    auto level = [](const QVariant &id, const QString &name) {
        auto info = std::make_shared<AreaInfo>();
        info->area_id = AddressObject::regionId(id);
        info->area_name = name;
        return info;
    };
    provinceInfo = level(Address->province, Address->provinceText());
    cityInfo = level(Address->city, Address->cityText());
    districtInfo = level(Address->area, Address->areaText());
    szdqText->setText(Address->regionLine());
    const bool isDefault = AddressObject::regionId(Address->address_default) != 0;
    // The switch of a default address is hidden but turned on, so the default mark can't be taken
    // away here and the save still passes it on.
    defaultView->setHidden(isDefault);
    mSwitch->setOn(isDefault);
}

void AddNewAddressView::endFieldEditing()
{
    // IdCardText is null on the domestic form, hence the check in the loop.
    for (Kit::TextField *field : { sjrText, sjhText, IdCardText, xxdzText }) {
        if (field)
            field->resignFirstResponder();
    }
}

void AddNewAddressView::AddressChooseViewShow()
{
    const double w = Kit::Screen::width();
    const double h = Kit::Screen::height();
    endFieldEditing();
    // A mask that is already there is kept; a second one would remain on the page, since
    // AddressChooseViewHide removes just the one in MaskView.
    if (!MaskView) {
        auto *mask = new AddNewAddressMask(QRectF(0, 0, w, h), this);
        mask->setBackgroundColor(Kit::RGBColor(0, 0, 0, 0.3));
        mask->tapped = [this] { AddressChooseViewHide(); };
        mask->show();
        MaskView = mask;
    }
    // The mask was added after the picker and would cover it, so the picker is raised on each
    // opening.
    ChooseView->raise();
    // The picker is half a screen high, so a centre at three quarters of the height fills the
    // lower half.
    Kit::animate(0.3, [this, w, h] { ChooseView->setCenter(QPointF(w / 2, 3 * h / 4)); });
}

void AddNewAddressView::AddressChooseViewHide()
{
    const double w = Kit::Screen::width();
    const double h = Kit::Screen::height();
    QPointer<Kit::View> mask = MaskView;
    // Cleared before the animation ends, so that reopening meanwhile makes a new mask. The
    // callback works on its own pointer and removes the old one; the QPointer turns null if that
    // mask is destroyed first.
    MaskView = nullptr;
    Kit::animate(0.3, [this, w, h] { ChooseView->setCenter(QPointF(w / 2, h + h / 4)); },
                 [mask](bool) {
                     if (mask)
                         mask->removeFromSuperview();
                 });
}

void AddNewAddressView::regionChosen(const AreaInfoList &choice)
{
    // Anything but province, city and district is ignored, and the picker stays open.
    if (choice.size() != 3)
        return;
    provinceInfo = choice.at(0);
    cityInfo = choice.at(1);
    districtInfo = choice.at(2);
    for (const auto &level : choice) {
        if (!level || level->area_name.isEmpty()) {
            // The levels above have already been replaced, so the label is emptied: BtnClicked
            // then refuses to save until a full region is chosen. The picker stays open for that.
            szdqText->setText(QString());
            Kit::Toast::show(QStringLiteral("收货地址信息不全"));
            return;
        }
    }
    szdqText->setText(provinceInfo->area_name + cityInfo->area_name + districtInfo->area_name);
    endFieldEditing();
    AddressChooseViewHide();
}

void AddNewAddressView::textFieldDidBeginEditing(Kit::TextField *)
{
    // Closes the picker as soon as a field is entered, so the two are not open together.
    if (MaskView)
        AddressChooseViewHide();
}

bool AddNewAddressView::shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                                      const QString &replacement)
{
    // Name and street address have no limit here; the phone and card number are judged by the text
    // the edit would leave.
    if (textField == sjhText)
        return AddNewAddressRules::acceptPhoneEdit(textField->text(), location, length, replacement);
    if (textField == IdCardText)
        return AddNewAddressRules::acceptCardNoEdit(textField->text(), location, length, replacement);
    return true;
}

bool AddNewAddressView::checkTel(const QString &text)
{
    if (const auto message = AddNewAddressRules::checkTel(text)) {
        Kit::Toast::show(*message);
        return false;
    }
    return true;
}

void AddNewAddressView::BtnClicked()
{
    // A second tap while the save runs would store the address twice.
    if (m_saving.isRunning())
        return;
    AddNewAddressRules::Input input;
    input.acceptName = sjrText->text();
    input.phone = sjhText->text();
    input.region = szdqText->text();
    input.cardNo = IdCardText ? IdCardText->text() : QString();
    input.crossBorder = isFromSeaView;
    // Name and phone are asked in the same order as in AddNewAddressRules::check, so by the time
    // check runs it can add the region and card messages.
    if (input.acceptName.trimmed().isEmpty()) {
        Kit::Toast::show(QStringLiteral("请填写收件人!"));
        return;
    }
    if (!checkTel(input.phone))
        return;
    if (const auto message = AddNewAddressRules::check(input)) {
        Kit::Toast::show(*message);
        return;
    }
    AddressObject::Form form;
    form.acceptName = input.acceptName;
    form.phone = input.phone;
    form.cardNo = input.cardNo;
    // Tells a form without a card field apart from one whose card number is empty; cardNo is an
    // empty text in both cases.
    form.noCardField = !IdCardText;
    form.address = xxdzText->text();
    // A level that was never set is sent as 0. The region check above looks at the label's text,
    // so text and levels must be changed together.
    form.province = provinceInfo ? provinceInfo->area_id : 0;
    form.city = cityInfo ? cityInfo->area_id : 0;
    form.area = districtInfo ? districtInfo->area_id : 0;
    const QVariant seller = Singleton::shareInstance()->sellerId();
    // The lambda uses form and seller by reference, so it has to run before BtnClicked returns.
    // done is copied into the completion, because the save counts as running until the reply calls
    // it.
    m_saving.run([&](OneAction::Done done) {
        auto *net = new X_Net(this);
        net->completion = [this, done](const QVariant &data, bool, bool) {
            // Called first, whatever the reply says: after a refusal the button must work again,
            // and after a success saved may remove the page.
            done();
            saved(data);
        };
        // The stored address is handed over together with the form, so that forChangedAddress has
        // both the old values and the new.
        if (Address) {
            net->RequestData(20, { { QStringLiteral("addressAction"), QStringLiteral("updateuser_address") },
                                   { QStringLiteral("seller_id"), seller },
                                   { QStringLiteral("Address"),
                                     AddressObject::forChangedAddress(seller.toString(), *Address, form,
                                                                      mSwitch->isOn()) } });
        } else {
            // isFirstAddress goes along with a new address alone; a change depends on the switch.
            net->RequestData(18, { { QStringLiteral("addressAction"), QStringLiteral("adduser_address") },
                                   { QStringLiteral("seller_id"), seller },
                                   { QStringLiteral("Address"),
                                     AddressObject::forNewAddress(seller.toString(), form, isFirstAddress,
                                                                  mSwitch->isOn()) } });
        }
    });
}

void AddNewAddressView::saved(const QVariant &data)
{
    const QVariantMap reply = data.toMap();
    // A reply that is no map, or an empty one, ends here without a message and leaves the form as
    // it was.
    if (reply.isEmpty())
        return;
    const QString message = reply.value(QStringLiteral("Message")).toString();
    // Success is told by this exact text. Any other text is shown to the user as the reason, and
    // the page stays open with its input.
    if (message != u"成功") {
        if (!message.isEmpty())
            Kit::Toast::show(message);
        return;
    }
    Kit::Toast::show(Address ? QStringLiteral("修改成功") : QStringLiteral("添加成功"));
    auto &center = Kit::NotificationCenter::defaultCenter();
    center.postNotificationName(QStringLiteral("refreshData"));
    // An absent "Data" and a null one both give a null newId. contains keeps them apart, and
    // routeAfterSave treats them differently for an order.
    const bool hasData = reply.contains(QStringLiteral("Data"));
    const QVariant newId = reply.value(QStringLiteral("Data"));
    // Hands the id of the changed address to the opener; an added address takes the route below
    // instead.
    if (Address && !Address->address_id.isNull() && BackBlock)
        BackBlock(Address->address_id);
    AddNewAddressRules::SaveFlags flags;
    flags.edit = bool(Address);
    flags.isFromSubmitOrder = isFromSubmitOrder;
    flags.isFromMine = isFromMine;
    flags.isFromUserAddress = isFromUserAddress;
    flags.hasCallback = bool(callback);
    const AddNewAddressRules::SaveRoute route = AddNewAddressRules::routeAfterSave(flags, hasData, newId.isNull());
    // Posted before the switch, while the pages that may be listening have not yet been removed.
    if (route.postAddressInfo)
        center.postNotificationName(QStringLiteral("GetAddressInfo"), nullptr, { { QStringLiteral("Data"), newId } });
    switch (route.next) {
    case AddNewAddressRules::AfterSave::Stay:
        break;
    case AddNewAddressRules::AfterSave::CloseSelf:
        removeFromSuperview();
        break;
    case AddNewAddressRules::AfterSave::CloseAll:
        removeAddressPages();
        break;
    case AddNewAddressRules::AfterSave::BackToOrder:
        callback(newId);
        // The base version is called on purpose of effect: this class's own back() would also call
        // BackBlock with an empty value.
        ShareView::back();
        break;
    }
}

void AddNewAddressView::removeAddressPages()
{
    Kit::View *root = Kit::View::rootView();
    // Without a root view there are no sibling pages to look through, so this page alone goes.
    if (!root) {
        removeFromSuperview();
        return;
    }
    // findChildren returns a list of its own, so removing pages inside the loop does not disturb
    // it. Only direct children of the root are looked at.
    for (QWidget *child : root->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // The address management list belongs to the same family of pages by its class name.
        if (qobject_cast<AddNewAddressView *>(child) || qobject_cast<SelectAddressView *>(child)
            || QLatin1String(child->metaObject()->className()) == QLatin1String("UserAddressView"))
            static_cast<Kit::View *>(child)->removeFromSuperview();
    }
    // Covers a page that still has a parent after the loop, for instance one that is not a direct
    // child of the root.
    if (parentWidget())
        removeFromSuperview();
}

void AddNewAddressView::BtnDeleteClicked()
{
    // The answer arrives in clickedButtonAtIndex, through this page as the delegate; nothing is
    // deleted before that.
    auto *alert = new Kit::AlertView(QStringLiteral("确定删除该地址吗？"), QString(), this, QStringLiteral("取消"),
                                     { QStringLiteral("确定") });
    alert->show();
}

void AddNewAddressView::clickedButtonAtIndex(Kit::AlertView *, int buttonIndex)
{
    // Index 1 is taken as "确定". A form without a stored address has no id to send, and Address is
    // dereferenced below.
    if (buttonIndex != 1 || !Address)
        return;
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        const QString message = data.toMap().value(QStringLiteral("Message")).toString();
        if (message != u"成功") {
            // A refusal says why; a transport failure was told by the service client.
            if (!message.isEmpty())
                Kit::Toast::show(message);
            return;
        }
        // Lists are told to reload first, then this page alone is removed. A refusal leaves it
        // open with its contents.
        Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("refreshData"));
        removeFromSuperview();
    };
    net->RequestData(19, { { QStringLiteral("addressAction"), QStringLiteral("deluser_address") },
                           { QStringLiteral("id"), Address->address_id },
                           { QStringLiteral("user_id"), Singleton::shareInstance()->sellerIdText() } });
}

void AddNewAddressView::Viewback()
{
    back();
}

// Leaving without a save hands BackBlock an empty QVariant, where saved passes the id of the
// changed address, so the opener can tell the two apart.
void AddNewAddressView::back()
{
    ShareView::back();
    if (BackBlock)
        BackBlock(QVariant());
}
