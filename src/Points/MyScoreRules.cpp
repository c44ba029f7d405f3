/*
 * Computes what the points statement shows, without keeping state: month sections from the
 * entries, a display date from the server's text, and the summary lines.
 */
#include "Points/MyScoreRules.h"

#include "Network/ReplyValue.h"

#include <QDateTime>
#include <QLocale>

MyScoreRules::Sections MyScoreRules::group(const ScoreModelList &entries)
{
    // One pass into twelve buckets keeps the regrouping linear in the entries.
    std::array<ScoreModelList, 13> buckets;
    // The month serves directly as the index, hence 13 slots with slot 0 unused; the range test
    // below also protects the array access.
    for (const auto &entry : entries) {
        if (!entry)
            continue;
        const int month = monthOf(*entry);
        if (month >= 1 && month <= 12)
            buckets[month].append(entry);
    }
    Sections out;
    for (int month = 12; month >= 1; --month) {
        if (buckets[month].isEmpty())
            continue;
        // Title and entries are appended together, so the same index in both lists means the same
        // month.
        out.monthArray.append(QStringLiteral("%1月").arg(month));
        out.DataSource.append(std::move(buckets[month]));
    }
    return out;
}

int MyScoreRules::monthOf(const ScoreModel &entry)
{
    // A list or object is no month; the 0 returned makes group() leave the entry out.
    if (ReplyValue::isNull(entry.month) || ReplyValue::isList(entry.month) || ReplyValue::isMap(entry.month))
        return 0;
    return ReplyValue::intValue(entry.month);
}

QString MyScoreRules::GetHBUseDate(const QString &createtime, const QTimeZone &zone)
{
    const qsizetype open = createtime.indexOf(QLatin1Char('('));
    const qsizetype close = createtime.indexOf(QLatin1Char(')'));
    // Also covers a missing ")", whose -1 is below any valid opening position.
    if (open < 0 || close < open)
        return QString();
    const QStringView inside = QStringView(createtime).mid(open + 1, close - open - 1);
    qsizetype end = 0;
    if (end < inside.size() && (inside[0] == u'-' || inside[0] == u'+'))
        ++end;
    const qsizetype digitsFrom = end;
    // Stops at the first non-digit, so a zone suffix is ignored: "(1999+0800)" reads 1999 ms,
    // which is cut to 1 second.
    while (end < inside.size() && inside[end].isDigit())
        ++end;
    if (end == digitsFrom)
        return QString();
    bool ok = false;
    const qint64 ms = inside.left(end).toLongLong(&ok);
    // Digits too long for 64 bits end here with an empty text.
    if (!ok)
        return QString();
    const qint64 seconds = ms / 1000; // the remainder is dropped, toward zero
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(seconds, zone);
    return QLocale(QStringLiteral("zh_CN")).toString(moment, QStringLiteral("yyyy.MM.dd HH:mm"));
}

MyScoreRules::Summary MyScoreRules::summary(const MyScoreModel &model)
{
    // Figures as the server sent them: numbers without a trailing ".0", texts as they are.
    return Summary { ReplyValue::text(model.integralNum),
                     QStringLiteral("累计总积分：%1").arg(ReplyValue::text(model.totalIntegral)),
                     QStringLiteral("已使用积分：%1").arg(ReplyValue::text(model.useIntegral)) };
}

bool MyScoreRules::hasOrder(const ScoreModel &entry)
{
    return !entry.order_no.isEmpty();
}
