#pragma once

#include "Account/LoginStore.h"
#include "Common/ShareView.h"
#include "Kit/AlertView.h"
#include "Kit/TableView.h"
#include "Kit/TextField.h"

#include <QStringList>
#include <functional>

class UITextFieldSBar;
namespace Kit {
class Button;
class Label;
} // namespace Kit

// The login page: phone and password, the remembered phone numbers, the automatic login with
// remembered credentials, the WeChat, QQ and Weibo logins, and the doors to registration and
// the password reset. Opened by every login gate with a back block: 1 after a login, 0 when the
// user closes the page (the guest seller id is stored first); never called on a failed login.
class LoginView : public ShareView,
                  public Kit::TextFieldDelegate,
                  public Kit::TableViewDataSource,
                  public Kit::TableViewDelegate,
                  public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    LoginView(const QRectF &frame, qint64 showType);
    ~LoginView() override;

    UITextFieldSBar *userNameField = nullptr;
    UITextFieldSBar *passWordField = nullptr;
    Kit::TableView *HistoryTableView = nullptr;
    QStringList historyData;
    QStringList HistoryDataSource;
    bool IsAutoLogin = false;

    std::function<void(int)> LoginViewBackBlock;
    void setLoginViewBackBlock(std::function<void(int)> block) { LoginViewBackBlock = std::move(block); }
    // Kept for callers; the page never calls it.
    std::function<void()> loginClickBlock;
    void setLoginClickBlock(std::function<void()> block) { loginClickBlock = std::move(block); }

    // Buttons: login 1200, register 1201, forgotten password 1202, WeChat 1203, history 1500.
    Kit::Button *loginButton() const { return m_loginButton; }
    Kit::Button *eyeButton() const { return m_eyeButton; }
    Kit::Button *weChatButton() const { return m_weChatButton; }
    Kit::Button *qqButton() const { return m_qqButton; }
    Kit::Button *weiboButton() const { return m_weiboButton; }

    void BtnClicked(int tag);
    // The close button.
    void LoginViewBack();
    void back() override;
    void ShowPW();
    void userDeleteButtonAction();
    void ClearHistory();
    void loginWithWeiXin();
    void loginWithQQ();
    void loginWithSina();
    // The login from the stored seller id and outside account.
    void AutoLogin();
    // The login after a plain registration ("Fishish").
    void Login();
    void ChangePassword(const QVariantMap &userInfo);
    void ThirthLoginInBack();
    // The customer-service chat login of the logged-in seller.
    static void baiChuanLogin();

    // Kit::TextFieldDelegate
    bool shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                       const QString &replacement) override;
    void textFieldDidBeginEditing(Kit::TextField *textField) override;
    void textFieldDidEndEditing(Kit::TextField *textField) override;
    bool textFieldShouldReturn(Kit::TextField *textField) override;
    // Kit::TableViewDataSource / Kit::TableViewDelegate
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    // Kit::AlertViewDelegate
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

private:
    void buildForm();
    void buildOutsideButtons();
    void autoLogin();
    void phoneLogin();
    void loadSeller(const QString &phone, const QString &digest, const QString &password,
                    const QVariantMap &data);
    void bindAtPhoneLogin(const QString &phone, const QString &digest);
    void outsideLogin(LoginStore::Kind kind);
    void finishLogin();
    void setLoginButtonEnabled(bool enabled);
    void showHistory(const QStringList &rows);
    void hideHistory();

    Kit::Button *m_loginButton = nullptr;
    Kit::Button *m_eyeButton = nullptr;
    Kit::Button *m_historyButton = nullptr;
    Kit::Button *m_weChatButton = nullptr;
    Kit::Button *m_qqButton = nullptr;
    Kit::Button *m_weiboButton = nullptr;
    bool m_finished = false;
};
