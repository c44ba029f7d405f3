/*
 * Declares a paged record view that is its own table data source and delegate. Arrays of four,
 * indexed by tab number, hold the tables and their rows, while type and lastOrderId describe the
 * latest load started by a tab action.
 */
#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Points/Models/TradingRecordModel.h"

#include <array>
#include <memory>

class GoldTabPager;
namespace Kit {
class Button;
class ScrollView;
} // namespace Kit

// 交易记录: the user's gold-ticket trades in four tabs (全部, 已完成, 待付款, 已关闭), paged
// by the last order; a row opens the order detail. Each tab keeps its own rows.
class TradingRecordView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    TradingRecordView(const QRectF &frame, qint64 showType);
    // Defined in the source file, where GoldTabPager is complete, as the unique_ptr below needs
    // for deletion.
    ~TradingRecordView() override;

    QList<Kit::Button *> btnMutArray;
    Kit::View *buttonView = nullptr;
    Kit::View *hView = nullptr;
    Kit::ScrollView *mainScrollView = nullptr;
    std::array<Kit::TableView *, 4> tables{};
    int type = 0;
    // 0 for a first page, the last row's order id for a further one, invalid when there is no row.
    QVariant lastOrderId = 0;
    std::array<TradingRecordModelList, 4> dataMutArray;

    void getTableDataLastOrderId(const QVariant &lastOrderId, int type);
    void refreshViewBeginRefreshing(bool firstPage, int tab);
    void BtnClick(int tab);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    // TraingRecordCell lays itself out for exactly this height, with its bottom line at 69.
    double heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &) override { return 70; }
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void scrollViewDidEndDecelerating(Kit::ScrollView *scrollView) override;

private:
    void createTabs();
    void takePage(const QVariant &lastId, int tab, const QVariant &data);
    void chooseTab(int tab, bool animated);
    int tabOf(Kit::TableView *tableView) const;

    std::unique_ptr<GoldTabPager> m_pager;
};
