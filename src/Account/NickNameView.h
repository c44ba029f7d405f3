#pragma once

#include "Common/ShareView.h"
#include "Kit/TextField.h"

namespace Kit {
class Button;
class Label;
} // namespace Kit

// One value of the account or the shop, edited in one field. data: [show type, mode, shop
// name, shop notice]; modes 1 nickname, 2 new phone number, 3 login-password check (the first
// step of a phone change), 4 shop name, 5 shop notice. Modes 4 and 5 hand the saved text to
// `callback`; a changed nickname is posted as "nickChanged" {"nick_name"}.
class NickNameView : public ShareView, public Kit::TextFieldDelegate
{
    Q_OBJECT

public:
    NickNameView(const QRectF &frame, const QVariantList &data);

    Kit::Label *label1 = nullptr;
    Kit::Label *label2 = nullptr;
    Kit::Label *label3 = nullptr;
    Kit::TextField *TextField1 = nullptr;
    Kit::Button *button1 = nullptr;
    Kit::Label *psLabel = nullptr;
    // Mode 3's show/hide toggle.
    Kit::Button *eyeButton = nullptr;

    void NextStep();

    bool shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                       const QString &replacement) override;
    void textFieldDidBeginEditing(Kit::TextField *textField) override;
    bool textFieldShouldReturn(Kit::TextField *textField) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void build();
    void textDidChange();
    void handleFailure(const QVariant &data, bool networkError);
    void saveNickname(const QString &text);
    void checkMobile(const QString &text);
    void checkPassword(const QString &text);
    void saveShop(const QString &name, const QString &announcement, const QString &saved);
};
