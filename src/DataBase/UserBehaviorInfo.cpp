/*
 * Stores usage-log rows in tb_userbehavior and reads them back, driven by one table that pairs
 * each column name with a member pointer. The comparison, the insert and the read loop all walk
 * this table, so they agree on names and order. Each database operation makes its own short-lived
 * MallDatabase on the default file, and createTable() must have succeeded before rows can be
 * saved.
 */
#include "DataBase/UserBehaviorInfo.h"

#include "DataBase/MallDatabase.h"
#include "DataBase/MallResultSet.h"

#include <QStringList>

std::span<const UserBehaviorInfo::Field> UserBehaviorInfo::fields()
{
    // A new field needs an entry here and a column in createTable(), or the insert fails. The
    // array is static because the returned span only points at it.
    static const Field table[] = {
        { "ID", &UserBehaviorInfo::ID },
        { "sellerID", &UserBehaviorInfo::sellerID },
        { "mobileModel", &UserBehaviorInfo::mobileModel },
        { "sreenSize", &UserBehaviorInfo::sreenSize },
        { "imei", &UserBehaviorInfo::imei },
        { "appVersion", &UserBehaviorInfo::appVersion },
        { "osVersion", &UserBehaviorInfo::osVersion },
        { "netStats", &UserBehaviorInfo::netStats },
        { "currentCountry", &UserBehaviorInfo::currentCountry },
        { "location", &UserBehaviorInfo::location },
        { "key", &UserBehaviorInfo::key },
        { "value", &UserBehaviorInfo::value },
        { "taskType", &UserBehaviorInfo::taskType },
        { "logonTime", &UserBehaviorInfo::logonTime },
        { "page", &UserBehaviorInfo::page },
    };
    return table;
}

bool UserBehaviorInfo::operator==(const UserBehaviorInfo &other) const
{
    for (const Field &field : fields()) {
        const QString &a = this->*field.second;
        const QString &b = other.*field.second;
        // QString treats a null and an empty text as equal, but they are stored differently, as
        // NULL and as an empty text.
        if (a != b || a.isNull() != b.isNull())
            return false;
    }
    return true;
}

bool UserBehaviorInfo::createTable()
{
    MallDatabase db;
    return db.creatreTable(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS tb_userbehavior (ID TEXT PRIMARY KEY NOT NULL,sellerID "
        "TEXT,mobileModel TEXT,sreenSize TEXT,imei TEXT,appVersion TEXT,osVersion TEXT,netStats "
        "TEXT,currentCountry TEXT,location TEXT,key TEXT,value TEXT,taskType TEXT,logonTime "
        "TEXT,page TEXT);"));
}

bool UserBehaviorInfo::saveData(const UserBehaviorInfo &row)
{
    // Built once, on the first call. The arguments below are gathered in the same fields() order,
    // which is what brings each value to its column.
    static const QString sql = [] {
        QStringList names;
        QStringList marks;
        for (const Field &field : fields()) {
            names << QString::fromLatin1(field.first);
            marks << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO tb_userbehavior (%1) VALUES (%2)")
            .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    }();
    QVariantList arguments;
    for (const Field &field : fields())
        arguments << QVariant(row.*field.second);
    MallDatabase db;
    const bool ok = db.insertData(sql, arguments);
    db.CloseDatabase();
    return ok;
}

bool UserBehaviorInfo::deleteBYID(const QString &ID)
{
    MallDatabase db;
    const bool ok
        = db.DeleteData(QStringLiteral("DELETE FROM tb_userbehavior WHERE ID = ?"), { ID });
    db.CloseDatabase();
    return ok;
}

QList<UserBehaviorInfo> UserBehaviorInfo::getAll()
{
    QList<UserBehaviorInfo> rows;
    MallDatabase db;
    {
        // The enclosing block destroys the cursor before CloseDatabase(), as MallDatabase
        // requires.
        std::unique_ptr<MallResultSet> cursor
            = db.readData(QStringLiteral("select * from tb_userbehavior"));
        if (!cursor)
            return rows;
        while (cursor->next()) {
            UserBehaviorInfo row;
            for (const Field &field : fields())
                row.*field.second = cursor->stringForColumn(QString::fromLatin1(field.first));
            rows << row;
        }
    }
    db.CloseDatabase();
    return rows;
}
