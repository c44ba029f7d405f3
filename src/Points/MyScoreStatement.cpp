/*
 * Keeps the paging state of the points statement. pullDown() and loadMore() return a ticket for
 * the request, which the caller hands back to receive() or fail() with the result.
 */
#include "Points/MyScoreStatement.h"

MyScoreStatement::Ticket MyScoreStatement::pullDown()
{
    ++m_generation;
    offset = 1;
    SaveArr.clear();
    monthArray.clear();
    DataSource.clear();
    return current();
}

MyScoreStatement::Ticket MyScoreStatement::loadMore()
{
    // Advances before the page has arrived; fail() takes the step back, so page 3 failing returns
    // offset to 2.
    ++offset;
    return current();
}

MyScoreStatement::Outcome MyScoreStatement::receive(const Ticket &ticket, const ScoreModelList &entries)
{
    if (!isCurrent(ticket))
        return Outcome::Stale;
    SaveArr.append(entries);
    regroup();
    return Outcome::Applied;
}

MyScoreStatement::Outcome MyScoreStatement::fail(const Ticket &ticket)
{
    if (!isCurrent(ticket))
        return Outcome::Stale;
    // Only the latest page steps back: an earlier failure must not undo a later good page.
    if (ticket.offset > 1 && offset == ticket.offset)
        offset = ticket.offset - 1;
    return Outcome::Failed;
}

void MyScoreStatement::regroup()
{
    // Regroups all entries, so a later page can add to a month already listed.
    MyScoreRules::Sections sections = MyScoreRules::group(SaveArr);
    monthArray = std::move(sections.monthArray);
    DataSource = std::move(sections.DataSource);
}
