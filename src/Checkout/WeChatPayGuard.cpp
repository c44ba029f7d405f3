#include "Checkout/WeChatPayGuard.h"

#include "Checkout/CWPaymentHelper.h"
#include "Kit/NotificationCenter.h"

WeChatPayGuard::WeChatPayGuard(QObject *page, std::function<void(int)> answered)
    : QObject(page)
    , m_answered(std::move(answered))
{
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("requestPayAPI"),
                                                         [this](const Kit::Notification &note) {
                                                             answer(note.userInfo.value(QStringLiteral("object")).toString().toInt());
                                                         });
}

void WeChatPayGuard::start(const PrepayInfo &info)
{
    if (m_running)
        return;
    m_running = true;
    CWPaymentHelper::startWXPayWithPrepayInfo(info, this);
}

void WeChatPayGuard::onResp(const Platform::WXBaseResp &)
{
    // The application delegate turns the client's answer into "requestPayAPI".
}

void WeChatPayGuard::answer(int errCode)
{
    if (!m_running)
        return; // another page's payment
    m_running = false;
    if (m_answered)
        m_answered(errCode);
}
