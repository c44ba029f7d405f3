#pragma once

#include <QByteArrayView>
#include <QVariant>
#include <optional>

// Reads a JSON object or list straight into the QVariant tree that
// QJsonDocument::fromJson(text) and toVariant() give (QVariantMap, QVariantList, QString,
// qlonglong for whole numbers, double, bool, null as std::nullptr_t; a repeated key keeps its
// last value), without building Qt's JSON tree first and with one QString per distinct key.
// It reads only the plain shapes replies are made of. Anything else (a text that is no JSON, an
// exponent or a number of more than 15 digits, an unknown escape, nesting deeper than
// maxDepth, a byte order mark) gives nothing, and the caller reads the text with Qt's parser,
// which decides as it always has.
class JsonVariantReader
{
public:
    JsonVariantReader() = delete;

    static constexpr int maxDepth = 64;

    static std::optional<QVariant> read(QByteArrayView text);
};
