#pragma once

#include <QString>

namespace Kit {

// Generic-password items by account name, under one service (the "keychainService" setting,
// the same for every edition). Where a secret service runs (and the "keychainBackend" setting
// is "auto" or "system"), items go to it through qtkeychain; otherwise, and always in tests,
// they live in memory for this run only. Secrets are never written in the clear: the one
// exception is an item declared non-secret with allowPlainFallback() (the device UUID), which
// the in-memory backend also keeps in the user defaults. The calls are synchronous; the first
// read of an item from the secret service waits for it (at most a few seconds).
class Keychain
{
public:
    enum class Backend { Memory, System };

    static bool setPassword(const QString &account, const QString &secret);
    // The empty text when there is no such item.
    static QString password(const QString &account);
    static bool deletePassword(const QString &account);

    static Backend backend();
    // Tests: the in-memory backend, emptied.
    static void useMemoryBackend();
    // Chooses again from the "keychainBackend" setting (drops what memory held).
    static void chooseBackend();
    // Marks an item that is no secret, so that without a secret service it survives a restart
    // in the user defaults.
    static void allowPlainFallback(const QString &account);
};

} // namespace Kit
