#pragma once

#include "Common/CodeButtonAction.h"
#include "Common/ShareView.h"
#include "Kit/TextField.h"

class ShareButton;
namespace Kit {
class Button;
} // namespace Kit

// 绑定银行卡: the bank, the card number and a code. Nothing is checked, sent or stored: the
// service has no binding yet, so "完成绑定" only opens the card list.
class BindingView : public ShareView, public Kit::TextFieldDelegate
{
    Q_OBJECT

public:
    explicit BindingView(const QRectF &frame);

    // The code button: it never becomes tappable, so no countdown starts.
    void CheckCode(ShareButton *button);
    void BtnClicked(Kit::Button *button);
    bool textFieldShouldReturn(Kit::TextField *textField) override;

    Kit::TextField *nameTextField = nullptr;
    Kit::TextField *numberTextField = nullptr;
    Kit::TextField *checkCodeTextField = nullptr;
    ShareButton *codeButton = nullptr;

private:
    // No code request: a tap on a tappable button would only start the countdown.
    CodeButtonAction m_code{CodeButtonAction::Countdown::FromTap};
};
