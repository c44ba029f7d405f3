/*
 * Runs an edit page with one input field, whose texts, limits and request depend on superType. The
 * constructor builds the widgets, then observes text changes and nickname changes. Typing is
 * limited before the change in mode 3 and after it in modes 1 and 4. The button calls NextStep,
 * which checks the input and starts one request. Success closes the page after a nickname or shop
 * edit and opens a further page in modes 2 and 3; a failure leaves the page open for another try.
 */
#include "Account/NickNameView.h"

#include "Account/AccountReply.h"
#include "Account/LoginStore.h"
#include "Account/NickNameRules.h"
#include "Account/ReplyFailureText.h"
#include "Account/UpdatePhoneView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"

namespace {


Kit::Label *caption(const QRectF &frame, const QString &text)
{
    auto *label = new Kit::Label(frame);
    label->setFont(Kit::systemFont(16));
    label->setText(text);
    return label;
}

} // namespace

NickNameView::NickNameView(const QRectF &frame, const QVariantList &data)
    : ShareView(frame, data)
{
    // Must come before the observers: the first registration takes TextField1 as its sender, and
    // the second handler writes to label2.
    build();
    auto &center = Kit::NotificationCenter::defaultCenter();
    center.addObserver(
        this, Kit::TextField::textDidChangeNotification(),
        [this](const Kit::Notification &) { textDidChange(); }, TextField1);
    // saveNickname posts this, with the new name under the same "nick_name" key.
    center.addObserver(this, QStringLiteral("nickChanged"), [this](const Kit::Notification &note) {
        label2->setText(note.userInfo.value(QStringLiteral("nick_name")).toString());
    });
}

void NickNameView::build()
{
    const double W = Kit::Screen::width();
    const NickNameRules::Mode mode = NickNameRules::mode(superType);
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    setTitleName(mode.title);

    const bool phone = superType == 2;
    const bool password = superType == 3;
    const double label1Width = phone ? 130 : 70;
    const double label3Width = phone ? 80 : 70;
    // Mode 3 shows no current value, so its input moves up to just below the title bar; the other
    // modes leave room for the row at 90.
    const double fieldY = password ? topImageView->frame().bottom() + 30 : 150;

    // In mode 3 the two upper labels get an empty frame but are still created, so later code can
    // use label2 without a null test.
    label1 = caption(password ? QRectF() : QRectF(20, 90, label1Width, 30), mode.label1);
    addSubview(label1);
    label2 = caption(password ? QRectF() : QRectF(label1Width + 50, 90, 150, 30), QString());
    label2->setTextColor(Kit::RGBColor(116, 116, 116));
    // The current value has a different source in each mode: the stored login for the phone,
    // superData index 2 for the shop name and 3 for the notice, the shared seller record for the
    // nickname. saveShop's callers rely on the same two indexes.
    switch (superType) {
    case 2:
        label2->setText(LoginStore::text(QStringLiteral("mall_phone")));
        break;
    case 3:
        break;
    case 4:
        label2->setText(superData.value(2).toString());
        break;
    case 5:
        label2->setText(superData.value(3).toString());
        break;
    default: {
        const auto seller = Singleton::shareInstance()->sellerInfo;
        label2->setText(seller ? seller->seller_name : QString());
        break;
    }
    }
    addSubview(label2);
    label3 = caption(QRectF(20, fieldY, label3Width, 30), mode.label3);
    addSubview(label3);

    TextField1 = new Kit::TextField(QRectF(100, fieldY, password ? W - 140 : W - 170, 30));
    TextField1->setBorderStyle(Kit::TextBorderStyle::RoundedRect);
    TextField1->setBorderWidth(1);
    TextField1->setBorderColor(Qt::lightGray);
    TextField1->setFont(Kit::fontWithName(QStringLiteral("Arial"), 16));
    TextField1->setTextColor(Kit::RGBColor(116, 116, 116));
    TextField1->setClearButtonMode(Kit::TextFieldViewMode::WhileEditing);
    // The hint is a placeholder, so that it can never be taken for what the user typed.
    TextField1->setPlaceholder(mode.hint);
    if (phone)
        TextField1->setKeyboardType(Kit::KeyboardType::NumberPad);
    // Routes the field's questions about edits, focus and Return to the methods below.
    TextField1->setDelegate(this);
    addSubview(TextField1);

    const double buttonY = password ? fieldY + 50 : 250;
    if (password) {
        TextField1->setSecureTextEntry(true);
        // Lies over the field's right part and is added after it. The field ends at W - 40, so the
        // button spans W - 90 to W - 70.
        eyeButton = new Kit::Button(QRectF(TextField1->frame().right() - 50, fieldY + 5, 20, 20));
        eyeButton->setImage(QStringLiteral("pw_show_false"));
        eyeButton->setImage(QStringLiteral("pw_show_true"), Kit::ControlState::Selected);
        eyeButton->addTarget(this, [this] {
            // Selected means the password is readable; the secure flag is set from the new state,
            // so the icon and the field cannot drift apart.
            eyeButton->setSelected(!eyeButton->isSelected());
            TextField1->setSecureTextEntry(!eyeButton->isSelected());
        });
        addSubview(eyeButton);
    }

    button1 = new Kit::Button(QRectF(40, buttonY, frame().width() - 80, 40));
    button1->setTitle(mode.button);
    button1->setTitleColor(Qt::white);
    button1->titleLabel()->setFont(Kit::boldSystemFont(18));
    button1->setBackgroundColor(Kit::RGBColor(255, 61, 0));
    button1->setCornerRadius(10);
    button1->addTarget(this, [this] { NextStep(); });
    addSubview(button1);

    if (phone) {
        psLabel = new Kit::Label(QRectF(0, button1->frame().bottom() + 20, W, 20));
        psLabel->setFont(Kit::systemFont(10));
        psLabel->setTextAlignment(Qt::AlignRight);
        psLabel->setText(
            QStringLiteral("*注:更换绑定手机号码后,登录的手机号也更新为最新的手机号码。"));
        addSubview(psLabel);
    }
}

