/*
 * Runs phone registration, the binding of an outside account and the password reset as a chain of
 * full-screen steps, all of this one class. `superType` decides what the constructor builds and
 * what the main button does; a step that succeeds opens the next one over itself, passing the
 * phone number, and later the password digest, in `data`. Values that must outlive a step, such as
 * the region, the phone and the binding flag, go through LoginStore. The chain ends when
 * removeAllSteps() clears the steps and a notification tells the rest of the app.
 */
#include "Account/RegisterView.h"

#include "Account/AccountInputRules.h"
#include "Account/AccountReply.h"
#include "Account/LoginStore.h"
#include "Account/OutsideLoginRules.h"
#include "Account/ReplyFailureText.h"
#include "Common/CaptureViewController.h"
#include "Common/PhotoEncoding.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/ShareButton.h"
#include "Common/Singleton.h"
#include "Common/UseTipWebView.h"
#include "Common/WebHosts.h"
#include "Kit/Animation.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/PhotoPicker.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/ShareHeaderInfo.h"
#include "Network/X_Net.h"

#include <QMouseEvent>
#include <QPointer>

namespace {

// This view is the delegate of its alerts and of the region sheet, and the tag is how the two
// clickedButtonAtIndex() overloads tell what was answered.
constexpr int kTakenAlertTag = 1000;
constexpr int kBoundElsewhereAlertTag = 1001;
constexpr int kRegisteredAlertTag = 100016;
constexpr int kAreaSheetTag = 1;

QString stepTitle(int step)
{
    // Relies on the order of the step numbers: every step from ForgotPhoneStep upwards gets the
    // password-reset title, so a new registration step needs a lower number.
    return step >= RegisterView::ForgotPhoneStep ? QStringLiteral("忘记密码") : QStringLiteral("注册");
}

} // namespace

RegisterView::RegisterView(const QRectF &frame, const QVariantList &data)
    : ShareView(frame, data)
{
    // The list is [show type, step, phone, password digest]. value() gives an invalid variant past
    // the end, so a shorter list such as {1, CodeStep, phone} simply leaves `password` empty.
    phone = data.value(2).toString();
    password = data.value(3).toString();
    setBackgroundColor(Qt::white);
    setTitleName(stepTitle(superType));

    auto *backButton = new Kit::Button(QRectF(5, 5, 30, 30));
    backButton->setImage(QStringLiteral("ic_menu_back"));
    backButton->addTarget(this, [this] { Pageback(); });
    topImageView->addSubview(backButton);

    // The two steps with a code field ask for a code as soon as they open, without a tap.
    // CheckCode() must come after the build call, because it returns at once on a null button.
    switch (superType) {
    case PhoneStep:
        buildMainButton(buildPhoneStep(), 20);
        GetPhoneAreaInfo();
        break;
    case CodeStep:
        buildMainButton(buildCodeStep(), 40);
        CheckCode(m_codeButton);
        break;
    case PasswordStep:
        buildMainButton(buildPasswordStep(), 40);
        break;
    case IconStep:
        buildMainButton(buildIconStep(), 40);
        break;
    case ForgotPhoneStep:
        buildMainButton(buildForgotPhoneStep(), 40);
        break;
    case ResetStep:
        buildMainButton(buildResetStep(), 40);
        CheckCode(m_codeButton);
        break;
    default:
        break;
    }
}

RegisterView::~RegisterView() = default;

// ---- shared behaviour ----

bool RegisterView::bindingMode()
{
    // The flag lives in the store and not in `data`, so every step sees a change at once;
    // declining the direct login in the taken-number alert sets it to 0.
    return LoginStore::integerValue(LoginStore::value(QStringLiteral("THIRTH"))) != 0;
}

void RegisterView::mousePressEvent(QMouseEvent *event)
{
    Kit::endEditing(this);
    ShareView::mousePressEvent(event);
}

bool RegisterView::textFieldShouldReturn(Kit::TextField *textField)
{
    textField->resignFirstResponder();
    return false;
}

bool RegisterView::shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                                 const QString &replacement)
{
    int limit = 0;
    if (textField == phoneField)
        limit = AccountInputRules::phoneLimit;
    else if (textField == codeField)
        limit = AccountInputRules::codeLimit;
    else if (textField == passwordField || textField == cPasswordField)
        limit = AccountInputRules::passwordLimit;
    // Zero means that the field has no limit here, as with the nickname.
    if (limit == 0)
        return true;
    // When the edit has to be cut, limitLength() supplies the finished text, which is set
    // directly; `accept` then tells the field whether to apply the typed change itself.
    const auto edit = AccountInputRules::limitLength(textField->text(), location, length, replacement, limit);
    if (edit.replaceWith)
        textField->setText(*edit.replaceWith);
    return edit.accept;
}

