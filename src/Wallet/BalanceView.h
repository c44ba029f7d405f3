#pragma once

#include "Common/ShareView.h"
#include "Kit/RingChart.h"
#include "Kit/TableView.h"
#include "Wallet/BalanceRules.h"

#include <QColor>
#include <QVariantMap>
#include <memory>


namespace Kit {
class Button;
class Label;
} // namespace Kit

// One row of the balance's sources: the dot colour, the name and the usable amount as shown.
struct BlanceModel
{
    QColor Color;
    QString Title;
    QString Amount;
};

// 余额: the usable balance inside a ring that splits it into revenue, subsidy, gift account and
// red packets, the unsettled and used balance under it, one row per source (each opens its
// account) and "提现", which opens the withdrawal page in every state.
class BalanceView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    BalanceView(const QRectF &frame, qint64 showType);

    void CreatUI();
    void GetDataFromNet();
    void GetPecentValue();
    void GoDesit();

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    // Tags of a row's dot, title and amount.
    static constexpr int DotTag = 10010;
    static constexpr int TitleTag = 10086;
    static constexpr int AmountTag = 10000;

    Kit::TableView *TableView = nullptr;
    QList<BlanceModel> DataSource;
    Kit::View *ringHolder = nullptr;
    std::unique_ptr<Kit::RingChart> ring;
    // The slices last given to the ring: "name", "value" (degrees) and "color".
    QList<QVariantMap> chartValues;
    Kit::Label *CanUseLab = nullptr;
    Kit::Label *NoClearLab = nullptr;
    Kit::Label *UsedLab = nullptr;
    Kit::Button *DepositBtn = nullptr;
    BalanceRules figures;

private:
    void applyReply(const QVariant &reply);
};