void NickNameView::mousePressEvent(QMouseEvent *event)
{
    // A press on the page itself ends editing before the base class handles the event.
    Kit::endEditing(this);
    ShareView::mousePressEvent(event);
}

// Asked before a change reaches the field: true lets it through, false drops it. Only mode 3 is
// limited here; the nickname and shop name are cut afterwards in textDidChange, where an
// unfinished composition can be recognised.
bool NickNameView::shouldChangeCharactersInRange(Kit::TextField *textField, int location,
                                                 int length, const QString &replacement)
{
    if (superType != 3)
        return true;
    const TextLimit::Edit edit
        = NickNameRules::passwordEdit(textField->text(), location, length, replacement);
    if (edit.accept)
        return true;
    // The field receives the shortened result directly, so an overlong paste keeps its beginning.
    // The method must still return false, or the refused change would be applied on top of that
    // text.
    if (edit.replaceWith)
        textField->setText(*edit.replaceWith);
    return false;
}

void NickNameView::textFieldDidBeginEditing(Kit::TextField *textField)
{
    // Every start of editing empties the field, so text entered earlier does not survive a return
    // to it.
    textField->setText(QString());
}

bool NickNameView::textFieldShouldReturn(Kit::TextField *textField)
{
    textField->resignFirstResponder();
    // Return ends editing and does not submit; the request starts from the button.
    return false;
}

void NickNameView::textDidChange()
{
    const QString text = TextField1->text();
    const QString limited
        = NickNameRules::limitedText(superType, text, TextField1->hasMarkedText());
    // Writing back only a text that was cut lets this settle: 12 characters become 10, and a
    // further call finds nothing to change.
    if (limited != text)
        TextField1->setText(limited);
}

void NickNameView::NextStep()
{
    const QString text = TextField1->text();
    // A message means the input is refused, and no request is sent.
    if (const auto message = NickNameRules::check(superType, text)) {
        Kit::Toast::show(*message);
        return;
    }
    switch (superType) {
    case 2:
        checkMobile(text);
        break;
    case 3:
        checkPassword(text);
        break;
    case 4:
        saveShop(text, superData.value(3).toString(), text);
        // The request carries both the name and the notice, so the one not being edited is passed
        // along with its present value from superData. The last argument is the edited text, which
        // the callback receives.
        break;
    case 5:
        // The text may be empty here, which clears the notice.
        saveShop(superData.value(2).toString(), text, text);
        break;
    default:
        saveNickname(text);
        break;
    }
}