void RegisterView::ShowPW(Kit::Button *button)
{
    Kit::TextField *field = nullptr;
    // Two pairs of tags lead to the same two fields: 100 and 103 to the password, 101 and 104 to
    // its confirmation. A button with another tag changes nothing.
    if (button->tag() == 103 || button->tag() == 100)
        field = passwordField;
    else if (button->tag() == 104 || button->tag() == 101)
        field = cPasswordField;
    if (!field)
        return;
    // A selected button means readable text, so the secure entry is always the opposite of the
    // button's new state.
    button->setSelected(!button->isSelected());
    field->setSecureTextEntry(!button->isSelected());
}

// The way out for the back button. slideOutAndRemove() alone leaves the stored step untouched,
// which is what the direct-login answer uses.
void RegisterView::Pageback()
{
    LoginStore::storeStepBack();
    slideOutAndRemove();
}

void RegisterView::slideOutAndRemove()
{
    // A second tap during the 0.3 seconds of the slide must not start another animation and
    // removal.
    if (m_closing)
        return;
    m_closing = true;
    Kit::endEditing(this);
    // A step leaving before its slide-in ended must not leave its touch mask behind.
    if (maskView)
        maskView->removeFromSuperview();
    // The step can be destroyed before the animation ends, so the finishing callback holds a
    // guarded pointer and checks it.
    QPointer<RegisterView> self(this);
    const QRectF out = frame().translated(frame().width(), 0);
    Kit::animate(0.3, [this, out] { setFrame(out); }, [self](bool) {
        if (self)
            self->removeFromSuperview();
    });
}

// Steps keep no list of one another, so they are found by type among the root view's children. The
// touch mask is a separate view and has to be removed along with its step. It needs no instance,
// which lets reply callbacks that capture nothing call it.
void RegisterView::removeAllSteps()
{
    Kit::View *root = ShareMethod::getRootView();
    if (!root)
        return;
    for (QWidget *child : root->subviews()) {
        if (auto *step = qobject_cast<RegisterView *>(child)) {
            if (step->maskView)
                step->maskView->removeFromSuperview();
            step->removeFromSuperview();
        }
    }
}

// The current step is not closed: it stays underneath with its input, and is there again when the
// next one slides out.
void RegisterView::openStep(const QVariantList &data)
{
    Kit::endEditing(this);
    auto *next = new RegisterView(Kit::Screen::bounds(), data);
    next->present(this);
}

QVariantMap RegisterView::withRegion(QVariantMap params) const
{
    // The region chosen in the phone step is read from the store, because later steps have no
    // region list of their own. Without a stored value the parameter is left out altogether
    // instead of being sent empty.
    const QVariant region = LoginStore::value(QStringLiteral("RegistPhoneType"));
    if (region.isValid() && !region.isNull())
        params.insert(QStringLiteral("region_type"), region);
    return params;
}

void RegisterView::BtnClicked()
{
    // The cases mirror those of the constructor; a step added there needs its action here, or its
    // main button does nothing.
    switch (superType) {
    case PhoneStep:
        checkPhoneStep();
        break;
    case CodeStep:
        checkCodeStep();
        break;
    case PasswordStep:
        passwordStep();
        break;
    case IconStep:
        registerSeller();
        break;
    case ForgotPhoneStep:
        checkForgotPhone();
        break;
    case ResetStep:
        resetPassword();
        break;
    default:
        break;
    }
}

// ---- regions ----

void RegisterView::GetPhoneAreaInfo()
{
    // Both lists are emptied and refilled together because one index addresses the two of them:
    // the title at position 2 must belong to the region at position 2.
    AreaArr.clear();
    PhoneAreaTitleArr.clear();
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        // A reply without entries is dropped silently. The titles then stay empty, and
        // ChooseArea() opens no sheet.
        if (!AccountReply::hasEntries(data))
            return;
        if (!AccountReply::isSuccessCode(data)) {
            Kit::Toast::show(AccountReply::message(data));
            return;
        }
        AreaArr = PhoneAreaModel::listFromData(AccountReply::dataField(data));
        for (const auto &area : AreaArr)
            PhoneAreaTitleArr.append(area->region_name);
        if (const auto index = PhoneAreaModel::preselectedIndex(AreaArr))
            chooseArea(*index);
    };
    net->RequestData(177, {});
}

