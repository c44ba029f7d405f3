/*
 * Confirms a new login phone with an SMS code and then sends the user back to log in. Opening the
 * page requests a code at once; BtnAction checks the typed code and sends the change; a success
 * reply raises an alert, and answering it stores the new number, takes the pages down and presents
 * the login page. The new number is read from the constructor's data and used by both requests and
 * by the final store.
 */
#include "Account/UpdatePhoneView.h"

#include "Account/AccountInputRules.h"
#include "Account/AccountReply.h"
#include "Account/LoginStore.h"
#include "Account/LoginView.h"
#include "Account/ReplyFailureText.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/ShareButton.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"

#include <QPointer>

namespace {

// Put into the code field as real text, so text() returns it until editing begins.
const QString kCodeHint = QStringLiteral("验证码十分钟内有效");

} // namespace

UpdatePhoneView::UpdatePhoneView(const QRectF &frame, const QVariantList &data)
    : ShareView(frame, data)
{
    const double W = frame.width();
    // Index 2 is the new phone. value() yields an empty string for a shorter list instead of
    // failing.
    phoneNumber = data.value(2).toString();
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("修改手机号"));
    setIsBackBtn(true);

    identifyCodeTF = new Kit::TextField(QRectF(20, 90, W - 140, 30));
    identifyCodeTF->setBorderStyle(Kit::TextBorderStyle::RoundedRect);
    identifyCodeTF->setBorderWidth(1);
    identifyCodeTF->setBorderColor(Qt::lightGray);
    identifyCodeTF->setKeyboardType(Kit::KeyboardType::NumberPad);
    identifyCodeTF->setFont(Kit::fontWithName(QStringLiteral("Arial"), 10));
    identifyCodeTF->setText(kCodeHint);
    identifyCodeTF->setDelegate(this);
    addSubview(identifyCodeTF);

    m_codeButton = new ShareButton(QRectF(W - 100, 90, 100, 30));
    m_codeButton->m_tag = 101;
    m_codeButton->m_touch = true;
    m_codeButton->setTitle(QStringLiteral("获取验证码"));
    m_codeButton->setTitleColor(Qt::white);
    m_codeButton->titleLabel()->setFont(Kit::systemFont(14));
    m_codeButton->setBackgroundColor(Kit::RGBColor(165, 165, 165));
    m_codeButton->addTarget(this, [this] { CheckCode(m_codeButton); });
    addSubview(m_codeButton);
    // Must come before the CheckCode call below: CheckCode ignores a button that is not the one
    // m_code holds.
    m_code.setButton(m_codeButton);

    auto *hint = new Kit::Label(QRectF(25, 125, W - 40, 20));
    hint->setFont(Kit::systemFont(10));
    hint->setText(QStringLiteral("如果没有收到验证码,60秒后请重新获取发送"));
    addSubview(hint);

    button1 = new Kit::Button(QRectF(40, 200, W - 80, 40));
    button1->setTitle(QStringLiteral("确认修改"));
    button1->setTitleColor(Qt::white);
    button1->titleLabel()->setFont(Kit::boldSystemFont(18));
    button1->setBackgroundColor(Kit::RGBColor(255, 61, 0));
    button1->setCornerRadius(10);
    button1->addTarget(this, [this] { BtnAction(); });
    addSubview(button1);

    auto *note = new Kit::Label(QRectF(50, 250, W - 60, 20));
    note->setFont(Kit::systemFont(10));
    note->setText(QStringLiteral("*注:绑定手机号更新成功后请重新登录系统。"));
    addSubview(note);

    // Acts as a first tap, so a code is requested without the user pressing the button.
    CheckCode(m_codeButton);
}

bool UpdatePhoneView::shouldChangeCharactersInRange(Kit::TextField *, int location, int, const QString &)
{
    // The edit's location alone decides; the length and the replacement text are not looked at.
    return AccountInputRules::phoneChangeCodeEdit(location).accept;
}

void UpdatePhoneView::textFieldDidBeginEditing(Kit::TextField *textField)
{
    // Removes the hint, and equally a code typed earlier when the field is entered again.
    textField->setText(QString());
}

bool UpdatePhoneView::textFieldShouldReturn(Kit::TextField *textField)
{
    textField->resignFirstResponder();
    return false;
}

void UpdatePhoneView::CheckCode(ShareButton *button)
{
    if (!button || button != m_code.button() || button->m_tag != 101)
        return;
    m_code.tap([this](CodeButtonAction::Sent sent) {
        const auto seller = Singleton::shareInstance()->sellerInfo;
        auto *net = new X_Net(this);
        // The reply is not shown: the countdown already runs.
        net->completion = [sent](const QVariant &, bool, bool) { sent(false); };
        // Here "mobile" carries the new number, while in BtnAction's request the same key carries
        // the old one.
        net->RequestData(78, {{QStringLiteral("seller_id"), seller ? seller->seller_id : QVariant()},
                              {QStringLiteral("mobile"), phoneNumber},
                              {QStringLiteral("sellerAction"), QStringLiteral("getcode_seller_change_mobile")}});
    });
}

void UpdatePhoneView::BtnAction()
{
    const QString code = identifyCodeTF->text();
    if (const auto message = AccountInputRules::checkPhoneChange(code, phoneNumber)) {
        Kit::Toast::show(*message);
        return;
    }
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool networkError) {
        // The order matters: a missing reply is dealt with first, so the message is read only from
        // a reply that came.
        if (ReplyFailureText::showIfNoReply(data, networkError))
            return;
        if (!AccountReply::isSuccessMessage(data)) {
            Kit::Toast::show(AccountReply::message(data));
            return;
        }
        auto *alert = new Kit::AlertView(QStringLiteral("提示"), QStringLiteral("登陆手机号已更换，请重新登陆"), this,
                                         QStringLiteral("确定"));
        alert->show();
    };
    // The server gets the stored present number, the new one, the code and the stored password's
    // MD5 form together.
    net->RequestData(67, {{QStringLiteral("sellerAction"), QStringLiteral("seller_change_mobile")},
                          {QStringLiteral("mobile"), LoginStore::text(QStringLiteral("mall_phone"))},
                          {QStringLiteral("checkcode"), code},
                          {QStringLiteral("new_mobile"), phoneNumber},
                          {QStringLiteral("pwd"), LoginStore::md5Password()}});
}

void UpdatePhoneView::clickedButtonAtIndex(Kit::AlertView *, int)
{
    // Runs for whichever button index is reported. The number is stored before the views are
    // removed and the login page is made.
    LoginStore::storePhoneChange(phoneNumber);
    Kit::View *root = ShareMethod::getRootView();
    // The account settings page holds the edit page and this one: closing it closes all three.
    bool removedSelf = false;
    for (QWidget *child : root->subviews()) {
        auto *view = qobject_cast<Kit::View *>(child);
        // The class is matched by its exact name, so renaming it or using a subclass would leave
        // the settings page open without a compile error.
        if (view && QByteArray(view->metaObject()->className()) == "AccountSettingView") {
            removedSelf = removedSelf || view->isAncestorOf(this);
            view->removeFromSuperview();
        }
    }
    if (!removedSelf)
        removeFromSuperview();
    // From here only the local root is needed, no member of this page, which has already been
    // taken down.
    auto *login = new LoginView(Kit::Screen::bounds(), 1);
    login->present(root);
}
