/*
 * Holds the delivery page's decisions as plain functions without state: how the striped band is
 * laid out, whether a prize's state allows a tap, and which address a reply carries.
 */
#include "Activities/Lottery/MyEarnWLRules.h"

#include <QVariantMap>
#include <cmath>

namespace MyEarnWLRules {

int stripeCount(double width)
{
    // Negated so that NaN is refused along with zero and negative widths. A width of 375 gives
    // 12.5, rounded up to 13 stripes.
    if (!(width > 0))
        return 0;
    return int(std::ceil(width / 30));
}

QString stripeImage(int index)
{
    return index % 2 == 0 ? QStringLiteral("bg_adress_blue") : QStringLiteral("bg_adress_red");
}

bool stripTakesTaps(const QVariant &prizeState)
{
    bool ok = false;
    const int state = prizeState.toString().trimmed().toInt(&ok);
    return ok && state == 1;
}

std::optional<DeliveryAddress> addressFromReply(const QVariant &reply)
{
    const QVariant data = reply.toMap().value(QStringLiteral("Data"));
    if (data.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = data.toMap();
    if (map.isEmpty())
        return std::nullopt;
    // Missing fields become empty text, so a partly filled object still counts as an address.
    return DeliveryAddress { map.value(QStringLiteral("receive")).toString(),
                             map.value(QStringLiteral("mobile")).toString(),
                             map.value(QStringLiteral("address")).toString() };
}

} // namespace MyEarnWLRules
