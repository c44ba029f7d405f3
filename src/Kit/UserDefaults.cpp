/*
 * Keeps a typed key-value map in memory and mirrors it to one binary file. Reads go through
 * objectForKey, which looks in the launch arguments before the stored values, and the typed
 * getters convert what it returns. A change marks the store dirty and leads through scheduleSave
 * and startWriter to writeWhileDirty on a pool thread, while synchronize and retarget write on the
 * calling thread. m_mutex guards the maps, the path and the flags; m_writeMutex orders the file
 * writes and, where both are needed, is locked first, since the opposite order could deadlock.
 */
#include "Kit/UserDefaults.h"

#include "Kit/Paths.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdio>
#include <optional>

namespace Kit {

namespace {

// The two header words of the file. load compares both before it decodes the map, so a file with
// another value in either is treated as unreadable.
constexpr quint32 kMagic = 0x4D55444Fu; // "MUDO"
constexpr quint32 kFormat = 1;
const QString kFileName = QStringLiteral("UserDefaults.dat");

// State behind the static functions. The store is created on first use and then kept, so
// references to it stay valid when the path changes.
struct Standard
{
    std::unique_ptr<UserDefaults> store;
    std::optional<QVariantMap> arguments; // unset: the running application's
};

Standard &standard()
{
    static Standard s;
    return s;
}

// The first result is kept, even the empty map given when no application object exists yet, until
// setLaunchArguments or resetStandardUserDefaults replaces it.
QVariantMap currentArguments()
{
    auto &s = standard();
    if (!s.arguments) {
        s.arguments = QCoreApplication::instance()
            ? UserDefaults::parseLaunchArguments(QCoreApplication::arguments())
            : QVariantMap();
    }
    return *s.arguments;
}

// Bool is left out on purpose: the getters handle it separately, because stringForKey must give
// "1" or "0" where QVariant would give "true" or "false".
bool isNumberValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

// The leading number of a text, as the phone's numeric readings of texts take it.
QString numericPrefix(const QString &text)
{
    // Leading spaces are matched but not captured, and an exponent counts only when digits follow:
    // " -1.5e2x" gives "-1.5e2", "1e" gives "1", and "abc" gives an empty text, which the callers
    // convert to 0.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?))"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Writes the two header words and then the map; load must read them in this order and with the
// same stream version. The target is replaced only by commit(), so a failure before that leaves
// the previous file as it was.
bool writeFile(const QString &path, const QVariantMap &values)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        QDataStream out(&file);
        out.setVersion(QDataStream::Qt_6_4);
        out << kMagic << kFormat << values;
        if (out.status() == QDataStream::Ok && file.commit())
            return true;
    }
    std::fprintf(stderr, "UserDefaults: cannot write %s (%s)\n", qPrintable(path),
                 qPrintable(file.errorString()));
    return false;
}

} // namespace

UserDefaults &UserDefaults::standardUserDefaults()
{
    auto &s = standard();
    // The path is worked out again on each call, which is how a changed data folder is noticed:
    // the same object is then retargeted instead of being replaced.
    const QString path = Paths::dataFolder() + QLatin1Char('/') + kFileName;
    if (!s.store)
        s.store = std::make_unique<UserDefaults>(path, currentArguments());
    else if (s.store->filePath() != path)
        s.store->retarget(path, currentArguments());
    return *s.store;
}

void UserDefaults::resetStandardUserDefaults()
{
    auto &s = standard();
    // An empty map, not an unset one, so the next call does not pick up the command line again.
    s.arguments = QVariantMap();
    if (s.store) {
        // Forget without writing: the test that called this owns a fresh folder.
        QMutexLocker locker(&s.store->m_mutex);
        s.store->m_dirty = false;
        s.store->m_values.clear();
        s.store->m_arguments.clear();
        // The empty path differs from any real one, so the next standardUserDefaults() call goes
        // through retarget and loads the file. With no path and no dirty flag, retarget has
        // nothing to write first.
        s.store->m_filePath.clear();
    }
}

void UserDefaults::setLaunchArguments(const QStringList &arguments)
{
    auto &s = standard();
    s.arguments = parseLaunchArguments(arguments);
    // An existing store holds its own copy of the arguments, so it has to be updated as well.
    if (s.store) {
        QMutexLocker locker(&s.store->m_mutex);
        s.store->m_arguments = *s.arguments;
    }
}

// Index 0 is the program name, and a last argument with nothing after it is ignored. From "app -A
// -B 1 -C -5", A is dropped because "-B" looks like another key, B becomes "1", and C becomes "-5"
// because a digit after the dash marks a value. If a key is repeated, the last value wins.
QVariantMap UserDefaults::parseLaunchArguments(const QStringList &arguments)
{
    QVariantMap domain;
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg.size() < 2 || arg[0] != u'-' || !arg[1].isLetter())
            continue;
        const QString &value = arguments.at(i + 1);
        if (value.startsWith(u"--")
            || (value.size() > 1 && value[0] == u'-' && value[1].isLetter()))
            continue;
        domain.insert(arg.mid(1), value);
        // Steps over the value just used, so that it is not examined as a key.
        ++i;
    }
    return domain;
}

