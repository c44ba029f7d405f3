#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class MallResultSet;

// One connection to the local database "database.db" in the documents folder. Every table
// operation makes its own object, runs one statement and closes it. Values always travel as
// bound arguments ("?" placeholders); no value is written into SQL text. A statement waits a few
// seconds for a file locked by another connection, then fails. An object belongs to the thread
// that made it; each thread keeps its own open connection per file behind these objects.
class MallDatabase
{
public:
    // Opens (and creates when missing) the file at getDatabasePath(); see isOpen().
    MallDatabase();
    // Opens a database file at another path (the per-user store and tests use this).
    explicit MallDatabase(const QString &path);
    ~MallDatabase();
    MallDatabase(const MallDatabase &) = delete;
    MallDatabase &operator=(const MallDatabase &) = delete;

    // False when the file could not be opened; every operation then reports failure.
    bool isOpen() const { return m_open; }
    // The connection, for callers that need the access layer itself.
    QSqlDatabase database() const;

    // The full path of "database.db" in the documents folder.
    static QString getDatabasePath();

    // Run one statement that returns no rows; true when it succeeded. The four differ only in
    // name, so that each caller names the kind of its statement.
    bool creatreTable(const QString &sql, const QVariantList &arguments = {});
    bool insertData(const QString &sql, const QVariantList &arguments = {});
    bool updateData(const QString &sql, const QVariantList &arguments = {});
    bool DeleteData(const QString &sql, const QVariantList &arguments = {});

    // Runs one query; a cursor over its rows, or nullptr when the query fails. Finish (destroy)
    // the cursor before CloseDatabase().
    std::unique_ptr<MallResultSet> readData(const QString &sql, const QVariantList &arguments = {});

    // Closes the connection; further operations report failure.
    void CloseDatabase();
    // Closes the files this thread keeps open (so that the next operation opens them afresh).
    static void closeThreadConnections();

    // One process-wide object on the documents file, made on the first call. Usable only on
    // the thread of that first call (a connection belongs to its thread).
    static MallDatabase &shareDatabase();

    // Runs the work (statements of its own, such as the creation of tables) on a pool thread,
    // against the file at getDatabasePath() as it is now; until the work is done, every other
    // object waits for it when it is made, so that no statement finds the file half made.
    // Creating a new file takes tens of milliseconds (the disk is waited for): the start-up does
    // it while its first request travels instead of on the main thread.
    static void prepareInBackground(std::function<void()> work);
    // Waits for the work of prepareInBackground() (nothing to wait for when there is none).
    static void waitForPreparation();

    // How long a statement waits for a file that another connection holds locked.
    static int busyTimeout();
    static void setBusyTimeout(int milliseconds);

private:
    bool execute(const QString &sql, const QVariantList &arguments);

    QString m_connectionName;
    bool m_open = false;
};
