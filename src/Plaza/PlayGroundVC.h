#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Plaza/Models/PlayGroundModel.h"

namespace Kit {
class Button;
}
class ItemRouter;
class PGHotCollectView;

// The native plaza page: one section per shop (its logo and name open the shop's front page,
// its rows of picture buttons are routed like the home tab's items), then the plaza's hot goods
// as a paged grid. Sized like a tab's content above the tab bar; a go-to-top button shows once
// the list has been scrolled a screen down.
class PlayGroundVC : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    explicit PlayGroundVC(const QRectF &frame);
    ~PlayGroundVC() override;

    void CreatUI();
    // Asks for the shop sections (request 181) and rebuilds the list from a success.
    void GetPGData();
    void ShopClick(Kit::View *header);
    void GoClickAction(const std::shared_ptr<FirstPageAdsModel> &item);
    void CollectViewClickWithGoodsID(const QVariant &goodsId, bool isDetail);
    void ViewGOTop();

    // Entrance operations (no tap of the page calls them).
    void GoFLView();
    void GoMyShop();
    void GoOneIndiana(const std::shared_ptr<FirstPageAdsModel> &item);
    void RobRedPacket();
    void HandRedPacket();
    void TalkToFriends();
    void ShakeAndShake();
    void GoMoneyRewardView();
    void GoScroeMall();
    void MyPriends();
    void GoKeFu();

    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(Kit::TableView *tableView, int section) override;
    void scrollViewDidScroll(Kit::ScrollView *scrollView) override;

    Kit::TableView *MainTableView = nullptr;
    PlayGroundModelList DataSource;
    PGHotCollectView *CollectView = nullptr;
    Kit::Button *GoTopBtn = nullptr;
    double ContentSizeY = 0;

private:
    void handleSections(const QVariant &reply);
    void updateGridVisibleArea();
    ItemRouter *m_router = nullptr;
};
