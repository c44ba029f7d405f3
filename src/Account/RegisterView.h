#pragma once

#include "Account/Models/PhoneAreaModel.h"
#include "Common/CodeButtonAction.h"
#include "Common/PassImageDelegate.h"
#include "Common/ShareView.h"
#include "Kit/ActionSheet.h"
#include "Kit/AlertView.h"
#include "Kit/TextField.h"

#include <QStringList>

class ShareButton;
namespace Kit {
class Button;
class ImageView;
class Label;
} // namespace Kit

// One step of registration, password reset or outside-account binding, chosen by superType:
// 0 phone and region, 1 SMS code, 2 password, 3 avatar and nickname (registration); 4 phone,
// 5 code and new password (reset). Each step that succeeds opens the next one inside itself;
// the login page hears the end through the user defaults and the notifications "Fishish",
// "FinsihAndLogin" and "ChangePassword".
class RegisterView : public ShareView,
                     public Kit::TextFieldDelegate,
                     public Kit::AlertViewDelegate,
                     public Kit::ActionSheetDelegate,
                     public PassImageDelegate
{
    Q_OBJECT

public:
    enum Step { PhoneStep = 0, CodeStep = 1, PasswordStep = 2, IconStep = 3, ForgotPhoneStep = 4, ResetStep = 5 };
    // Code buttons: the registration code and the reset code.
    static constexpr int kRegisterCodeTag = 100;
    static constexpr int kResetCodeTag = 101;

    // data: [show type, step, phone, password digest].
    RegisterView(const QRectF &frame, const QVariantList &data);
    ~RegisterView() override;

    Kit::TextField *phoneField = nullptr;
    Kit::TextField *codeField = nullptr;
    Kit::TextField *passwordField = nullptr;
    Kit::TextField *cPasswordField = nullptr;
    Kit::TextField *NickNameFiled = nullptr;
    Kit::Label *PhoneAreaName = nullptr;
    Kit::TextField *PhoneAreaNumber = nullptr;
    Kit::ImageView *iconImageView = nullptr;
    PhoneAreaModelList AreaArr;
    QStringList PhoneAreaTitleArr;
    std::shared_ptr<PhoneAreaModel> PhoneModel;
    int PhoneIndex = -1;
    QString phone;
    QString password;

    Kit::Button *mainButton() const { return m_mainButton; }
    ShareButton *codeButton() const { return m_codeButton; }

    void BtnClicked();
    void CheckCode(ShareButton *button);
    void ShowPW(Kit::Button *button);
    void Pageback();
    void ChooseArea();
    void SelectIcon();
    void GoTipView();
    void GetPhoneAreaInfo();
    // The avatar: a photo of the album or the camera goes to the square crop screen, whose
    // picture comes back through passImage() and is uploaded after the registration.
    void passImage(const QPixmap &image) override;

    // Removes every step that lies directly on the root view, closing whole flows.
    static void removeAllSteps();

    // Kit::TextFieldDelegate
    bool shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                       const QString &replacement) override;
    bool textFieldShouldReturn(Kit::TextField *textField) override;
    // Kit::AlertViewDelegate
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;
    // Kit::ActionSheetDelegate
    void clickedButtonAtIndex(Kit::ActionSheet *actionSheet, int buttonIndex) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    double buildPhoneStep();
    double buildCodeStep();
    double buildPasswordStep();
    double buildIconStep();
    double buildForgotPhoneStep();
    double buildResetStep();
    void buildMainButton(double contentBottom, double gap);
    Kit::TextField *makeField(const QRectF &frame, const QString &placeholder);
    Kit::Button *makeEye(const QRectF &frame, int tag);
    ShareButton *makeCodeButton(const QRectF &frame, int tag);
    void chooseArea(int index);
    QVariantMap withRegion(QVariantMap params) const;
    void openStep(const QVariantList &data);
    void checkPhoneStep();
    void takenNumberInBindingMode();
    void checkCodeStep();
    void passwordStep();
    void BangDing();
    void loadBoundSeller();
    void registerSeller();
    void uploadIcon();
    void checkForgotPhone();
    void resetPassword();
    void slideOutAndRemove();
    static bool bindingMode();
    // The avatar uploaded when none was chosen and the edition has no picture.
    static QPixmap defaultAvatar();

    Kit::Button *m_mainButton = nullptr;
    ShareButton *m_codeButton = nullptr;
    // The code button's taps: one code request at a time, the countdown from the sent code.
    CodeButtonAction m_code;
    bool m_closing = false;
};
