#pragma once

#include "Common/Models/PMInfo.h"

// The goods of a goods list: every goods loaded since the last reload (`AllData`), the table's
// rows (`DataSource`: one goods a row in list mode, pairs in grid mode), the page asked for
// (`OffSet`), and which load a reply belongs to, so that a reply to a load made before the
// latest reload is dropped and a failed or empty later page is asked for again. A reload keeps
// the rows until its first page is answered: a failed load never empties the list.
class GoodsListData
{
public:
    // What a request was sent for.
    struct Ticket
    {
        quint64 generation = 0;
        int offset = 1;
    };
    enum class Outcome { Appended, Empty, Failed, Stale };

    // Pairs in order; an odd count ends with a pair of one.
    static QList<PMInfoList> pairs(const PMInfoList &goods);

    // Asks for the first page again; replies to earlier loads are stale. The rows stay until
    // that page's answer replaces them.
    Ticket reload();
    // The next page; the first page again while a reload waits for its answer.
    Ticket loadMore();
    // The page in force (the first load).
    Ticket current() const { return { m_generation, OffSet }; }

    // A reply: goods are appended (as pairs of this page alone in grid mode); no goods leave
    // the rows and step `OffSet` back from a later page so that the next load-more asks for
    // the same page again.
    // An answer to the first page of a reload replaces the rows, an empty one included.
    Outcome receive(const Ticket &ticket, const PMInfoList &goods);
    // A load that failed: the rows stay, and the same page is asked for again next time.
    Outcome fail(const Ticket &ticket);

    bool isGrid() const { return m_grid; }
    // Rebuilds the rows from all goods in the new mode.
    void setGrid(bool grid);

    int rowCount() const { return int(DataSource.size()); }
    // A reload waits for its first page: the rows shown are those of before.
    bool isReloading() const { return m_replacePending; }

    PMInfoList AllData;
    QList<PMInfoList> DataSource;
    int OffSet = 1;

private:
    bool m_grid = false;
    bool m_replacePending = false;
    quint64 m_generation = 0;
};
