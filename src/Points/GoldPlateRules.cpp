/*
 * Turns server values into what the gold-ticket pages show, and computes notice moves and text
 * edits without touching a widget. Nothing is kept between calls. Unreadable amounts become zero
 * and unknown states an invalid colour, so callers get a usable value without an error path.
 */
#include "Points/GoldPlateRules.h"

#include "Common/Community/ShareMethod.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

QString GoldPlateRules::GetHBUseDate(const QString &text)
{
    const qsizetype open = text.indexOf(u'(');
    if (open < 0 || text.indexOf(u')', open + 1) < 0)
        return QString();
    // Brackets without digits read as 0.
    const qint64 seconds = ShareMethod::millisecondsFromServerDate(text).value_or(0) / 1000; // cut, not rounded
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(seconds, ShareMethod::beijingZone());
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(moment, QStringLiteral("yyyy.MM.dd"));
}

QString GoldPlateRules::validityText(const QString &beginDt, const QString &endDt)
{
    return QStringLiteral("有效期:%1-%2").arg(GetHBUseDate(beginDt), GetHBUseDate(endDt));
}

Money GoldPlateRules::moneyOf(const QVariant &value)
{
    if (const auto exact = Money::fromVariant(value))
        return *exact;
    if (value.typeId() != QMetaType::QString)
        return Money();
    // Takes optional spaces, a sign, then digits with an optional fraction or a bare fraction;
    // whatever follows the number is ignored.
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?(\\d+(\\.\\d*)?|\\.\\d+))"));
    const QRegularExpressionMatch match = leading.match(value.toString());
    if (!match.hasMatch())
        return Money();
    return Money::fromText(match.captured(1)).value_or(Money());
}

QString GoldPlateRules::textOf(const QVariantMap &map, const char *key)
{
    const QVariant value = map.value(QLatin1String(key));
    return value.isNull() ? QString() : value.toString();
}

QString GoldPlateRules::buttonLines(const QString &btnTxt)
{
    if (btnTxt.isEmpty())
        return QString();
    return QStringLiteral("%1\n%2").arg(btnTxt.left(2), btnTxt.mid(2));
}

QColor GoldPlateRules::stateColor(const QString &stateDesc)
{
    if (stateDesc == u"已完成")
        return Qt::red;
    if (stateDesc == u"待付款")
        return Qt::blue;
    if (stateDesc == u"已关闭")
        return Qt::gray;
    return QColor();
}

GoldPlateRules::NoticePlace GoldPlateRules::noticeStep(NoticePlace now, double textWidth, double step)
{
    // With a text 200 wide the icon runs from 10 down to -200; the next step would give 201 > 200,
    // so both start again.
    if (std::abs(now.iconX - step) > textWidth)
        return NoticePlace{};
    return NoticePlace{now.iconX - step, now.textX - step};
}

QString GoldPlateRules::limitedChange(const QString &text, int location, int length, const QString &inserted, int limit)
{
    // The location is bounded first because the longest allowed length depends on it.
    location = qBound(0, location, int(text.size()));
    length = qBound(0, length, int(text.size()) - location);
    const int outside = int(text.size()) - length;
    if (outside + inserted.size() <= limit)
        return QString(text).replace(location, length, inserted);
    // A text of 28 with 3 characters replaced by 10 at limit 30: 25 stay outside, so 5 go in. When
    // the rest already exceeds the limit, room is 0 and the change only deletes.
    const int room = qMax(0, limit - outside);
    return QString(text).replace(location, length, inserted.left(room));
}
