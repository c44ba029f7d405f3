/*
 * Stamps each path with a rising counter in a hash and recovers the selection order by comparing
 * stamps.
 */
#include "Kit/SelectedIndexPaths.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Kit {

void SelectedIndexPaths::insert(const IndexPath &path)
{
    // The counter never goes back, so stamps stay unique: select A and B, remove A and select it
    // again, and the order is B, A.
    if (!m_order.contains(path))
        m_order.insert(path, m_next++);
}

IndexPath SelectedIndexPaths::first() const
{
    IndexPath earliest { -1, -1 };
    quint64 when = 0;
    bool found = false;
    // Hash iteration has no useful order, so a full scan finds the lowest stamp without sorting.
    for (auto it = m_order.cbegin(); it != m_order.cend(); ++it) {
        if (!found || it.value() < when) {
            found = true;
            earliest = it.key();
            when = it.value();
        }
    }
    return earliest;
}

QList<IndexPath> SelectedIndexPaths::inOrder() const
{
    std::vector<std::pair<quint64, IndexPath>> byTime;
    byTime.reserve(size_t(m_order.size()));
    for (auto it = m_order.cbegin(); it != m_order.cend(); ++it)
        byTime.emplace_back(it.value(), it.key());
    std::sort(byTime.begin(), byTime.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<IndexPath> paths;
    paths.reserve(qsizetype(byTime.size()));
    for (const auto &entry : byTime)
        paths.append(entry.second);
    return paths;
}

} // namespace Kit
