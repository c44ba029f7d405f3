#pragma once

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
    enum class Outcome { Replaced, Appended, NoMore, Stale };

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

    QList<Row> rows;
    int dataFrom = 1;

private:
    quint64 m_generation = 0;
};
