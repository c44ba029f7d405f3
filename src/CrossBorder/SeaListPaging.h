#pragma once

#include <QtGlobal>

// Which page a cross-border goods list asks for, and which replies it still takes. Every reload
// (the first load, a pull-down, a new order, a reload asked by another page) starts a new
// generation: a reply to a request sent before it is dropped, so old rows never mix into the new
// list. The shelf list moves to the next page as it asks for it (and back when it got no answer);
// the search results move only once that page brought rows. Either way a page lost to a failure
// is asked for again.
class SeaListPaging
{
public:
    enum class Advance { WhenAsked, WhenRowsCame };

    struct Ticket
    {
        quint64 generation = 0;
        int page = 1;
        bool append = false; // a load-more: its rows go after the list's
    };

    explicit SeaListPaging(Advance advance);

    // The page held, replacing the rows.
    Ticket load();
    // Page 1, replacing the rows.
    Ticket refresh();
    // The page after the one held, appended.
    Ticket loadMore();
    // False for a reply to a request sent before the latest reload.
    bool isCurrent(const Ticket &ticket) const { return ticket.generation == m_generation; }
    // A current reply brought `rows` rows.
    void received(const Ticket &ticket, qsizetype rows);
    // A current load-more was not answered: the shelf list asks for that page again next time.
    void failed(const Ticket &ticket);

    // The page number last asked for (shelf list) or last answered with rows (results).
    int page() const { return m_page; }

private:
    Advance m_advance;
    int m_page = 1;
    quint64 m_generation = 0;
};
