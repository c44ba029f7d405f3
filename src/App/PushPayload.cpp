/*
 * Reads the notification number out of loosely typed maps and settles which number a launch acts
 * on. The number readers all go through typeidFromValue, so a caller can tell an absent number,
 * which comes back as 0, from an unusable one, which comes back as nullopt. launchTypeid uses the
 * same reader for both maps and gives the local notification the last word.
 */
#include "App/PushPayload.h"

#include <QRegularExpression>
#include <limits>

namespace {

const QString kTypeid = QStringLiteral("Typeid");

} // namespace

std::optional<int> PushPayload::typeidFromValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(n);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // d != d holds only for NaN. NaN and out-of-range values must be gone before the cast to
        // qint64, which is undefined for them. The last test drops fractions: 2.5 casts to 2 and
        // differs, 3.0 casts to 3 and passes.
        if (d != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()
            || double(qint64(d)) != d)
            return std::nullopt;
        return int(d);
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        // At most nine digits, so the largest text, 999999999, fits an int and toInt() below
        // cannot overflow.
        static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]{1,9}$"));
        const QString text = value.toString().trimmed();
        if (!whole.match(text).hasMatch())
            return std::nullopt;
        return text.toInt();
    }
    default:
        return std::nullopt;
    }
}

std::optional<int> PushPayload::typeidOf(const QVariantMap &payload)
{
    return typeidFromValue(payload.value(kTypeid));
}

std::optional<int> PushPayload::messageTypeidOf(const QVariantMap &message)
{
    const QVariant extras = message.value(QStringLiteral("extras"));
    // Missing or null extras pass on as an empty map and read as 0; extras of another type, such
    // as text, read as nothing.
    if (extras.isValid() && !extras.isNull() && extras.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return typeidFromValue(extras.toMap().value(kTypeid));
}

int PushPayload::launchTypeid(const QVariantMap &remoteNotification,
                              const QVariantMap &localNotificationInfo, bool *fetchRecord)
{
    int typeId = HomeTypeid;
    bool fetch = false;
    if (!remoteNotification.isEmpty()) {
        if (const std::optional<int> remote = typeidOf(remoteNotification)) {
            typeId = *remote;
            // Follows the remote number only: with remote 3 and local 8 the result is 8 and the
            // record is still fetched.
            fetch = fetchesMessageRecord(typeId);
            if (typeId == LoggedInElsewhereTypeid)
                typeId = HomeTypeid;
        }
    }
    if (!localNotificationInfo.isEmpty()) {
        if (const std::optional<int> local = typeidOf(localNotificationInfo))
            typeId = *local;
    }
    if (fetchRecord)
        *fetchRecord = fetch;
    return typeId;
}

QString PushPayload::deviceOf(const QVariantMap &payload)
{
    return payload.value(QStringLiteral("sn")).toString();
}

QString PushPayload::platformOf(const QVariantMap &payload)
{
    return payload.value(QStringLiteral("platform")).toString();
}
