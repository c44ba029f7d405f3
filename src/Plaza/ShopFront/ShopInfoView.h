#pragma once

#include "Common/ShareView.h"
#include "Kit/SearchBar.h"
#include "Kit/TableView.h"
#include "Plaza/ShopFront/Models/PGSectionModel.h"

namespace Kit {
class Button;
class Label;
}
class ItemRouter;
class PGShopHotCollectView;

// A shop's front page as a buyer sees it: the shop's floors from the server (header, carousel,
// title bars, picture rows and blocks), then its hot goods as a paged grid below them. Taps go
// to the item router; the top bar has a search field and a more menu with a red dot for
// unread customer-service messages. A shop whose floors are all empty is announced as being
// set up and the page closes itself.
class ShopInfoView : public ShareView,
                     public Kit::TableViewDataSource,
                     public Kit::TableViewDelegate,
                     public Kit::SearchBarDelegate
{
    Q_OBJECT

public:
    ShopInfoView(const QRectF &frame, const QVariant &vid, qint64 showType);
    ~ShopInfoView() override;

    void CreatUI();
    void GetData();
    void refreshViewBeginRefreshing(bool isPullDown);
    void ViewGOTop();
    void More();
    void PopAction(int index);
    static QStringList titles();
    static QStringList images();
    void showPushNoticelab();
    void shopEmptyAction();
    void ControlAction() { }

    // Taps.
    void GoClickAction(const std::shared_ptr<FirstPageAdsModel> &item);
    void CollectViewClickWithGoodsID(const QVariant &goodsId, bool isDetail);
    void GoMoreGoods();
    void GoKeFu();
    // The shop information page for the last header record (none before the first).
    void openShopMessage();

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void scrollViewDidScroll(Kit::ScrollView *scrollView) override;
    bool searchBarShouldBeginEditing(Kit::SearchBar *searchBar) override;

    QVariant Vid;
    Kit::SearchBar *SearchBar = nullptr;
    Kit::TableView *MainTableView = nullptr;
    PGSectionModelList DataSource;
    std::shared_ptr<ShopMessageModel> ShopModel;
    PGShopHotCollectView *CollectView = nullptr;
    Kit::Button *GoTopBtn = nullptr;
    double ContentSizeY = 0;
    Kit::Label *noticelabel = nullptr;
    Kit::Button *MoreBtn = nullptr;
    // The cover laid over an empty shop until it closes.
    Kit::View *emptyCover = nullptr;

private:
    void handleFloors(const QVariant &reply);
    void shopEmpty();
    void updateGridVisibleArea();
    ItemRouter *m_router = nullptr;
};
