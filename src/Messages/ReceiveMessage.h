#pragma once

#include <QList>
#include <QString>

#include <optional>

// A customer-service chat record, kept in "tb_chatmessage" of the local database. Each
// operation opens the database, runs one statement and closes it. Account ids are compared as
// texts; an empty one finds nothing and changes nothing.
class ReceiveMessage
{
public:
    QString messageId;
    QString sender;
    QString receiver;
    QString content;
    // The chat service's message type; only type 0 (a text) is kept, so it has no column.
    int messageType = 0;
    QString time; // "yyyy-MM-dd HH:mm:ss", Beijing time
    int isread = 0;

    static bool createDataTable();
    // Stores the record in one statement, replacing a stored one of the same id (read flag
    // included); a failed save keeps the row that was there. False for another type than 0.
    static bool save(const ReceiveMessage &record);
    // Unread chat records addressed to that receiver (0 when there are none).
    static int getUnreadMessage(const QString &receiver);
    // Whether any record was sent or received by that account.
    static bool isChatEver(const QString &account);
    // Marks the record of that id read.
    static bool setMessageRead(const QString &messageId);
    // Marks every record addressed to that seller read.
    static bool setAllMessageRead(const QString &sellerId);
    // The record of that account (as sender or receiver) with the latest time.
    static std::optional<ReceiveMessage> getLatestMessage(const QString &account);
    // The records sent by the account followed by those it received (a record it sent to
    // itself comes twice), newest first, `perPage` of them from page `page` (counted from 1).
    static QList<ReceiveMessage> getMessages(const QString &account, int page, int perPage);
    // The records a sent to b and b sent to a, the same way.
    static QList<ReceiveMessage> getMessages(const QString &a, const QString &b, int page,
                                             int perPage);
    // Deletes every chat record sent or received by that id.
    static bool clearMessage(const QString &sellerId);
};
