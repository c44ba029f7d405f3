#pragma once

#include "Activities/Lottery/Models/MyPrizeModel.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"

#include <QPointer>

class ShopAndGoodsShareView;
namespace Kit {
class Label;
class SegmentedControl;
class SwipeRecognizer;
} // namespace Kit

// 我的奖品: the user's won prizes under three tabs (all, finished, unfinished; by tap or
// swipe), paged, each row with its delivery button (opens the delivery page) and "晒单" (the
// share panel with the prize's share texts).
class MyEarnView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    MyEarnView(const QRectF &frame, qint64 showType);

    MyPrizeModelList DataSource;
    int offset_id = 1;
    int state = 0;
    int segindex = 0;
    ShopAndGoodsShareView *ShareView = nullptr;
    QPointer<Kit::View> MaskedView;
    Kit::View *No_ResultView = nullptr;
    // The empty notice's text: "没有数据" after an answer, "网络异常" after a failed load.
    Kit::Label *noResultLabel = nullptr;
    Kit::SegmentedControl *segment = nullptr;
    Kit::TableView *tableView = nullptr;

    // Selects a tab as a tap on it does: page 1 of its filter replaces the rows.
    void selectTab(int index);
    // The pull-down: page 1 again.
    void refreshList();
    // The load-more: the next page.
    void loadMore();
    // The row buttons: 1 delivery, 3 share.
    void cellAction(int action, const std::shared_ptr<MyPrizeModel> &prize);
    void SharePrize(const std::shared_ptr<MyPrizeModel> &prize);
    void ShareShow();
    void ShareHide();
    void OpenDelivery(const std::shared_ptr<MyPrizeModel> &prize);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

private:
    void buildSegment();
    void buildTable();
    void buildEmptyView();
    void buildSharePanel();
    void requestPage();
    void showEmptyViewIfNeeded(bool answered);

    // A reply of a list that was emptied since it was asked for (another tab, a pull-down)
    // is dropped.
    int m_generation = 0;
};
