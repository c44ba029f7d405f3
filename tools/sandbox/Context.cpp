/*
 * Gives handlers typed access to a request: parameters are converted on each call, and every date
 * or day text derives from the one instant passed in, so they agree within a request. The store is
 * held by reference and must outlive the context.
 */
#include "sandbox/Context.h"

#include "sandbox/Values.h"

#include <QTimeZone>

namespace Sandbox {

Context::Context(Store &store, const QString &service, const QString &method, const QString &action,
                 const QJsonObject &params, const QHash<QString, QString> &header, const QDateTime &now)
    : m_store(store)
    , m_service(service)
    , m_method(method)
    , m_action(action)
    , m_params(params)
    , m_header(header)
    , m_now(now)
{
}

QString Context::text(const QString &key) const
{
    return textValue(m_params.value(key));
}

std::optional<qint64> Context::integer(const QString &key) const
{
    return integerValue(m_params.value(key));
}

std::optional<qint64> Context::fen(const QString &key) const
{
    return fenValue(m_params.value(key));
}

bool Context::has(const QString &key) const
{
    const QJsonValue value = m_params.value(key);
    return !value.isUndefined() && !value.isNull();
}

// Splits the header's "key" field at semicolons and takes the first part that starts with
// "clienttype=", or empty text if none does.
QString Context::platform() const
{
    const QString key = m_header.value(QStringLiteral("key"));
    for (const QString &part : key.split(QLatin1Char(';'))) {
        const QString trimmed = part.trimmed();
        if (trimmed.startsWith(QStringLiteral("clienttype="), Qt::CaseInsensitive))
            return trimmed.mid(11).toUpper();
    }
    return QString();
}

QDateTime Context::beijingNow() const
{
    // A fixed offset of 28800 seconds: 16:30 UTC on 1 May becomes 00:30 on 2 May, which moves
    // beijingDay on as well.
    return m_now.toTimeZone(QTimeZone(8 * 3600));
}

QString Context::beijingText() const
{
    return beijingNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString Context::beijingDay() const
{
    return beijingNow().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace Sandbox
