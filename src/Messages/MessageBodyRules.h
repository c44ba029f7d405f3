#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// How a stored message's per-type JSON text turns into the fields of its record: a missing key
// or JSON null leaves a field absent (a flag 0); values are taken as they come, only a flag is
// read as a whole number.
class MessageBodyRules
{
public:
    // The object the text holds; empty for an empty text, one that is not JSON or not an object.
    static QVariantMap body(const QString &messageText);
    // The value as text; a null QString when the key is missing or null.
    static QString text(const QVariantMap &body, const QString &key);
    // The whole number a text starts with or a number's whole part; 0 when missing, null or none.
    static int flag(const QVariantMap &body, const QString &key);
    // Every "&nbps" taken out (the stray entity the server writes into contents).
    static QString withoutNbps(const QString &content);
    // The account contents' escaped run of four spaces as one space and two ideographic spaces.
    static QString accountContent(const QString &content);
};
