/*
 * Reads and writes chat records in one table of the local database. The table has to exist before
 * the other operations can work, so `createDataTable` comes first. Queries that return records go
 * through `readChats`, which turns result rows into objects, and the paged ones reach it through
 * `pageOfBoth`. Values are bound to placeholders; only fixed column lists and conditions are put
 * into the SQL text. A query that gives no result set looks the same to the caller as one that
 * finds nothing.
 */
#include "Messages/ReceiveMessage.h"

#include "DataBase/MallDatabase.h"
#include "DataBase/MallResultSet.h"

namespace {

// Shared by the reads and by the insert in `save`, whose bound values must follow this same order.
const QString kChatColumns = QStringLiteral("messageId, sender, receiver, content, time, isread");

QList<ReceiveMessage> readChats(const QString &sql, const QVariantList &arguments)
{
    QList<ReceiveMessage> list;
    MallDatabase db;
    auto rows = db.readData(sql, arguments);
    // A null result set ends the loop at once and gives an empty list. `messageType` keeps its
    // default 0, the one type that is stored.
    while (rows && rows->next()) {
        ReceiveMessage r;
        r.messageId = rows->stringForColumn(QStringLiteral("messageId"));
        r.sender = rows->stringForColumn(QStringLiteral("sender"));
        r.receiver = rows->stringForColumn(QStringLiteral("receiver"));
        r.content = rows->stringForColumn(QStringLiteral("content"));
        r.time = rows->stringForColumn(QStringLiteral("time"));
        r.isread = rows->boolForColumn(QStringLiteral("isread")) ? 1 : 0;
        list.append(r);
    }
    return list;
}

// Two selections of the table joined without removing duplicates, newest first, one page.
QList<ReceiveMessage> pageOfBoth(const QString &firstWhere, const QString &secondWhere,
                                 const QVariantList &arguments, int page, int perPage)
{
    // Stops a zero or negative page or size before it can reach LIMIT and OFFSET.
    if (page < 1 || perPage < 1)
        return {};
    QVariantList args = arguments;
    // These two come last because their placeholders follow both conditions. Page 3 with 20 per
    // page binds 20 and 40; the 64-bit product can't overflow for large page numbers.
    args << perPage << qint64(page - 1) * perPage;
    // ORDER BY and LIMIT act on the joined result, not on the second half alone. Times are texts,
    // but "yyyy-MM-dd HH:mm:ss" sorts in time order.
    return readChats(QStringLiteral("SELECT %1 FROM tb_chatmessage WHERE %2 UNION ALL SELECT %1 "
                                    "FROM tb_chatmessage WHERE %3 ORDER BY time DESC LIMIT ? "
                                    "OFFSET ?")
                         .arg(kChatColumns, firstWhere, secondWhere),
                     args);
}

} // namespace

bool ReceiveMessage::createDataTable()
{
    MallDatabase db;
    // IF NOT EXISTS lets this run again without touching stored records.
    return db.creatreTable(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS tb_chatmessage (messageId TEXT PRIMARY KEY NOT NULL, "
        "sender TEXT, receiver TEXT, content TEXT, time TEXT, isread INTEGER)"));
}

bool ReceiveMessage::save(const ReceiveMessage &r)
{
    // The id is the primary key, so records with an empty one would overwrite each other.
    if (r.messageId.isEmpty() || r.messageType != 0)
        return false;
    MallDatabase db;
    return db.insertData(
        QStringLiteral("INSERT OR REPLACE INTO tb_chatmessage (%1) VALUES (?, ?, ?, ?, ?, ?)")
            .arg(kChatColumns),
        { r.messageId, r.sender, r.receiver, r.content, r.time, r.isread ? 1 : 0 });
}

int ReceiveMessage::getUnreadMessage(const QString &receiver)
{
    if (receiver.isEmpty())
        return 0;
    MallDatabase db;
    auto rows = db.readData(QStringLiteral("SELECT COUNT(*) AS n FROM tb_chatmessage WHERE "
                                           "receiver = ? AND isread = 0"),
                            { receiver });
    // A failed query counts as zero unread.
    return rows && rows->next() ? rows->intForColumn(QStringLiteral("n")) : 0;
}

bool ReceiveMessage::isChatEver(const QString &account)
{
    if (account.isEmpty())
        return false;
    MallDatabase db;
    // Only existence matters, so one matching row is enough and no columns are read.
    auto rows = db.readData(QStringLiteral("SELECT 1 FROM tb_chatmessage WHERE sender = ? OR "
                                           "receiver = ? LIMIT 1"),
                            { account, account });
    return rows && rows->next();
}

bool ReceiveMessage::setMessageRead(const QString &messageId)
{
    if (messageId.isEmpty())
        return false;
    MallDatabase db;
    return db.updateData(QStringLiteral("UPDATE tb_chatmessage SET isread = 1 WHERE messageId = ?"),
                         { messageId });
}

bool ReceiveMessage::setAllMessageRead(const QString &sellerId)
{
    if (sellerId.isEmpty())
        return false;
    MallDatabase db;
    // Matches the receiver only; records this id sent keep their flag.
    return db.updateData(QStringLiteral("UPDATE tb_chatmessage SET isread = 1 WHERE receiver = ?"),
                         { sellerId });
}

std::optional<ReceiveMessage> ReceiveMessage::getLatestMessage(const QString &account)
{
    if (account.isEmpty())
        return std::nullopt;
    const QList<ReceiveMessage> latest = readChats(
        QStringLiteral("SELECT %1 FROM tb_chatmessage WHERE sender = ? OR receiver = ? ORDER BY "
                       "time DESC LIMIT 1")
            .arg(kChatColumns),
        { account, account });
    // Empty both when the account has no record and when the query fails.
    if (latest.isEmpty())
        return std::nullopt;
    return latest.first();
}

QList<ReceiveMessage> ReceiveMessage::getMessages(const QString &account, int page, int perPage)
{
    if (account.isEmpty())
        return {};
    // The account is bound twice, once for each condition.
    return pageOfBoth(QStringLiteral("sender = ?"), QStringLiteral("receiver = ?"),
                      { account, account }, page, perPage);
}

QList<ReceiveMessage> ReceiveMessage::getMessages(const QString &a, const QString &b, int page,
                                                  int perPage)
{
    if (a.isEmpty() || b.isEmpty())
        return {};
    // Both conditions read alike; the order of the values makes the directions. The first half
    // binds a as sender and b as receiver, the second half b and a.
    return pageOfBoth(QStringLiteral("sender = ? AND receiver = ?"),
                      QStringLiteral("sender = ? AND receiver = ?"), { a, b, b, a }, page,
                      perPage);
}

bool ReceiveMessage::clearMessage(const QString &sellerId)
{
    MallDatabase db;
    return db.DeleteData(
        QStringLiteral("DELETE FROM tb_chatmessage WHERE sender = ? OR receiver = ?"),
        { sellerId, sellerId });
}
