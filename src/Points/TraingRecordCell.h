#pragma once

#include "Kit/TableViewCell.h"

class TradingRecordModel;
namespace Kit {
class Label;
}

// A row of the trade records: face value, price, date and state.
class TraingRecordCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    TraingRecordCell();

    void fill(const TradingRecordModel &record);

    Kit::Label *GoldMoneyLabel = nullptr;
    Kit::Label *JYMoneyLabel = nullptr;
    Kit::Label *OrderTimeLabel = nullptr;
    Kit::Label *stateLabel = nullptr;
};
