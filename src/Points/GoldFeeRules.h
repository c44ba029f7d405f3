#pragma once

#include "Common/Money.h"

#include <QString>
#include <QVariant>

// The fee of a gold-ticket sale and what the seller receives, in exact fen. The terms come from
// the mall: a rate in percent of the price, a smallest fee, and whether a price of 0 bears it.
class GoldFeeRules
{
public:
    GoldFeeRules() = delete;

    struct Terms
    {
        Money rate;      // percent, held to hundredths (1.5 % is 1.50)
        Money minCharge; // yuan
        bool handleCharge = false;
    };
    // The terms of a fee reply's "Data"; missing terms (or no object) read as 0.
    static Terms termsFrom(const QVariant &data);

    // The price as the sale uses it: the typed text's leading number rounded half up to the fen
    // (99.999 is 100.00); a text that is no number is 0.
    static Money priceFromText(const QString &text);

    // P > 0: the rate fee P × rate ÷ 100, rounded half up to the fen, when strictly above the
    // smallest fee, else the smallest fee. P = 0: the smallest fee when the terms say so, else 0.
    // P < 0: the fee stands as it was (`lastFee`).
    static Money fee(Money price, const Terms &terms, Money lastFee);
    static Money receivable(Money price, Money fee) { return price - fee; }
};
