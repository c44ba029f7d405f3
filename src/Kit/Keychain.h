#pragma once

#include <QString>

#include <memory>

namespace Kit {

class KeychainStore;

// Generic-password items by account name, under one service (the "keychainService" setting,
// the same for every edition). Where a secret service runs (and the "keychainBackend" setting
// is "auto" or "system"), items go to it through qtkeychain; otherwise, and always in tests,
// they live in memory for this run only. Secrets are never written in the clear: the one
// exception is an item declared non-secret with allowPlainFallback() (the device UUID), which
// the in-memory backend also keeps in the user defaults.
//
// The calls answer from memory and never run the caller's event loop, so no timer, queued
// call or reply can run inside them. The first call of a run reads every item from the store
// at once (the caller waits for that one read, at most a few seconds, with its events held
// back); changes are written behind on the keychain's own thread.
class Keychain
{
public:
    enum class Backend { Memory, System };

    // False only for an empty account name.
    static bool setPassword(const QString &account, const QString &secret);
    // The empty text when there is no such item.
    static QString password(const QString &account);
    static bool deletePassword(const QString &account);

    static Backend backend();
    // Tests: the in-memory backend, emptied.
    static void useMemoryBackend();
    // Tests: items kept by this store from now on (what memory held is dropped; the store is
    // read again on the next call).
    static void useStore(std::shared_ptr<KeychainStore> store);
    // Chooses again from the "keychainBackend" setting (drops what memory held).
    static void chooseBackend();
    // Marks an item that is no secret, so that without a secret service it survives a restart
    // in the user defaults.
    static void allowPlainFallback(const QString &account);
    // Waits, without running the caller's events, until the changes made so far have been
    // handed to the store; false when that took too long. Called again when the
    // application ends.
    static bool waitForWrites(int timeoutMs = 10000);
};

} // namespace Kit
