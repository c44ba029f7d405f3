#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <optional>

namespace Sandbox {

class Store;

// One request as a handler sees it: its parameters, the seller its credentials name (0 when they
// name none), the edition whose key signed it, the store and the sandbox's clock.
class Context
{
public:
    Context(Store &store, const QString &service, const QString &method, const QString &action,
            const QJsonObject &params, const QHash<QString, QString> &header, const QDateTime &now);

    Store &store() const { return m_store; }
    const QString &service() const { return m_service; }
    const QString &method() const { return m_method; }
    const QString &action() const { return m_action; }
    const QJsonObject &params() const { return m_params; }

    // A parameter as text (numbers without a fraction; absent and null as the empty text).
    QString text(const QString &key) const;
    std::optional<qint64> integer(const QString &key) const;
    // A money parameter in fen (fenValue): nothing when it is absent or no amount.
    std::optional<qint64> fen(const QString &key) const;
    // Present and not null.
    bool has(const QString &key) const;

    // A SecurityHeader field ("username", "Pwd", "key", "usertype").
    QString header(const QString &name) const { return m_header.value(name); }
    // The platform the header's client key names ("IOS" for "clienttype=ios").
    QString platform() const;

    qint64 sellerId() const { return m_sellerId; }
    void setSellerId(qint64 id) { m_sellerId = id; }
    const QString &edition() const { return m_edition; }
    void setEdition(const QString &section) { m_edition = section; }
    // The sandbox's own address ("http://127.0.0.1:port"), for addresses handed to clients.
    const QString &baseUrl() const { return m_baseUrl; }
    void setBaseUrl(const QString &url) { m_baseUrl = url; }

    QDateTime now() const { return m_now; }
    // Beijing time, which the mall's dates and days are counted in.
    QDateTime beijingNow() const;
    QString beijingText() const;
    QString beijingDay() const;

private:
    Store &m_store;
    QString m_service;
    QString m_method;
    QString m_action;
    QJsonObject m_params;
    QHash<QString, QString> m_header;
    QDateTime m_now;
    qint64 m_sellerId = 0;
    QString m_edition;
    QString m_baseUrl;
};

} // namespace Sandbox
