/*
 * Ties a WeChat payment to the page that started it: start keeps a completion callback, and the
 * broadcast result releases it and hands the error code to the page.
 */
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
    m_payment.run([&](OneAction::Done done) {
        // Stored before the client starts, so an answer arriving during that call already finds
        // it.
        m_waiting = std::move(done);
        CWPaymentHelper::startWXPayWithPrepayInfo(info, this);
    });
}

void WeChatPayGuard::onResp(const Platform::WXBaseResp &)
{
    // The application delegate turns the client's answer into "requestPayAPI".
}

void WeChatPayGuard::answer(int errCode)
{
    if (!m_waiting)
        return; // another page's payment
    // Copied out and cleared before the calls below, so a repeated notification, even one raised
    // inside them, is ignored.
    const OneAction::Done done = *m_waiting;
    m_waiting.reset();
    done();
    if (m_answered)
        m_answered(errCode);
}
