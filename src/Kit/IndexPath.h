#pragma once

#include <QHashFunctions>
#include <QMetaType>

namespace Kit {

// The place of a row (table) or item (collection) in a sectioned list.
struct IndexPath
{
    int section = 0;
    int row = 0;

    // The collection view calls the row an item.
    int item() const { return row; }

    static IndexPath indexPathForRow(int row, int section) { return IndexPath { section, row }; }
    static IndexPath indexPathForItem(int item, int section) { return IndexPath { section, item }; }

    bool isValid() const { return section >= 0 && row >= 0; }

    bool operator==(const IndexPath &) const = default;
    bool operator<(const IndexPath &other) const
    {
        return section != other.section ? section < other.section : row < other.row;
    }
};

inline size_t qHash(const IndexPath &path, size_t seed = 0)
{
    return qHashMulti(seed, path.section, path.row);
}

} // namespace Kit

Q_DECLARE_METATYPE(Kit::IndexPath)
