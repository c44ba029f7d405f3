#pragma once

#include <QString>

// A push-message record of the message centre, kept in "tb_message" of the local database.
// Each operation opens the database, runs one statement and closes it.
class MessageBaseInfo
{
public:
    QString messgeID;
    QString account; // the seller id the record belongs to
    int type = 0; // 1 to 5: the kinds of the message centre
    QString desc;
    QString title;
    QString timestamp;
    QString icon;
    QString message;
    int isread = 0;

    // Creates the table when it is missing; whether it exists afterwards.
    static bool createDataTable();
    // Stores the record (replacing one of the same id); false on failure.
    static bool saveMessage(const MessageBaseInfo &record);
    // Whether a record of that id is stored.
    static bool hasMessage(const QString &messgeID);
    // Unread records of kinds 1 to 5 of that seller.
    static int getAllUnreadMessageCount(const QString &account);
    // Deletes every record of that seller.
    static bool clearMessage(const QString &account);
};
