#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace Platform {

// The Alipay payment client as the application uses it. A payment takes an order string that
// the mall server signed; the client takes over the screen; its result (the dictionary whose
// "resultStatus" is "9000" paid, "8000" being processed, "4000" failed, "6001" cancelled,
// "6002" network error) comes back through the application's URL "<scheme>://safepay/?…",
// which the application hands to processOrderWithPaymentResult; then the completion given to
// payOrder runs with the dictionary, once, on the main thread.
class AlipayClient : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(const QVariantMap &resultDic)>;

    // The client the application talks to: the local one unless a test set another.
    static AlipayClient &defaultService();
    // Replaces it (a test backend); null returns to the local client.
    static void setDefaultService(std::unique_ptr<AlipayClient> client);

    ~AlipayClient() override;

    // Starts paying. A payment still waiting for its result is answered "6001" first, so that
    // no caller waits for ever.
    void payOrder(const QString &orderString, const QString &fromScheme, Completion completion);

    // The result URL of a payment (host "safepay"): completes the waiting payment when the
    // result belongs to it, otherwise hands the dictionary to `standbyCallback` (the application
    // was restarted meanwhile). A URL without a readable result is ignored: false.
    bool processOrderWithPaymentResult(const QUrl &resultUrl, Completion standbyCallback);
    // The result URL of an authorisation (host "platformapi"); the dictionary goes to the
    // standby callback. False when unreadable.
    bool processAuthResult(const QUrl &resultUrl, Completion standbyCallback);

    bool isPaying() const { return bool(m_completion); }

    // The result URL for a dictionary, and back.
    static QUrl resultURL(const QString &scheme, const QString &host, const QVariantMap &result);
    static std::optional<QVariantMap> resultFromURL(const QUrl &url);
    // A value of the order string ("key=value" or key="value" items joined by "&").
    static QString orderValue(const QString &orderString, const QString &key);
    // The dictionary the client reports for a status.
    static QVariantMap resultDictionary(const QString &resultStatus, const QString &orderString);

protected:
    explicit AlipayClient(QObject *parent = nullptr);

    // The client's own part: show its screen, then call finishPayment once with the status.
    virtual void startPayment(const QString &orderString, const QString &fromScheme) = 0;
    // Returns to the application with the status through the result URL.
    void finishPayment(const QString &resultStatus);
    QString pendingOrder() const { return m_order; }

private:
    Completion m_completion;
    QString m_order;
    QString m_scheme;
    quint64 m_paymentId = 0;
};

} // namespace Platform
