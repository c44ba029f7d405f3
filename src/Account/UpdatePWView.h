#pragma once

#include "Common/ShareView.h"
#include "Kit/AlertView.h"
#include "Kit/TextField.h"

namespace Kit {
class Button;
}

// The change of the login password: old password, new password twice. After the server takes
// the new one the stored passwords are emptied and the login page comes up.
class UpdatePWView : public ShareView, public Kit::TextFieldDelegate, public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    UpdatePWView(const QRectF &frame, qint64 showType);

    Kit::TextField *oldPassWord = nullptr;
    Kit::TextField *neWPassWord = nullptr;
    Kit::TextField *neWPassWordRepeat = nullptr;
    Kit::Button *button1 = nullptr;

    void BtnAction();
    // The toggles, by tag: 101 old, 102 new, 103 repeat.
    void ShowPW(Kit::Button *sender);
    Kit::Button *toggle(int tag) const;

    void textFieldDidBeginEditing(Kit::TextField *textField) override;
    bool textFieldShouldReturn(Kit::TextField *textField) override;
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
