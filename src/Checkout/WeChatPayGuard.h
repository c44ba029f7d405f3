#pragma once

#include "Checkout/Models/PrepayInfo.h"
#include "Common/OneAction.h"
#include "Platform/WeChatClient.h"

#include <QObject>
#include <functional>
#include <optional>

// A pay page's WeChat payment. WeChat answers every payment through one notification
// ("requestPayAPI", the client's code as text); it is this page's answer only while this page's
// payment runs, and it reaches the page once. Owned by the page, so no answer reaches a page
// that is gone.
class WeChatPayGuard : public QObject, public Platform::WXApiDelegate
{
    Q_OBJECT

public:
    // `answered` gets the client's code (0 paid, -1 failed, -2 cancelled, ...).
    WeChatPayGuard(QObject *page, std::function<void(int errCode)> answered);

    // Starts the WeChat client with the prepay fields; a second start while one runs does nothing.
    void start(const PrepayInfo &info);
    bool isRunning() const { return m_payment.isRunning(); }

    void onResp(const Platform::WXBaseResp &resp) override;

private:
    void answer(int errCode);

    std::function<void(int)> m_answered;
    // The payment, held until WeChat answers it.
    OneAction m_payment;
    std::optional<OneAction::Done> m_waiting;
};
