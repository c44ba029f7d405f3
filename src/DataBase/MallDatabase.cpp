#include "DataBase/MallDatabase.h"

#include "DataBase/MallResultSet.h"
#include "Kit/Paths.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QThreadPool>
#include <QWaitCondition>
#include <QSqlError>
#include <QSqlQuery>
#include <QThreadStorage>
#include <sys/stat.h>

Q_LOGGING_CATEGORY(lcMallDatabase, "mall.database", QtWarningMsg)

namespace {

QAtomicInteger<quint64> s_connectionCounter;
QAtomicInt s_busyTimeout = 5000;

// The work of prepareInBackground(): how many are still to run, and the path each worker
// thread uses meanwhile (read on the thread that asked, not where the paths may change).
Q_GLOBAL_STATIC(QThreadPool, s_preparationPool)
QMutex s_preparationMutex;
QWaitCondition s_preparationDone;
int s_preparationsPending = 0;
thread_local bool t_preparing = false;
thread_local QString t_preparationPath;

// A null text is bound as SQL NULL, an empty text as an empty text.
QVariant bindable(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QVariant(QMetaType::fromType<QString>());
    return value;
}

// The open connections of one thread, one per file. Opening and closing the file for every
// statement would make each write wait for the disk (several milliseconds on the main thread
// for every page view); a kept connection in write-ahead-log mode commits without that wait and
// still never corrupts the file. A file replaced or deleted under a kept connection is noticed
// (by its identity on disk) and opened afresh.
class ThreadConnections
{
public:
    ~ThreadConnections() { clear(); }

    // The name of this thread's connection to the file, or an empty text when it cannot be
    // opened.
    QString acquire(const QString &path, int busyMs)
    {
        struct stat info;
        const QByteArray native = QFile::encodeName(path);
        const bool exists = ::stat(native.constData(), &info) == 0;
        auto it = m_entries.find(path);
        if (it != m_entries.end()) {
            if (exists && info.st_dev == it->device && info.st_ino == it->inode) {
                if (it->busyMs != busyMs) {
                    QSqlQuery(QSqlDatabase::database(it->name, false))
                        .exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(busyMs));
                    it->busyMs = busyMs;
                }
                return it->name;
            }
            drop(it->name);
            m_entries.erase(it);
        }

        QDir().mkpath(QFileInfo(path).absolutePath());
        const QString name = QStringLiteral("mall-db-%1").arg(++s_connectionCounter);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            // Wait a bounded time for another connection's lock instead of retrying forever.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyMs));
            if (!db.open() || ::stat(native.constData(), &info) != 0) {
                qCWarning(lcMallDatabase) << "cannot open" << path << db.lastError().text();
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(name);
                return QString();
            }
            // Fails harmlessly on a read-only file or one that is not a database.
            QSqlQuery pragma(db);
            pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
            pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        }
        m_entries.insert(path, { name, info.st_dev, info.st_ino, busyMs });
        return name;
    }

    void clear()
    {
        for (const Entry &entry : std::as_const(m_entries))
            drop(entry.name);
        m_entries.clear();
    }

private:
    struct Entry
    {
        QString name;
        dev_t device;
        ino_t inode;
        int busyMs;
    };

    static void drop(const QString &name)
    {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    QHash<QString, Entry> m_entries;
};

// Deleted (and the connections closed) when its thread ends; the main thread's goes with the
// application object.
QThreadStorage<ThreadConnections *> s_threadConnections;

ThreadConnections &threadConnections()
{
    if (!s_threadConnections.hasLocalData())
        s_threadConnections.setLocalData(new ThreadConnections);
    return *s_threadConnections.localData();
}

} // namespace

MallDatabase::MallDatabase()
    : MallDatabase(getDatabasePath())
{
}

void MallDatabase::prepareInBackground(std::function<void()> work)
{
    const QString path = getDatabasePath();
    {
        QMutexLocker lock(&s_preparationMutex);
        ++s_preparationsPending;
    }
    s_preparationPool->start([path, work = std::move(work)] {
        t_preparing = true;
        t_preparationPath = path;
        work();
        // The pool thread lives on: its connection would keep the file open.
        closeThreadConnections();
        t_preparing = false;
        t_preparationPath.clear();
        QMutexLocker lock(&s_preparationMutex);
        --s_preparationsPending;
        s_preparationDone.wakeAll();
    });
}

void MallDatabase::waitForPreparation()
{
    if (t_preparing)
        return;
    QMutexLocker lock(&s_preparationMutex);
    while (s_preparationsPending > 0)
        s_preparationDone.wait(&s_preparationMutex);
}

MallDatabase::MallDatabase(const QString &path)
{
    waitForPreparation();
    if (path.isEmpty()) {
        qCWarning(lcMallDatabase) << "no database path";
        return;
    }
    m_connectionName = threadConnections().acquire(path, busyTimeout());
    m_open = !m_connectionName.isEmpty();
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
    if (t_preparing)
        return t_preparationPath;
    return Kit::Paths::documentPath(QStringLiteral("database.db"));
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
    // The thread keeps the connection itself for the next operation.
    m_connectionName.clear();
    m_open = false;
}

void MallDatabase::closeThreadConnections()
{
    if (s_threadConnections.hasLocalData())
        s_threadConnections.localData()->clear();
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