UserDefaults::UserDefaults(const QString &filePath, const QVariantMap &argumentDomain)
    : m_arguments(argumentDomain)
    , m_context(std::make_unique<QObject>())
{
    if (QCoreApplication::instance()) {
        // With m_context as the receiver, the connection ends with the store, so the lambda cannot
        // run on a deleted object.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         m_context.get(), [this] { synchronize(); });
    }
    QMutexLocker locker(&m_mutex);
    load(filePath);
}

UserDefaults::~UserDefaults()
{
    // The writer uses this object from another thread, so it must end before the members go.
    // Whatever it left unwritten, such as after a failed write, gets one more try in
    // synchronize().
    m_writer.waitForFinished();
    synchronize();
}

void UserDefaults::retarget(const QString &filePath, const QVariantMap &argumentDomain)
{
    // Waits for a write in progress, then saves pending values under the old path before load()
    // clears them. Holding both locks throughout keeps the values of one file from landing in the
    // other.
    QMutexLocker writing(&m_writeMutex);
    QMutexLocker locker(&m_mutex);
    if (m_dirty && !m_filePath.isEmpty())
        writeFile(m_filePath, m_values);
    m_arguments = argumentDomain;
    load(filePath);
}

// Called with m_mutex held. A missing file is the normal first start: the store is empty and
// nothing is reported.
void UserDefaults::load(const QString &filePath)
{
    m_filePath = filePath;
    m_values.clear();
    m_dirty = false;
    QFile file(filePath);
    if (!file.exists())
        return;
    bool good = false;
    QString problem;
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
    } else {
        QDataStream in(&file);
        in.setVersion(QDataStream::Qt_6_4);
        quint32 magic = 0, format = 0;
        in >> magic >> format;
        QVariantMap values;
        if (magic != kMagic || format != kFormat) {
            problem = QStringLiteral("not a user defaults file");
        } else {
            in >> values;
            // Bytes left after the map count as damage too. The map is decoded into a local, so a
            // partly read one never reaches m_values.
            if (in.status() != QDataStream::Ok || !in.atEnd())
                problem = QStringLiteral("damaged contents");
            else
                good = true;
        }
        if (good)
            m_values = values;
        file.close();
    }
    if (!good) {
        const QString aside = filePath + QStringLiteral(".corrupt");
        // QFile::rename does not overwrite, so an earlier ".corrupt" file has to go first; only
        // the latest one is kept.
        QFile::remove(aside);
        const bool kept = QFile::rename(filePath, aside);
        std::fprintf(stderr, "UserDefaults: cannot read %s (%s); starting empty%s\n",
                     qPrintable(filePath), qPrintable(problem),
                     kept ? qPrintable(QStringLiteral(", the old file is kept as ") + aside) : "");
    }
}

// Lists and maps are checked through all their levels, so one unsupported or invalid element
// refuses the whole container. Empty containers pass.
bool UserDefaults::isStorable(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QStringList:
        return true;
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        return std::all_of(list.cbegin(), list.cend(), isStorable);
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        return std::all_of(map.cbegin(), map.cend(), isStorable);
    }
    default:
        return false;
    }
}

QVariant UserDefaults::objectForKey(const QString &key) const
{
    QMutexLocker locker(&m_mutex);
    // While a launch argument exists for a key, setObject and removeObjectForKey still change the
    // stored value, but reads keep returning the argument.
    const auto arg = m_arguments.constFind(key);
    if (arg != m_arguments.cend())
        return arg.value();
    return m_values.value(key);
}

void UserDefaults::setObject(const QVariant &value, const QString &key)
{
    if (!value.isValid()) {
        removeObjectForKey(key);
        return;
    }
    if (!isStorable(value)) {
        std::fprintf(stderr, "UserDefaults: a value of type %s cannot be stored under \"%s\"\n",
                     value.typeName() ? value.typeName() : "?", qPrintable(key));
        return;
    }
    QMutexLocker locker(&m_mutex);
    m_values.insert(key, value);
    m_dirty = true;
    scheduleSave();
}

void UserDefaults::removeObjectForKey(const QString &key)
{
    QMutexLocker locker(&m_mutex);
    // Removing a key that is not stored changes nothing and causes no write.
    if (m_values.remove(key) > 0) {
        m_dirty = true;
        scheduleSave();
    }
}

QString UserDefaults::stringForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    if (isText(v))
        return v.toString();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (isNumberValue(v))
        return v.toString();
    return {};
}

