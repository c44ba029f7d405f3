/*
 * Carries a payment from payOrder to its completion by way of a result URL. payOrder stores the
 * callback, order, scheme and a fresh payment id, then startPayment, supplied by a subclass, does
 * the paying. finishPayment writes the status and that id into a URL and sends it through the
 * application, which brings it back to processOrderWithPaymentResult. There the id decides whether
 * the waiting callback or the standby one receives the dictionary. The shared client sits in one
 * slot and is created on first use.
 */
#include "Platform/AlipayClient.h"

#include "Platform/AppURLHandler.h"
#include "Platform/LocalAlipayClient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QUrlQuery>

namespace Platform {

namespace {
std::unique_ptr<AlipayClient> &alipaySlot()
{
    static std::unique_ptr<AlipayClient> client;
    return client;
}
} // namespace

AlipayClient &AlipayClient::defaultService()
{
    if (!alipaySlot())
        alipaySlot() = std::make_unique<LocalAlipayClient>();
    return *alipaySlot();
}

void AlipayClient::setDefaultService(std::unique_ptr<AlipayClient> client)
{
    // The previous client is destroyed here, so references obtained earlier from defaultService
    // must not be used afterwards. After a null, the next defaultService call creates a local
    // client.
    alipaySlot() = std::move(client);
}

AlipayClient::AlipayClient(QObject *parent)
    : QObject(parent)
{
}

AlipayClient::~AlipayClient() = default;

void AlipayClient::payOrder(const QString &orderString, const QString &fromScheme, Completion completion)
{
    if (m_completion) {
        // Only one payment runs at a time; the earlier one ends as cancelled.
        Completion earlier = std::move(m_completion);
        // Built while m_order still holds the earlier order, and the member is emptied before the
        // call, so isPaying is false inside the earlier callback.
        const QVariantMap cancelled = resultDictionary(QStringLiteral("6001"), m_order);
        m_completion = nullptr;
        earlier(cancelled);
    }
    m_completion = std::move(completion);
    m_order = orderString;
    m_scheme = fromScheme;
    // A new id per payment keeps a late result apart: if payment 1 was replaced by payment 2, a
    // URL carrying "1" no longer reaches the waiting completion.
    ++m_paymentId;
    // Comes last because finishPayment reads the order, scheme and id, and a subclass may call it
    // from within startPayment.
    startPayment(orderString, fromScheme);
}

void AlipayClient::finishPayment(const QString &resultStatus)
{
    QVariantMap result = resultDictionary(resultStatus, m_order);
    result.insert(QStringLiteral("paymentId"), QString::number(m_paymentId));
    const QUrl url = resultURL(m_scheme, QStringLiteral("safepay"), result);
    // The URL is delivered on a later turn of the event loop, by which time this client may have
    // been replaced; the guarded pointer then turns the fallback into a no-op.
    QPointer<AlipayClient> self(this);
    AppURLHandler::returnToApplication(url, [self](const QUrl &u) {
        if (self)
            self->processOrderWithPaymentResult(u, {});
    });
}

bool AlipayClient::processOrderWithPaymentResult(const QUrl &resultUrl, Completion standbyCallback)
{
    std::optional<QVariantMap> result = resultFromURL(resultUrl);
    if (!result)
        return false;
    const bool ours = m_completion
        && result->value(QStringLiteral("paymentId")).toString() == QString::number(m_paymentId);
    // The id serves only the matching above and is taken out before either callback sees the
    // dictionary.
    result->remove(QStringLiteral("paymentId"));
    if (ours) {
        // The state is cleared before the callback runs, so the callback can start another payment
        // without its own being answered as cancelled or the new order being erased. A second
        // delivery of the same URL finds no completion and goes to the standby callback.
        Completion completion = std::move(m_completion);
        m_completion = nullptr;
        m_order.clear();
        completion(*result);
    } else if (standbyCallback) {
        standbyCallback(*result);
    }
    // True means the URL held a readable result, even when no callback was there to take it.
    return true;
}

bool AlipayClient::processAuthResult(const QUrl &resultUrl, Completion standbyCallback)
{
    const std::optional<QVariantMap> result = resultFromURL(resultUrl);
    if (!result)
        return false;
    if (standbyCallback)
        standbyCallback(*result);
    return true;
}

QUrl AlipayClient::resultURL(const QString &scheme, const QString &host, const QVariantMap &result)
{
    QUrl url;
    url.setScheme(scheme.isEmpty() ? QStringLiteral("MallApp") : scheme);
    url.setHost(host);
    url.setPath(QStringLiteral("/"));
    const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(result)).toJson(QJsonDocument::Compact);
    // The JSON contains the order's own "&", "=" and quotes, so it is percent-encoded whole and
    // forms the entire query. resultFromURL reads the encoded form and decodes it once: a "%2B"
    // inside an order travels as "%252B" and comes back as "%2B".
    url.setQuery(QString::fromLatin1(json.toPercentEncoding()), QUrl::StrictMode);
    return url;
}

std::optional<QVariantMap> AlipayClient::resultFromURL(const QUrl &url)
{
    const QByteArray json = QByteArray::fromPercentEncoding(url.query(QUrl::FullyEncoded).toLatin1());
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    QVariantMap result = doc.object().toVariantMap();
    // A result counts as readable only with a non-empty status; an empty query already fails as
    // JSON.
    if (!result.value(QStringLiteral("resultStatus")).canConvert<QString>()
        || result.value(QStringLiteral("resultStatus")).toString().isEmpty())
        return std::nullopt;
    return result;
}

QString AlipayClient::orderValue(const QString &orderString, const QString &key)
{
    const QStringList items = orderString.split(QLatin1Char('&'));
    for (const QString &item : items) {
        // Splitting at the first "=" keeps later ones in the value: sign="ab==" yields ab==. Items
        // without "=" or without a key are skipped, and the first matching key wins.
        const int eq = item.indexOf(QLatin1Char('='));
        if (eq <= 0 || item.left(eq) != key)
            continue;
        QString value = item.mid(eq + 1);
        // The length test keeps a lone quote, which both starts and ends the text, from being
        // stripped as a pair.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

QVariantMap AlipayClient::resultDictionary(const QString &resultStatus, const QString &orderString)
{
    QVariantMap result;
    result.insert(QStringLiteral("resultStatus"), resultStatus);
    result.insert(QStringLiteral("memo"), QString());
    // Only a paid order is echoed back, with the success item appended; for other statuses the key
    // is present with an empty text.
    result.insert(QStringLiteral("result"),
                  resultStatus == QLatin1String("9000")
                      ? orderString + QStringLiteral("&success=\"true\"")
                      : QString());
    return result;
}

} // namespace Platform
