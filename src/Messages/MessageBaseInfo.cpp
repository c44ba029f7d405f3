#include "Messages/MessageBaseInfo.h"

#include "DataBase/MallDatabase.h"
#include "DataBase/MallResultSet.h"

bool MessageBaseInfo::createDataTable()
{
    MallDatabase db;
    return db.creatreTable(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS tb_message (messgeID TEXT PRIMARY KEY NOT NULL, account "
        "TEXT, type INTEGER, desc TEXT, title TEXT, timestamp TEXT, icon TEXT, message TEXT, "
        "isread INTEGER)"));
}

bool MessageBaseInfo::saveMessage(const MessageBaseInfo &r)
{
    if (r.messgeID.isEmpty())
        return false;
    MallDatabase db;
    return db.insertData(
        QStringLiteral("INSERT OR REPLACE INTO tb_message (messgeID, account, type, desc, title, "
                       "timestamp, icon, message, isread) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { r.messgeID, r.account, r.type, r.desc, r.title, r.timestamp, r.icon, r.message,
          r.isread });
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
    MallDatabase db;
    auto rows = db.readData(QStringLiteral("SELECT COUNT(*) AS n FROM tb_message WHERE account = ? "
                                           "AND isread = 0 AND type BETWEEN 1 AND 5"),
                            { account });
    return rows && rows->next() ? rows->intForColumn(QStringLiteral("n")) : 0;
}

bool MessageBaseInfo::clearMessage(const QString &account)
{
    MallDatabase db;
    return db.DeleteData(QStringLiteral("DELETE FROM tb_message WHERE account = ?"), { account });
}
