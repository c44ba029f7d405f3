#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Points/Models/GoldPlateModel.h"

#include <array>
#include <memory>

class GoldTabPager;
namespace Kit {
class Button;
class ScrollView;
} // namespace Kit

// 金票: the user's gold tickets in three tabs (绑定 bound, 冻结 frozen, 失效 invalid), each
// with its count, the rule text and a card per ticket, paged by the last ticket. A ticket in
// state 1 acts: a bound one opens the selling page, a frozen one the buyer's trade page.
// "交易记录" opens the trade records; the page reloads on "RefershGoldPlateView". Each tab
// keeps its own rows, so a table coming back into view never reads another tab's list.
class GoldPlateView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    GoldPlateView(const QRectF &frame, qint64 showType);
    ~GoldPlateView() override;

    QList<Kit::Button *> btnMutArray;
    Kit::View *buttonView = nullptr;
    Kit::View *hView = nullptr;
    Kit::ScrollView *mainScrollView = nullptr;
    Kit::Button *JYLabel = nullptr;
    std::array<Kit::TableView *, 3> tables{};
    QVariant GoldID = 0;
    int goldStampType = 0;
    std::array<GoldPlateModelList, 3> dataMutArray;
    QString descString;

    void getTableDataGoldID(const QVariant &goldStampId, int tab);
    void BtnClick(int tab);
    void notificationAction();
    void JYLabelAction();
    void statusLabelTapAction(int tab, int row);
    void refreshViewBeginHeaderRefreshing(int tab);
    void RefreshWithFootView(int tab);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void scrollViewDidEndDecelerating(Kit::ScrollView *scrollView) override;

private:
    void createTabs();
    void takePage(const QVariant &goldStampId, int tab, const QVariant &data);
    void layoutHeader(int tab);
    void chooseTab(int tab, bool animated);
    int tabOf(Kit::TableView *tableView) const;

    std::unique_ptr<GoldTabPager> m_pager;
};
