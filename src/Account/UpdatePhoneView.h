#pragma once

#include "Common/CodeButtonAction.h"
#include "Common/ShareView.h"
#include "Kit/AlertView.h"
#include "Kit/TextField.h"

class ShareButton;
namespace Kit {
class Button;
}

// The last step of changing the login phone: an SMS code to the new number, the change, and a
// new login (the stored passwords are forgotten, the account settings close and the login page
// opens). data: [show type, page type, new phone].
class UpdatePhoneView : public ShareView, public Kit::TextFieldDelegate, public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    UpdatePhoneView(const QRectF &frame, const QVariantList &data);

    QString phoneNumber;
    Kit::TextField *identifyCodeTF = nullptr;
    Kit::Button *button1 = nullptr;
    ShareButton *codeButton() const { return m_codeButton; }

    void CheckCode(ShareButton *button);
    void BtnAction();

    bool shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                       const QString &replacement) override;
    void textFieldDidBeginEditing(Kit::TextField *textField) override;
    bool textFieldShouldReturn(Kit::TextField *textField) override;
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

private:
    ShareButton *m_codeButton = nullptr;
    // The code goes to the new number and the countdown runs from the tap, whatever the reply.
    CodeButtonAction m_code{CodeButtonAction::Countdown::FromTap};
};
