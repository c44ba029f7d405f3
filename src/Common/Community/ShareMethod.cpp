/*
 * Tests reply values for emptiness, parses JSON held as text, makes MD5 digests and turns the
 * server's date texts into formatted Beijing times. The date formatters share one path:
 * formatServerDate asks serverMoment, which gets its count from millisecondsFromServerDate, which
 * hands the text between the parentheses to leadingInteger. A text that fails on that path comes
 * out as an empty string. No state is kept apart from the one zone object.
 */
#include "Common/Community/ShareMethod.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonDocument>
#include <QLocale>
#include <QTimeZone>

namespace {

// The leading whole number of a text (optional blanks and sign, then digits), saturating as
// the platform's 64-bit reading does.
std::optional<qint64> leadingInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    const qsizetype digitsStart = i;
    quint64 value = 0;
    bool saturated = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const int digit = text[i].unicode() - u'0';
        // Tested before multiplying, so value never passes the signed maximum 9223372036854775807.
        // With value 922337203685477580 a next digit 7 still fits, while 8 lowers the limit to
        // 922337203685477579 and sets the flag. Once set, the flag decides the result whatever
        // digits follow.
        if (value > (quint64(std::numeric_limits<qint64>::max()) - digit) / 10)
            saturated = true;
        else
            value = value * 10 + digit;
    }
    // A lone sign or a text without leading digits is no number, which callers can tell from a
    // real 0.
    if (i == digitsStart)
        return std::nullopt;
    if (saturated)
        return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return negative ? -qint64(value) : qint64(value);
}

QString formatServerDate(const QString &text, const QString &format, const QLocale &locale = QLocale::c())
{
    const QDateTime moment = ShareMethod::serverMoment(text);
    if (!moment.isValid())
        return QStringLiteral("");
    return locale.toString(moment, format);
}

} // namespace

bool ShareMethod::isEmpty(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().trimmed().isEmpty();
    case QMetaType::QByteArray:
        return value.toByteArray().trimmed().isEmpty();
    case QMetaType::QVariantList:
        return value.toList().isEmpty();
    case QMetaType::QStringList:
        return value.toStringList().isEmpty();
    case QMetaType::QVariantMap:
        return value.toMap().isEmpty();
    case QMetaType::QVariantHash:
        return value.toHash().isEmpty();
    default:
        return false;
    }
}

QVariant ShareMethod::getArrayOrDic(const QVariant &text)
{
    if (isEmpty(text))
        return QVariant();
    const int type = text.typeId();
    if (type == QMetaType::QVariantList || type == QMetaType::QVariantMap)
        return text;
    if (type != QMetaType::QString && type != QMetaType::QByteArray)
        return QVariant();
    const QByteArray bytes
        = type == QMetaType::QString ? text.toString().toUtf8() : text.toByteArray();
    // QJsonDocument takes only a list or an object at the top level, so a bare value such as 12
    // ends as an invalid QVariant too.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || document.isNull())
        return QVariant();
    return document.toVariant();
}

QString ShareMethod::md5(const QString &text)
{
    return md5(text.toUtf8());
}

QString ShareMethod::md5(const QByteArray &bytes)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

std::optional<qint64> ShareMethod::millisecondsFromServerDate(const QString &text)
{
    const qsizetype open = text.indexOf(u'(');
    if (open < 0)
        return std::nullopt;
    // The search starts behind the opening parenthesis, so an earlier ")" does not count.
    // "(1400000000000+0800)" passes on "1400000000000+0800", and the reading stops at the plus
    // sign.
    const qsizetype close = text.indexOf(u')', open + 1);
    if (close < 0)
        return std::nullopt;
    return leadingInteger(QStringView(text).mid(open + 1, close - open - 1));
}

const QTimeZone &ShareMethod::beijingZone()
{
    // Built once, on the first call, so the returned reference stays good for later callers. The
    // offset is in seconds: 28800.
    static const QTimeZone zone(8 * 3600);
    return zone;
}

QDateTime ShareMethod::serverMoment(const QString &text)
{
    // 1400000000000 gives 1400000000 seconds, shown as 2014-05-14 00:53:20, already the next day
    // compared with UTC. The division cuts toward zero, so -1 gives second 0.
    const auto ms = millisecondsFromServerDate(text);
    if (!ms)
        return QDateTime();
    // Whole seconds: the readers divide the count by 1000 in integer arithmetic.
    return QDateTime::fromSecsSinceEpoch(*ms / 1000, beijingZone());
}

QString ShareMethod::stringFromInterval(const QString &text)
{
    return formatServerDate(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString ShareMethod::stringFromInterval2(const QString &text)
{
    return formatServerDate(text, QStringLiteral("yyyy/MM/dd"));
}

QString ShareMethod::GetIntTimeFromStr(const QString &text)
{
    return formatServerDate(text, QStringLiteral("yyyyMM"));
}

QString ShareMethod::GetTimeFromStr(const QString &text)
{
    return formatServerDate(text, QStringLiteral("yyyy年MM月"));
}

QString ShareMethod::GetHBUseDate(const QString &text, const QString &pattern, const QString &locale)
{
    // Works on a copy of the locale name, so "en-us" reaches QLocale as "en_us" and the caller's
    // text stays as it was. The locale matters for patterns that spell out month or day names.
    return formatServerDate(text, pattern, QLocale(QString(locale).replace(u'-', u'_')));
}
