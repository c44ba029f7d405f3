/*
 * Stores messages in tb_message and answers queries by account, type, page and id. A second table
 * remembers the ids of cleared messages. createDataTable() has to succeed before the other calls
 * can work. Queries go through readAll() or count(), which copy the results into plain values
 * before their local database object ends. Subclasses extend initMessage() to unpack the message
 * text of a copied record.
 */
#include "Messages/MessageBaseInfo.h"

#include "DataBase/MallDatabase.h"
#include "DataBase/MallResultSet.h"

namespace {

// saveMessage() binds its nine values in exactly this order, so a new column has to be added here,
// there, in readRow() and in the table definition together. readRow() goes by name and does not
// depend on the order.
const QString kColumns = QStringLiteral(
    "messgeID, account, type, desc, title, timestamp, icon, message, isread");

// A time that reads as a date sorts by itself; any other text after every dated row.
const QString kNewestFirst = QStringLiteral(
    " ORDER BY (timestamp GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] "
    "[0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(timestamp) IS NOT NULL) DESC, "
    "timestamp DESC");

// Expects a result set that next() has already moved onto a row.
MessageBaseInfo readRow(const MallResultSet &row)
{
    MessageBaseInfo r;
    r.messgeID = row.stringForColumn(QStringLiteral("messgeID"));
    r.account = row.stringForColumn(QStringLiteral("account"));
    r.type = row.intForColumn(QStringLiteral("type"));
    r.desc = row.stringForColumn(QStringLiteral("desc"));
    r.title = row.stringForColumn(QStringLiteral("title"));
    r.timestamp = row.stringForColumn(QStringLiteral("timestamp"));
    r.icon = row.stringForColumn(QStringLiteral("icon"));
    r.message = row.stringForColumn(QStringLiteral("message"));
    // Any stored true value becomes 1, so isread is 0 or 1 after reading.
    r.isread = row.boolForColumn(QStringLiteral("isread")) ? 1 : 0;
    return r;
}

QList<MessageBaseInfo> readAll(const QString &sql, const QVariantList &arguments)
{
    QList<MessageBaseInfo> list;
    // Declared before the result set, so that it is destroyed after it: the rows are read while
    // the database object still exists. A null result gives the same empty list as a query without
    // matches.
    MallDatabase db;
    auto rows = db.readData(sql, arguments);
    while (rows && rows->next())
        list.append(readRow(*rows));
    return list;
}

int count(const QString &sql, const QVariantList &arguments)
{
    MallDatabase db;
    auto rows = db.readData(sql, arguments);
    // A failed query counts as 0, which callers cannot tell from a true zero.
    return rows && rows->next() ? rows->intForColumnIndex(0) : 0;
}

} // namespace

void MessageBaseInfo::initMessage(const MessageBaseInfo &record)
{
    messgeID = record.messgeID;
    account = record.account;
    type = record.type;
    desc = record.desc;
    title = record.title;
    timestamp = record.timestamp;
    icon = record.icon;
    message = record.message;
    isread = record.isread;
}

bool MessageBaseInfo::createDataTable()
{
    // The first result is kept in made, so that the second table is attempted even when the first
    // fails. The inner block ends the first database object before the next one is opened.
    bool made = false;
    {
        MallDatabase db;
        made = db.creatreTable(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS tb_message (messgeID TEXT PRIMARY KEY NOT NULL, account "
            "TEXT, type INTEGER, desc TEXT, title TEXT, timestamp TEXT, icon TEXT, message TEXT, "
            "isread INTEGER)"));
    }
    // The ids of cleared messages, beside the messages, so that a database of an earlier
    // version reads as before.
    MallDatabase db;
    // The call stands to the left of && on purpose: the other way round, a false made would skip
    // it.
    return db.creatreTable(QStringLiteral(
               "CREATE TABLE IF NOT EXISTS tb_message_cleared (messgeID TEXT PRIMARY KEY NOT NULL, "
               "account TEXT)"))
        && made;
}

