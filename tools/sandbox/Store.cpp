/*
 * Keeps the sandbox's state in an SQLite database and fills it from the data directory: schema.sql
 * first, then a JSON list for each table that has one, then the catalogue. open() has to come
 * before any other use, since it sets the data directory and the connection; it seeds an empty
 * database or one it is told to reseed, while reset() seeds in any case. Opening and seeding
 * report failure by returning false with a message, whereas the query methods throw StoreError.
 */
#include "sandbox/Store.h"

#include "sandbox/Catalogue.h"
#include "sandbox/Values.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>

namespace Sandbox {

namespace {

// Qt keeps connections in one list by name, and adding a name again replaces the older connection.
// The counter gives each Store its own: "sandbox-store-0", then "sandbox-store-1".
QAtomicInt connectionCounter;

// Makes an SQL identifier of any name by doubling the quotes inside it, so that a"b becomes
// "a""b".
QString quoted(const QString &identifier)
{
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Splits a schema file into statements; the schema holds no semicolons inside texts.
QStringList statementsOf(const QString &script)
{
    // Only lines that begin with "--" are dropped. A comment after code on the same line stays in,
    // so a semicolon in it would split the statement.
    QString withoutComments;
    for (const QString &line : script.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.startsWith(QStringLiteral("--")))
            withoutComments += line + QLatin1Char('\n');
    }
    // A trigger's body holds statements of its own: it runs from CREATE TRIGGER to its END.
    QStringList statements;
    // While this is not empty, the parts belong to an open trigger. "CREATE TRIGGER t ... BEGIN
    // UPDATE a SET n = 1; END;" is split after the UPDATE, and the two halves are joined again
    // with the semicolon that split() took out.
    QString trigger;
    for (const QString &part : withoutComments.split(QLatin1Char(';'))) {
        const QString trimmed = part.trimmed();
        if (!trigger.isEmpty()) {
            trigger += QLatin1Char(';') + part;
            // END closes the trigger only when it stands alone between two semicolons, so the last
            // statement of the body needs its own semicolon. The END of a CASE inside a longer
            // statement does not match.
            if (trimmed.compare(QStringLiteral("END"), Qt::CaseInsensitive) == 0) {
                statements << trigger.trimmed();
                trigger.clear();
            }
        } else if (trimmed.startsWith(QStringLiteral("CREATE TRIGGER"), Qt::CaseInsensitive)) {
            trigger = part;
        } else if (!trimmed.isEmpty()) {
            statements << trimmed;
        }
    }
    return statements;
}

// A null QString would reach SQLite as NULL; a text value is meant, so it goes as the empty text.
// A NULL is passed as an invalid QVariant.
void bindAll(QSqlQuery &query, const QVariantList &args)
{
    // Values go to the "?" marks by position, so args must follow the order of the marks in the
    // SQL.
    for (const QVariant &arg : args) {
        if (arg.typeId() == QMetaType::QString && arg.toString().isNull())
            query.addBindValue(QString(QLatin1String("")));
        else
            query.addBindValue(arg);
    }
}

// A seed text with its "{today}" and "{today±N}" counted from the day, its "{month±N}-DD" the day
// DD of the month N months before or after the day's (its last day where it has fewer), so that a
// ledger's months keep their lines together on any date, and its "{month±N:FORMAT}" that month
// written in a date format ("{month-1:yyyy年MM月}", "{month-3:M}" its number).
QString withSeedDays(const QString &text, const QDate &today)
{
    if (!text.contains(QStringLiteral("{today")) && !text.contains(QStringLiteral("{month")))
        return text;
    // Groups 1 and 2 hold the sign and number of a day offset, 3 and 4 those of a month offset, 5
    // the day DD and 6 the format. A month always needs its sign, so the current one is written
    // "{month+0}-05"; a placeholder that does not fit the pattern stays in the text as it is.
    static const QRegularExpression day(QStringLiteral(
        "\\{today(?:([+-])(\\d{1,5}))?\\}|\\{month([+-])(\\d{1,3})(?:\\}-(\\d\\d)|:([^{}]+)\\})"));
    QString out;
    qsizetype from = 0;
    for (auto it = day.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        QString written;
        // The sign in group 3 is required for a month and absent for a day, so it tells the two
        // forms apart.
        if (match.capturedLength(3) > 0) {
            const int months = match.captured(4).toInt() * (match.captured(3) == u"-" ? -1 : 1);
            const QDate month = QDate(today.year(), today.month(), 1).addMonths(months);
            // The day is held between 1 and the length of the month: seeded on 2024-03-31,
            // "{month-1}-31" counts from 2024-03-01 back to 2024-02-01 and gives 2024-02-29.
            written = match.capturedLength(6) > 0
                ? month.toString(match.captured(6))
                : QDate(month.year(), month.month(), std::clamp(match.captured(5).toInt(), 1, month.daysInMonth()))
                      .toString(Qt::ISODate);
        } else {
            // A bare "{today}" has an empty group 2, which reads as 0 days. On 2024-03-01,
            // "{today-1}" gives 2024-02-29.
            written = today.addDays(match.captured(2).toLongLong() * (match.captured(1) == u"-" ? -1 : 1)).toString(Qt::ISODate);
        }
        // Copies the text between the last placeholder and this one unchanged; what follows the
        // final placeholder is added at the return.
        out += text.mid(from, match.capturedStart() - from) + written;
        from = match.capturedEnd();
    }
    return out + text.mid(from);
}

} // namespace

Store::Store()
    : m_connection(QStringLiteral("sandbox-store-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

Store::~Store()
{
    // The connection is invalid when open() was never called. Otherwise m_db must let go of it
    // before removeDatabase(), which expects that no QSqlDatabase object still uses the name.
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

bool Store::open(const QString &path, const QString &dataDir, bool reseed, QString *error)
{
    m_dataDir = dataDir;
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_db.setDatabaseName(path);
    if (!m_db.open()) {
        if (error)
            *error = m_db.lastError().text();
        return false;
    }
    {
        // The query lives in its own block so that no statement is left open on the connection
        // when the tables are listed and perhaps dropped.
        QSqlQuery pragma(m_db);
        // The sandbox's state needs no crash safety; this keeps writes quick.
        pragma.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        pragma.exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        pragma.finish();
    }
    // A database that already has tables keeps its contents unless a reseed is asked for.
    const bool empty = m_db.tables().isEmpty();
    if (empty || reseed)
        return createAndSeed(error);
    return true;
}

// The function is called at each seeding, so it must be set before open() or reset() to have an
// effect on the dates.
void Store::setSeedDay(std::function<QDate()> day)
{
    m_seedDay = std::move(day);
}

// Throws away all changes made since the last seeding. The seeding begins a transaction of its
// own, and SQLite does not nest them, so call this outside transaction().
bool Store::reset(QString *error)
{
    return createAndSeed(error);
}

bool Store::isOpen() const
{
    return m_db.isOpen();
}

bool Store::createAndSeed(QString *error)
{
    // The schema is read before anything is dropped, so a missing file leaves the database as it
    // was.
    QFile schemaFile(QDir(m_dataDir).filePath(QStringLiteral("schema.sql")));
    if (!schemaFile.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(schemaFile.fileName());
        return false;
    }
    const QStringList statements = statementsOf(QString::fromUtf8(schemaFile.readAll()));
    // Without a set day, today is the date at UTC+8 (8 * 3600 seconds), whatever the machine's
    // time zone: 17:00 UTC on 1 March already counts as 2 March.
    m_today = m_seedDay ? m_seedDay() : QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(8 * 3600)).date();
    // Dropping, creating and filling share one transaction. SQLite rolls back schema changes too,
    // so an error on the way brings the former tables and rows back.
    m_db.transaction();
    QSqlQuery query(m_db);
    // Views first: they name tables that are dropped next.
    for (const QString &view : m_db.tables(QSql::Views)) {
        if (!query.exec(QStringLiteral("DROP VIEW ") + quoted(view))) {
            m_db.rollback();
            if (error)
                *error = query.lastError().text();
            return false;
        }
    }
    for (const QString &table : m_db.tables()) {
        // Tables such as sqlite_sequence belong to SQLite, which refuses to drop them.
        if (table.startsWith(QStringLiteral("sqlite_")))
            continue;
        // The table's indexes and triggers go with it, so they need no pass of their own.
        if (!query.exec(QStringLiteral("DROP TABLE ") + quoted(table))) {
            m_db.rollback();
            if (error)
                *error = query.lastError().text();
            return false;
        }
    }
    QStringList tables;
    for (const QString &statement : statements) {
        if (!query.exec(statement)) {
            m_db.rollback();
            if (error)
                *error = QStringLiteral("%1: %2").arg(statement.left(60), query.lastError().text());
            return false;
        }
    }
    // The list now holds the tables of the new schema. One without a JSON file of its name stays
    // empty at this step.
    for (const QString &table : m_db.tables()) {
        const QString file = QDir(m_dataDir).filePath(table + QStringLiteral(".json"));
        if (QFile::exists(file) && !seedTable(table, file, error)) {
            m_db.rollback();
            return false;
        }
    }
    // The goods of the mall come from one catalogue, after the hand-made rows it may refer to.
    if (!Catalogue::fillFromFile(*this, QDir(m_dataDir).filePath(QStringLiteral("catalogue.json")), error)) {
        m_db.rollback();
        return false;
    }
    if (!m_db.commit()) {
        if (error)
            *error = m_db.lastError().text();
        return false;
    }
    return true;
}

// Inserts the rows of one JSON list. It runs inside the transaction of createAndSeed(), which
// rolls back when this returns false, so rows already inserted need no clean-up here.
bool Store::seedTable(const QString &table, const QString &file, QString *error)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(file);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll(), &parseError);
    if (!document.isArray()) {
        if (error)
            *error = QStringLiteral("%1: not a JSON list (%2)").arg(file, parseError.errorString());
        return false;
    }
    // Column names and declared types decide which keys are allowed and how money is read.
    QHash<QString, QString> columnTypes;
    {
        QSqlQuery info(m_db);
        info.exec(QStringLiteral("PRAGMA table_info(") + quoted(table) + QLatin1Char(')'));
        // Each row of table_info describes one column, with the name in field 1 and the declared
        // type in field 2. Upper case lets the comparison with "MONEY" work for any spelling in
        // the schema.
        while (info.next())
            columnTypes.insert(info.value(1).toString(), info.value(2).toString().toUpper());
    }

    const QJsonArray rows = document.array();
    for (const QJsonValue &rowValue : rows) {
        const QJsonObject row = rowValue.toObject();
        QStringList columns;
        QVariantList args;
        for (auto it = row.begin(); it != row.end(); ++it) {
            if (it.key().startsWith(QLatin1Char('_')))
                continue; // a note for the reader of the seed
            // A misspelt key stops the seeding with its name in the message, where skipping it
            // would leave the column quietly at its default.
            if (!columnTypes.contains(it.key())) {
                if (error)
                    *error = QStringLiteral("%1: unknown column %2").arg(file, it.key());
                return false;
            }
            QVariant value;
            const QJsonValue v = it.value();
            if (columnTypes.value(it.key()) == QStringLiteral("MONEY")) {
                // Amounts are written in yuan and stored in fen. Text is parsed by
                // fenFromYuanText(); a number is multiplied by 100 first, so 12.5 goes to
                // integerValue() as 1250.
                const auto fen = v.isString() ? fenFromYuanText(v.toString())
                                              : integerValue(QJsonValue(v.toDouble() * 100));
                if (!fen) {
                    if (error)
                        *error = QStringLiteral("%1: %2 is no amount").arg(file, it.key());
                    return false;
                }
                value = *fen;
            } else if (v.isArray() || v.isObject()) {
                // Nested lists and objects are stored as compact JSON text. Placeholders such as
                // "{today}" inside them are not replaced, as only plain texts reach
                // withSeedDays().
                value = QString::fromUtf8(v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                                                      : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
            } else if (v.isBool()) {
                // SQLite has no boolean type of its own, so true and false are stored as 1 and 0.
                value = v.toBool() ? 1 : 0;
            } else if (v.isDouble()) {
                // Numbers that integerValue() accepts are bound as integers, the others as
                // floating point.
                const auto whole = integerValue(v);
                value = whole ? QVariant(*whole) : QVariant(v.toDouble());
            } else if (v.isNull()) {
                // An explicit null is bound as NULL, while a key left out of the row gives the
                // column its default.
                value = QVariant();
            } else {
                value = withSeedDays(v.toString(), m_today);
            }
            columns << quoted(it.key());
            args << value;
        }
        // An entry with only notes, or one that is no JSON object, adds no row.
        if (columns.isEmpty())
            continue;
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        // Prepared anew for each row, because rows may name different columns. Keys a and b give
        // the column list "a","b" and the values ?,?, with args in the same order.
        QSqlQuery insert(m_db);
        insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(quoted(table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        for (const QVariant &arg : std::as_const(args))
            insert.addBindValue(arg);
        if (!insert.exec()) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(file, insert.lastError().text());
            return false;
        }
    }
    return true;
}

// Reads the whole result into memory, one map per row keyed by column name. When two columns share
// a name the later one replaces the earlier, so joins need aliases.
QList<QVariantMap> Store::all(const QString &sql, const QVariantList &args)
{
    QSqlQuery query(m_db);
    if (!query.prepare(sql))
        throw StoreError(query.lastError().text().toStdString());
    bindAll(query, args);
    if (!query.exec())
        throw StoreError(query.lastError().text().toStdString());
    QList<QVariantMap> rows;
    while (query.next()) {
        const QSqlRecord record = query.record();
        QVariantMap row;
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), record.value(i));
        rows << row;
    }
    return rows;
}

// Fetches every matching row through all() and keeps the first, so a query that may match many
// should carry its own LIMIT. No row gives an empty map.
QVariantMap Store::one(const QString &sql, const QVariantList &args)
{
    const QList<QVariantMap> rows = all(sql, args);
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

QVariant Store::value(const QString &sql, const QVariantList &args)
{
    QSqlQuery query(m_db);
    if (!query.prepare(sql))
        throw StoreError(query.lastError().text().toStdString());
    bindAll(query, args);
    if (!query.exec())
        throw StoreError(query.lastError().text().toStdString());
    // An invalid QVariant means that there was no row; setting() relies on this.
    return query.next() ? query.value(0) : QVariant();
}

int Store::exec(const QString &sql, const QVariantList &args)
{
    QSqlQuery query(m_db);
    if (!query.prepare(sql))
        throw StoreError(query.lastError().text().toStdString());
    bindAll(query, args);
    if (!query.exec())
        throw StoreError(query.lastError().text().toStdString());
    // For an UPDATE or DELETE, 0 means that the condition matched no row, which is not treated as
    // an error.
    return query.numRowsAffected();
}

qint64 Store::insert(const QString &sql, const QVariantList &args)
{
    QSqlQuery query(m_db);
    if (!query.prepare(sql))
        throw StoreError(query.lastError().text().toStdString());
    bindAll(query, args);
    if (!query.exec())
        throw StoreError(query.lastError().text().toStdString());
    // This is the connection's latest row id. An INSERT OR IGNORE that adds nothing leaves the id
    // of an earlier insert in place.
    return query.lastInsertId().toLongLong();
}

QString Store::setting(const QString &key, const QString &fallback)
{
    const QVariant v = value(QStringLiteral("SELECT value FROM sandbox_settings WHERE key = ?"), {key});
    // The fallback stands in for a missing row only; a setting stored as empty text is returned
    // empty.
    return v.isValid() ? v.toString() : fallback;
}

// Unlike the query methods, this and commit() report failure through the return value and do not
// throw. After a success the caller must end the transaction with commit() or rollback(), also
// when a query in between throws.
bool Store::transaction()
{
    return m_db.transaction();
}

bool Store::commit()
{
    return m_db.commit();
}

void Store::rollback()
{
    m_db.rollback();
}

} // namespace Sandbox
