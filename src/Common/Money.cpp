/*
 * Turns numbers and texts into whole fen, calculates with them and prints them as yuan, without
 * binary floating-point arithmetic. Texts and floating-point values go through parseDecimal() and
 * toFen(), while integers are multiplied by 100 directly. Later rounding, products and quotients
 * go through roundDiv(), which works in 128 bits, and both paths leave the choice of direction to
 * roundsAway(). Input that can't be read or doesn't fit gives nullopt, not a zero amount.
 */
#include "Common/Money.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

using Rounding = Money::Rounding;

// A decimal number read from text: value = digits * 10^exponent, digits without leading or
// trailing zeros (empty for zero).
struct Decimal
{
    bool negative = false;
    QByteArray digits;
    qint64 exponent = 0;
};

// Reads an optional sign, digits with an optional point, and an optional exponent, ignoring outer
// blanks. "5." and ".5" are accepted; an empty text, "1e", "1,000" and "12abc" are not, since the
// whole text must be used up.
std::optional<Decimal> parseDecimal(QStringView text)
{
    text = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = text.size();
    Decimal d;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        d.negative = text[i] == u'-';
        ++i;
    }
    QByteArray intPart, fracPart;
    while (i < n && text[i] >= u'0' && text[i] <= u'9')
        intPart.append(char(text[i++].unicode()));
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9')
            fracPart.append(char(text[i++].unicode()));
    }
    if (intPart.isEmpty() && fracPart.isEmpty())
        return std::nullopt;
    qint64 exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            expNegative = text[i] == u'-';
            ++i;
        }
        const qsizetype start = i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            if (i - start >= 6) // no amount needs an exponent of a million
                return std::nullopt;
            exponent = exponent * 10 + (text[i++].unicode() - u'0');
        }
        if (i == start)
            return std::nullopt;
        if (expNegative)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;

    d.digits = intPart + fracPart;
    // Each fraction digit lowers the exponent by one: "1.50" gives digits 150 and exponent -2, and
    // dropping the trailing zero below makes that 15 and -1.
    d.exponent = exponent - fracPart.size();
    qsizetype lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    d.digits.remove(0, lead);
    while (!d.digits.isEmpty() && d.digits.endsWith('0')) {
        d.digits.chop(1);
        ++d.exponent;
    }
    // Zero carries no sign, so "-0" equals "0".
    if (d.digits.isEmpty())
        d.negative = false;
    return d;
}

// Whether a magnitude whose dropped part compares with one half as `half` (-1 below, 0 equal,
// 1 above) and is not zero (`inexact`) moves one unit away from zero.
bool roundsAway(Rounding rounding, bool negative, int half, bool inexact, bool lastOdd)
{
    // An exact value stays put, even with Up.
    if (!inexact)
        return false;
    switch (rounding) {
    case Rounding::HalfUp:
        // A tie moves away from zero on both sides: -2.5 becomes -3.
        return half >= 0;
    case Rounding::HalfEven:
        return half > 0 || (half == 0 && lastOdd);
    case Rounding::Down:
        return false;
    case Rounding::Up:
        return true;
    case Rounding::Floor:
        return negative;
    case Rounding::Ceiling:
        return !negative;
    }
    return false;
}

// Divides with the chosen rounding; nullopt for a zero divisor or a quotient beyond 64 bits. For
// -7 / 2 the quotient is -3 with remainder -1, a tie, so HalfUp gives -4 and HalfEven also gives
// -4 because 3 is odd.
std::optional<qint64> roundDiv(__int128 num, __int128 den, Rounding rounding)
{
    if (den == 0)
        return std::nullopt;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    const __int128 r = num % den;
    // Taken from the numerator because the quotient may be 0: -1 / 3 with Floor must still become
    // -1.
    const bool negative = num < 0;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    const int half = twice < den ? -1 : (twice == den ? 0 : 1);
    if (roundsAway(rounding, negative, half, r != 0, (q % 2) != 0))
        q += negative ? -1 : 1;
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return qint64(q);
}

