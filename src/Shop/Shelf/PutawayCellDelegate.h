#pragma once

// The listener of a spec price row: a row reports the price it set for its product.
class PutawayCellDelegate
{
public:
    virtual ~PutawayCellDelegate() = default;
    // `priceOK`: the row accepts the price (rows always say so).
    virtual void PriceValueChanged(int productId, float newValue, int tag, bool priceOK) = 0;
};