void RegisterView::chooseArea(int index)
{
    // The index comes from the sheet or from the preselection, and the check also covers a list
    // that has since been reloaded and become shorter.
    if (index < 0 || index >= AreaArr.size())
        return;
    PhoneIndex = index;
    PhoneModel = AreaArr.at(index);
    PhoneAreaName->setText(PhoneModel->region_name);
    PhoneAreaNumber->setPlaceholder(PhoneModel->areaNumberText());
    // Stored for withRegion(), which adds it to the code requests and to the registration.
    LoginStore::setValue(QStringLiteral("RegistPhoneType"), PhoneModel->region_type);
}

void RegisterView::ChooseArea()
{
    if (PhoneAreaTitleArr.isEmpty())
        return;
    // The mark goes into a copy; written into the member, it would stay on regions chosen earlier
    // and pile up with each opening.
    QStringList names = PhoneAreaTitleArr;
    // The chosen region carries a mark.
    if (PhoneIndex >= 0 && PhoneIndex < names.size())
        names[PhoneIndex] = QStringLiteral("✓ ") + names[PhoneIndex];
    auto *sheet = new Kit::ActionSheet(QString(), this, QStringLiteral("取消"), names);
    sheet->setTag(kAreaSheetTag);
    sheet->show();
}

void RegisterView::clickedButtonAtIndex(Kit::ActionSheet *actionSheet, int buttonIndex)
{
    // Cancel is sorted out first, since what remains is used directly as a position in the region
    // list.
    if (buttonIndex == actionSheet->cancelButtonIndex())
        return;
    if (actionSheet->tag() == kAreaSheetTag) {
        chooseArea(buttonIndex);
        return;
    }
}

void RegisterView::SelectIcon()
{
    CaptureViewController::askForSquare(this, this);
}

void RegisterView::passImage(const QPixmap &image)
{
    // Only the avatar step has the picture view, and a null picture leaves the one already shown
    // in place.
    if (!iconImageView || image.isNull())
        return;
    iconImageView->setImage(image);
}

void RegisterView::GoTipView()
{
    // The bundle identifier picks the edition's name for the page title and, for some editions,
    // the address of the terms. An identifier that is not listed opens no page.
    const QString bundle = Kit::Bundle::bundleIdentifier();
    QString edition;
    QString address;
    if (bundle == u"com.tvmmall.b2bappios" || bundle == u"com.tvmmall.b2biapp") {
        edition = QStringLiteral("Tovima");
        address = WebHosts::mobileWebHost() + QStringLiteral("/policy.html?type=b2b");
    } else if (bundle == u"com.corvanti.lunebra") {
        edition = QStringLiteral("Lunebra");
        address = WebHosts::webHost() + QStringLiteral("/agreement.html#/lnbUse");
    } else if (bundle == u"com.q7r2.b2bapp" || bundle == u"com.q7r2.b2bappios") {
        edition = QStringLiteral("Q7R2");
    } else if (bundle == u"com.velharbaby.b2bappios") {
        edition = QStringLiteral("Velhar");
    } else {
        return;
    }
    auto *page = new UseTipWebView(Kit::Screen::bounds(), address, QStringLiteral("%1使用和隐私协议").arg(edition));
    page->present(ShareMethod::getRootView());
}

// ---- step 0: phone ----

void RegisterView::checkPhoneStep()
{
    // The number is copied once and captured, so the one the server checked is the one stored and
    // passed on, even if the field is edited while the reply is under way.
    const QString typed = phoneField->text();
    if (const auto message = AccountInputRules::checkTel(typed)) {
        Kit::Toast::show(*message);
        return;
    }
    auto *net = new X_Net(this);
    net->completion = [this, typed](const QVariant &data, bool, bool networkError) {
        if (ReplyFailureText::showIfNoReply(data, networkError))
            return;
        // Success means that the number is still free. A taken number ends a plain registration
        // with the server's message, but in binding mode a second request finds out whether the
        // existing account can be used.
        if (AccountReply::isSuccessMessage(data)) {
            LoginStore::setValue(QStringLiteral("mall_phone"), typed);
            openStep({1, CodeStep, typed});
        } else if (!bindingMode()) {
            Kit::Toast::show(AccountReply::message(data));
        } else {
            takenNumberInBindingMode();
        }
    };
    net->RequestData(65, {{QStringLiteral("sellerAction"), QStringLiteral("seller_check_mobile")},
                          {QStringLiteral("mobile"), typed},
                          {QStringLiteral("checkexist"), 0}});
}

