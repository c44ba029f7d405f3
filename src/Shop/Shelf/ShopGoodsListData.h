#pragma once

#include "Shop/Shelf/Models/ShopInfo.h"

// The goods of a shop goods list and which load a reply belongs to. Every reload (first load,
// pull-down, "GoodsReloadTable", the reload after a recommend) starts a new generation, so that
// the reply of a load sent before it is dropped: a late page would otherwise be appended to the
// new list, leaving gaps that a saved order would then make the shop's. Load-more advances the
// page number before it is sent and never takes it back; once a load-more brings nothing the
// list has no more pages for the rest of the page's life.
class ShopGoodsListData
{
public:
    static constexpr int dataLength = 10;

    enum class Load { First, PullDown, More };
    struct Ticket
    {
        quint64 generation = 0;
        int page = 1;
        Load load = Load::First;
    };
    enum class Outcome {
        Replaced, // the list is the reply's goods
        Kept,     // a first load without a list: nothing changed
        Appended, // a further page came
        NoMore,   // a load-more brought nothing: the end, for good
        Stale,    // a reply of a load made before the latest reload: dropped
    };

    Ticket reload(Load load);
    Ticket loadMore();
    // `listed`: the reply carried a list (the success flag).
    Outcome receive(const Ticket &ticket, const ShopInfoList &goods, bool listed);

    bool isCurrent(const Ticket &ticket) const { return ticket.generation == m_generation; }
    bool noMoreData() const { return m_noMore; }

    ShopInfoList m_dataArray;
    int dataFrom = 1;

private:
    quint64 m_generation = 0;
    bool m_noMore = false;
};
