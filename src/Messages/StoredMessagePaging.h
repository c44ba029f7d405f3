#pragma once

#include "Messages/MessageBaseInfo.h"

#include <QList>
#include <QString>

// Paging of one kind of stored push message of the logged-in seller, six to a page, newest
// first. A reload goes back to page 1; the next page always advances the counter, also past
// the end, where it reads nothing.
class StoredMessagePaging
{
public:
    static constexpr int kPageSize = 6;

    explicit StoredMessagePaging(int type) : m_type(type) {}

    int type() const { return m_type; }
    int currentPage() const { return m_currentPage; }

    // Page 1 of the seller's messages; the counter back to 1.
    QList<MessageBaseInfo> reload(const QString &account);
    // The page after the last one read.
    QList<MessageBaseInfo> nextPage(const QString &account);

private:
    int m_type;
    int m_currentPage = 1;
};
