/*
 * Applies replies to the list by ticket: reload and loadMore issue tickets, and receive tests the
 * generation first, then lets the kind of load decide between replacing, keeping and appending.
 */
#include "Shop/Shelf/ShopGoodsListData.h"

ShopGoodsListData::Ticket ShopGoodsListData::reload(Load load)
{
    ++m_generation;
    dataFrom = 1;
    return { m_generation, 1, load };
}

// After a reload at generation 4, two calls give pages 2 and 3 of generation 4. Another reload
// makes it 5, so either reply arriving later is stale.
ShopGoodsListData::Ticket ShopGoodsListData::loadMore()
{
    ++dataFrom;
    return { m_generation, dataFrom, Load::More };
}

ShopGoodsListData::Outcome ShopGoodsListData::receive(const Ticket &ticket, const ShopInfoList &goods,
                                                      bool listed)
{
    if (!isCurrent(ticket))
        return Outcome::Stale;
    switch (ticket.load) {
    case Load::First:
        if (!listed)
            return Outcome::Kept;
        m_dataArray = goods;
        return Outcome::Replaced;
    case Load::PullDown:
        m_dataArray = listed ? goods : ShopInfoList();
        return Outcome::Replaced;
    case Load::More:
        break;
    }
    if (goods.isEmpty()) {
        m_noMore = true;
        return Outcome::NoMore;
    }
    m_dataArray.append(goods);
    return Outcome::Appended;
}
