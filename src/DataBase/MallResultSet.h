#pragma once

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>

// A cursor over the rows of one query of MallDatabase. next() reaches the first row on its first
// call. Column names are matched without regard to letter case.
class MallResultSet
{
public:
    explicit MallResultSet(QSqlQuery &&query);

    // Moves to the next row; false when no row is left.
    bool next();

    // The text of a column; a null QString for NULL or an unknown column.
    QString stringForColumn(const QString &name) const;
    int intForColumn(const QString &name) const;
    qint64 longLongIntForColumn(const QString &name) const;
    bool boolForColumn(const QString &name) const;
    int intForColumnIndex(int index) const;
    bool columnIsNull(const QString &name) const;

private:
    QVariant valueForColumn(const QString &name) const;

    QSqlQuery m_query;
    QSqlRecord m_columns; // read once: building it for every value is slow
};
