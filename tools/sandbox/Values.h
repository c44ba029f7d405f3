#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <optional>

// Conversions shared by the sandbox's store and handlers.
namespace Sandbox {

// An exact yuan amount written as text ("12.5", "12.50", "-3") in fen; nothing when the text is
// not an amount with at most two decimals.
std::optional<qint64> fenFromYuanText(const QString &text);
// Fen as the JSON number the mall's services send, written by jsonText from the whole fen with
// two decimals (1250 fen is 12.50), exact at any size, never through a double: until then it is
// a marked value that only jsonText turns into the number, and that no text can pass for.
QJsonValue yuanJson(qint64 fen);
// The compact JSON text of a reply, with every yuanJson figure written as its number.
QByteArray jsonText(const QJsonObject &object);
QByteArray jsonText(const QJsonArray &array);
// Fen as a yuan text with two decimals ("12.50").
QString yuanText(qint64 fen);

// Upper-case hexadecimal MD5, the form of the protocol's signatures and password digests.
QString md5Upper(const QByteArray &data);
bool isMd5Hex(const QString &text);
// Compares secrets without leaking where they differ.
bool constantTimeEquals(const QByteArray &a, const QByteArray &b);

// A request value as text: texts as they are, whole numbers without a fraction, other numbers
// in their shortest decimal form (0.7 as "0.7"), null and absent as the empty text.
QString textValue(const QJsonValue &value);
// A money field of a request in fen: a text as written, a number by its shortest decimal form
// (0.7 is 0.70). Nothing for any other JSON value (a boolean, null, an array, an object) or an
// amount with more than two decimals, which is refused rather than rounded.
std::optional<qint64> fenValue(const QJsonValue &value);
// A request value as a whole number: numbers and texts of digits; nothing otherwise.
std::optional<qint64> integerValue(const QJsonValue &value);

} // namespace Sandbox
