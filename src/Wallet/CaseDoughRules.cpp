/*
 * Turns the event reply's loose values into what the older grab page shows, as functions that keep
 * no state. The page has to hand the ticker's counter back to tick on each step.
 */
#include "Wallet/CaseDoughRules.h"

namespace CaseDoughRules {

Button button(int isRob)
{
    // Starts enabled with no pictures and no tap effect, so each case sets only what differs and
    // an unknown state falls through unchanged.
    Button b;
    switch (isRob) {
    case 0:
        b.normalPicture = QStringLiteral("btn_type0.png");
        b.grabs = true;
        break;
    case 1:
    case 3:
    case 6:
        b.enabled = false;
        b.disabledPicture = QStringLiteral("btn_type%1.png").arg(isRob);
        break;
    case 2:
        b.enabled = false;
        b.disabledPicture = QStringLiteral("btn_type2.png");
        b.soldOutBanner = true;
        break;
    case 4:
        // Disabled with no picture of its own: the dimmed "btn_type6.png" shows.
        b.enabled = false;
        break;
    case 5:
        b.normalPicture = QStringLiteral("btn_type5.png");
        b.alerts = true;
        break;
    default:
        // Enabled and inert.
        break;
    }
    return b;
}

TickerStep tick(int counter, double contentHeight)
{
    const int next = counter + 1;
    // With a content height of 100, counter 99 gives 100 and counter 100 starts again at 0. An
    // empty content of height 0 stays at 0.
    if (next > contentHeight)
        return { 0, 0 };
    return { next, double(next) };
}

QList<LatestGrab> latestGrabs(const QVariant &logList)
{
    QList<LatestGrab> rows;
    if (logList.typeId() != QMetaType::QVariantList)
        return rows;
    for (const QVariant &element : logList.toList()) {
        if (element.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap entry = element.toMap();
        const QVariant name = entry.value(QStringLiteral("name"));
        // A row with a name that is no text, or an amount that cannot be read, is kept with an
        // empty name or a default Money.
        rows.append({ name.typeId() == QMetaType::QString ? name.toString() : QString(),
                      Money::fromVariant(entry.value(QStringLiteral("amount"))).value_or(Money()) });
    }
    return rows;
}

QString amountText(Money amount)
{
    return QStringLiteral("抢兑￥%1元").arg(amount.toString());
}

QString rulesText(const QVariant &rules)
{
    return rules.typeId() == QMetaType::QString ? rules.toString() : QString();
}

} // namespace CaseDoughRules
