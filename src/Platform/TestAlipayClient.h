#pragma once

#include "Platform/AlipayClient.h"

#include <QStringList>

namespace Platform {

// The Alipay test backend: answers every payment without a sheet, on a later turn of the event
// loop, through the same result URL as the real client, with the status a test chose ("9000"
// unless set). With answering switched off a payment waits until the test calls answer().
class TestAlipayClient : public AlipayClient
{
    Q_OBJECT

public:
    explicit TestAlipayClient(QObject *parent = nullptr);

    void setNextResultStatus(const QString &resultStatus) { m_status = resultStatus; }
    void setAnswersAutomatically(bool on) { m_automatic = on; }
    // Answers the waiting payment now (through the result URL).
    void answer(const QString &resultStatus);

    QStringList orderStrings() const { return m_orders; }
    QStringList schemes() const { return m_schemes; }

protected:
    void startPayment(const QString &orderString, const QString &fromScheme) override;

private:
    QString m_status = QStringLiteral("9000");
    bool m_automatic = true;
    QStringList m_orders;
    QStringList m_schemes;
};

} // namespace Platform
