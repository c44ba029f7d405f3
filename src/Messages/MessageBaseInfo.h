#pragma once

#include <QList>
#include <QString>

#include <optional>

// A push-message record of the message centre, kept in "tb_message" of the local database.
// Each operation opens the database, runs one statement and closes it. Reads, counts and clears
// work on the rows of one seller (an empty seller id finds nothing and changes nothing); the
// look-up and the mark-read by id span every account. The subclasses read the per-type fields
// of `message` (a JSON text) in initMessage().
class MessageBaseInfo
{
public:
    virtual ~MessageBaseInfo() = default;

    QString messgeID;
    QString account; // the seller id the record belongs to
    int type = 0; // 1 to 5: the kinds of the message centre
    QString desc;
    QString title;
    QString timestamp; // "yyyy-MM-dd HH:mm:ss", Beijing time
    QString icon;
    QString message;
    int isread = 0;

    // Copies the nine stored fields of `record`; a subclass then reads its own fields.
    virtual void initMessage(const MessageBaseInfo &record);

    // Creates the table and the one of cleared ids when they are missing; whether both exist
    // afterwards.
    static bool createDataTable();
    // Stores the record (replacing one of the same id); false on failure. The intake asks
    // hasMessage() first, so that the first stored copy of a message wins.
    static bool saveMessage(const MessageBaseInfo &record);
    // Whether a record of that id is stored, under any account.
    static bool hasMessage(const QString &messgeID);
    // Unread records of kinds 1 to 5 of that seller.
    static int getAllUnreadMessageCount(const QString &account);
    // Unread records of one kind of that seller.
    static int getUnreadMessageCountByType(const QString &account, int type);
    // Deletes every record of that seller and keeps their ids as cleared; false when the ids
    // could not be kept (nothing is deleted then) or the deletion failed.
    static bool clearMessage(const QString &account);
    // Whether a record of that id was cleared, under any account: the intake does not store it
    // again.
    static bool wasCleared(const QString &messgeID);
    // The seller's records of one kind, newest first by their time (records whose time is no
    // date come last), `perPage` of them from page `page` (counted from 1).
    static QList<MessageBaseInfo> getMessages(const QString &account, int type, int page,
                                              int perPage);
    // The newest record of one kind of the seller.
    static std::optional<MessageBaseInfo> getLatestMessage(const QString &account, int type);
    // Marks every record of one kind of the seller read.
    static bool setMessageRead(const QString &account, int type);
    // Marks every record of the seller read. The message centre clears its dots this way, not by
    // deleting: a deleted message would come back unread with the next fetch of the newest ones.
    static bool setAllMessageRead(const QString &account);
    // Marks the record of this id read, under whatever account it is stored.
    bool setMessageRead() const;
    // The record of that id, under whatever account it is stored.
    static std::optional<MessageBaseInfo> getMessageByID(const QString &messgeID);
};
