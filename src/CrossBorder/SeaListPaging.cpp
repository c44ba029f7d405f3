/*
 * Numbers list requests and tracks the held page: load() and refresh() start a new generation,
 * loadMore() stays in the running one, and received() or failed() settle the page.
 */
#include "CrossBorder/SeaListPaging.h"

SeaListPaging::SeaListPaging(Advance advance)
    : m_advance(advance)
{
}

SeaListPaging::Ticket SeaListPaging::load()
{
    return { ++m_generation, m_page, false };
}

SeaListPaging::Ticket SeaListPaging::refresh()
{
    m_page = 1;
    return { ++m_generation, 1, false };
}

SeaListPaging::Ticket SeaListPaging::loadMore()
{
    const int next = m_page + 1;
    if (m_advance == Advance::WhenAsked)
        m_page = next;
    return { m_generation, next, true };
}

void SeaListPaging::received(const Ticket &ticket, qsizetype rows)
{
    if (!isCurrent(ticket) || rows <= 0)
        return;
    if (m_advance == Advance::WhenRowsCame && ticket.append && ticket.page > m_page)
        m_page = ticket.page;
}

void SeaListPaging::failed(const Ticket &ticket)
{
    // With WhenAsked, a failed page 3 steps back to 2; with WhenRowsCame, 2 is still held and
    // stays.
    if (isCurrent(ticket) && ticket.append && m_page == ticket.page)
        m_page = ticket.page - 1;
}
