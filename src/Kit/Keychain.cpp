#include "Kit/Keychain.h"

#include "Kit/KeychainStore.h"
#include "Kit/Settings.h"
#include "Kit/UserDefaults.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>

#include <qt6keychain/keychain.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <utility>

namespace Kit {

namespace {

constexpr int kSystemTimeoutMs = 5000;
// The caller waits a little longer than the store's own time-out for the first read.
constexpr int kLoadWaitMs = kSystemTimeoutMs + 1000;
// The one secret-service entry that holds every item, as a JSON object by account.
const char *const kEntry = "items";

// ---- the keychain's own thread ----

// Runs tasks one after the other on a thread of its own. A task may run a local event loop
// there (qtkeychain's jobs answer through one); the loop sees only that thread's events, and
// the next task starts only when the previous one has returned.
class Worker
{
public:
    static Worker &instance()
    {
        // Never destroyed: a thread still waiting at the process's end holds nothing.
        static Worker *worker = new Worker;
        return *worker;
    }

    void post(std::function<void()> task)
    {
        if (!QCoreApplication::instance()) {
            task(); // no application (its end): nothing else can run meanwhile
            return;
        }
        std::lock_guard lock(m_mutex);
        if (!m_thread) {
            m_thread = QThread::create([this] { run(); });
            m_thread->setObjectName(QStringLiteral("Keychain"));
            m_thread->start();
            qAddPostRoutine(&Worker::stopAtExit);
        }
        m_tasks.push_back(std::move(task));
        m_wake.notify_one();
    }

    // Waits until every task posted so far has run; false when that took too long.
    bool drain(int timeoutMs)
    {
        auto reached = std::make_shared<std::promise<void>>();
        std::future<void> done = reached->get_future();
        post([reached] { reached->set_value(); });
        return done.wait_for(std::chrono::milliseconds(timeoutMs)) == std::future_status::ready;
    }

private:
    void run()
    {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || !m_tasks.empty(); });
                if (m_tasks.empty())
                    return; // stopped, nothing left
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            task();
        }
    }

    static void stopAtExit()
    {
        Worker &w = instance();
        w.drain(kSystemTimeoutMs * 2); // what was written before the end still goes out
        QThread *thread = nullptr;
        {
            std::lock_guard lock(w.m_mutex);
            w.m_stop = true;
            thread = std::exchange(w.m_thread, nullptr);
            w.m_wake.notify_one();
        }
        if (thread) {
            thread->wait(kSystemTimeoutMs * 2);
            if (thread->isFinished())
                delete thread;
        }
        std::lock_guard lock(w.m_mutex);
        w.m_stop = false;
        w.m_tasks.clear();
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    QThread *m_thread = nullptr;
    bool m_stop = false;
};

// ---- stores ----

QString service()
{
    const QString s = Settings::instance().text(QStringLiteral("keychainService"));
    return s.isEmpty() ? QStringLiteral("com.tvmmall.b2bappios") : s;
}

// Items of this run only.
class MemoryStore : public KeychainStore
{
public:
    bool keepsAcrossRuns() const override { return false; }
    Outcome load(QHash<QString, QString> &items) override
    {
        items = m_items;
        return Outcome::Done;
    }
    Outcome save(const QHash<QString, QString> &items) override
    {
        m_items = items;
        return Outcome::Done;
    }

private:
    QHash<QString, QString> m_items; // touched on the worker thread only
};

struct JobResult
{
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QByteArray data;
};

// Runs a qtkeychain job on the worker thread and waits for it there.
JobResult runJob(QKeychain::Job *job)
{
    JobResult result;
    QEventLoop loop;
    job->setAutoDelete(true);
    job->setInsecureFallback(false); // never a plain-text store
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&result, &loop](QKeychain::Job *j) {
        result.finished = true;
        result.error = j->error();
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(j))
            result.data = read->binaryData();
        loop.quit();
    });
    QTimer::singleShot(kSystemTimeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!result.finished)
        loop.exec();
    return result;
}

KeychainStore::Outcome failure(const JobResult &r)
{
    const bool broken = !r.finished || r.error == QKeychain::NoBackendAvailable
        || r.error == QKeychain::NotImplemented || r.error == QKeychain::OtherError;
    return broken ? KeychainStore::Outcome::Unusable : KeychainStore::Outcome::Failed;
}

// The desktop's secret service through qtkeychain: every item in one entry, read once and
// written whole.
class SystemStore : public KeychainStore
{
public:
    explicit SystemStore(const QString &service)
        : m_service(service)
    {
    }
    bool keepsAcrossRuns() const override { return true; }

