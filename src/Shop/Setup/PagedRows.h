#pragma once

#include "Common/ListLoadRules.h"

#include <QList>

// The rows of a paged list page and which load a reply belongs to. Every reload starts a new
// generation, so that a late reply of a load made before it (a next page above all) is dropped
// instead of repeating or misplacing rows; a next page asks for the page after the last one
// asked for, in the same generation. The page counter is never stepped back: a next page that
// failed or came back empty ends the list.
template<class Row> class PagedRows
{
public:
    static constexpr int pageSize = 10;

    struct Ticket
    {
        quint64 generation = 0;
        int page = 1;
        bool append = false;
    };
    // Failed: the services did not answer the load (the rows shown stay).
    enum class Outcome { Replaced, Appended, NoMore, Stale, Failed };

    // A load that replaces the rows, from `page` (the first page unless the page says otherwise).
    Ticket reload(int page = 1)
    {
        dataFrom = page;
        return { ++m_generation, page, false };
    }
    Ticket loadMore() { return { m_generation, ++dataFrom, true }; }
    bool isCurrent(const Ticket &ticket) const { return ticket.generation == m_generation; }

    Outcome receive(const Ticket &ticket, const QList<Row> &delivered)
    {
        if (!isCurrent(ticket))
            return Outcome::Stale;
        if (!ticket.append) {
            rows = delivered;
            return Outcome::Replaced;
        }
        rows.append(delivered);
        return delivered.isEmpty() ? Outcome::NoMore : Outcome::Appended;
    }

    // A reply as the list takes it: a load made before the latest reload is stale, a load the
    // services did not answer failed; an answer replaces or extends the rows.
    Outcome take(const Ticket &ticket, const ListLoadRules::Verdict &verdict, const QList<Row> &delivered)
    {
        if (!isCurrent(ticket))
            return Outcome::Stale;
        if (!verdict.answered)
            return Outcome::Failed;
        return receive(ticket, delivered);
    }

    QList<Row> rows;
    int dataFrom = 1;

private:
    quint64 m_generation = 0;
};
