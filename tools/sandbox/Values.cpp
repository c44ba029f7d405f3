#include "sandbox/Values.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cmath>

namespace Sandbox {

std::optional<qint64> fenFromYuanText(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(-)?(\\d{1,13})(?:\\.(\\d{1,2}))?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    qint64 fen = match.captured(2).toLongLong() * 100;
    QString decimals = match.captured(3);
    if (!decimals.isEmpty()) {
        if (decimals.size() == 1)
            decimals += QLatin1Char('0');
        fen += decimals.toLongLong();
    }
    return match.captured(1).isEmpty() ? fen : -fen;
}

namespace {

// A yuanJson figure is a one-key object, never a text: every text is written as a JSON string,
// so no text (stored or sent) can come out in this form. Its key holds a control character and
// a number drawn once per process, so that no object a caller sent can name it either.
const QString &yuanKey()
{
    static const QString key = QStringLiteral("\x01" "fen") + QString::number(QRandomGenerator::system()->generate64(), 16);
    return key;
}

// How the JSON writer starts such an object: the control character escaped.
const QByteArray &yuanKeyWritten()
{
    static const QByteArray written = "{\"\\u0001" + yuanKey().mid(1).toLatin1() + "\":\"";
    return written;
}

QByteArray withYuanFigures(QByteArray text)
{
    const QByteArray &mark = yuanKeyWritten();
    qsizetype from = 0;
    while ((from = text.indexOf(mark, from)) >= 0) {
        const qsizetype digits = from + mark.size();
        const qsizetype end = text.indexOf("\"}", digits);
        bool ok = false;
        const qint64 fen = end < 0 ? 0 : text.mid(digits, end - digits).toLongLong(&ok);
        if (!ok) {
            from = digits;
            continue;
        }
        const QByteArray number = yuanText(fen).toLatin1();
        text.replace(from, end + 2 - from, number);
        from += number.size();
    }
    return text;
}

} // namespace

QJsonValue yuanJson(qint64 fen)
{
    return QJsonObject{{yuanKey(), QString::number(fen)}};
}

QByteArray jsonText(const QJsonObject &object)
{
    return withYuanFigures(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QByteArray jsonText(const QJsonArray &array)
{
    return withYuanFigures(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QString yuanText(qint64 fen)
{
    const qint64 magnitude = fen < 0 ? -fen : fen;
    return QStringLiteral("%1%2.%3")
        .arg(fen < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString md5Upper(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex())
        .toUpper();
}

bool isMd5Hex(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return pattern.match(text).hasMatch();
}

bool constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QString textValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            return QString::number(qint64(d));
        // The shortest text that reads back as the same number: 0.7 is "0.7", never
        // "0.69999999999999996", so an amount sent as a number keeps its two decimals.
        return QString::number(d, 'f', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return QString();
    }
}

std::optional<qint64> fenValue(const QJsonValue &value)
{
    if (value.isString())
        return fenFromYuanText(value.toString());
    if (value.isDouble() && std::isfinite(value.toDouble()))
        return fenFromYuanText(textValue(value));
    return std::nullopt;
}

std::optional<qint64> integerValue(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            return qint64(d);
        return std::nullopt;
    }
    if (value.isString()) {
        static const QRegularExpression pattern(QStringLiteral("^-?\\d{1,15}$"));
        const QString text = value.toString().trimmed();
        if (pattern.match(text).hasMatch())
            return text.toLongLong();
    }
    return std::nullopt;
}

} // namespace Sandbox
