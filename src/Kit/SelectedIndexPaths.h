#pragma once

#include "Kit/IndexPath.h"

#include <QHash>
#include <QList>

namespace Kit {

// The selected rows (or items) of a list, kept in the order they were selected. Lookup, adding
// and removing take constant time, so selecting or clearing every row of a long list stays
// linear; the ordered list is built only when asked for.
class SelectedIndexPaths
{
public:
    bool contains(const IndexPath &path) const { return m_order.contains(path); }
    bool isEmpty() const { return m_order.isEmpty(); }
    qsizetype size() const { return m_order.size(); }

    // Adding a path already selected keeps its first place.
    void insert(const IndexPath &path);
    void remove(const IndexPath &path) { m_order.remove(path); }
    void clear() { m_order.clear(); }

    // The earliest selected path still selected, {-1, -1} when none.
    IndexPath first() const;
    QList<IndexPath> inOrder() const;

private:
    QHash<IndexPath, quint64> m_order; // path → when it was selected
    quint64 m_next = 0;
};

} // namespace Kit
