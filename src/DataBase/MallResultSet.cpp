/*
 * Wraps an executed query as a cursor whose columns are read by name or position. The accessors by
 * name go through valueForColumn(), which reads the row that next() last reached, so next() must
 * have returned true first.
 */
#include "DataBase/MallResultSet.h"

MallResultSet::MallResultSet(QSqlQuery &&query)
    : m_query(std::move(query))
    , m_columns(m_query.record())
{
}

bool MallResultSet::next()
{
    return m_query.next();
}

QVariant MallResultSet::valueForColumn(const QString &name) const
{
    // QSqlRecord::indexOf matches names without regard to case.
    const int index = m_columns.indexOf(name);
    // The invalid QVariant counts as null and converts to 0, so an unknown column reads just like
    // a NULL one.
    if (index < 0)
        return {};
    return m_query.value(index);
}

QString MallResultSet::stringForColumn(const QString &name) const
{
    const QVariant value = valueForColumn(name);
    if (value.isNull())
        return QString();
    QString text = value.toString();
    // An empty stored text stays an empty (not null) text.
    if (text.isNull())
        text = QLatin1String("");
    return text;
}

int MallResultSet::intForColumn(const QString &name) const
{
    return valueForColumn(name).toInt();
}

qint64 MallResultSet::longLongIntForColumn(const QString &name) const
{
    return valueForColumn(name).toLongLong();
}

bool MallResultSet::boolForColumn(const QString &name) const
{
    return valueForColumn(name).toInt() != 0;
}

int MallResultSet::intForColumnIndex(int index) const
{
    return m_query.value(index).toInt();
}

bool MallResultSet::columnIsNull(const QString &name) const
{
    return valueForColumn(name).isNull();
}
