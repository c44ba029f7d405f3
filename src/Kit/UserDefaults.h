#pragma once

#include <QByteArray>
#include <QFuture>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace Kit {

// The persistent key-value store of the application (numbers, flags, texts, data, dates,
// lists and dictionaries, nested), one file per edition in Kit::Paths::dataFolder(). Values
// keep their types across a restart. Launch arguments "-Key value" set a text for this run
// only, above the stored value (a scripted run says "-FirstLogin 1"); they are never saved.
// Changes are written soon (from the next turn of the event loop, on a worker thread, so that
// the disk never holds up a page), by synchronize(), and on exit; each write replaces the file
// atomically and the last write always holds the latest values. An unreadable file is reported on
// stderr, kept aside as "<file>.corrupt", and the store starts empty.
class UserDefaults
{
public:
    // The store of the running edition; it follows a change of bundle identifier or of the
    // data folder (saving what is pending first).
    static UserDefaults &standardUserDefaults();
    // Tests: forget the standard store's contents and launch arguments; the next call reads
    // the current edition's file again.
    static void resetStandardUserDefaults();
    // The launch arguments that override values ("-Key value" pairs of the command line);
    // by default those of the running application.
    static void setLaunchArguments(const QStringList &arguments);
    static QVariantMap parseLaunchArguments(const QStringList &arguments);

    explicit UserDefaults(const QString &filePath, const QVariantMap &argumentDomain = {});
    ~UserDefaults();
    UserDefaults(const UserDefaults &) = delete;
    UserDefaults &operator=(const UserDefaults &) = delete;

    QVariant objectForKey(const QString &key) const;
    // An invalid value removes the key. Values that cannot be stored (anything but numbers,
    // flags, texts, data, dates, lists and dictionaries of these) are refused on stderr.
    void setObject(const QVariant &value, const QString &key);
    void setInteger(qint64 value, const QString &key) { setObject(QVariant(value), key); }
    void setBool(bool value, const QString &key) { setObject(QVariant(value), key); }
    void setDouble(double value, const QString &key) { setObject(QVariant(value), key); }
    void removeObjectForKey(const QString &key);

    // Typed reads convert as the phone does: numbers to texts, numeric texts to numbers
    // ("12abc" reads as 12), "YES"/"true"/"1" as true; a missing key reads as 0, false or empty.
    QString stringForKey(const QString &key) const;
    qint64 integerForKey(const QString &key) const;
    bool boolForKey(const QString &key) const;
    double doubleForKey(const QString &key) const;
    QVariantList arrayForKey(const QString &key) const;
    QVariantMap dictionaryForKey(const QString &key) const;
    QByteArray dataForKey(const QString &key) const;

    // Writes pending changes now; false when the file cannot be written.
    bool synchronize();
    // Stored values with the launch arguments laid over them.
    QVariantMap dictionaryRepresentation() const;
    QString filePath() const;
    static bool isStorable(const QVariant &value);

private:
    void load(const QString &filePath);
    void retarget(const QString &filePath, const QVariantMap &argumentDomain);
    void scheduleSave();
    void startWriter();
    void writeWhileDirty();

    QMutex m_writeMutex; // taken before m_mutex; one writer of the file at a time
    mutable QMutex m_mutex;
    QString m_filePath;
    QVariantMap m_values;
    QVariantMap m_arguments;
    bool m_dirty = false;
    bool m_saveScheduled = false;
    bool m_writerRunning = false;
    QFuture<void> m_writer;
    std::unique_ptr<QObject> m_context; // receives the deferred save on the main thread
};

// The standard user defaults, for files that read and write many keys.
inline UserDefaults &defaults()
{
    return UserDefaults::standardUserDefaults();
}

} // namespace Kit