// Splits the digits at the fen position. "12.345" has digits 12345 and exponent -3, so shift is
// -1: 1234 is kept and the dropped 5 is a tie, giving 1235 fen with HalfUp and 1234 with HalfEven.
std::optional<Money> toFen(const Decimal &d, Rounding rounding)
{
    if (d.digits.isEmpty())
        return Money();
    const qint64 shift = d.exponent + 2; // digits * 10^shift fen
    QByteArray kept;
    // Stays at -1 when even the first dropped digit lies below a tenth of a fen, as in 0.0001
    // yuan.
    int half = -1;
    bool inexact = false;
    if (shift >= 0) {
        // Checked before the zeros are appended, so a huge exponent allocates nothing; 18 digits
        // also leave room in 64 bits for the rounding step.
        if (d.digits.size() + shift > 18)
            return std::nullopt;
        kept = d.digits + QByteArray(shift, '0');
    } else {
        const qint64 keep = d.digits.size() + shift;
        if (keep > 18)
            return std::nullopt;
        inexact = true; // the digits carry no trailing zeros, so something nonzero is dropped
        if (keep > 0)
            kept = d.digits.left(keep);
        if (keep >= 0) {
            const QByteArray dropped = d.digits.mid(keep);
            const char first = dropped.at(0);
            const bool restNonZero = dropped.size() > 1; // no trailing zeros
            half = first > '5' ? 1 : (first < '5' ? -1 : (restNonZero ? 1 : 0));
        }
    }
    qint64 magnitude = 0;
    for (char c : kept)
        magnitude = magnitude * 10 + (c - '0');
    if (roundsAway(rounding, d.negative, half, inexact, (magnitude % 2) != 0))
        ++magnitude;
    return Money::fromFen(d.negative ? -magnitude : magnitude);
}

