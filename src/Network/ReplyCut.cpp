#include "Network/ReplyCut.h"

#include "Network/JsonVariantReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <cstring>

namespace {

inline char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(const char *a, const char *b, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// Position of the next "<" + prefix + name (+ suffix) at or after `from`, any letter case in
// the name; -1 when none.
qsizetype findTag(QByteArrayView body, qsizetype from, QByteArrayView prefix,
                  QByteArrayView name, QByteArrayView suffix)
{
    const char *data = body.data();
    const qsizetype size = body.size();
    const qsizetype tagSize = 1 + prefix.size() + name.size() + suffix.size();
    while (from + tagSize <= size) {
        const void *hit = std::memchr(data + from, '<', size_t(size - from - tagSize + 1));
        if (!hit)
            return -1;
        const qsizetype at = static_cast<const char *>(hit) - data;
        qsizetype p = at + 1;
        if (prefix == QByteArrayView(data + p, prefix.size())
            && equalsIgnoringCase(data + p + prefix.size(), name.data(), name.size())
            && suffix == QByteArrayView(data + p + prefix.size() + name.size(), suffix.size()))
            return at;
        from = at + 1;
    }
    return -1;
}

// Position of the first line terminator (LF, VT, FF, CR, NEL, LS or PS) in [from, size), or
// size when there is none. Searched with memchr per kind, which is fast on long lines.
qsizetype firstLineBreak(const char *data, qsizetype from, qsizetype size)
{
    qsizetype best = size;
    auto find = [&](char c, qsizetype start) -> qsizetype {
        if (start >= best)
            return -1;
        const void *hit = std::memchr(data + start, c, size_t(best - start));
        return hit ? static_cast<const char *>(hit) - data : -1;
    };
    for (char c : { '\n', '\r', '\v', '\f' }) {
        const qsizetype at = find(c, from);
        if (at >= 0)
            best = at;
    }
    // NEL is C2 85; LS and PS are E2 80 A8 and E2 80 A9.
    for (qsizetype at = find('\xC2', from); at >= 0; at = find('\xC2', at + 1)) {
        if (at + 1 < size && static_cast<unsigned char>(data[at + 1]) == 0x85) {
            best = at;
            break;
        }
    }
    for (qsizetype at = find('\xE2', from); at >= 0; at = find('\xE2', at + 1)) {
        if (at + 2 < size && static_cast<unsigned char>(data[at + 1]) == 0x80
            && (static_cast<unsigned char>(data[at + 2]) == 0xA8
                || static_cast<unsigned char>(data[at + 2]) == 0xA9)) {
            best = at;
            break;
        }
    }
    return best;
}

// A part of the body that shares the body's storage instead of copying a reply of megabytes.
// The part is not followed by a NUL byte; everything reading it goes by its size.
QByteArray sharedPart(const QByteArray &body, QByteArrayView part)
{
    QByteArray shared = body;
    QByteArray::DataPointer &d = shared.data_ptr();
    if (part.isEmpty() || !d.d_ptr()) // nothing, or storage the array does not own
        return part.toByteArray();
    d.setBegin(const_cast<char *>(part.data()));
    d.size = part.size();
    return shared;
}

} // namespace

QByteArray ReplyCut::fallbackReply()
{
    return QByteArrayLiteral(
        "{\"Code\":\"404\",\"Message\":\"\xE5\x93\x9F\xEF\xBC\x8C\xE5\xA7\xBF\xE5\x8A\xBF\xE4\xB8"
        "\x8D\xE5\xAF\xB9\xEF\xBC\x8C\xE5\x86\x8D\xE6\x9D\xA5\xE4\xB8\x80\xE6\xAC\xA1\xEF\xBC"
        "\x81\",\"Data\":\"\"}");
}

std::optional<QByteArrayView> ReplyCut::cut(QByteArrayView body, QByteArrayView element)
{
    if (element.isEmpty())
        return std::nullopt;
    const char *data = body.data();
    const qsizetype size = body.size();

    // The scans below only move forward; what they found is kept for the next start tag, so
    // that a long line full of start tags is read once, not once per tag.
    qsizetype nextBreak = -2; // position of the next line terminator (size when none)
    qsizetype nextClose = -2; // position of the next ">" (size when none)
    qsizetype nextEnd = -2; // position of the next end tag (-1 when none)
    auto breakFrom = [&](qsizetype from) {
        if (nextBreak < from)
            nextBreak = firstLineBreak(data, from, size);
        return nextBreak;
    };
    auto closeFrom = [&](qsizetype from) {
        if (nextClose < from) {
            const void *hit = from < size ? std::memchr(data + from, '>', size_t(size - from))
                                          : nullptr;
            nextClose = hit ? static_cast<const char *>(hit) - data : size;
        }
        return nextClose;
    };
    auto endFrom = [&](qsizetype from) {
        if (nextEnd != -1 && nextEnd < from)
            nextEnd = findTag(body, from, "/", element, ">");
        return nextEnd;
    };

    qsizetype from = 0;
    while (true) {
        const qsizetype start = findTag(body, from, {}, element, {});
        if (start < 0)
            return std::nullopt;
        from = start + 1;
        const qsizetype afterName = start + 1 + element.size();
        const qsizetype close = closeFrom(afterName);
        const qsizetype lineEnd = breakFrom(afterName);
        if (close >= size || close > lineEnd)
            continue; // the start tag does not end on its line
        if (close > afterName && data[close - 1] == '/')
            return QByteArrayView(); // self-closing: the empty text
        const qsizetype textStart = close + 1;
        const qsizetype end = endFrom(textStart);
        if (end < 0)
            return std::nullopt; // no end tag anywhere after this point
        if (end > breakFrom(textStart))
            continue; // the text would span a line break
        return body.sliced(textStart, end - textStart);
    }
}

ExchangeText ReplyCut::finishedLoad(const QByteArray &body, const QByteArray &element)
{
    if (!QByteArrayView(body).isValidUtf8())
        return { std::nullopt, true, false };
    const auto text = cut(body, element);
    if (!text)
        return { fallbackReply(), true, false };
    return { sharedPart(body, *text), true, false };
}

std::pair<QJsonValue, bool> ReplyCut::parseJson(const QByteArray &text)
{
    if (text.isEmpty())
        return { QJsonValue(QJsonValue::Undefined), true };
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error == QJsonParseError::NoError && document.isObject())
        return { QJsonValue(document.object()), true };
    if (error.error == QJsonParseError::NoError && document.isArray())
        return { QJsonValue(document.array()), true };
    return { QJsonValue(QString::fromUtf8(text)), false };
}

std::pair<QVariant, bool> ReplyCut::parse(const QByteArray &text)
{
    // The plain shapes straight into variants; the rest as Qt's parser reads them.
    if (auto value = JsonVariantReader::read(text))
        return { std::move(*value), true };
    const auto [value, succ] = parseJson(text);
    return { value.isUndefined() ? QVariant() : value.toVariant(), succ };
}
