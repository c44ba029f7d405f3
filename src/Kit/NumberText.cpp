#include "Kit/NumberText.h"

#include <QString>
#include <charconv>
#include <cmath>

namespace Kit {

namespace {

// "-?digits" with at most 18 digits (always within qlonglong), or "-?digits.digits": the
// shapes the server writes. Nothing for any other text.
std::optional<QVariant> plainDecimal(QStringView t)
{
    const qsizetype size = t.size();
    if (size == 0 || size > 40)
        return std::nullopt;
    char buffer[48];
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == u'-') {
        negative = true;
        buffer[0] = '-';
        i = 1;
    }
    qsizetype digits = 0;
    qsizetype point = -1;
    qlonglong whole = 0;
    for (qsizetype k = i; k < size; ++k) {
        const char16_t c = t[k].unicode();
        if (c >= u'0' && c <= u'9') {
            ++digits;
            // Past 18 digits the whole number is refused below; summing on would overflow.
            if (point < 0 && digits <= 18)
                whole = whole * 10 + (c - u'0');
        } else if (c == u'.' && point < 0) {
            point = k;
        } else {
            return std::nullopt;
        }
        buffer[k] = char(c);
    }
    if (point < 0) {
        if (digits == 0 || digits > 18)
            return std::nullopt;
        return QVariant(negative ? -whole : whole);
    }
    // Both sides of the point need a digit.
    if (point == i || point == size - 1)
        return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(buffer, buffer + size, value);
    if (result.ec != std::errc() || result.ptr != buffer + size || !std::isfinite(value))
        return std::nullopt;
    return QVariant(value);
}

} // namespace

std::optional<QVariant> numberFromText(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (auto plain = plainDecimal(t))
        return plain;
    bool ok = false;
    const qlonglong whole = t.toLongLong(&ok);
    if (ok)
        return QVariant(whole);
    const double d = t.toDouble(&ok);
    if (ok && std::isfinite(d))
        return QVariant(d);
    return std::nullopt;
}

} // namespace Kit