void RegisterView::takenNumberInBindingMode()
{
    ShareHeaderInfo::setCurrentHeaderInfo(nullptr);
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool networkError) {
        if (ReplyFailureText::showIfNoReply(data, networkError))
            return;
        // Success offers a direct login and gives the alert two buttons. A refusal means that the
        // number already belongs to an outside account, so there is only a notice with one button.
        Kit::AlertView *alert = nullptr;
        if (AccountReply::isSuccessCode(data)) {
            alert = new Kit::AlertView(QStringLiteral("提示"), QStringLiteral("该手机号已经被注册，是否直接登陆"), this,
                                       QStringLiteral("取消"), {QStringLiteral("好")});
            alert->setTag(kTakenAlertTag);
        } else {
            alert = new Kit::AlertView(QStringLiteral("提示"),
                                       QStringLiteral("此手机号已经关联第三方账户注册，请填写新手机号注册"), this,
                                       QStringLiteral("好"));
            alert->setTag(kBoundElsewhereAlertTag);
        }
        alert->show();
    };
    net->RequestData(87, {{QStringLiteral("mobile"), phoneField->text()},
                          {QStringLiteral("authType"), LoginStore::value(QStringLiteral("JoinInTYPE"))}});
}

void RegisterView::clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex)
{
    // The notice about a number bound elsewhere has no branch here: closing it changes nothing,
    // and the number stays in the field to be edited.
    if (alertView->tag() == kTakenAlertTag) {
        if (buttonIndex == 1) {
            const QString typed = phoneField->text();
            LoginStore::setValue(QStringLiteral("mall_phone"), typed);
            // The "ChangePassword" notification carries the number out of the registration, and
            // only this step closes.
            Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("ChangePassword"), nullptr,
                                                                          {{QStringLiteral("Phone"), typed}});
            slideOutAndRemove();
        } else {
            phoneField->setText(QString());
            // Declining also leaves binding mode: the next taken number gets just the server's
            // message, and the password step goes on to the avatar step instead of binding.
            LoginStore::setValue(QStringLiteral("THIRTH"), 0);
        }
    } else if (alertView->tag() == kRegisteredAlertTag) {
        loadBoundSeller();
    }
}

// ---- step 1: code ----

void RegisterView::CheckCode(ShareButton *button)
{
    // Only the button that `m_code` manages may send. This also stops the call when the step has
    // no code button.
    if (!button || button != m_code.button())
        return;
    qint64 type = 0;
    // The button's tag selects the kind of code: request 85 for registration, 79 for the password
    // reset.
    if (button->m_tag == kRegisterCodeTag)
        type = 85;
    else if (button->m_tag == kResetCodeTag)
        type = 79;
    else
        return;
    m_code.tap([this, type](CodeButtonAction::Sent sent) {
        auto *net = new X_Net(this);
        net->completion = [sent](const QVariant &data, bool, bool networkError) {
            // `sent` must be called before the early return below, so that the code button learns
            // the outcome of a request without a reply too.
            sent(AccountReply::isSuccessCode(data));
            if (ReplyFailureText::showIfNoReply(data, networkError))
                return;
            if (!AccountReply::isSuccessCode(data))
                Kit::Toast::show(AccountReply::message(data));
        };
        net->RequestData(type, withRegion({{QStringLiteral("mobile"), phone}}));
    });
}

void RegisterView::checkCodeStep()
{
    const QString code = codeField->text();
    if (const auto message = AccountInputRules::checkCode(code)) {
        Kit::Toast::show(*message);
        return;
    }
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool networkError) {
        if (ReplyFailureText::showIfNoReply(data, networkError))
            return;
        if (AccountReply::isSuccessMessage(data)) {
            LoginStore::setValue(QStringLiteral("mall_phone"), phone);
            openStep({1, PasswordStep, phone});
        } else {
            Kit::Toast::show(AccountReply::message(data));
        }
    };
    // The code is checked by its own request, so the password step receives the phone number
    // alone. The reset step does it differently and sends the code together with the new password.
    net->RequestData(84, withRegion({{QStringLiteral("mobile"), phone}, {QStringLiteral("checkcode"), code}}));
}

// ---- step 2: password ----

