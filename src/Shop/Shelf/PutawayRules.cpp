#include "PutawayRules.h"

namespace PutawayRules {

namespace {

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Every character a digit or a line break, and, when `point` is given, at most that many points.
bool onlyDigits(const QString &insertion, int pointsAllowed)
{
    int points = 0;
    for (const QChar c : insertion) {
        if (c == QLatin1Char('.')) {
            if (++points > pointsAllowed)
                return false;
        } else if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !isLineBreak(c)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool acceptsPriceInput(const QString &text, int position, const QString &insertion,
                       PointInInsertion point)
{
    if (insertion.isEmpty() || (insertion.size() == 1 && isLineBreak(insertion.front())))
        return true;
    const bool lonePoint = insertion == QLatin1String(".");
    if (lonePoint && position == 0)
        return false;
    const int length = int(text.size());
    const qsizetype pointAt = text.indexOf(QLatin1Char('.'));
    if (pointAt >= 0) {
        if (lonePoint)
            return false;
        // A second point would make the text no price at all, so a paste may not bring one.
        return length <= 8 && onlyDigits(insertion, 0) && position <= pointAt + 2;
    }
    if (lonePoint)
        return true;
    const int pointsInInsertion = point == PointInInsertion::Accepted ? 1 : 0;
    if (position > 0)
        return length <= 5 && onlyDigits(insertion, 0);
    return length <= 8 && onlyDigits(insertion, pointsInInsertion);
}

} // namespace PutawayRules