qint64 UserDefaults::integerForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    // The cast cuts toward zero, so 2.7 reads as 2 and -2.7 as -2; QVariant's own conversion to an
    // integer would round.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return qint64(v.toDouble());
    if (isNumberValue(v) || v.typeId() == QMetaType::Bool)
        return v.toLongLong();
    if (isText(v)) {
        const QString prefix = numericPrefix(v.toString());
        bool ok = false;
        // Whole numbers are parsed directly, which keeps digits a double would lose. "3.9kg" fails
        // here with the prefix "3.9" and becomes 3 through the double; "1e3" becomes 1000 the same
        // way.
        const qint64 whole = prefix.toLongLong(&ok);
        return ok ? whole : qint64(prefix.toDouble());
    }
    return 0;
}

bool UserDefaults::boolForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumberValue(v))
        return v.toDouble() != 0.0;
    if (isText(v)) {
        // As the phone reads a text: "Y", "y", "T", "t" or a nonzero digit after signs and
        // leading zeros.
        const QString t = v.toString().trimmed();
        // The first character that is not a sign or zero decides: "-007" is true through the 7,
        // while "0.5" is false because of the point. A text of zeros and signs alone, or an empty
        // one, falls through to false.
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t[i];
            if (c == u'+' || c == u'-' || c == u'0')
                continue;
            return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
        }
    }
    return false;
}

double UserDefaults::doubleForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    if (isNumberValue(v) || v.typeId() == QMetaType::Bool)
        return v.toDouble();
    if (isText(v))
        return numericPrefix(v.toString()).toDouble();
    return 0;
}

QVariantList UserDefaults::arrayForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    // A list of texts has its own type in QVariant, so it is accepted here and converted element
    // by element.
    if (v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList)
        return v.toList();
    return {};
}

QVariantMap UserDefaults::dictionaryForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}

QByteArray UserDefaults::dataForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
}

QVariantMap UserDefaults::dictionaryRepresentation() const
{
    QMutexLocker locker(&m_mutex);
    QVariantMap all = m_values;
    for (auto it = m_arguments.cbegin(); it != m_arguments.cend(); ++it)
        all.insert(it.key(), it.value());
    return all;
}

QString UserDefaults::filePath() const
{
    QMutexLocker locker(&m_mutex);
    return m_filePath;
}

void UserDefaults::scheduleSave()
{
    // Called with m_mutex held. A running writer writes again while there are changes.
    if (m_saveScheduled || m_writerRunning)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application object, or with m_context on another thread than the application's,
    // the write is started at once instead of being queued to the event loop.
    if (!app || m_context->thread() != app->thread()) {
        startWriter();
        return;
    }
    // Gather the changes of this turn of the event loop into one write.
    m_saveScheduled = true;
    QMetaObject::invokeMethod(
        m_context.get(),
        [this] {
            QMutexLocker locker(&m_mutex);
            m_saveScheduled = false;
            // synchronize() may have written the changes since this call was queued; then there is
            // nothing left to start.
            if (m_dirty && !m_writerRunning)
                startWriter();
        },
        Qt::QueuedConnection);
}

// Called with m_mutex held. The flag is set before the task starts, so a change made in between
// relies on this writer and does not start a second one.
void UserDefaults::startWriter()
{
    m_writerRunning = true;
    m_writer = QtConcurrent::run([this] { writeWhileDirty(); });
}

void UserDefaults::writeWhileDirty()
{
    for (;;) {
        // The snapshot is taken under the write lock, so writes land in the order of their
        // snapshots and the file ends with the latest values.
        QMutexLocker writing(&m_writeMutex);
        QVariantMap snapshot;
        QString path;
        {
            QMutexLocker locker(&m_mutex);
            // The dirty check and the clearing of m_writerRunning share one lock. A change
            // therefore comes either before the check, and is written by this loop, or after it,
            // and starts a new writer.
            if (!m_dirty || m_filePath.isEmpty()) {
                m_writerRunning = false;
                return;
            }
            snapshot = m_values;
            path = m_filePath;
            // Cleared before the write, not after: a change made while the file is being written
            // sets it again and brings another round of the loop.
            m_dirty = false;
        }
        if (!writeFile(path, snapshot)) {
            QMutexLocker locker(&m_mutex);
            m_dirty = true; // kept for the next change or synchronize()
            m_writerRunning = false;
            return;
        }
    }
}

// Waits for a running writer first, so a write that just failed is seen as dirty and tried again
// here. m_mutex stays locked during the write, which blocks readers and setters until it ends. On
// failure the dirty flag stays set, so a later call can retry.
bool UserDefaults::synchronize()
{
    QMutexLocker writing(&m_writeMutex);
    QMutexLocker locker(&m_mutex);
    if (!m_dirty)
        return true;
    if (m_filePath.isEmpty() || !writeFile(m_filePath, m_values))
        return false;
    m_dirty = false;
    return true;
}

} // namespace Kit
