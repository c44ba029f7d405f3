#include "DataBase/MallDatabase.h"

#include "DataBase/MallResultSet.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcMallDatabase, "mall.database", QtWarningMsg)

namespace {

QAtomicInteger<quint64> s_connectionCounter;
QAtomicInt s_busyTimeout = 5000;

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/Documents");
}

// A null text is bound as SQL NULL, an empty text as an empty text.
QVariant bindable(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QVariant(QMetaType::fromType<QString>());
    return value;
}

} // namespace

MallDatabase::MallDatabase()
    : MallDatabase(getDatabasePath())
{
}

MallDatabase::MallDatabase(const QString &path)
{
    m_connectionName = QStringLiteral("mall-db-%1").arg(++s_connectionCounter);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    if (path.isEmpty()) {
        qCWarning(lcMallDatabase) << "no database path";
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    db.setDatabaseName(path);
    // Wait a bounded time for another connection's lock instead of retrying forever.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout()));
    m_open = db.open();
    if (!m_open)
        qCWarning(lcMallDatabase) << "cannot open" << path << db.lastError().text();
}

MallDatabase::~MallDatabase()
{
    CloseDatabase();
}

QSqlDatabase MallDatabase::database() const
{
    if (m_connectionName.isEmpty())
        return QSqlDatabase();
    return QSqlDatabase::database(m_connectionName, false);
}

QString MallDatabase::getDatabasePath()
{
    return documentsFolder() + QStringLiteral("/database.db");
}

bool MallDatabase::execute(const QString &sql, const QVariantList &arguments)
{
    if (!m_open)
        return false;
    QSqlQuery query(database());
    if (!query.prepare(sql)) {
        qCWarning(lcMallDatabase) << "prepare failed:" << query.lastError().text();
        return false;
    }
    for (const QVariant &argument : arguments)
        query.addBindValue(bindable(argument));
    if (!query.exec()) {
        qCWarning(lcMallDatabase) << "statement failed:" << query.lastError().text();
        return false;
    }
    return true;
}

bool MallDatabase::creatreTable(const QString &sql, const QVariantList &arguments)
{
    return execute(sql, arguments);
}

bool MallDatabase::insertData(const QString &sql, const QVariantList &arguments)
{
    return execute(sql, arguments);
}

bool MallDatabase::updateData(const QString &sql, const QVariantList &arguments)
{
    return execute(sql, arguments);
}

bool MallDatabase::DeleteData(const QString &sql, const QVariantList &arguments)
{
    return execute(sql, arguments);
}

std::unique_ptr<MallResultSet> MallDatabase::readData(const QString &sql,
                                                      const QVariantList &arguments)
{
    if (!m_open)
        return nullptr;
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        qCWarning(lcMallDatabase) << "prepare failed:" << query.lastError().text();
        return nullptr;
    }
    for (const QVariant &argument : arguments)
        query.addBindValue(bindable(argument));
    if (!query.exec()) {
        qCWarning(lcMallDatabase) << "query failed:" << query.lastError().text();
        return nullptr;
    }
    return std::make_unique<MallResultSet>(std::move(query));
}

void MallDatabase::CloseDatabase()
{
    if (m_connectionName.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
    m_open = false;
}

MallDatabase &MallDatabase::shareDatabase()
{
    // Made once (thread-safe static initialisation) and kept for the whole process.
    static MallDatabase *instance = new MallDatabase;
    return *instance;
}

int MallDatabase::busyTimeout()
{
    return s_busyTimeout.loadRelaxed();
}

void MallDatabase::setBusyTimeout(int milliseconds)
{
    s_busyTimeout.storeRelaxed(qMax(0, milliseconds));
}
