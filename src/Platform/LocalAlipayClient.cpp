/*
 * Plays a payment through on this machine. startPayment() shows the sheet, answered() takes the
 * chosen code, and a paid order goes through notifyPaid(), which posts a signed notice before the
 * result is reported with finishPayment(). The sheet and the network both answer later, so each
 * callback carries the number of its payment. It is dropped when m_payment has moved on, which
 * keeps an old answer from finishing a newer payment.
 */
#include "Platform/LocalAlipayClient.h"

#include "Kit/WebAddress.h"
#include "Platform/PayNotice.h"
#include "Platform/SandboxSheet.h"

#include "Kit/Settings.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>

namespace Platform {

LocalAlipayClient::LocalAlipayClient(QObject *parent)
    : AlipayClient(parent)
    , m_network(new QNetworkAccessManager(this))
{
}

LocalAlipayClient::~LocalAlipayClient()
{
    if (m_sheet) {
        ++m_payment; // the sheet's answer belongs to no payment any more
        delete m_sheet;
    }
}

void LocalAlipayClient::startPayment(const QString &orderString, const QString &)
{
    // The number has to rise before the old sheet is answered. With payment 1 still open,
    // m_payment becomes 2, so the old sheet's answered(1, "") is ignored instead of cancelling the
    // new order.
    const quint64 payment = ++m_payment;
    if (m_sheet)
        m_sheet->answer(QString()); // the earlier payment has been answered already
    const QString amount = orderValue(orderString, QStringLiteral("total_fee"));
    const QString subject = orderValue(orderString, QStringLiteral("subject"));
    QStringList lines;
    lines << (amount.isEmpty() ? QStringLiteral("金额：未知") : QStringLiteral("金额：￥") + amount);
    if (!subject.isEmpty())
        lines << QStringLiteral("商品：") + subject;
    const QString tradeNo = orderValue(orderString, QStringLiteral("out_trade_no"));
    if (!tradeNo.isEmpty())
        lines << QStringLiteral("订单号：") + tradeNo;
    // Each button is a label with the result code that answered() receives.
    auto *sheet = new SandboxSheet(QStringLiteral("沙箱支付"), lines,
                                   { { QStringLiteral("支付"), QStringLiteral("9000") },
                                     { QStringLiteral("取消"), QStringLiteral("6001") },
                                     { QStringLiteral("失败"), QStringLiteral("4000") } });
    m_sheet = sheet;
    sheet->show([this, payment](const QString &answer) { answered(payment, answer); });
}

void LocalAlipayClient::answered(quint64 payment, const QString &answer)
{
    if (payment != m_payment)
        return;
    if (answer == QLatin1String("9000")) {
        notifyPaid(payment);
        return;
    }
    // An empty answer means the sheet was closed without a button and counts as cancelled, 6001.
    finishPayment(answer.isEmpty() ? QStringLiteral("6001") : answer);
}

void LocalAlipayClient::notifyPaid(quint64 payment)
{
    const QString order = pendingOrder();
    const QUrl notifyUrl(orderValue(order, QStringLiteral("notify_url")));
    // Without a usable notify address there is nobody to tell, and the payment succeeds at once.
    if (!Kit::WebAddress::isWebAddress(notifyUrl)) {
        finishPayment(QStringLiteral("9000"));
        return;
    }
    PayNotice notice;
    notice.add(QStringLiteral("notify_type"), QStringLiteral("trade_status_sync"));
    notice.add(QStringLiteral("trade_status"), QStringLiteral("TRADE_SUCCESS"));
    // The trade number is the time in milliseconds followed by a random number padded to six
    // digits, so 42 becomes 000042.
    notice.add(QStringLiteral("trade_no"), QStringLiteral("SANDBOX%1%2")
                                               .arg(QDateTime::currentMSecsSinceEpoch())
                                               .arg(QRandomGenerator::global()->bounded(1000000), 6, 10, QLatin1Char('0')));
    // These values are copied from the order, so that the receiver can match the notice to it.
    for (const QString &key : { QStringLiteral("out_trade_no"), QStringLiteral("total_fee"),
                                QStringLiteral("subject"), QStringLiteral("partner"),
                                QStringLiteral("seller_id") })
        notice.add(key, orderValue(order, key));
    // Signed with the provider's key (a setting), as Alipay signs its notices.
    const QByteArray form = notice.signedForm(Kit::Settings::instance().text(QStringLiteral("alipayNotifyKey")).toUtf8());
    QNetworkRequest request(notifyUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    // A reply that takes too long is aborted and still emits finished, with an error, so the
    // payment ends as 8000 instead of staying open.
    request.setTransferTimeout(notifyTimeoutMs);
    QNetworkReply *reply = m_network->post(request, form);
    connect(reply, &QNetworkReply::finished, this, [this, reply, payment] {
        // Comes before the check of the payment number, so the reply of an outdated payment is
        // released too.
        reply->deleteLater();
        if (payment != m_payment)
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Needs a transfer without error and a status from 200 to 299. When no status arrived the
        // attribute reads as 0, which counts as not delivered.
        const bool delivered = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
        finishPayment(delivered ? QStringLiteral("9000") : QStringLiteral("8000"));
    });
}

} // namespace Platform
