#pragma once

#include "Points/MyScoreRules.h"

// The points statement's entries and paging: the page asked for (`offset`, from 1), every
// entry received since the last pull-down (`SaveArr`, in arrival order) and its month
// sections. Each pull-down starts a new generation, so that a reply to a load sent before it is
// dropped; a failed page steps `offset` back, so that the next load-more asks for it again.
class MyScoreStatement
{
public:
    // What a request was sent for.
    struct Ticket
    {
        quint64 generation = 0;
        int offset = 1;
    };
    enum class Outcome {
        Applied, // entries appended (maybe none) and the sections rebuilt
        Failed,  // nothing changed but the page number, which steps back
        Stale,   // a reply to a load a pull-down has overtaken: dropped
    };

    // Page 1 again: the entries and sections are emptied at once.
    Ticket pullDown();
    // The next page; the entries stay.
    Ticket loadMore();
    // The first load.
    Ticket current() const { return { m_generation, offset }; }
    bool isCurrent(const Ticket &ticket) const { return ticket.generation == m_generation; }

    // A page arrived.
    Outcome receive(const Ticket &ticket, const ScoreModelList &entries);
    // A page failed.
    Outcome fail(const Ticket &ticket);

    int offset = 1;
    ScoreModelList SaveArr;
    QStringList monthArray;
    QList<ScoreModelList> DataSource;

private:
    void regroup();

    quint64 m_generation = 0;
};