void RegisterView::passwordStep()
{
    if (const auto message = AccountInputRules::checkPasswords(passwordField->text(), cPasswordField->text())) {
        Kit::Toast::show(*message);
        return;
    }
    // In binding mode this is the last input step: BangDing() creates the account right here.
    // Otherwise nothing is sent yet; the digest is stored and registerSeller() uses it after the
    // avatar step.
    if (bindingMode()) {
        BangDing();
        return;
    }
    const QString digest = ShareMethod::md5(passwordField->text());
    LoginStore::setMd5Password(digest);
    openStep({1, IconStep, phone, digest});
}

void RegisterView::BangDing()
{
    ShareHeaderInfo::setCurrentHeaderInfo(nullptr);
    const int kind = LoginStore::outsideKind();
    const qint64 type = OutsideLoginRules::bindingRequestType(kind);
    // No outside account is stored, so there is nothing to bind and no request goes out.
    if (type == 0)
        return;
    auto *net = new X_Net(this);
    net->completion = [this, kind](const QVariant &data, bool succ, bool networkError) {
        if (ReplyFailureText::showIfNoReply(data, networkError) || !succ)
            return;
        const QVariant bound = AccountReply::dataField(data);
        if (AccountReply::isJsonNull(bound))
            return;
        // Only a reply with the new account's record is a registration; a refusal shows its
        // words and the step keeps its input.
        if (!AccountReply::isObject(bound)) {
            const QString message = AccountReply::message(data);
            if (!message.isEmpty())
                Kit::Toast::show(message);
            return;
        }
        // For Weibo the new account's id is kept already at this point; loadBoundSeller() later
        // stores the seller's id for every kind.
        if (kind == LoginStore::WeiboKind)
            LoginStore::setValue(QStringLiteral("Sellerid"), bound.toMap().value(QStringLiteral("id")));
        // The flow continues from this alert: its answer reaches clickedButtonAtIndex(), which
        // calls loadBoundSeller().
        auto *alert = new Kit::AlertView(QStringLiteral("提示"), QStringLiteral("注册成功"), this, QStringLiteral("确定"));
        alert->setTag(kRegisteredAlertTag);
        alert->show();
    };
    // The phone number comes from the store, where the code step put it after the server had
    // accepted the code.
    net->RequestData(type, OutsideLoginRules::bindingParams(kind, LoginStore::text(QStringLiteral("mall_phone")),
                                                            ShareMethod::md5(passwordField->text()), true));
}

void RegisterView::loadBoundSeller()
{
    // BangDing() cleared the credentials, so those of the outside account are installed before the
    // seller is requested. A null result for a kind of none leaves the current ones as they are.
    if (auto header = OutsideLoginRules::storedHeader(LoginStore::outsideKind()))
        ShareHeaderInfo::setCurrentHeaderInfo(header);
    auto *net = new X_Net(this);
    net->completion = [](const QVariant &data, bool succ, bool) {
        // The reply carries a ready model object. A variant of another type gives a null pointer,
        // and then nothing is stored and the steps stay open.
        const auto seller = data.value<std::shared_ptr<MineInfo>>();
        if (!succ || !seller)
            return;
        // The seller and the stored values are set before the notification, so its receivers
        // already find the new account.
        Singleton::shareInstance()->sellerInfo = seller;
        LoginStore::setValue(QStringLiteral("mall_phone"), seller->mobile);
        LoginStore::setValue(QStringLiteral("Sellerid"), seller->seller_id);
        Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("FinsihAndLogin"));
        removeAllSteps();
    };
    net->RequestData(52, {{QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info")},
                          {QStringLiteral("mobile"), LoginStore::text(QStringLiteral("mall_phone"))}});
}

// ---- step 3: avatar, nickname and the registration ----

