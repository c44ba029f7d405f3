#pragma once

#include "Common/EGORefreshTableHeaderView.h"
#include "Kit/ScrollView.h"

#include <QObject>
#include <QPointer>
#include <functional>

// Attaches one or two EGO pull controls to a list and runs their refresh and load cycle with
// the page's two blocks. It belongs to the list (dies with it), so that a cycle still running
// when the page makes a new helper finishes. The page forwards its list's scrollViewDidScroll
// and scrollViewDidEndDragging to it; it never removes the controls it added.
class EGOHelper : public QObject,
                  public EGORefreshTableHeaderDelegate,
                  public Kit::ScrollViewDelegate
{
    Q_OBJECT

public:
    // type 0: the top control, 1: the bottom control, 2: both (top first), other: none.
    EGOHelper(Kit::ScrollView *tableView, int type);
    ~EGOHelper() override;

    void setRefreshData(std::function<void()> block) { refreshData = std::move(block); }
    void setReLoadData(std::function<void()> block) { reLoadData = std::move(block); }

    void scrollViewDidScroll(Kit::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(Kit::ScrollView *scrollView, bool willDecelerate) override;
    // Moves the bottom control below the content after a page of rows was appended.
    void reLoadEGOLoadView(Kit::ScrollView *scrollView);

    void reloadTableViewDataSource();
    void doneLoadingTableViewData();
    void EGORefreshData();
    void EGOLoadData();
    void addRefreshEGO();
    void addLoadEGO();

    void egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView *view) override;
    bool egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView *view) override;

    QPointer<Kit::ScrollView> EGOTableView;
    QPointer<EGORefreshTableHeaderView> EGORefreshView;
    QPointer<EGORefreshTableHeaderView> EGOLoadView;
    QPointer<Kit::ScrollView> m_ScrollView;
    bool reloading = false;
    std::function<void()> refreshData;
    std::function<void()> reLoadData;

    // The delay before a cycle is finished, whatever the page's request does.
    static constexpr int kFinishDelayMs = 1000;

private:
    void scheduleDone(int ms);
};
