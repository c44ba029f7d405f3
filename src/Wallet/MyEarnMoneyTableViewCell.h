#pragma once

#include "Kit/TableViewCell.h"

class MyEarnMoneyModel;

namespace Kit {
class Label;
class View;
} // namespace Kit

// A period of the commission detail list, 180 high: merchants invited, partners' sales, the
// income and the two shares of it as bars.
class MyEarnMoneyTableViewCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    MyEarnMoneyTableViewCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                             const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    void FillCellWithModel(const MyEarnMoneyModel &model);

    Kit::Label *VisitNumLab = nullptr;
    Kit::Label *SellNumLab = nullptr;
    Kit::Label *MonthLab = nullptr;
    Kit::Label *GetMoneyLab = nullptr;
    Kit::Label *VisitPercentlab = nullptr;
    Kit::Label *SellPercentLab = nullptr;
    Kit::Label *VistMoney = nullptr;
    Kit::Label *SellMoney = nullptr;
    Kit::View *VistProcessView = nullptr;
    Kit::View *SellProcessView = nullptr;
};