void RegisterView::registerSeller()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool networkError) {
        if (ReplyFailureText::showIfNoReply(data, networkError))
            return;
        if (!AccountReply::isSuccessMessage(data)) {
            Kit::Toast::show(AccountReply::message(data));
            return;
        }
        const QVariantMap info = AccountReply::map(AccountReply::dataField(data));
        // The id has to be stored before uploadIcon() runs, because the upload reads it back to
        // say whose picture it is.
        LoginStore::setValue(QStringLiteral("Sellerid"), info.value(QStringLiteral("id")));
        LoginStore::setValue(QStringLiteral("seller_type"), info.value(QStringLiteral("seller_type")));
        // From here on the new account is the current login, built from the stored phone number
        // and digest, so the upload follows under its credentials.
        ShareHeaderInfo::setCurrentHeaderInfo(ShareHeaderInfo::forLogin(
            ShareHeaderInfo::PhoneLogin,
            ShareHeaderInfo::StoredLogin{LoginStore::text(QStringLiteral("mall_phone")), LoginStore::md5Password(), {}, {}}));
        uploadIcon();
    };
    const QString nick = NickNameFiled->text();
    // An untouched nickname field may return a null text, which is replaced by an empty one. The
    // password is the digest passwordStep() stored, not the typed text.
    net->RequestData(83, withRegion({{QStringLiteral("seller_name"), nick.isNull() ? QStringLiteral("") : nick},
                                     {QStringLiteral("password"), LoginStore::md5Password()},
                                     {QStringLiteral("mobile"), LoginStore::text(QStringLiteral("mall_phone"))},
                                     {QStringLiteral("reg_ip"), QStringLiteral("")},
                                     {QStringLiteral("up_seller_id"), QStringLiteral("2")},
                                     {QStringLiteral("register_type"), QStringLiteral("AppStore")}}));
}

void RegisterView::uploadIcon()
{
    // Without a chosen picture the default avatar is uploaded. If the encoding fails, `jpeg` is an
    // empty text and the request is still sent.
    const QPixmap avatar = iconImageView->image().isNull() ? defaultAvatar() : iconImageView->image();
    const QString jpeg = PhotoEncoding::jpegBase64(avatar.toImage()).value_or(QString());
    auto *net = new X_Net(this);
    net->completion = [](const QVariant &data, bool, bool) {
        // A refused or failed upload changes nothing: the account and its stored values stay,
        // and so do the steps, without a message.
        if (!AccountReply::isSuccessMessage(data))
            return;
        Kit::Toast::show(QStringLiteral("上传成功!"));
        removeAllSteps();
        Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("Fishish"));
    };
    net->RequestData(37, {{QStringLiteral("seller_id"), LoginStore::value(QStringLiteral("Sellerid"))},
                          {QStringLiteral("UploadAction"), QStringLiteral("seller_add_logo")},
                          {QStringLiteral("logoName"), QStringLiteral("xx_tabbar_s3.png")},
                          {QStringLiteral("logofile"), jpeg}});
}

// ---- steps 4 and 5: password reset ----

void RegisterView::checkForgotPhone()
{
    const QString typed = phoneField->text();
    if (const auto message = AccountInputRules::checkTel(typed)) {
        Kit::Toast::show(*message);
        return;
    }
    auto *net = new X_Net(this);
    net->completion = [this, typed](const QVariant &data, bool, bool networkError) {
        if (ReplyFailureText::showIfNoReply(data, networkError))
            return;
        // The same request as in the phone step, read the other way round: here the number must
        // already exist. This is recognised by the server's exact wording, so a success reply,
        // meaning an unknown number, only shows its message. A change of that wording would keep
        // the reset step from opening.
        if (AccountReply::message(data) == QStringLiteral("手机号已存在"))
            openStep({1, ResetStep, typed});
        else
            Kit::Toast::show(AccountReply::message(data));
    };
    net->RequestData(65, {{QStringLiteral("sellerAction"), QStringLiteral("seller_check_mobile")},
                          {QStringLiteral("mobile"), typed},
                          {QStringLiteral("checkexist"), 0}});
}

void RegisterView::resetPassword()
{
    // Only the two passwords are checked on the device. The code goes out with the new password in
    // request 80, and a refusal shows the server's message and keeps the step with its input.
    if (const auto message = AccountInputRules::checkPasswords(passwordField->text(), cPasswordField->text())) {
        Kit::Toast::show(*message);
        return;
    }
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool networkError) {
        if (ReplyFailureText::showIfNoReply(data, networkError))
            return;
        if (!AccountReply::isSuccessMessage(data)) {
            Kit::Toast::show(AccountReply::message(data));
            return;
        }
        Kit::Toast::show(QStringLiteral("修改密码成功"));
        // The reset is stored before the notification goes out, so whoever receives it finds the
        // store up to date; the steps are removed last.
        LoginStore::storePasswordReset(phone);
        Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("ChangePassword"), nullptr,
                                                                      {{QStringLiteral("Phone"), phone}});
        removeAllSteps();
    };
    const QString code = codeField->text();
    net->RequestData(80, {{QStringLiteral("mobile"), phone},
                          {QStringLiteral("checkcode"), code.isNull() ? QStringLiteral("") : code},
                          {QStringLiteral("seller_pwd"), ShareMethod::md5(cPasswordField->text())}});
}
