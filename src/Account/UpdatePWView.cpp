/*
 * Builds the change-of-password page, checks its three fields and sends the change to the server.
 * The fields share this object as their delegate, and each has an eye button, tied to it by tag,
 * that shows or hides the text. When the server accepts the change, an alert follows, and closing
 * it clears the remembered password and replaces the page with the login page.
 */
#include "Account/UpdatePWView.h"

#include "Account/AccountReply.h"
#include "Account/LoginStore.h"
#include "Account/LoginView.h"
#include "Account/ReplyFailureText.h"
#include "Account/UpdatePWRules.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"

UpdatePWView::UpdatePWView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    const double W = Kit::Screen::width();
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    setTitleName(QStringLiteral("修改密码"));

    // One entry describes one line of the form. `field` is the address of the member that receives
    // the text field, which lets a single loop create all three and still fill oldPassWord,
    // neWPassWord and neWPassWordRepeat.
    struct Row
    {
        QString caption;
        double y;
        double width;
        double font;
        QString placeholder;
        Kit::TextField **field;
        int tag;
    };
    const Row rows[] = {
        { QStringLiteral("原密码"), 80, 70, 20, QStringLiteral("请输入原密码"), &oldPassWord, 101 },
        { QStringLiteral("新密码"), 140, 70, 20, QStringLiteral("密码长度为6-18位!"), &neWPassWord,
          102 },
        { QStringLiteral("确认密码"), 200, 100, 18, QStringLiteral("密码长度为6-18位!"),
          &neWPassWordRepeat, 103 },
    };
    for (const Row &row : rows) {
        auto *caption = new Kit::Label(QRectF(20, row.y, row.width, 30));
        caption->setFont(Kit::systemFont(row.font));
        caption->setText(row.caption);
        addSubview(caption);

        auto *field = new Kit::TextField(QRectF(120, row.y, W - 140, 30));
        field->setBorderStyle(Kit::TextBorderStyle::RoundedRect);
        field->setBorderWidth(1);
        field->setBorderColor(Qt::lightGray);
        field->setSecureTextEntry(true);
        field->setTextColor(Kit::RGBColor(116, 116, 116));
        field->setFont(Kit::fontWithName(QStringLiteral("Arial"), 12));
        field->setClearButtonMode(Kit::TextFieldViewMode::WhileEditing);
        field->setPlaceholder(row.placeholder);
        field->setDelegate(this);
        addSubview(field);
        *row.field = field;
    }
    // A second loop, because the eyes take their place from oldPassWord's frame, which must exist
    // by then, and because views added later lie above the fields. The fields share their left
    // edge and width, so one right edge serves all. An eye starts 50 before it and is 20 wide,
    // leaving 30 free.
    for (const Row &row : rows) {
        auto *eye = new Kit::Button(QRectF(oldPassWord->frame().right() - 50, row.y + 5, 20, 20));
        // ShowPW() picks the field by this tag, and toggle() finds the button by it.
        eye->setTag(row.tag);
        eye->setImage(QStringLiteral("pw_show_false"));
        eye->setImage(QStringLiteral("pw_show_true"), Kit::ControlState::Selected);
        eye->addTarget(this, [this, eye] { ShowPW(eye); });
        addSubview(eye);
    }

    button1 = new Kit::Button(QRectF(40, 270, frame.width() - 80, 40));
    button1->setTitle(QStringLiteral("确认修改"));
    button1->setTitleColor(Qt::white);
    button1->titleLabel()->setFont(Kit::boldSystemFont(18));
    button1->setBackgroundColor(Kit::RGBColor(255, 61, 0));
    button1->setCornerRadius(10);
    button1->addTarget(this, [this] { BtnAction(); });
    addSubview(button1);
}

Kit::Button *UpdatePWView::toggle(int tag) const
{
    // The cast gives null when no view has the tag or the view is not a button, so callers must be
    // ready for null.
    return qobject_cast<Kit::Button *>(const_cast<UpdatePWView *>(this)->viewWithTag(tag));
}

// The button is flipped first and the field then follows its new state: selected means readable. A
// first tap on eye 102 selects it and shows neWPassWord as plain text. A tag other than 101 or 102
// is taken as the repeat field.
void UpdatePWView::ShowPW(Kit::Button *sender)
{
    sender->setSelected(!sender->isSelected());
    Kit::TextField *field = sender->tag() == 101 ? oldPassWord
        : sender->tag() == 102                   ? neWPassWord
                                                 : neWPassWordRepeat;
    field->setSecureTextEntry(!sender->isSelected());
}

void UpdatePWView::mousePressEvent(QMouseEvent *event)
{
    Kit::endEditing(this);
    ShareView::mousePressEvent(event);
}

void UpdatePWView::textFieldDidBeginEditing(Kit::TextField *textField)
{
    // Each field is emptied whenever editing starts in it, so returning to one to correct a letter
    // means typing the whole password again.
    textField->setText(QString());
}

bool UpdatePWView::textFieldShouldReturn(Kit::TextField *textField)
{
    textField->resignFirstResponder();
    return false;
}

void UpdatePWView::BtnAction()
{
    const QString oldText = oldPassWord->text();
    const QString newText = neWPassWord->text();
    // Nothing is sent until the rules pass; the first failing one shows its message and leaves the
    // fields as they are.
    if (const auto message = UpdatePWRules::check(oldText, newText, neWPassWordRepeat->text())) {
        Kit::Toast::show(*message);
        return;
    }
    const auto seller = Singleton::shareInstance()->sellerInfo;
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool networkError) {
        if (AccountReply::isSuccessMessage(data)) {
            auto *alert = new Kit::AlertView(QStringLiteral("提示"),
                                             QStringLiteral("登陆密码已重置，请重新登陆"), this,
                                             QStringLiteral("确定"));
            // The stored login is still unchanged here. It is cleared in clickedButtonAtIndex(),
            // once the user has answered the alert.
            alert->show();
            return;
        }
        // The server says why (a wrong old password, a guest, ...); the network says so too.
        if (const auto text
            = ReplyFailureText::text(data, networkError, QStringLiteral("原密码错误,请检查")))
            Kit::Toast::show(*text);
    };
    // Both passwords go out as the result of ShareMethod::md5, not as typed. Without a seller
    // summary the seller_id is an invalid QVariant.
    net->RequestData(53,
                     { { QStringLiteral("sellerAction"), QStringLiteral("seller_reset_password") },
                       { QStringLiteral("seller_id"), seller ? seller->seller_id : QVariant() },
                       { QStringLiteral("old_pwd"), ShareMethod::md5(oldText) },
                       { QStringLiteral("new_pwd"), ShareMethod::md5(newText) } });
}

// The alert has one button, so the index does not matter. The stored password values are reset
// before LoginView is created, so the new page cannot read the password that was just replaced.
void UpdatePWView::clickedButtonAtIndex(Kit::AlertView *, int)
{
    LoginStore::setRememberedPassword(QString());
    LoginStore::setMd5Password(QString());
    LoginStore::setValue(QStringLiteral("THIRTH"), 0);
    auto *login = new LoginView(Kit::Screen::bounds(), 0);
    // Presented on the root view and not on this page, because this page is removed in the next
    // step and would take the login page with it.
    login->present(ShareMethod::getRootView());
    removeFromSuperview();
}
