/*
 * Reads the JSON text of a stored message in two steps: body() parses it to a map, then text() and
 * flag() pick single values out of that map. The last two functions work on content strings alone.
 * Nothing is kept between calls, and odd input ends in an empty value or 0 instead of an error.
 */
#include "Messages/MessageBodyRules.h"

#include "Common/Community/ShareMethod.h"

#include <QJsonDocument>

#include <cmath>
#include <limits>

QVariantMap MessageBodyRules::body(const QString &messageText)
{
    // Parsed JSON may also be an array; the type test turns that into an empty map, so the readers
    // below find each key missing.
    const QVariant parsed = ShareMethod::getArrayOrDic(messageText);
    return parsed.typeId() == QMetaType::QVariantMap ? parsed.toMap() : QVariantMap();
}

QString MessageBodyRules::text(const QVariantMap &body, const QString &key)
{
    const QVariant value = body.value(key);
    if (!value.isValid() || value.isNull())
        return QString();
    // toString() gives an empty text for a map or list, so nested JSON is written back as compact
    // JSON.
    if (value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantList)
        return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
    return value.toString();
}

int MessageBodyRules::flag(const QVariantMap &body, const QString &key)
{
    const QVariant value = body.value(key);
    if (!value.isValid() || value.isNull())
        return 0;
    double number = 0;
    if (value.typeId() == QMetaType::QString) {
        // The leading whole number of the text, as the server's texts are read everywhere.
        const QString t = value.toString().trimmed();
        qsizetype end = 0;
        if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
            ++end;
        while (end < t.size() && t[end].isDigit())
            ++end;
        number = t.left(end).toDouble();
    } else if (value.canConvert<double>()) {
        number = value.toDouble();
    }
    if (!std::isfinite(number))
        return 0;
    // Truncating comes before the range test, so 2147483647.5 still fits as 2147483647, while
    // 3000000000 gives 0 instead of an undefined cast.
    number = std::trunc(number);
    if (number > std::numeric_limits<int>::max() || number < std::numeric_limits<int>::min())
        return 0;
    return int(number);
}

QString MessageBodyRules::withoutNbps(const QString &content)
{
    QString out = content;
    return out.remove(QStringLiteral("&nbps"));
}

QString MessageBodyRules::accountContent(const QString &content)
{
    QString out = content;
    return out.replace(QStringLiteral("&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;"),
                       QStringLiteral(" \u3000\u3000"));
}