    Outcome load(QHash<QString, QString> &items) override
    {
        auto *job = new QKeychain::ReadPasswordJob(m_service);
        job->setKey(QString::fromLatin1(kEntry));
        const JobResult r = runJob(job);
        if (r.finished && r.error == QKeychain::EntryNotFound) {
            items.clear();
            return Outcome::Done;
        }
        if (!r.finished || r.error != QKeychain::NoError)
            return failure(r);
        const QJsonDocument doc = QJsonDocument::fromJson(r.data);
        if (!doc.isObject())
            return Outcome::Failed; // not ours: never written over
        items.clear();
        const QJsonObject object = doc.object();
        for (auto it = object.begin(); it != object.end(); ++it)
            items.insert(it.key(), it.value().toString());
        return Outcome::Done;
    }

    Outcome save(const QHash<QString, QString> &items) override
    {
        JobResult r;
        if (items.isEmpty()) {
            auto *job = new QKeychain::DeletePasswordJob(m_service);
            job->setKey(QString::fromLatin1(kEntry));
            r = runJob(job);
            if (r.finished && r.error == QKeychain::EntryNotFound)
                return Outcome::Done;
        } else {
            QJsonObject object;
            for (auto it = items.begin(); it != items.end(); ++it)
                object.insert(it.key(), it.value());
            auto *job = new QKeychain::WritePasswordJob(m_service);
            job->setKey(QString::fromLatin1(kEntry));
            job->setBinaryData(QJsonDocument(object).toJson(QJsonDocument::Compact));
            r = runJob(job);
        }
        return r.finished && r.error == QKeychain::NoError ? Outcome::Done : failure(r);
    }

private:
    QString m_service;
};

// ---- the front: items in memory ----

struct State
{
    QMutex mutex;
    QWaitCondition loadedChanged;
    bool chosen = false;
    std::shared_ptr<KeychainStore> store;
    bool storeInUse = true; // false once the store failed: memory only for this run
    quint64 generation = 0; // changes with every new store
    bool loaded = false;
    bool loading = false;
    bool saveQueued = false;
    QHash<QString, QString> items;
    QSet<QString> plainAccounts; // items that are no secret
};

State &state()
{
    static State s;
    return s;
}

QString fallbackKey(const QString &account)
{
    return QStringLiteral("KeychainFallback_") + account;
}

std::shared_ptr<KeychainStore> pickStore()
{
    const QString choice = Settings::instance().text(QStringLiteral("keychainBackend")).toLower();
    const bool system = choice == u"system"
        || (choice != u"memory" && !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"));
    if (system)
        return std::make_shared<SystemStore>(service());
    return std::make_shared<MemoryStore>();
}

void replaceStore(State &s, std::shared_ptr<KeychainStore> store)
{
    s.store = std::move(store);
    s.chosen = true;
    s.storeInUse = true;
    ++s.generation;
    s.loaded = false;
    s.saveQueued = false;
    s.items.clear();
    s.loadedChanged.wakeAll();
}

void choose(State &s)
{
    if (!s.chosen)
        replaceStore(s, pickStore());
}

// Items outlive this run only in a store that keeps them and is still in use.
bool persistent(const State &s)
{
    return s.store && s.storeInUse && s.store->keepsAcrossRuns();
}

void giveUpStore(State &s, const char *why)
{
    if (!s.storeInUse)
        return;
    std::fprintf(stderr,
                 "Keychain: the secret service is not usable (%s); keeping items in memory "
                 "for this run\n",
                 why);
    s.storeInUse = false;
    // Items that are no secret now fall back to the user defaults, on the main thread.
    QHash<QString, QString> plain;
    for (const QString &account : std::as_const(s.plainAccounts)) {
        if (s.items.contains(account))
            plain.insert(account, s.items.value(account));
    }
    if (plain.isEmpty() || !QCoreApplication::instance())
        return;
    QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [plain] {
                for (auto it = plain.begin(); it != plain.end(); ++it)
                    UserDefaults::standardUserDefaults().setObject(it.value(),
                                                                   fallbackKey(it.key()));
            },
            Qt::QueuedConnection);
}

