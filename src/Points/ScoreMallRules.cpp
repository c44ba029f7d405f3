/*
 * Computes heights, builds price texts and maps server type numbers to destinations for the points
 * mall. List prices go through Money to get two decimals, while grid prices keep the form they
 * were given in. The functions hold no state, so the views can call them in any order.
 */
#include "Points/ScoreMallRules.h"

#include "Common/EditionLogo.h"
#include "Common/Money.h"
#include "Kit/Font.h"
#include "Points/ScoreGoodsBuyRules.h"

#include <cmath>

namespace ScoreMallRules {

double listHeight(int goods)
{
    return 100.0 * qMax(0, goods) + 20;
}

double gridHeight(int goods, double screenWidth)
{
    // Rounds up, so an odd last item gets its own line: 5 goods make 3 lines, which at width 320
    // is 3 * 160 * 1.3 = 624.
    const int lines = (qMax(0, goods) + 1) / 2;
    return lines * (screenWidth / 2) * 1.3;
}

QString twoDecimals(const QVariant &number)
{
    return Money::fromVariant(number).value_or(Money()).toString();
}

QString listPointsAndCash(const QVariant &points, const QVariant &cash)
{
    return QStringLiteral("%1积分(+%2元)").arg(twoDecimals(points), twoDecimals(cash));
}

QString listOnlyPoints(const QVariant &points)
{
    return QStringLiteral("积分直兑:%1积分").arg(twoDecimals(points));
}

QString listCash(const QVariant &cash)
{
    return QStringLiteral("直购价:%1元").arg(twoDecimals(cash));
}

QString gridPointsAndCash(const QVariant &points, const QVariant &cash)
{
    return QStringLiteral("%1积分(+%2元)")
        .arg(ScoreGoodsBuyRules::numberAsGiven(points), ScoreGoodsBuyRules::numberAsGiven(cash));
}

Kit::AttributedText GetStr(const QString &part, const QString &whole)
{
    Kit::AttributedText text;
    // An empty part would be found at position 0, so it is treated as not found and the whole text
    // stays plain.
    const qsizetype at = part.isEmpty() ? -1 : whole.indexOf(part);
    if (at < 0) {
        text.append(whole);
        return text;
    }
    if (at > 0)
        text.append(whole.left(at));
    text.append(part, Kit::boldSystemFont(15), QColor(Qt::red));
    if (at + part.size() < whole.size())
        text.append(whole.mid(at + part.size()));
    return text;
}

QString placeholderImage()
{
    return editionLogo(QStringLiteral("TVMYULIU"));
}

// Goods needs a model to open, so type 1 without one leads nowhere; callers may rely on this.
AdvertAction advertAction(int type, bool hasModel)
{
    switch (type) {
    case 1:
        return hasModel ? AdvertAction::Goods : AdvertAction::Nothing;
    case 2:
        return AdvertAction::WebPage;
    case 3:
        return AdvertAction::Invitation;
    case 4:
        return AdvertAction::NotOpenYet;
    case 7:
        return AdvertAction::Challenge;
    case 8:
        return AdvertAction::Lottery;
    default:
        return AdvertAction::Nothing;
    }
}

// The type arrives as a variant and is first turned into a whole number; unknown numbers lead
// nowhere.
EntryPage entryPage(const QVariant &type)
{
    switch (ScoreGoodsBuyRules::wholePoints(type)) {
    case 1:
        return EntryPage::EarnScore;
    case 2:
        return EntryPage::MyScore;
    case 3:
        return EntryPage::Lottery;
    case 4:
        return EntryPage::ScoreDuiHuan;
    default:
        return EntryPage::Nothing;
    }
}

} // namespace ScoreMallRules
