#pragma once

#include "Kit/TableViewCell.h"

// An empty subsidy row (the platform's row only); the subsidy account shows the money-flow row.
class SubsidyCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    using Kit::TableViewCell::TableViewCell;
};
