#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// The annual-meeting activity's timetable: a JSON object whose "yj" (shake lottery) and "hb"
// (red-packet rain) lists hold windows {"id", "name", "begin", "end"}. Reading it and the two
// pages' window rules, apart from any widget.
namespace SpringTimetable {

// The timetable's address on the activity host, with "rd=" and six digits so that no cache answers.
QString address(const QString &host, const QString &digits);
// Six random decimal digits drawn one by one from Kit::Random.
QString randomDigits();

// The timetable of a fetched text: a JSON object, or nothing for any other text.
std::optional<QVariantMap> parse(const QByteArray &text);

// "yyyy-MM-dd HH:mm:ss" in the device's zone; invalid for other texts.
QDateTime dateFromString(const QString &text);

// The window of an activity id in a list ("yj" or "hb"): ids compared as integers, the last
// match wins. Begin and end stay invalid without a match or without a timetable.
struct Window
{
    bool found = false;
    QString name;
    QDateTime begin;
    QDateTime end;
};
Window window(const std::optional<QVariantMap> &timetable, const QString &list, qint64 id);

// The shake lottery's answer: [begin, end), a window not yet begun tested first; no window
// counts as ended.
enum class ShakeAnswer { NotStarted, Running, Ended };
ShakeAnswer shakeAnswer(const Window &window, const QDateTime &now);

// The rain's answer: [begin, end], the end tested first; unset times are the moment 0 (1970).
struct RainAnswer
{
    enum class Kind { Over, NotBegun, Rain };
    Kind kind = Kind::Over;
    qint64 remainingSeconds = 0; // for Rain: end − now
};
RainAnswer rainAnswer(const Window &window, const QDateTime &now);

} // namespace SpringTimetable
