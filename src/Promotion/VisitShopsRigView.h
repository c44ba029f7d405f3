#pragma once

#include "Common/CodeButtonAction.h"
#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/TextField.h"

#include <QPointer>

namespace Kit {
class Button;
class ImageView;
class ScrollView;
} // namespace Kit
class ShareButton;
class ShopAndGoodsShareView;

// 邀请商户: the seller registers a new merchant under itself on the spot (phone, SMS code,
// password twice) and is then offered the app-download share page; or shares its invitation
// link through the share panel for merchants who register by themselves. The form moves up out
// of the keyboard's way when the field being edited would end up under it.
class VisitShopsRigView : public ::ShareView, public Kit::TextFieldDelegate
{
    Q_OBJECT

public:
    VisitShopsRigView(const QRectF &frame, qint64 showType);
    // Stops hearing the keyboard before the fields go.
    ~VisitShopsRigView() override;

    // "获取验证码"
    void getCode();
    // "完成注册"
    void registerMerchant();
    // "直接邀请商户注册" and the panel's way down.
    void showSharePanel();
    void hideSharePanel();

    void textFieldDidBeginEditing(Kit::TextField *textField) override;

    Kit::ScrollView *MainScorll = nullptr;
    Kit::ImageView *bigImageView = nullptr;
    Kit::TextField *phoneNumTextField = nullptr;
    Kit::TextField *numTextField = nullptr;
    Kit::TextField *passwordTextField = nullptr;
    Kit::TextField *passwordTextField1 = nullptr;
    ShareButton *CodeBtn = nullptr;
    Kit::Button *registerButton = nullptr;
    Kit::Button *inviteButton = nullptr;
    ShopAndGoodsShareView *ShareView = nullptr;
    QPointer<Kit::View> submitView;
    Kit::TextField *CuTextfild = nullptr;
    // How far the form is moved up for the keyboard now.
    double liftedBy = 0;
    // Requests sent and replies taken (tests wait for them).
    int requests = 0;
    int replies = 0;

private:
    OneAction m_registering;
    CodeButtonAction m_code;
    void createUI();
    Kit::TextField *formField(double y, double width, const QString &placeholder, const QString &icon, bool framedIcon);
    void loadSharePanel();
    void keyboardShow(const QRectF &endFrame, double duration);
    void keyboardHide(double duration);
};
