#pragma once

#include "Common/ShareView.h"
#include "Kit/SearchBar.h"
#include "Kit/TableView.h"
#include "Search/GoodsListData.h"
#include "Search/GoodsListSort.h"
#include "Search/Models/GoodsDetailFiltrateModel.h"

#include <QPointer>

namespace Kit {
class Button;
class Control;
} // namespace Kit
class FiltrateView;
class PullDownMenu;

// The goods list: ten goods a page for a keyword or for an id sent as the brand id, with the
// sort bar (综合 and its drop-down, 销量, 价格 both ways, 筛选 with the filter panel), a
// list/grid switch, pull-to-refresh, load-more and a go-to-top button. A tap on a goods opens
// the goods page; the search bar opens the search page.
class GoodsListVC : public ShareView,
                    public Kit::SearchBarDelegate,
                    public Kit::TableViewDataSource,
                    public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    // Keyword mode (isBrand false) or brand mode; the shop-goods flag hides the sort bar.
    GoodsListVC(const QRectF &frame, bool isBrand, const QString &keyWord, const QVariant &brandId,
                bool isShopGoods);

    void GetDataFromNet();
    void GetNormalGoodsData();
    void SegBtnClick(Kit::Button *button);
    void MenuReset();
    void MenuHide();
    void FiltrateViewHide();
    void ChangeStats();
    void GoGoodsDetailForPMInfo(const std::shared_ptr<PMInfo> &info);
    void ViewGOTop();
    // Empties the list and loads the first page again.
    void reloadFromFirstPage();

    bool searchBarShouldBeginEditing(Kit::SearchBar *searchBar) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    bool shouldHighlightRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void scrollViewDidScroll(Kit::ScrollView *scrollView) override;

    bool IsBrand = false;
    bool isShopGoods = false;
    QString KeyWord;
    QVariant Brand_id;
    GoodsListData data;
    GoodsListSort sort;
    std::shared_ptr<GoodsDetailFiltrateModel> ListFiltrateModel;
    double ContentSizeY = 0;
    Kit::Button *edit = nullptr;
    Kit::SearchBar *SearchBar = nullptr;
    Kit::View *SegView = nullptr;
    Kit::ScrollView *LineScrollView = nullptr;
    Kit::Button *FilterBtn = nullptr;
    PullDownMenu *MenuView = nullptr;
    QPointer<Kit::Control> ListMaskView;
    FiltrateView *filtrateView = nullptr;
    Kit::Button *GoTopBtn = nullptr;
    Kit::TableView *MainTableView = nullptr;
    // The sort tabs, tags 100 to 103.
    QList<Kit::Button *> segButtons;

private:
    void CreatUI();
    Kit::View *SegViewWithFrame(const QRectF &frame);
    // The side the 价格 tab's icons are drawn at (every tap sets a new one).
    double priceIconSide = 0;
    void filterConfirmed(const std::shared_ptr<GoodsDetailFiltrateModel> &model);
    Kit::Control *makeMask(const QRectF &frame, std::function<void()> tapped);
};