// Shared by all the requests of this page. The fallback wording depends on the mode, and when
// ReplyFailureText returns no text, no toast is shown.
void NickNameView::handleFailure(const QVariant &data, bool networkError)
{
    const QString fallback
        = superType == 3 ? QStringLiteral("密码错误") : QStringLiteral("修改失败");
    if (const auto text = ReplyFailureText::text(data, networkError, fallback))
        Kit::Toast::show(*text);
}

void NickNameView::saveNickname(const QString &text)
{
    auto *net = new X_Net(this);
    // The text is captured by value because the parameter is a reference that may be gone when the
    // reply arrives.
    net->completion = [this, text](const QVariant &data, bool, bool networkError) {
        if (!AccountReply::isSuccessMessage(data)) {
            handleFailure(data, networkError);
            return;
        }
        Kit::Toast::show(QStringLiteral("修改昵称成功"));
        // Posted before the page is removed, so observers are told while it is still in place;
        // removal is the last step, and nothing in the handler touches the page after it.
        Kit::NotificationCenter::defaultCenter().postNotificationName(
            QStringLiteral("nickChanged"), nullptr, { { QStringLiteral("nick_name"), text } });
        removeFromSuperview();
    };
    net->RequestData(66,
                     { { QStringLiteral("sellerAction"), QStringLiteral("seller_set_nickname") },
                       { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                       { QStringLiteral("nick_name"), text } });
}

// Asks about the new number without changing it. On success the number goes to UpdatePhoneView as
// the third list element, and this page stays beneath.
void NickNameView::checkMobile(const QString &text)
{
    auto *net = new X_Net(this);
    net->completion = [this, text](const QVariant &data, bool, bool networkError) {
        if (!AccountReply::isSuccessMessage(data)) {
            handleFailure(data, networkError);
            return;
        }
        auto *page = new UpdatePhoneView(Kit::Screen::bounds(), QVariantList { 1, 0, text });
        page->present(this);
    };
    net->RequestData(65,
                     { { QStringLiteral("sellerAction"), QStringLiteral("seller_check_mobile") },
                       { QStringLiteral("mobile"), text },
                       { QStringLiteral("checkexist"), 0 } });
}

void NickNameView::checkPassword(const QString &text)
{
    // Computed once, so that the digest sent is the very one stored on success.
    const QString digest = ShareMethod::md5(text);
    auto *net = new X_Net(this);
    net->completion = [this, text, digest](const QVariant &data, bool, bool networkError) {
        if (!AccountReply::isSuccessMessage(data)) {
            handleFailure(data, networkError);
            return;
        }
        // Stored only after the server has accepted the password, so a mistyped one leaves the
        // stored login as it was.
        LoginStore::setMd5Password(digest);
        LoginStore::setRememberedPassword(text);
        // The next step is another instance of this same class, presented over the password page.
        auto *page = new NickNameView(Kit::Screen::bounds(), QVariantList { 1, 2 });
        page->present(this);
    };
    net->RequestData(81,
                     { { QStringLiteral("mobile"), LoginStore::text(QStringLiteral("mall_phone")) },
                       { QStringLiteral("password"), digest } });
}

// Sends name and notice together under the seller's id. The saved argument is not sent; it is the
// edited one of the two, kept for the callback.
void NickNameView::saveShop(const QString &name, const QString &announcement, const QString &saved)
{
    auto *net = new X_Net(this);
    net->completion = [this, saved](const QVariant &data, bool, bool networkError) {
        if (!AccountReply::isSuccessMessage(data)) {
            handleFailure(data, networkError);
            return;
        }
        // The callback is optional and runs before removal, so the opener has the new text by the
        // time this page goes.
        if (callback)
            callback(saved);
        removeFromSuperview();
    };
    net->RequestData(29,
                     { { QStringLiteral("goodAction"), QStringLiteral("set_seller") },
                       { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                       { QStringLiteral("name"), name },
                       { QStringLiteral("announcement"), announcement } });
}
