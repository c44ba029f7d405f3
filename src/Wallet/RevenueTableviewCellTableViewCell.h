#pragma once

#include "Kit/TableViewCell.h"

class RevenueInfo;
class SubsidyInfo;
class Case_CoughListModel;

namespace Kit {
class Label;
} // namespace Kit

// The row of a money flow (revenue, subsidy, pocket money): the amount and the state on the
// right, what the entry relates to and its time on the left. 80 points high in its lists.
class RevenueTableviewCellTableViewCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    RevenueTableviewCellTableViewCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                                      const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    void fillcellWithModel(const RevenueInfo &model);
    void fillcellWithInfo(const SubsidyInfo &info);
    void FillCellWithCaseModel(const Case_CoughListModel &model);

    Kit::Label *GetTime = nullptr;
    Kit::Label *GetTypeName = nullptr;
    Kit::Label *GetMoney = nullptr;
    Kit::Label *ConnectLab = nullptr;

private:
    void showTexts(const QString &time, const QString &money, const QString &state, const QString &connect);
};
