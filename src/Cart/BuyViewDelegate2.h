#pragma once

// The opener of the older cart page, asked to refresh its own cart when the page goes back.
class BuyViewDelegate2
{
public:
    virtual ~BuyViewDelegate2() = default;
    virtual void searchGouWuChe() = 0;
};
