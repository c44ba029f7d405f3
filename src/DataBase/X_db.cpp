/*
 * Keeps a per-user SQLite file, named after the stored phone number, and writes its xx_seller
 * table with SQL built from key/value maps. SQL cannot bind table and column names as arguments,
 * so they are checked against columnsOfTable() before they enter the text, while values travel as
 * "?" arguments. The statements end in run(), which takes the mutex, opens the file and wraps the
 * statement in a transaction. On a new file createDBWithPath() must come before the writes, since
 * it makes the table.
 */
#include "DataBase/X_db.h"

#include "DataBase/FileManager.h"
#include "DataBase/MallDatabase.h"
#include "Kit/UserDefaults.h"

#include <QMetaProperty>
#include <QRegularExpression>
#include <QSqlDatabase>

namespace {

const QString kSellerTable = QStringLiteral("xx_seller");

// A column added here must also be added to columnsOfTable(), or writes to it are refused. A table
// that already exists is left as it is.
const QString kCreateStatements = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS xx_seller (seller_id INTEGER PRIMARY KEY NOT NULL,social_no "
    "TEXT,sign_statu INTEGER,sign_date TEXT,sign_time INTEGER,score INTEGER,prestige "
    "INTEGER,experience INTEGER,allIncome FLOAT,allCommission FLOAT,last_earn "
    "FLOAT,last_commission FLOAT,can_total_amount FLOAT,seller_name TEXT,mobile TEXT,logo_url "
    "TEXT,level INTEGER,leveldis TEXT,rank INTEGER);");

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// Every key must be a column of the table; the table must be one of the store's.
bool namesAreKnown(const QString &tableName, const QVariantMap &map)
{
    // An unknown table yields no columns, so this lookup checks the table name too. The match is
    // case-sensitive: "Score" is refused although SQLite would accept it.
    const QStringList columns = X_db::columnsOfTable(tableName);
    if (columns.isEmpty())
        return false;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (!columns.contains(it.key()))
            return false;
    }
    return true;
}

// A QVariantMap iterates in key order and values() follows the same order, so each "?" meets its
// own value: {level: 2, score: 50} gives "level=?" and "score=?" with the arguments 2 and 50.
QStringList assignments(const QVariantMap &map)
{
    QStringList parts;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        parts << it.key() + QStringLiteral("=?");
    return parts;
}

} // namespace

X_db &X_db::shareInstance()
{
    static X_db *instance = new X_db;
    return *instance;
}

// The path is worked out once per object; a phone number stored later has no effect on it until
// createDBWithPath() sets a new path.
X_db::X_db()
    : m_dbPath(getDbPath())
{
}

QString X_db::getDbPath()
{
    // The phone number becomes a file name: only plain digits may do so.
    static const QRegularExpression digits(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,20}")));
    const QString phone
        = Kit::UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("mall_phone"));
    // With no path, run() refuses every statement. "13800" leads to "13800.sqllite", "+13800" to
    // no path.
    if (!digits.match(phone).hasMatch())
        return QString();
    return FileManager::getExecuteDocumentsPath() + QLatin1Char('/') + phone
        + QStringLiteral(".sqllite");
}

QString X_db::dbPath() const
{
    QMutexLocker lock(&m_queue);
    return m_dbPath;
}

QStringList X_db::columnsOfTable(const QString &tableName)
{
    if (tableName == kSellerTable) {
        return { QStringLiteral("seller_id"),
                 QStringLiteral("social_no"),
                 QStringLiteral("sign_statu"),
                 QStringLiteral("sign_date"),
                 QStringLiteral("sign_time"),
                 QStringLiteral("score"),
                 QStringLiteral("prestige"),
                 QStringLiteral("experience"),
                 QStringLiteral("allIncome"),
                 QStringLiteral("allCommission"),
                 QStringLiteral("last_earn"),
                 QStringLiteral("last_commission"),
                 QStringLiteral("can_total_amount"),
                 QStringLiteral("seller_name"),
                 QStringLiteral("mobile"),
                 QStringLiteral("logo_url"),
                 QStringLiteral("level"),
                 QStringLiteral("leveldis"),
                 QStringLiteral("rank") };
    }
    return {};
}

