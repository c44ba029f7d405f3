#pragma once

#include "Kit/TableViewCell.h"

#include <QVariantMap>

namespace Kit {
class Label;
}

// A row of the wheel's winner lists: the winner's name on the left half, the prize on the right.
class RotaryCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    RotaryCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    static constexpr double rowHeight = 20;

    // Fills both labels anew from a row {"uname", "pname"}; other shapes show nothing.
    void fillCellWith(const QVariant &row);

    Kit::Label *ValueLab = nullptr;
    Kit::Label *keyLab = nullptr;
};
