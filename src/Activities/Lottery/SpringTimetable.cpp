/*
 * Turns the fetched timetable text into an answer about one activity at one moment. parse makes
 * the map, window picks an id's entry out of a list, and shakeAnswer or rainAnswer places a time
 * against that window. No function here reads the clock: the caller passes the time in.
 */
#include "Activities/Lottery/SpringTimetable.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Random.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace SpringTimetable {

QString address(const QString &host, const QString &digits)
{
    return host + QStringLiteral("/mrv2016/app_hbyj.txt?rd=") + digits;
}

QString randomDigits()
{
    QString digits;
    for (int i = 0; i < 6; ++i)
        digits.append(QChar(u'0' + Kit::Random::rand() % 10));
    return digits;
}

std::optional<QVariantMap> parse(const QByteArray &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (!document.isObject())
        return std::nullopt;
    return document.object().toVariantMap();
}

QDateTime dateFromString(const QString &text)
{
    // The server's texts are Beijing time, like every date it sends.
    QDateTime moment = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // setTimeZone keeps the clock digits and changes the zone they are read in: 08:00:00 stays
    // 08:00:00 but now means 00:00:00 UTC.
    if (moment.isValid())
        moment.setTimeZone(ShareMethod::beijingZone());
    return moment;
}

namespace {

std::optional<qint64> idOf(const QVariant &value)
{
    bool ok = false;
    const qint64 id = value.toString().trimmed().toLongLong(&ok);
    if (ok)
        return id;
    const double d = value.toDouble(&ok);
    if (ok && d == double(qint64(d)))
        return qint64(d);
    return std::nullopt;
}

} // namespace

Window window(const std::optional<QVariantMap> &timetable, const QString &list, qint64 id)
{
    Window found;
    if (!timetable)
        return found;
    for (const QVariant &entry : timetable->value(list).toList()) {
        const QVariantMap item = entry.toMap();
        // An unreadable id is an empty optional, which equals no integer, so its entry is skipped.
        if (idOf(item.value(QStringLiteral("id"))) != id)
            continue;
        found.found = true;
        found.name = item.value(QStringLiteral("name")).toString();
        found.begin = dateFromString(item.value(QStringLiteral("begin")).toString());
        found.end = dateFromString(item.value(QStringLiteral("end")).toString());
    }
    return found;
}

ShakeAnswer shakeAnswer(const Window &window, const QDateTime &now)
{
    // The comparisons below need two real moments. For 10:00 to 11:00, 10:00 is Running and 11:00
    // is Ended.
    if (!window.found || !window.begin.isValid() || !window.end.isValid())
        return ShakeAnswer::Ended;
    if (window.begin > now)
        return ShakeAnswer::NotStarted;
    if (window.end > now)
        return ShakeAnswer::Running;
    return ShakeAnswer::Ended;
}

RainAnswer rainAnswer(const Window &window, const QDateTime &now)
{
    const qint64 nowSecs = now.toSecsSinceEpoch();
    const qint64 end = window.end.isValid() ? window.end.toSecsSinceEpoch() : 0;
    const qint64 begin = window.begin.isValid() ? window.begin.toSecsSinceEpoch() : 0;
    // Both tests are strict and in whole seconds. With begin 100 and end 160, second 160 still
    // gives Rain with 0 left, and 161 gives Over.
    if (end - nowSecs < 0)
        return { RainAnswer::Kind::Over, 0 };
    if (begin - nowSecs > 0)
        return { RainAnswer::Kind::NotBegun, 0 };
    return { RainAnswer::Kind::Rain, end - nowSecs };
}

} // namespace SpringTimetable
