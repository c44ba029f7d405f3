#pragma once

#include <QString>

// A customer-service chat record, kept in "tb_chatmessage" of the local database. Each
// operation opens the database, runs one statement and closes it.
class ReceiveMessage
{
public:
    QString messageId;
    QString sender;
    QString receiver;
    QString content;
    QString time;
    int isread = 0;

    static bool createDataTable();
    static bool save(const ReceiveMessage &record);
    // Unread chat records addressed to that receiver (0 when there are none).
    static int getUnreadMessage(const QString &receiver);
    // Deletes every chat record sent or received by that id.
    static bool clearMessage(const QString &sellerId);
};
