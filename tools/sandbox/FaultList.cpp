/*
 * Picks the fault to play for a request, in the order the faults were added, and counts down
 * limited ones.
 */
#include "sandbox/FaultList.h"

namespace Sandbox {

std::optional<Fault> FaultList::take(const QString &service, const QString &method, const QString &action)
{
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        Fault &fault = m_faults[i];
        if (!fault.matches(service, method, action))
            continue;
        // Copied first, because removeAt leaves the reference dangling.
        const Fault played = fault;
        if (fault.times > 0 && --fault.times == 0)
            m_faults.removeAt(i);
        return played;
    }
    return std::nullopt;
}

} // namespace Sandbox
