#pragma once

#include "Platform/AlipayClient.h"

#include <QPointer>

class QNetworkAccessManager;

namespace Platform {

class SandboxSheet;

// The Alipay client of this machine: a sandbox sheet "沙箱支付" shows the order's subject and
// amount with the buttons 支付 (9000), 取消 (6001) and 失败 (4000); closing it otherwise counts
// as cancelled. A paid order is announced to the order's notify address first, as Alipay's
// server would do; when that announcement fails the result is "8000" (being processed).
class LocalAlipayClient : public AlipayClient
{
    Q_OBJECT

public:
    explicit LocalAlipayClient(QObject *parent = nullptr);
    ~LocalAlipayClient() override;

    // How long the notify address may take to answer.
    static constexpr int notifyTimeoutMs = 5000;

protected:
    void startPayment(const QString &orderString, const QString &fromScheme) override;

private:
    void answered(quint64 payment, const QString &answer);
    void notifyPaid(quint64 payment);

    QPointer<SandboxSheet> m_sheet;
    QNetworkAccessManager *m_network;
    quint64 m_payment = 0;
};

} // namespace Platform
