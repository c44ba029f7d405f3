#include "Network/ReplyCut.h"

#include <QJsonDocument>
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
        if (std::memcmp(data + p, prefix.data(), size_t(prefix.size())) == 0
            && equalsIgnoringCase(data + p + prefix.size(), name.data(), name.size())
            && std::memcmp(data + p + prefix.size() + name.size(), suffix.data(),
                           size_t(suffix.size()))
                == 0)
            return at;
        from = at + 1;
    }
    return -1;
}

// Length of the line terminator starting at i (LF, VT, FF, CR, NEL, LS, PS), 0 when none.
inline int lineBreakAt(const char *data, qsizetype size, qsizetype i)
{
    const unsigned char c = static_cast<unsigned char>(data[i]);
    if (c >= 0x0A && c <= 0x0D)
        return 1;
    if (c == 0xC2 && i + 1 < size && static_cast<unsigned char>(data[i + 1]) == 0x85)
        return 2;
    if (c == 0xE2 && i + 2 < size && static_cast<unsigned char>(data[i + 1]) == 0x80
        && (static_cast<unsigned char>(data[i + 2]) == 0xA8
            || static_cast<unsigned char>(data[i + 2]) == 0xA9))
        return 3;
    return 0;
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
        if (nextBreak < from) {
            nextBreak = size;
            for (qsizetype i = from; i < size; ++i) {
                if (lineBreakAt(data, size, i)) {
                    nextBreak = i;
                    break;
                }
            }
        }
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
    return { text->toByteArray(), true, false };
}

std::pair<QVariant, bool> ReplyCut::parse(const QByteArray &text)
{
    if (text.isEmpty())
        return { QVariant(), true };
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error == QJsonParseError::NoError && (document.isObject() || document.isArray()))
        return { document.toVariant(), true };
    return { QVariant(QString::fromUtf8(text)), false };
}
