#pragma once

#include <QtGlobal>

#include <optional>

// Where a paged list stands: the page number or the id of the last row shown, and which load a
// reply belongs to. Every reload starts a new generation, so a late reply of a load made before it
// (a next page above all) is dropped instead of repeating or misplacing rows. The counter moves only
// when a page has arrived: a next page that failed or came back empty leaves it, and the next try
// asks for the same page again instead of skipping one the user never saw. One next page is asked at
// a time, so a footer that fires twice does not fetch the same page twice.
class PageCursor
{
public:
    struct Request
    {
        quint64 generation = 0;
        qint64 page = 1;   // the page number to send
        qint64 lastId = 0; // the last row's id to send (the first load sends the start id)
        bool append = false;
    };
    // Failed: the services did not answer (the rows shown stay).
    enum class Outcome { Replaced, Appended, NoMore, Stale, Failed };

    explicit PageCursor(qint64 firstPage = 1, qint64 startId = 0);

    // A load that replaces the rows from the first page.
    Request reload();
    // The page after the last one that arrived; nothing while one is on its way or before the first load.
    std::optional<Request> next();
    bool isCurrent(const Request &request) const { return request.generation == m_generation; }

    // A reply as the list takes it. `count` is the number of rows that came, `lastId` the id of the
    // last of them (ignored when none came).
    Outcome take(const Request &request, bool answered, qsizetype count, qint64 lastId = 0);

    qint64 page() const { return m_page; }
    qint64 lastId() const { return m_lastId; }
    bool isLoadingMore() const { return m_nextOnItsWay; }

private:
    qint64 m_firstPage;
    qint64 m_startId;
    qint64 m_page;
    qint64 m_lastId;
    quint64 m_generation = 0;
    bool m_nextOnItsWay = false;
};
