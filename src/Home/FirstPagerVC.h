#pragma once

#include <QPointer>
#include <functional>

#include "Common/ShareVC.h"
#include "Home/Models/Buy_List_Model.h"
#include "Home/Models/FirstPageAdsModel.h"
#include "Kit/BannerView.h"
#include "Kit/SearchBar.h"
#include "Kit/TableView.h"

#include <QVariantMap>

namespace Kit {
class Button;
class ImageView;
class Label;
}
class GuessLikeCollectView;
class ItemRouter;

// The home tab: a top bar over one grouped table whose header is the banner area (carousel,
// notice image, entrance icons), whose sections are the server's floors and whose footer is
// the guess-you-like grid; pull-down reloads, load-more pages the grid.
class FirstPagerVC : public ShareVC,
                     public Kit::TableViewDataSource,
                     public Kit::TableViewDelegate,
                     public Kit::BannerViewDelegate,
                     public Kit::SearchBarDelegate
{
    Q_OBJECT

public:
    explicit FirstPagerVC(const QRectF &frame = QRectF());
    ~FirstPagerVC() override;
    void viewDidLoad() override;

    // Builds the page and sends the first requests.
    void CreatUI();
    // Recounts the unread badge of the message button.
    void showPushNoticelab();
    // The message button: the message centre, after a login for the guest.
    void GoMessage();
    void ViewGOTop();
    // true: pull-down (a new round of banner, floor and grid replies); false: load-more.
    void refreshViewBeginRefreshing(bool isPullDown);
    // Opens the goods of a grid tile (isDetail true) or of its buy button (false).
    void CollectViewClickWithGoodsID(const QVariant &goodsId, bool isDetail);
    void EntranceClick(Kit::Button *button);
    void NoticeIMGClick();
    void HeadIMGClick(Kit::Button *button);

    // The three home requests and the header area they build.
    void GetAdsData();
    void GetDataFromNet();
    void GetZTData();
    void initAdsScrollAndEntrance();

    // Routing of a tapped item by its click type (a guest logs in first for most types), the
    // native pages by sid, the play-and-earn item the server names, and the brand goods lists.
    void GoClickAction(const std::shared_ptr<FirstPageAdsModel> &item);
    void GoNativeViewAction(const std::shared_ptr<FirstPageAdsModel> &item);
    void GetClickData(const std::shared_ptr<FirstPageAdsModel> &item);
    void GoFLGoods(const std::shared_ptr<FirstPageAdsModel> &item);
    void GoFLView();
    void GoMyShop();
    void telephoneFee();
    void TalkToFriends();
    void RobRedPacket();
    void ShakeAndShake();
    void GoMoneyRewardView();
    void GoScroeMall();
    void GoKeFu();
    // No entry of the routing calls these.
    void HandRedPacket();
    void GoOneIndiana(const std::shared_ptr<FirstPageAdsModel> &item);
    void MyPriends();
    // The scan button.
    void GetErWeiMa();

    // Table.
    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    QWidget *viewForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;
    void scrollViewDidScroll(Kit::ScrollView *scrollView) override;
    // Carousel and search bar.
    void didSelectItemAtIndex(Kit::BannerView *bannerView, int index) override;
    bool searchBarShouldBeginEditing(Kit::SearchBar *searchBar) override;

    // The floor of a row, or null (no sections, or a row past the end).
    std::shared_ptr<Buy_List_Model> floorAt(const Kit::IndexPath &indexPath) const;

    QList<Buy_List_ModelList> DataSource;
    FirstPageAdsModelList TitleSource;
    FirstPageAdsModelList banner1Arr;
    FirstPageAdsModelList banner2Arr;
    FirstPageAdsModelList bkimgArr;
    FirstPageAdsModelList entranceArr;
    double ContentSizeY = 0;
    Kit::TableView *MainTableView = nullptr;
    Kit::View *HeaderView = nullptr;
    Kit::BannerView *BannerScrollView = nullptr;
    Kit::ImageView *TopIMGView = nullptr;
    Kit::ImageView *EntranceView = nullptr;
    GuessLikeCollectView *CollectView = nullptr;
    Kit::SearchBar *SearchBar = nullptr;
    Kit::Button *Editbtn = nullptr;
    Kit::Button *SearchBtn = nullptr;
    Kit::Label *MessageLab = nullptr;
    Kit::View *TopImageLineView = nullptr;
    Kit::Button *GoTopBtn = nullptr;

    // Emptied by the root controller at every choice of the tab.
    QVariantMap mDic2;
    // The task number the root controller gives (2: the novice task's step of stocking the shop).
    int isNOviceTaskView = 0;
    // Step 2 opens the catalogue with its overlay over the pages, once while it is open.
    void NoviceTaskViewShow();

    // The page's height: H − 49 on the four phone screens, H on any other.
    static double pageHeight();
    // The pictures of the top bar's buttons and of the go-to-top button, as CreatUI sets them.
    static QStringList topBarPictures();

Q_SIGNALS:
    // A tap on an item, the scan button and the search bar are reported before they act.
    void clickActionRequested(const FirstPageAdsModel &item);
    void scanRequested();
    void searchRequested();

private:
    void requestMainPage(const QString &action, std::function<void(const QVariantMap &)> handle);
    // The item router of the home tab's taps, made at the first.
    ItemRouter *router();
    ItemRouter *m_router = nullptr;
    void updateGridVisibleArea();
    int m_round = 0;
    // The carousel's bottom of the last reply that had banners (0 before any).
    double m_carouselBottom = 0;
    QPointer<QWidget> m_noviceCatalogue;
};
