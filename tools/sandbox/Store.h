#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <stdexcept>

namespace Sandbox {

// A statement that SQLite refused; handlers let it pass and the dispatcher answers an error.
class StoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The sandbox's state: one SQLite database, created from data/schema.sql and seeded from one JSON
// file per table. Every value reaches SQLite as a bound argument.
class Store
{
public:
    Store();
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    // Opens the database at path (":memory:" for a private one). When it holds no tables yet, or
    // when reseed is set, the tables are created anew and seeded from dataDir.
    bool open(const QString &path, const QString &dataDir, bool reseed, QString *error);
    // Drops everything and seeds again from the data folder.
    bool reset(QString *error);
    // The Beijing day a seed's dates are counted from: in a seed text "{today}" is that day and
    // "{today-3}" three days before it ("yyyy-MM-dd"), "{month-2}-15" the 15th two months before
    // its month, so that the demo mall's news, grabs, parcels and ledger are recent on any date. Without it, the system clock's day.
    void setSeedDay(std::function<QDate()> day);
    // The day the last seeding counted its dates from.
    QDate seedDay() const { return m_today; }
    bool isOpen() const;

    // Runs one statement with bound arguments and answers the rows (empty for statements without).
    QList<QVariantMap> all(const QString &sql, const QVariantList &args = {});
    // The first row, or an empty map.
    QVariantMap one(const QString &sql, const QVariantList &args = {});
    // The first column of the first row, or an invalid value.
    QVariant value(const QString &sql, const QVariantList &args = {});
    // Runs a statement that changes rows; answers the number of rows it changed.
    int exec(const QString &sql, const QVariantList &args = {});
    // Runs an insert; answers the new row id.
    qint64 insert(const QString &sql, const QVariantList &args = {});

    // A value of the sandbox_settings table.
    QString setting(const QString &key, const QString &fallback = QString());

    bool transaction();
    bool commit();
    void rollback();

private:
    bool createAndSeed(QString *error);
    bool seedTable(const QString &table, const QString &file, QString *error);

    QSqlDatabase m_db;
    QString m_connection;
    QString m_dataDir;
    std::function<QDate()> m_seedDay;
    QDate m_today; // the seed day of the seeding under way
};

} // namespace Sandbox
