#include "Messages/MessageTimeRules.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>

QString MessageTimeRules::stringFromInterval(const QString &milliseconds)
{
    const QString text = milliseconds.trimmed();
    if (text.isEmpty())
        return QString();
    static const QRegularExpression leading(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = leading.match(text);
    const double value = m.hasMatch() ? m.captured(0).toDouble() : 0.0;
    const double seconds = std::trunc(value / 1000.0);
    // Beyond what a date can say the count is no time at all.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 253402300799.0)
        return QString();
    return QDateTime::fromSecsSinceEpoch(qint64(seconds), QTimeZone(8 * 3600))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