bool X_db::run(const QString &sql, const QVariantList &arguments)
{
    // Held until the commit, so that the path cannot change and no other statement of this object
    // can start in between.
    QMutexLocker lock(&m_queue);
    if (m_dbPath.isEmpty())
        return false;
    MallDatabase db(m_dbPath);
    if (!db.isOpen())
        return false;
    QSqlDatabase connection = db.database();
    if (!connection.transaction())
        return false;
    if (!db.updateData(sql, arguments)) {
        // The thread keeps this connection open after the call, so a transaction left unfinished
        // would make the next transaction() fail.
        connection.rollback();
        return false;
    }
    return connection.commit();
}

bool X_db::createDBWithPath(const QString &path)
{
    if (path.isEmpty())
        return false;
    {
        // The lock ends with this block, before run() takes the same mutex for each statement.
        QMutexLocker lock(&m_queue);
        m_dbPath = path;
    }
    bool ok = true;
    for (const QString &piece : kCreateStatements.split(QLatin1Char(';'))) {
        // run() stands before "&& ok", so a failed piece does not keep later ones from running,
        // yet the result stays false. The blank test skips the empty piece after the last
        // semicolon.
        if (!isBlank(piece))
            ok = run(piece, {}) && ok;
    }
    return ok;
}

bool X_db::InsertIntoTableFieldDict(const QVariantMap &fields, const QString &tableName)
{
    if (fields.isEmpty() || isBlank(tableName) || !namesAreKnown(tableName, fields))
        return false;
    const QStringList names = fields.keys();
    // With "or ignore" a repeated seller_id changes nothing: the stored row stays and the result
    // is still true.
    const QString sql
        = QStringLiteral("insert or ignore into %1 (%2) values (%3)")
              .arg(tableName, names.join(QLatin1Char(',')),
                   QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    return run(sql, fields.values());
}

bool X_db::DeleteAllByTableName(const QString &tableName)
{
    if (columnsOfTable(tableName).isEmpty())
        return false;
    return run(QStringLiteral("delete from %1").arg(tableName), {});
}

bool X_db::DeleteBycondition(const QVariantMap &conditions, const QString &tableName)
{
    // Empty conditions are refused, as "where" would have nothing to test; DeleteAllByTableName()
    // is the way to clear a table.
    if (conditions.isEmpty() || isBlank(tableName) || !namesAreKnown(tableName, conditions))
        return false;
    const QString sql = QStringLiteral("delete from %1 where %2")
                            .arg(tableName, assignments(conditions).join(QStringLiteral(" and ")));
    return run(sql, conditions.values());
}

bool X_db::UpdateTableField(const QVariantMap &fields, const QVariantMap &conditions,
                            const QString &tableName)
{
    if (fields.isEmpty() || conditions.isEmpty() || isBlank(tableName)
        || !namesAreKnown(tableName, fields) || !namesAreKnown(tableName, conditions))
        return false;
    const QString sql = QStringLiteral("update %1 set %2 where %3")
                            .arg(tableName, assignments(fields).join(QStringLiteral(", ")),
                                 assignments(conditions).join(QStringLiteral(" and ")));
    // The "set" placeholders come first in the text, so their values must too. Joining lists
    // rather than maps lets one column appear in both: score 50 to 60 binds 60, then 50.
    return run(sql, fields.values() + conditions.values());
}

bool X_db::NSStringIsNULL(const QVariant &text)
{
    if (!text.isValid() || text.isNull())
        return true;
    if (text.typeId() == QMetaType::QString)
        return text.toString().isEmpty();
    return false;
}

bool X_db::addInfo(const QVariantMap &record)
{
    // Other keys are dropped first, because a single unknown one would make
    // InsertIntoTableFieldDict() reject the whole record. If none remain, the result is false.
    const QStringList columns = columnsOfTable(kSellerTable);
    QVariantMap fields;
    for (auto it = record.cbegin(); it != record.cend(); ++it) {
        if (columns.contains(it.key()))
            fields.insert(it.key(), it.value());
    }
    return InsertIntoTableFieldDict(fields, kSellerTable);
}

bool X_db::addInfo(const QMetaObject &meta, const void *gadget)
{
    QVariantMap record;
    // Starting at propertyOffset() leaves out inherited properties. The gadget must be of the type
    // that meta describes, and only properties named like a column are stored.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        record.insert(QString::fromLatin1(property.name()), property.readOnGadget(gadget));
    }
    return addInfo(record);
}
