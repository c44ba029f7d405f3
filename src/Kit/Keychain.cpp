#include "Kit/Keychain.h"

#include "Kit/Settings.h"
#include "Kit/UserDefaults.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <cstdio>
#include <memory>
#include <optional>

namespace Kit {

namespace {

constexpr int kSystemTimeoutMs = 5000;

struct State
{
    QMutex mutex;
    std::optional<Keychain::Backend> backend;
    QHash<QString, QString> memory; // the in-memory items, or the cache of the system ones
    QSet<QString> plainAccounts; // items that are no secret
};

State &state()
{
    static State s;
    return s;
}

QString service()
{
    const QString s = Settings::instance().text(QStringLiteral("keychainService"));
    return s.isEmpty() ? QStringLiteral("com.tvmmall.b2bappios") : s;
}

QString fallbackKey(const QString &account)
{
    return QStringLiteral("KeychainFallback_") + account;
}

Keychain::Backend pickBackend()
{
    const QString choice = Settings::instance().text(QStringLiteral("keychainBackend")).toLower();
    if (choice == u"memory")
        return Keychain::Backend::Memory;
    const bool canWait = QCoreApplication::instance()
        && QThread::currentThread() == QCoreApplication::instance()->thread();
    if (!canWait)
        return Keychain::Backend::Memory;
    if (choice == u"system")
        return Keychain::Backend::System;
    // auto: a secret service is reached over the session bus.
    return qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") ? Keychain::Backend::Memory
                                                                   : Keychain::Backend::System;
}

Keychain::Backend currentBackend(State &s)
{
    if (!s.backend)
        s.backend = pickBackend();
    return *s.backend;
}

struct JobResult
{
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// Runs a qtkeychain job and waits for it, without letting the user act meanwhile.
std::shared_ptr<JobResult> runJob(QKeychain::Job *job)
{
    auto result = std::make_shared<JobResult>();
    QEventLoop loop;
    job->setAutoDelete(true);
    job->setInsecureFallback(false); // never a plain-text store
    QObject::connect(job, &QKeychain::Job::finished, &loop, [result, &loop](QKeychain::Job *j) {
        result->finished = true;
        result->error = j->error();
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(j))
            result->text = read->textData();
        loop.quit();
    });
    QTimer::singleShot(kSystemTimeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!result->finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result;
}

// The secret service failed as a whole: keep going in memory for this run.
void giveUpSystem(State &s, const QString &why)
{
    std::fprintf(stderr,
                 "Keychain: the secret service is not usable (%s); keeping items in "
                 "memory for this run\n",
                 qPrintable(why));
    s.backend = Keychain::Backend::Memory;
}

bool serviceBroken(const JobResult &r)
{
    return !r.finished || r.error == QKeychain::NoBackendAvailable
        || r.error == QKeychain::NotImplemented || r.error == QKeychain::OtherError;
}

} // namespace

bool Keychain::setPassword(const QString &account, const QString &secret)
{
    if (account.isEmpty())
        return false;
    State &s = state();
    QMutexLocker locker(&s.mutex);
    if (currentBackend(s) == Backend::System) {
        auto *job = new QKeychain::WritePasswordJob(service());
        job->setKey(account);
        job->setTextData(secret);
        locker.unlock();
        const auto r = runJob(job);
        locker.relock();
        if (r->finished && r->error == QKeychain::NoError) {
            s.memory.insert(account, secret);
            return true;
        }
        if (!serviceBroken(*r))
            return false;
        giveUpSystem(s, r->finished ? QStringLiteral("write failed") : QStringLiteral("no answer"));
    }
    s.memory.insert(account, secret);
    if (s.plainAccounts.contains(account)) {
        locker.unlock();
        UserDefaults::standardUserDefaults().setObject(secret, fallbackKey(account));
    }
    return true;
}

QString Keychain::password(const QString &account)
{
    State &s = state();
    QMutexLocker locker(&s.mutex);
    const auto cached = s.memory.constFind(account);
    if (cached != s.memory.cend())
        return cached.value();
    if (currentBackend(s) == Backend::System) {
        auto *job = new QKeychain::ReadPasswordJob(service());
        job->setKey(account);
        locker.unlock();
        const auto r = runJob(job);
        locker.relock();
        if (r->finished && r->error == QKeychain::NoError) {
            s.memory.insert(account, r->text);
            return r->text;
        }
        if (r->finished && r->error == QKeychain::EntryNotFound)
            return {};
        if (!serviceBroken(*r))
            return {};
        giveUpSystem(s, r->finished ? QStringLiteral("read failed") : QStringLiteral("no answer"));
    }
    if (s.plainAccounts.contains(account)) {
        locker.unlock();
        const QString kept
            = UserDefaults::standardUserDefaults().stringForKey(fallbackKey(account));
        locker.relock();
        if (!kept.isEmpty())
            s.memory.insert(account, kept);
        return kept;
    }
    return {};
}

bool Keychain::deletePassword(const QString &account)
{
    State &s = state();
    QMutexLocker locker(&s.mutex);
    const bool had = s.memory.remove(account) > 0;
    if (currentBackend(s) == Backend::System) {
        auto *job = new QKeychain::DeletePasswordJob(service());
        job->setKey(account);
        locker.unlock();
        const auto r = runJob(job);
        locker.relock();
        if (r->finished && (r->error == QKeychain::NoError || r->error == QKeychain::EntryNotFound))
            return true;
        if (!serviceBroken(*r))
            return false;
        giveUpSystem(s, QStringLiteral("delete failed"));
    }
    if (s.plainAccounts.contains(account)) {
        locker.unlock();
        UserDefaults::standardUserDefaults().removeObjectForKey(fallbackKey(account));
    }
    Q_UNUSED(had);
    return true;
}

Keychain::Backend Keychain::backend()
{
    State &s = state();
    QMutexLocker locker(&s.mutex);
    return currentBackend(s);
}

void Keychain::useMemoryBackend()
{
    State &s = state();
    QMutexLocker locker(&s.mutex);
    s.backend = Backend::Memory;
    s.memory.clear();
}

void Keychain::chooseBackend()
{
    State &s = state();
    QMutexLocker locker(&s.mutex);
    s.backend.reset();
    s.memory.clear();
}

void Keychain::allowPlainFallback(const QString &account)
{
    State &s = state();
    QMutexLocker locker(&s.mutex);
    s.plainAccounts.insert(account);
}

} // namespace Kit
