// The date helpers of ShareMethod.
#include "Common/Community/ShareMethod.h"

#include "Kit/Clock.h"
#include "Kit/UserDefaults.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

namespace {

const QTimeZone &beijing()
{
    return ShareMethod::beijingZone();
}

// "yyyy-MM-dd HH:mm:ss" read as Beijing time; invalid when it does not parse.
QDateTime parseBeijingText(const QString &text)
{
    // 19 is ten characters of date, one blank and eight of time. A text with fractions of a second
    // or a "T" in the middle is therefore refused, not cut.
    if (text.size() != 19 || text.at(10) != u' ')
        return QDateTime();
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
    // QDate and QTime also check the calendar: 2015-02-29 has the right shape but is no day, so
    // the whole text is invalid.
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    const QDateTime moment(date, time, beijing());
    return moment.isValid() ? moment : QDateTime();
}

QDateTime nowInBeijing()
{
    return Kit::Clock::now().toTimeZone(beijing());
}

QString formatInBeijing(const QDateTime &moment, const QString &format)
{
    // The result is a null QString, unlike the empty but non-null text that the formatters of
    // server millisecond texts return.
    if (!moment.isValid())
        return QString();
    return moment.toTimeZone(beijing()).toString(format);
}

int sign(qint64 difference)
{
    return difference > 0 ? 1 : (difference < 0 ? -1 : 0);
}

} // namespace

QDateTime ShareMethod::ConvertToDate(const QString &text)
{
    return parseBeijingText(text);
}

QString ShareMethod::stringFromString(const QString &text)
{
    return formatInBeijing(ConvertToDate(text), QStringLiteral("MM-dd"));
}

QString ShareMethod::stringFromString2(const QString &text)
{
    // The text is read and written in the same zone, so the round trip does not move the hour; it
    // only filters out texts that are no valid moment.
    return formatInBeijing(ConvertToDate(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString ShareMethod::GetGWCDate(const QString &text, bool isFromGWC)
{
    if (!isFromGWC)
        return stringFromString(text);
    // The two sources have different text forms: parenthesised milliseconds here, "yyyy-MM-dd
    // HH:mm:ss" above. serverMoment already answers in Beijing time, so no conversion follows.
    const QDateTime moment = serverMoment(text);
    return moment.isValid() ? moment.toString(QStringLiteral("MM-dd")) : QString();
}

int ShareMethod::compareOneDay(const QDateTime &oneDay, const QDateTime &anotherDay)
{
    if (!oneDay.isValid() || !anotherDay.isValid())
        return 0;
    // Both moments are moved to Beijing before their dates are taken; the time of day then no
    // longer counts. 23:30 on March 1 against 00:10 on March 2 gives -1, though only 40 minutes
    // lie between them.
    const QDate a = oneDay.toTimeZone(beijing()).date();
    const QDate b = anotherDay.toTimeZone(beijing()).date();
    return sign(b.daysTo(a));
}

int ShareMethod::compareDateTime(const QDateTime &oneDay, const QDateTime &anotherDay)
{
    if (!oneDay.isValid() || !anotherDay.isValid())
        return 0;
    // Cut to whole seconds (floor), as the text form of the date would.
    auto seconds = [](const QDateTime &d) {
        const qint64 ms = d.toMSecsSinceEpoch();
        // Plain division would round negative counts up to zero. For -1 ms this gives -((1 + 999)
        // / 1000) = -1, and for -1000 ms also -1, so moments before 1970 fall into the right
        // second.
        return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    };
    return sign(seconds(oneDay) - seconds(anotherDay));
}

QString ShareMethod::getMessageDateString(const QDateTime &date, bool needTime)
{
    if (!date.isValid())
        return QString();
    const QDateTime moment = date.toTimeZone(beijing());
    // Counts calendar days, not spans of 24 hours: a message from 23:59 is "yesterday" two minutes
    // later. A date in the future gives a negative number and takes the last branch, with the full
    // date.
    const qint64 daysAgo = moment.date().daysTo(nowInBeijing().date());
    const QString time = moment.toString(QStringLiteral("HH:mm"));
    QString day;
    if (daysAgo == 0)
        day = QStringLiteral("今天");
    else if (daysAgo == 1)
        day = QStringLiteral("昨天");
    else if (daysAgo >= 2 && daysAgo <= 7)
        day = getWeekdayWithNumber(moment.date().dayOfWeek() % 7 + 1);
    else
        // The calendar year: the week-based year is wrong around the turn of the year.
        day = moment.toString(QStringLiteral("yyyy/MM/dd"));
    return needTime ? day + u' ' + time : day;
}

QString ShareMethod::getWeekdayWithNumber(int number)
{
    static const char16_t *const names[]
        = { u"星期日", u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六" };
    // The test must stay ahead of the array access, which uses number - 1 as its index.
    if (number < 1 || number > 7)
        return QStringLiteral("");
    return QString::fromUtf16(names[number - 1]);
}

QString ShareMethod::weekDayStr()
{
    static const char16_t *const names[]
        = { u"周日", u"周一", u"周二", u"周三", u"周四", u"周五", u"周六" };
    // Qt counts Monday as 1 … Sunday as 7; the names start on Sunday.
    const QString name = QString::fromUtf16(names[nowInBeijing().date().dayOfWeek() % 7]);
    // Asking for the name thus also writes a setting. On a Wednesday the stored value is left as
    // it is, not cleared.
    if (name != QStringLiteral("周三"))
        Kit::UserDefaults::standardUserDefaults().setObject(1, QStringLiteral("GetHaoPin"));
    return name;
}

// The widest unit comes first, so a later hour reads as a larger number: 2015030109 is below
// 2015030110.
QString ShareMethod::GetNowData()
{
    // Compared as a number: calendar year and 24-hour clock.
    return Kit::Clock::now().toLocalTime().toString(QStringLiteral("yyyyMMddHH"));
}

QString ShareMethod::TimeformatFromSeconds(qint64 seconds)
{
    // The width of two pads but does not cut: 3725 gives "01:02:05" and 360000 gives "100:00:00".
    return QString::asprintf("%02lld:%02lld:%02lld", seconds / 3600, seconds % 3600 / 60,
                             seconds % 60);
}
