#pragma once

#include "Common/CodeButtonAction.h"
#include "Common/OneAction.h"

#include "Common/ShareView.h"
#include "Kit/AlertView.h"
#include "Kit/TextField.h"
#include "Wallet/DepositAccountViewDelegate.h"

#include <QPointer>
#include <functional>

class ShareButton;
namespace Kit {
class Button;
class Label;
} // namespace Kit

// 提现 with a verification code: the whole withdrawable amount to one bound account. The seller
// picks the account (or is sent to the real-name check), asks for a code (by voice call before
// the first withdrawal), types it and confirms; the server carries the withdrawal out.
class IDepositView : public ShareView,
                     public Kit::TextFieldDelegate,
                     public Kit::AlertViewDelegate,
                     public DepositAccountViewDelegate
{
    Q_OBJECT

public:
    // The amount text and the first-withdrawal flag are stored before the screen is built.
    IDepositView(const QRectF &frame, const QString &amount, bool isFirst);

    void TapClicked();
    void TapClicked2();
    void CheckCode();
    void BtnClicked();
    void KeyBoardHide();
    void ViewBack();
    // The page base's close, then the code countdown stops.
    void back() override;

    void didClick(const std::shared_ptr<acountInfo> &account) override;
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;
    bool textFieldShouldReturn(Kit::TextField *textField) override;

    // The real-name box on the root view, while shown.
    Kit::View *realNameBox() const;
    // A withdrawal request is on its way: the button and the confirmation take no taps.
    bool withdrawing() const { return m_withdrawal.isRunning(); }

    QString mamount;
    bool isfirst = false;
    std::function<void()> RefreshBlock;
    std::shared_ptr<acountInfo> choseAcountInfo;
    Kit::Label *acountLabel = nullptr;
    Kit::TextField *checkCodeTextField = nullptr;
    ShareButton *CodeBtn = nullptr;
    Kit::Button *withdrawButton = nullptr;
    // The transparent button over the account row.
    Kit::Button *accountRowButton = nullptr;
    Kit::Label *noticeLabel = nullptr;
    QString codeStr;

    static constexpr int RealNameBoxTag = 2000;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void build();
    void closeRealNameBox();
    void sendWithdrawal();
    void sendWithdrawal(OneAction::Done done);

    QPointer<Kit::View> m_dimming;
    OneAction m_withdrawal;
    CodeButtonAction m_code;
};