// Reads every item once per store. The caller holds the lock; it is let go while the worker
// reads, and the caller's thread runs no events meanwhile.
void ensureLoaded(State &s, QMutexLocker<QMutex> &locker)
{
    choose(s);
    while (!s.loaded) {
        if (s.loading) {
            s.loadedChanged.wait(&s.mutex);
            continue;
        }
        s.loading = true;
        const quint64 generation = s.generation;
        const std::shared_ptr<KeychainStore> store = s.store;
        struct Read
        {
            KeychainStore::Outcome outcome = KeychainStore::Outcome::Unusable;
            QHash<QString, QString> items;
        };
        auto answer = std::make_shared<std::promise<Read>>();
        std::future<Read> future = answer->get_future();
        locker.unlock();
        Worker::instance().post([store, answer] {
            Read read;
            read.outcome = store->load(read.items);
            answer->set_value(std::move(read));
        });
        const bool answered = future.wait_for(std::chrono::milliseconds(kLoadWaitMs))
            == std::future_status::ready;
        locker.relock();
        s.loading = false;
        s.loadedChanged.wakeAll();
        if (generation != s.generation)
            continue; // another store came meanwhile: read that one
        s.loaded = true;
        if (!answered) {
            giveUpStore(s, "no answer");
            continue;
        }
        Read read = future.get();
        if (read.outcome == KeychainStore::Outcome::Done) {
            s.items = std::move(read.items);
            continue;
        }
        // What the store holds was not read, so it is never written over in this run.
        giveUpStore(s, read.outcome == KeychainStore::Outcome::Failed ? "read failed"
                                                                        : "not reachable");
    }
}

// Hands the items to the store behind the caller; changes made before the worker gets to
// them go out together.
void scheduleSave(State &s)
{
    if (!s.store || !s.storeInUse || s.saveQueued)
        return;
    s.saveQueued = true;
    const quint64 generation = s.generation;
    const std::shared_ptr<KeychainStore> store = s.store;
    Worker::instance().post([store, generation] {
        State &s = state();
        QHash<QString, QString> items;
        {
            QMutexLocker locker(&s.mutex);
            if (generation != s.generation || !s.storeInUse)
                return;
            s.saveQueued = false;
            items = s.items;
        }
        const KeychainStore::Outcome outcome = store->save(items);
        if (outcome == KeychainStore::Outcome::Done)
            return;
        QMutexLocker locker(&s.mutex);
        if (generation != s.generation)
            return;
        if (outcome == KeychainStore::Outcome::Unusable)
            giveUpStore(s, "write failed");
        else
            std::fprintf(stderr, "Keychain: an item could not be written; tried again with "
                                 "the next change\n");
    });
}

} // namespace

bool Keychain::setPassword(const QString &account, const QString &secret)
{
    if (account.isEmpty())
        return false;
    State &s = state();
    QMutexLocker locker(&s.mutex);
    ensureLoaded(s, locker);
    s.items.insert(account, secret);
    scheduleSave(s);
    if (!persistent(s) && s.plainAccounts.contains(account)) {
        locker.unlock();
        UserDefaults::standardUserDefaults().setObject(secret, fallbackKey(account));
    }
    return true;
}

QString Keychain::password(const QString &account)
{
    State &s = state();
    QMutexLocker locker(&s.mutex);
    ensureLoaded(s, locker);
    const auto found = s.items.constFind(account);
    if (found != s.items.cend())
        return found.value();
    if (persistent(s) || !s.plainAccounts.contains(account))
        return {};
    const quint64 generation = s.generation;
    locker.unlock();
    const QString kept = UserDefaults::standardUserDefaults().stringForKey(fallbackKey(account));
    locker.relock();
    if (!kept.isEmpty() && generation == s.generation && !s.items.contains(account))
        s.items.insert(account, kept);
    return kept;
}

bool Keychain::deletePassword(const QString &account)
{
    State &s = state();
    QMutexLocker locker(&s.mutex);
    ensureLoaded(s, locker);
    if (s.items.remove(account) > 0)
        scheduleSave(s);
    if (!persistent(s) && s.plainAccounts.contains(account)) {
        locker.unlock();
        UserDefaults::standardUserDefaults().removeObjectForKey(fallbackKey(account));
    }
    return true;
}

Keychain::Backend Keychain::backend()
{
    State &s = state();
    QMutexLocker locker(&s.mutex);
    choose(s);
    return persistent(s) ? Backend::System : Backend::Memory;
}

void Keychain::useMemoryBackend()
{
    useStore(std::make_shared<MemoryStore>());
}

void Keychain::useStore(std::shared_ptr<KeychainStore> store)
{
    State &s = state();
    QMutexLocker locker(&s.mutex);
    replaceStore(s, store ? std::move(store) : std::make_shared<MemoryStore>());
}

void Keychain::chooseBackend()
{
    State &s = state();
    QMutexLocker locker(&s.mutex);
    replaceStore(s, pickStore());
}

void Keychain::allowPlainFallback(const QString &account)
{
    State &s = state();
    QMutexLocker locker(&s.mutex);
    s.plainAccounts.insert(account);
}

bool Keychain::waitForWrites(int timeoutMs)
{
    return Worker::instance().drain(timeoutMs);
}

} // namespace Kit
