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

bool isInRange(Money price, Money min, Money max)
{
    return price >= min && price <= max;
}

std::optional<int> firstOutOfRange(const ProductNorInfoList &specs)
{
    for (int i = 0; i < specs.size(); ++i) {
        const auto &spec = specs.at(i);
        if (!spec)
            continue;
        const Money price = Money::fromDouble(spec->sell_price).value_or(Money());
        const Money min = Money::fromDouble(spec->ztag_price_min).value_or(Money());
        const Money max = Money::fromDouble(spec->ztag_price_max).value_or(Money());
        if (!isInRange(price, min, max))
            return i;
    }
    return std::nullopt;
}

BatchPrice batchPrice(Money cost, Money min, Money max, ProfitMode mode, const QString &value)
{
    const Money profit = Money::fromText(value.trimmed()).value_or(Money());
    Money price;
    if (mode == ProfitMode::Amount) {
        price = cost + profit;
    } else {
        // cost × (100 + percent) / 100, the percent in hundredths: exact, then half up to the fen.
        const qint64 scaled = cost.fen() * (10000 + profit.fen());
        const qint64 fen = scaled >= 0 ? (scaled + 5000) / 10000 : -((-scaled + 5000) / 10000);
        price = Money::fromFen(fen);
    }
    if (price > max)
        return { max, true };
    if (price < min)
        return { min, true };
    return { price, false };
}

ProfitMode presetMode(int isDefault, int profitType)
{
    if (isDefault != 1)
        return ProfitMode::Percent;
    return profitType == 2 ? ProfitMode::Percent : ProfitMode::Amount;
}

std::optional<QString> modeText(ProfitMode mode, int isDefault, int profitType, double profitValue)
{
    if (isDefault != 1)
        return std::nullopt;
    const int own = mode == ProfitMode::Percent ? 2 : 1;
    if (profitType != own)
        return QStringLiteral("0");
    return Money::fromDouble(profitValue).value_or(Money()).toString();
}

} // namespace PutawayRules
