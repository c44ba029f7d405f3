/*
 * Tracks paged goods and the rows made from them. reload and loadMore hand out a ticket, which
 * must come back through receive or fail so the reply can be matched to its load.
 */
#include "Search/GoodsListData.h"

QList<PMInfoList> GoodsListData::pairs(const PMInfoList &goods)
{
    QList<PMInfoList> out;
    out.reserve((goods.size() + 1) / 2);
    for (qsizetype i = 0; i < goods.size(); i += 2)
        out.append(goods.mid(i, 2));
    return out;
}

GoodsListData::Ticket GoodsListData::reload()
{
    ++m_generation;
    OffSet = 1;
    m_replacePending = true;
    return current();
}

GoodsListData::Ticket GoodsListData::loadMore()
{
    if (!m_replacePending)
        ++OffSet;
    return current();
}

GoodsListData::Outcome GoodsListData::receive(const Ticket &ticket, const PMInfoList &goods)
{
    if (ticket.generation != m_generation)
        return Outcome::Stale;
    if (m_replacePending && ticket.offset == 1) {
        m_replacePending = false;
        AllData.clear();
        DataSource.clear();
    }
    if (goods.isEmpty()) {
        // If page 3 comes back empty, OffSet returns to 2 and the next loadMore asks for 3 again.
        // The comparison leaves OffSet alone when another page has been asked for since.
        if (ticket.offset > 1 && OffSet == ticket.offset)
            OffSet = ticket.offset - 1;
        return Outcome::Empty;
    }
    AllData.append(goods);
    if (m_grid) {
        DataSource.append(pairs(goods));
    } else {
        for (const auto &info : goods)
            DataSource.append(PMInfoList { info });
    }
    return Outcome::Appended;
}

GoodsListData::Outcome GoodsListData::fail(const Ticket &ticket)
{
    if (ticket.generation != m_generation)
        return Outcome::Stale;
    // After a failed first page m_replacePending stays set, so loadMore asks for page 1 again.
    if (ticket.offset > 1 && OffSet == ticket.offset)
        OffSet = ticket.offset - 1;
    return Outcome::Failed;
}

void GoodsListData::setGrid(bool grid)
{
    m_grid = grid;
    DataSource.clear();
    if (grid) {
        // Pairs across page borders, unlike receive: two pages of 3 goods give 4 rows there but 3
        // here.
        DataSource = pairs(AllData);
    } else {
        DataSource.reserve(AllData.size());
        for (const auto &info : AllData)
            DataSource.append(PMInfoList { info });
    }
}