// The shortest text that reads back as the same double; it may be in exponent form, such as
// "1e+20", which parseDecimal() accepts.
QString shortestText(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// Needs its own overload: widened to double, 0.1f would print as 0.10000000149011612.
QString shortestText(float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// A factor as digits * 10^exponent with both small enough for 128-bit arithmetic.
std::optional<std::pair<qint64, qint64>> factorOf(const QVariant &value)
{
    QString text;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return std::make_pair(value.toLongLong(), qint64(0));
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return std::make_pair(value.toLongLong(), qint64(0));
    case QMetaType::Double:
        if (!std::isfinite(value.toDouble()))
            return std::nullopt;
        text = shortestText(value.toDouble());
        break;
    case QMetaType::Float:
        if (!std::isfinite(value.toFloat()))
            return std::nullopt;
        text = shortestText(value.toFloat());
        break;
    case QMetaType::QString:
        text = value.toString();
        break;
    case QMetaType::QByteArray:
        text = QString::fromUtf8(value.toByteArray());
        break;
    default:
        return std::nullopt;
    }
    const auto d = parseDecimal(text);
    // These limits keep the mantissa within 64 bits and the powers of ten, and their products in
    // multipliedBy(), within 128 bits.
    if (!d || d->digits.size() > 18 || d->exponent > 18 || d->exponent < -30)
        return std::nullopt;
    qint64 mantissa = d->digits.isEmpty() ? 0 : d->digits.toLongLong();
    return std::make_pair(d->negative ? -mantissa : mantissa, d->exponent);
}

__int128 powerOfTen(qint64 exponent)
{
    __int128 p = 1;
    for (qint64 i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

} // namespace

std::optional<Money> Money::fromYuan(qint64 yuan)
{
    qint64 fen = 0;
    if (__builtin_mul_overflow(yuan, qint64(100), &fen))
        return std::nullopt;
    return Money(fen);
}

std::optional<Money> Money::fromText(QStringView text, Rounding rounding)
{
    const auto d = parseDecimal(text);
    if (!d)
        return std::nullopt;
    return toFen(*d, rounding);
}

// Rounds the number as it is written: 1.005 is stored slightly below that value, yet HalfUp gives
// 1.01 because the text "1.005" is what gets rounded.
std::optional<Money> Money::fromDouble(double yuan, Rounding rounding)
{
    if (!std::isfinite(yuan))
        return std::nullopt;
    return fromText(shortestText(yuan), rounding);
}

std::optional<Money> Money::fromVariant(const QVariant &value, Rounding rounding)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return fromYuan(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
        // A larger value would turn negative in the signed conversion.
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return fromYuan(value.toLongLong());
    case QMetaType::Double:
        return fromDouble(value.toDouble(), rounding);
    case QMetaType::Float:
        if (!std::isfinite(value.toFloat()))
            return std::nullopt;
        return fromText(shortestText(value.toFloat()), rounding);
    case QMetaType::QString:
        return fromText(value.toString(), rounding);
    case QMetaType::QByteArray:
        return fromText(QString::fromUtf8(value.toByteArray()), rounding);
    default:
        // A Money inside the variant is passed on as it is; other types, and an invalid variant,
        // give nothing.
        if (value.metaType() == QMetaType::fromType<Money>())
            return value.value<Money>();
        return std::nullopt;
    }
}

// Rounds to whole yuan for 0 or fewer decimals and to 10 fen for one: 1235 fen becomes 1240 with
// HalfUp.
Money Money::rounded(int decimals, Rounding rounding) const
{
    if (decimals >= 2)
        return *this;
    const qint64 unit = decimals <= 0 ? 100 : 10;
    const auto units = roundDiv(m_fen, unit, rounding);
    return units ? Money(*units * unit) : *this;
}

qint64 Money::wholeYuan(Rounding rounding) const
{
    // A division by 100 always fits, so the fallback 0 is not reached.
    return roundDiv(m_fen, 100, rounding).value_or(0);
}

QString Money::toString() const
{
    return toString(2);
}

QString Money::toString(int decimals, Rounding rounding) const
{
    decimals = qBound(0, decimals, 2);
    const qint64 fen = rounded(decimals, rounding).m_fen;
    // Negated as unsigned, since the lowest 64-bit value has no positive counterpart.
    const quint64 magnitude = fen < 0 ? quint64(0) - quint64(fen) : quint64(fen);
    QString text;
    // The sign comes from the rounded amount, so -0.04 shown with one decimal under HalfUp reads
    // "0.0".
    if (fen < 0)
        text += u'-';
    text += QString::number(magnitude / 100);
    if (decimals > 0) {
        const QString cents = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
        text += u'.' + cents.left(decimals);
    }
    return text;
}

// Multiplies exactly and rounds once at the end: 12.34 yuan times "0.85" is 1234 * 85 = 104890,
// divided by 100 is 1048.9, so HalfUp gives 10.49.
std::optional<Money> Money::multipliedBy(const QVariant &factor, Rounding rounding) const
{
    const auto f = factorOf(factor);
    if (!f)
        return std::nullopt;
    __int128 product = __int128(m_fen) * f->first;
    std::optional<qint64> fen;
    if (f->second >= 0) {
        const __int128 limit = std::numeric_limits<qint64>::max();
        // Bounding the product first keeps the multiplication by up to 10^18 within 128 bits.
        if (product > limit || product < -limit)
            return std::nullopt;
        fen = roundDiv(product * powerOfTen(f->second), 1, rounding);
    } else {
        fen = roundDiv(product, powerOfTen(-f->second), rounding);
    }
    if (!fen)
        return std::nullopt;
    return fromFen(*fen);
}

// Gives one share and leaves the remainder to the caller: 10.00 in 3 parts is 3.33 with HalfUp,
// and three of those make 9.99. Zero parts give nullopt.
std::optional<Money> Money::dividedBy(qint64 parts, Rounding rounding) const
{
    const auto fen = roundDiv(m_fen, parts, rounding);
    if (!fen)
        return std::nullopt;
    return fromFen(*fen);
}
