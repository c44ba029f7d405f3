#include "Messages/ReceiveMessage.h"

#include "DataBase/MallDatabase.h"
#include "DataBase/MallResultSet.h"

bool ReceiveMessage::createDataTable()
{
    MallDatabase db;
    return db.creatreTable(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS tb_chatmessage (messageId TEXT PRIMARY KEY NOT NULL, "
        "sender TEXT, receiver TEXT, content TEXT, time TEXT, isread INTEGER)"));
}

bool ReceiveMessage::save(const ReceiveMessage &r)
{
    if (r.messageId.isEmpty())
        return false;
    MallDatabase db;
    return db.insertData(
        QStringLiteral("INSERT OR REPLACE INTO tb_chatmessage (messageId, sender, "
                       "receiver, content, time, isread) VALUES (?, ?, ?, ?, ?, ?)"),
        { r.messageId, r.sender, r.receiver, r.content, r.time, r.isread });
}

int ReceiveMessage::getUnreadMessage(const QString &receiver)
{
    MallDatabase db;
    auto rows = db.readData(QStringLiteral("SELECT COUNT(*) AS n FROM tb_chatmessage WHERE "
                                           "receiver = ? AND isread = 0"),
                            { receiver });
    return rows && rows->next() ? rows->intForColumn(QStringLiteral("n")) : 0;
}

bool ReceiveMessage::clearMessage(const QString &sellerId)
{
    MallDatabase db;
    return db.DeleteData(
        QStringLiteral("DELETE FROM tb_chatmessage WHERE sender = ? OR receiver = ?"),
        { sellerId, sellerId });
}