bool MessageBaseInfo::saveMessage(const MessageBaseInfo &r)
{
    // An empty id would satisfy NOT NULL, and then all messages without an id would overwrite one
    // another in a single row.
    if (r.messgeID.isEmpty())
        return false;
    MallDatabase db;
    // An id that is already stored has its whole row replaced, including isread: saving a read
    // message again with isread 0 makes it unread. A caller that wants to keep the read state has
    // to ask hasMessage() first.
    return db.insertData(
        QStringLiteral("INSERT OR REPLACE INTO tb_message (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(kColumns),
        { r.messgeID, r.account, r.type, r.desc, r.title, r.timestamp, r.icon, r.message,
          r.isread ? 1 : 0 });
}

bool MessageBaseInfo::hasMessage(const QString &messgeID)
{
    MallDatabase db;
    auto rows = db.readData(QStringLiteral("SELECT 1 AS found FROM tb_message WHERE messgeID = ?"),
                            { messgeID });
    return rows && rows->next();
}

int MessageBaseInfo::getAllUnreadMessageCount(const QString &account)
{
    if (account.isEmpty())
        return 0;
    // Only types 1 to 5 count here. An unread message of type 6 is left out, though
    // getUnreadMessageCountByType() would count it when asked for 6.
    return count(QStringLiteral("SELECT COUNT(*) FROM tb_message WHERE account = ? "
                                "AND isread = 0 AND type BETWEEN 1 AND 5"),
                 { account });
}

int MessageBaseInfo::getUnreadMessageCountByType(const QString &account, int type)
{
    if (account.isEmpty())
        return 0;
    return count(QStringLiteral("SELECT COUNT(*) FROM tb_message WHERE account = ? AND type = ? "
                                "AND isread = 0"),
                 { account, type });
}

bool MessageBaseInfo::clearMessage(const QString &account)
{
    if (account.isEmpty())
        return false;
    // Their ids are kept first: a message deleted without its id would be stored again, unread,
    // by the next fetch of the newest messages.
    {
        MallDatabase db;
        // OR IGNORE lets ids kept by an earlier clearing pass without an error. If this step
        // fails, the function returns before the delete and the messages stay.
        if (!db.insertData(QStringLiteral("INSERT OR IGNORE INTO tb_message_cleared (messgeID, account) "
                                          "SELECT messgeID, account FROM tb_message WHERE account = ?"),
                           { account }))
            return false;
    }
    MallDatabase db;
    // If only this delete fails, the ids are already kept and the messages remain; calling again
    // repeats both steps without a conflict.
    return db.DeleteData(QStringLiteral("DELETE FROM tb_message WHERE account = ?"), { account });
}

bool MessageBaseInfo::wasCleared(const QString &messgeID)
{
    MallDatabase db;
    // Searches by id alone, whichever account cleared the message.
    auto rows = db.readData(QStringLiteral("SELECT 1 AS found FROM tb_message_cleared WHERE messgeID = ?"),
                            { messgeID });
    return rows && rows->next();
}

QList<MessageBaseInfo> MessageBaseInfo::getMessages(const QString &account, int type, int page,
                                                    int perPage)
{
    // Pages count from 1; a page or size below 1 gives an empty list without a query.
    if (account.isEmpty() || page < 1 || perPage < 1)
        return {};
    // Page 3 with 20 per page skips 40 rows; the qint64 keeps the product from overflowing int.
    // The order checks the shape with GLOB and the values with datetime(), so "2024-13-01
    // 00:00:00" sorts after the dated rows. In the fixed-width format, text order is time order.
    return readAll(QStringLiteral("SELECT %1 FROM tb_message WHERE account = ? AND type = ?%2 "
                                  "LIMIT ? OFFSET ?")
                       .arg(kColumns, kNewestFirst),
                   { account, type, perPage, qint64(page - 1) * perPage });
}

std::optional<MessageBaseInfo> MessageBaseInfo::getLatestMessage(const QString &account, int type)
{
    // The first page with one row uses the list's own order, so the latest message is the one that
    // the list shows first.
    const QList<MessageBaseInfo> first = getMessages(account, type, 1, 1);
    if (first.isEmpty())
        return std::nullopt;
    return first.first();
}

bool MessageBaseInfo::setMessageRead(const QString &account, int type)
{
    if (account.isEmpty())
        return false;
    MallDatabase db;
    // Marks all of the account's messages of this type, not a single one.
    return db.updateData(
        QStringLiteral("UPDATE tb_message SET isread = 1 WHERE account = ? AND type = ?"),
        { account, type });
}

bool MessageBaseInfo::setAllMessageRead(const QString &account)
{
    if (account.isEmpty())
        return false;
    MallDatabase db;
    // Has no type condition, so it also reaches messages outside types 1 to 5.
    return db.updateData(QStringLiteral("UPDATE tb_message SET isread = 1 WHERE account = ?"), { account });
}

bool MessageBaseInfo::setMessageRead() const
{
    if (messgeID.isEmpty())
        return false;
    MallDatabase db;
    // Changes only the stored row: the method is const, and this object's isread keeps its old
    // value.
    return db.updateData(QStringLiteral("UPDATE tb_message SET isread = 1 WHERE messgeID = ?"),
                         { messgeID });
}

std::optional<MessageBaseInfo> MessageBaseInfo::getMessageByID(const QString &messgeID)
{
    // The id is the primary key, so at most one row can match.
    const QList<MessageBaseInfo> found = readAll(
        QStringLiteral("SELECT %1 FROM tb_message WHERE messgeID = ?").arg(kColumns), { messgeID });
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}
