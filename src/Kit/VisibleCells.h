#pragma once

#include "Kit/IndexPath.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <map>

namespace Kit {

// The cells a list shows now, by index path: what the table and the collection view answer
// about their visible cells.
template<class Cell>
class VisibleCells : public std::map<IndexPath, QPointer<Cell>>
{
public:
    Cell *cellAt(const IndexPath &indexPath) const
    {
        auto it = this->find(indexPath);
        return it != this->end() ? it->second.data() : nullptr;
    }

    QList<Cell *> cells() const
    {
        QList<Cell *> list;
        for (const auto &[path, cell] : *this) {
            if (cell)
                list.append(cell);
        }
        return list;
    }

    QList<IndexPath> paths() const
    {
        QList<IndexPath> list;
        for (const auto &entry : *this)
            list.append(entry.first);
        return list;
    }

    // The path of the cell holding a widget (the cell itself or anything inside it), where
    // cells are direct children of `list`; { -1, -1 } for none.
    IndexPath pathOf(const QWidget *cellOrSubview, const QWidget *list) const
    {
        const QWidget *w = cellOrSubview;
        while (w && w->parentWidget() != list)
            w = w->parentWidget();
        for (const auto &[path, cell] : *this) {
            if (cell == w)
                return path;
        }
        return IndexPath { -1, -1 };
    }
};

} // namespace Kit
