#pragma once

#include "Orders/Models/OrderInfo.h"

// The orders of the my-orders list and which load a reply belongs to: every reload (first
// load, tab or mode change, pull-down, notification) starts a new generation, so that a late
// reply of a former tab, mode or load is dropped; load-more asks for the next page of the same
// size in the same generation.
class OrderListData
{
public:
    static constexpr int pageSize = 10;

    struct Ticket
    {
        quint64 generation = 0;
        int page = 1;
        bool append = false;
    };
    enum class Outcome { Replaced, Appended, NoMore, Stale };

    Ticket reload();
    Ticket loadMore();
    Outcome receive(const Ticket &ticket, const OrderInfoList &orders);
    bool isCurrent(const Ticket &ticket) const { return ticket.generation == m_generation; }

    OrderInfoList dataArray;
    int dataFrom = 1;

private:
    quint64 m_generation = 0;
};
