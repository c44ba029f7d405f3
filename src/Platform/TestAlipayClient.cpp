/*
 * Records each order and scheme, then finishes the payment with the preset status or leaves it
 * open for answer().
 */
#include "Platform/TestAlipayClient.h"

#include <QPointer>
#include <QTimer>

namespace Platform {

TestAlipayClient::TestAlipayClient(QObject *parent)
    : AlipayClient(parent)
{
}

void TestAlipayClient::answer(const QString &resultStatus)
{
    // Without a payment under way the call does nothing.
    if (isPaying())
        finishPayment(resultStatus);
}

void TestAlipayClient::startPayment(const QString &orderString, const QString &fromScheme)
{
    m_orders.append(orderString);
    m_schemes.append(fromScheme);
    if (m_automatic)
        finishPayment(m_status); // the URL itself arrives on a later turn
}

} // namespace Platform
