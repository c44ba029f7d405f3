#pragma once

#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/TextField.h"
#include "Wallet/Models/AcountsInfo.h"

#include <QPointer>

#include "Checkout/PayByCard.h"
namespace Kit {
class Button;
class Label;
} // namespace Kit

// 实名认证: the seller's name and identity-card number, checked here, registered by the
// server, then paid for with 0.01 yuan on a card-payment page in the same name. When that page
// closes the server says whether the check passed; then the withdrawal-accounts page takes this
// page's place.
class AttestationView : public ShareView, public Kit::TextFieldDelegate
{
    Q_OBJECT

public:
    AttestationView(const QRectF &frame, qint64 showType);

    void BtnClicked();
    static bool checkIdentityCardNo(const QString &text);
    void realNameApprove();
    void payByCardBack(const QString &state);
    void ViewBack();
    void tapGesturedDetected();
    bool textFieldShouldReturn(Kit::TextField *textField) override;

    // The payment page while it is open.
    PayByCard *payPage() const { return m_payPage; }

    std::shared_ptr<AcountsInfo> acountinfo;
    Kit::TextField *nameTextField = nullptr;
    Kit::TextField *numberTextField = nullptr;
    Kit::Label *noticeLabel = nullptr;
    Kit::Button *nextButton = nullptr;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void build();
    void openAccounts();

    QPointer<PayByCard> m_payPage;
    OneAction m_sending;
};
