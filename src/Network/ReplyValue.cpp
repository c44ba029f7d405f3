/*
 * Reads reply values of mixed kinds as plain numbers and texts. A JSON value first passes through
 * scalar, which settles it into a QVariant with one of a few type ids, and the readings then
 * switch on that id. Texts go to the two scanners, which take a leading number and ignore what
 * follows, while doubles meant for a whole type go through saturate. A kind without a reading
 * falls to the default branch and gives 0 or a null text. No state is kept between calls.
 */
#include "Network/ReplyValue.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The leading whole number of a text, saturated to 64 bits.
qint64 leadingDigits(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    quint64 value = 0;
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const unsigned digit = text[i].unicode() - u'0';
        // The check comes before the multiplication because unsigned arithmetic would wrap
        // silently. For "9223372036854775808" the value stands at 922337203685477580 when the last
        // 8 arrives; (limit - 8) / 10 is 922337203685477579, so the result becomes the limit.
        if (value > (limit - digit) / 10) {
            value = limit;
            break;
        }
        value = value * 10 + digit;
    }
    // The magnitude 2^63 doesn't fit a positive qint64, so it maps straight to the minimum;
    // smaller ones can be negated.
    if (negative)
        return value == limit ? std::numeric_limits<qint64>::min() : -qint64(value);
    return qint64(value);
}

// The leading decimal number of a text: [sign] digits [. digits] [e [sign] digits].
double leadingDouble(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    const qsizetype start = i;
    auto digits = [&] {
        const qsizetype from = i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        return i - from;
    };
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    qsizetype mantissa = digits();
    if (i < n && text[i] == u'.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return 0;
    qsizetype end = i;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'-' || text[i] == u'+'))
            ++i;
        if (digits() > 0)
            end = i;
    }
    bool ok = false;
    const double value = text.mid(start, end - start).toLatin1().toDouble(&ok);
    // Unlike the whole-number scanner this doesn't saturate: "1e999" gives 0.
    return ok && std::isfinite(value) ? value : 0;
}

template<class Int> Int saturate(double d)
{
    // NaN and both infinities give 0; only finite values saturate.
    if (!std::isfinite(d))
        return 0;
    d = std::trunc(d);
    if (d <= double(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    // The 64-bit maximum has no exact double and rounds up to 2^63. The comparison must therefore
    // include equality, or 2^63 itself would reach the cast, which is undefined for it.
    if (d >= double(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return Int(d);
}

} // namespace

bool ReplyValue::isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// A flag counts as a number, but the text "12" doesn't, even though longValue reads it as 12.
bool ReplyValue::isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool ReplyValue::isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

bool ReplyValue::isList(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantList;
}

bool ReplyValue::isMap(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantMap;
}

qint64 ReplyValue::longValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const quint64 u = value.toULongLong();
        return u > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                : qint64(u);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return saturate<qint64>(value.toDouble());
    case QMetaType::QString:
        return leadingDigits(value.toString());
    default:
        return 0;
    }
}

// Whatever isn't floating point is read in 64 bits first and then clamped, so the text
// "3000000000" gives 2147483647 instead of a wrapped negative.
int ReplyValue::intValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return saturate<int>(value.toDouble());
    const qint64 v = longValue(value);
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double ReplyValue::doubleValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return value.toDouble();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        return std::isfinite(d) ? d : 0;
    }
    case QMetaType::QString:
        return leadingDouble(value.toString());
    default:
        return 0;
    }
}

QString ReplyValue::text(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    // Handled apart from the whole numbers, since toString would give "true" or "false".
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toString();
    default:
        return QString();
    }
}

QVariant ReplyValue::scalar(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double: {
        // The minimum doubles as the mark for "not whole": 3 becomes a qlonglong, 2.5 stays a
        // double. A genuine -2^63 also stays a double, which longValue still reads exactly.
        const qint64 whole = value.toInteger(std::numeric_limits<qint64>::min());
        if (whole != std::numeric_limits<qint64>::min())
            return QVariant(qlonglong(whole));
        return QVariant(value.toDouble());
    }
    case QJsonValue::String:
        return QVariant(value.toString());
    case QJsonValue::Bool:
        return QVariant(value.toBool());
    case QJsonValue::Null:
        // A valid variant holding nullptr, so null stays distinct from undefined, though isNull
        // accepts both.
        return QVariant::fromValue(nullptr);
    case QJsonValue::Undefined:
        return QVariant();
    default:
        return value.toVariant();
    }
}
