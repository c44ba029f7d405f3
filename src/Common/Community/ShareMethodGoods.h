#pragma once

#include <QVariant>

class QObject;

// Opening a goods from its id or number: request 26 for its summary, then the goods page for
// mall goods or, for points goods, the points-goods web page (with the goods-page address of
// request 48) or the points buy panel. Callers differ in a few steps, which the options name.
struct GoodsOpening
{
    // Request 48 before request 26 (the address is known before the goods), or only after it
    // and only where the web page needs it.
    bool configFirst = false;
    // "#" in the address template stands for "&".
    bool replaceHash = true;
    // A reply whose "Code" is not "0000" shows its "Message" and opens nothing; otherwise only
    // a missing or unusable "Data" stops.
    bool testCode = false;
    // Report "GoodsDetail-PickShopping" (attribute "good_id") to both analytics clients when
    // a mall goods opens.
    bool reportEvent = false;
    // Points goods: the web page (true) or the buy panel (false).
    bool pointsDetail = true;
    // "{pid}" takes the opened goods' own id (true) or the id or number the caller gave.
    bool pidFromModel = true;
};

namespace ShareMethodGoods {

// Opens the goods; replies are dropped once `context` is gone (none: the root view).
void openGoods(const QVariant &goodsId, const GoodsOpening &options, QObject *context = nullptr);

} // namespace ShareMethodGoods
