/*
 * Works out a gold-ticket sale's fee in whole numbers: termsFrom reads the mall's terms,
 * priceFromText the typed price, and fee combines the two.
 */
#include "Points/GoldFeeRules.h"

#include "Points/GoldPlateRules.h"

GoldFeeRules::Terms GoldFeeRules::termsFrom(const QVariant &data)
{
    Terms terms;
    if (data.typeId() != QMetaType::QVariantMap)
        return terms;
    const QVariantMap map = data.toMap();
    terms.rate = GoldPlateRules::moneyOf(map.value(QStringLiteral("charge_rate")));
    terms.minCharge = GoldPlateRules::moneyOf(map.value(QStringLiteral("min_charge")));
    terms.handleCharge = GoldPlateRules::moneyOf(map.value(QStringLiteral("handle_charge"))).wholeYuan() != 0;
    return terms;
}

Money GoldFeeRules::priceFromText(const QString &text)
{
    return GoldPlateRules::moneyOf(text);
}

Money GoldFeeRules::fee(Money price, const Terms &terms, Money lastFee)
{
    if (price.isNegative())
        return lastFee;
    if (price.isZero())
        return terms.handleCharge ? terms.minCharge : Money();
    // fen × hundredths of a percent: 10000 of them make one fen.
    const qint64 scaled = price.fen() * terms.rate.fen();
    // Price 100.00 at rate 1.50: scaled is 10000 × 150 = 1500000. Against a smallest fee of 1.00,
    // which is 1000000 on this scale, the rate wins with 150 fen.
    if (scaled > terms.minCharge.fen() * 10000)
        return Money::fromFen((scaled + 5000) / 10000);
    return terms.minCharge;
}
