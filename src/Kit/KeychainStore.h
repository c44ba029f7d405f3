#pragma once

#include <QHash>
#include <QString>

namespace Kit {

// Where the keychain's items are kept beyond its memory. The keychain calls its store only on
// its own worker thread, one call at a time, so a store may block or run a local event loop
// there: nothing of the main thread ever runs inside a store call.
class KeychainStore
{
public:
    enum class Outcome {
        Done,
        Failed, // this call failed; the store may work next time
        Unusable, // the store as a whole cannot be used in this run
    };

    virtual ~KeychainStore() = default;
    // True when the items outlive this run.
    virtual bool keepsAcrossRuns() const = 0;
    // Every item, by account (none when the store holds nothing yet).
    virtual Outcome load(QHash<QString, QString> &items) = 0;
    // All items, replacing what the store held.
    virtual Outcome save(const QHash<QString, QString> &items) = 0;
};

} // namespace Kit
