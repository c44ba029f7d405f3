#pragma once

#include <QMetaObject>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

// The per-user store: one SQLite file per phone number in the documents folder
// ("<documents>/<mall_phone>.sqllite") with the table "xx_seller" laid out like the seller
// summary. Statements run one after another (callers on any thread are serialised), each in
// its own transaction. Table and column names must be the store's own: a name that is not is
// refused before any SQL is built, and every value is bound.
class X_db
{
public:
    // The one object, made on the first call.
    static X_db &shareInstance();

    // Takes its path from getDbPath(); without a valid phone number the store is unusable and
    // every operation reports failure.
    X_db();

    // "<documents>/<digits of mall_phone>.sqllite"; an empty text when the stored phone number
    // is missing or is not made of digits only.
    static QString getDbPath();
    QString dbPath() const;

    // Makes the path the store's path and creates its tables; true when they exist afterwards.
    bool createDBWithPath(const QString &path);

    // "insert or ignore" of one row; false when the input is refused (no fields, a table or
    // column that is not the store's) or the statement fails. An ignored row is a success.
    bool InsertIntoTableFieldDict(const QVariantMap &fields, const QString &tableName);
    bool DeleteAllByTableName(const QString &tableName);
    // Deletes the rows where every named column equals its value.
    bool DeleteBycondition(const QVariantMap &conditions, const QString &tableName);
    // Sets the fields on the rows that match every condition.
    bool UpdateTableField(const QVariantMap &fields, const QVariantMap &conditions,
                          const QString &tableName);

    // True for no value, a null value and an empty text.
    static bool NSStringIsNULL(const QVariant &text);

    // Inserts a seller summary into "xx_seller": the record's fields that are columns of it.
    bool addInfo(const QVariantMap &record);
    bool addInfo(const QMetaObject &meta, const void *gadget);
    template<class T> bool addInfo(const T &record)
    {
        return addInfo(T::staticMetaObject, &record);
    }
    template<class T> bool addInfo(const std::shared_ptr<T> &record)
    {
        return record && addInfo(T::staticMetaObject, record.get());
    }

    // The columns of one of the store's tables; empty for any other name.
    static QStringList columnsOfTable(const QString &tableName);

private:
    bool run(const QString &sql, const QVariantList &arguments);

    mutable QMutex m_queue;
    QString m_dbPath;
};
