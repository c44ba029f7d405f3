#pragma once

#include "sandbox/Fault.h"

#include <QList>
#include <optional>

namespace Sandbox {

// The faults set on a server; the first one that matches a request is played, and used up when
// it was set for a number of times.
class FaultList
{
public:
    void add(const Fault &fault) { m_faults << fault; }
    void clear() { m_faults.clear(); }
    const QList<Fault> &all() const { return m_faults; }
    std::optional<Fault> take(const QString &service, const QString &method, const QString &action);

private:
    QList<Fault> m_faults;
};

} // namespace Sandbox
