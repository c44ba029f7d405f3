/*
 * Sets the page counter before each fetch, so a reload followed by one nextPage reads page 1 and
 * then page 2.
 */
#include "Messages/StoredMessagePaging.h"

QList<MessageBaseInfo> StoredMessagePaging::reload(const QString &account)
{
    m_currentPage = 1;
    return MessageBaseInfo::getMessages(account, m_type, m_currentPage, kPageSize);
}

QList<MessageBaseInfo> StoredMessagePaging::nextPage(const QString &account)
{
    ++m_currentPage;
    return MessageBaseInfo::getMessages(account, m_type, m_currentPage, kPageSize);
}
