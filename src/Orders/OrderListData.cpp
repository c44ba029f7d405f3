/*
 * Stamps each request with the current generation, which receive checks before it replaces or
 * extends the list.
 */
#include "Orders/OrderListData.h"

OrderListData::Ticket OrderListData::reload()
{
    ++m_generation;
    dataFrom = 1;
    return { m_generation, 1, false };
}

OrderListData::Ticket OrderListData::loadMore()
{
    // The page is not advanced here but in receive, once rows arrive, so an empty reply leaves the
    // same page to ask for again.
    return { m_generation, dataFrom + 1, true };
}

OrderListData::Outcome OrderListData::receive(const Ticket &ticket, const OrderInfoList &orders)
{
    if (ticket.generation != m_generation)
        return Outcome::Stale;
    if (!ticket.append) {
        dataArray = orders;
        dataFrom = 1;
        return Outcome::Replaced;
    }
    if (orders.isEmpty())
        return Outcome::NoMore;
    dataArray.append(orders);
    dataFrom = ticket.page;
    return Outcome::Appended;
}
