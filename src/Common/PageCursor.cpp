/*
 * Hands out requests for a paged list and moves its position as their replies come back through
 * take(). Each request carries the generation it was made in, which take() checks before it
 * changes anything.
 */
#include "Common/PageCursor.h"

PageCursor::PageCursor(qint64 firstPage, qint64 startId)
    : m_firstPage(firstPage)
    , m_startId(startId)
    , m_page(firstPage)
    , m_lastId(startId)
{
}

PageCursor::Request PageCursor::reload()
{
    // The reply to an older next page will be stale and leave take() before this flag is cleared
    // there, so it is cleared here.
    m_nextOnItsWay = false;
    return { ++m_generation, m_firstPage, m_startId, false };
}

std::optional<PageCursor::Request> PageCursor::next()
{
    if (m_generation == 0 || m_nextOnItsWay)
        return std::nullopt;
    m_nextOnItsWay = true;
    return Request { m_generation, m_page + 1, m_lastId, true };
}

PageCursor::Outcome PageCursor::take(const Request &request, bool answered, qsizetype count, qint64 lastId)
{
    if (!isCurrent(request))
        return Outcome::Stale;
    if (request.append)
        m_nextOnItsWay = false;
    if (!answered)
        return Outcome::Failed;
    if (!request.append) {
        m_page = request.page;
        // An empty first page goes back to the start id.
        m_lastId = count > 0 ? lastId : m_startId;
        return Outcome::Replaced;
    }
    if (count <= 0)
        return Outcome::NoMore;
    m_page = request.page;
    m_lastId = lastId;
    return Outcome::Appended;
}
