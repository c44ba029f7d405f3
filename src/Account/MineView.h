#pragma once

#include "Account/MineRowModel.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"

#include <QPointer>
#include <memory>

class ShopPreviewInfo;
class ShopAndGoodsShareView;
namespace Kit {
class Button;
class Control;
class ImageView;
class Label;
class ScrollView;
} // namespace Kit

// The "我的" tab page: the seller's header (name, avatar, number, points, prestige, level
// strip, certification mark, sign-in pill), the unread-message badge, the order strip with its
// counts, the wallet block, the shop strip and the service grid. It refreshes from the seller
// summary on "RefreshMineView", "phoneNumberChange", "UpdateIconSuccess" and a pull.
//
// The page is built once by the root controller for a logged-in account; its structure (the
// certification mark, the sign-in pill) follows the stored "seller_type" of that moment.
// The handlers of its controls and rows (MineViewActions.cpp) open the pages of the centre.
class MineView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    explicit MineView(const QRectF &frame);
    ~MineView() override;

    // ---- Loading and refilling ----
    void requestLoadData();
    void GetShopInfo();
    void GetHBYHJData();
    void searchGouWuChe();
    void getOrderData();
    void getShopData();
    void loadShakeShakeData();
    void GoKeFu();
    // Refills texts, images, badges, the level strip and the row model from the summary held.
    void loadAndRefreshData() override;
    void showPushNoticelab();
    void HideHBBadge();
    void phoneNumberChange();

    // ---- Controls ----
    void buttonAction(int tag);
    void BtnClicked(int tag);
    void Select(int which);
    void GoSetting();
    void GoTiXian();
    void ExchangeCupons();
    void BTClicked() { Select(2); }
    void YSClicked() { Select(1); }
    void YHQClicked() { Select(3); }
    void HBClicked() { Select(4); }

    // ---- Handlers (rows and controls) ----
    void GoMessage();
    void QDClick();
    void OrderFuKuan() { openOrders(1); }
    void OrderFaHuo() { openOrders(2); }
    void OrderShouHuo() { openOrders(3); }
    void Order() { openOrders(0); }
    void ContactServices();
    void GoBalanceView();
    void GoMyWallet();
    void shopSetting();
    void shareShop();
    void shareClicked();
    void HideShare();
    void shopGoodsManage();
    void shopMarket();
    void MyShop();
    void TalkToFriends();
    void MyPriends();
    void addressManage();
    void Deposit();
    void MyPrize();
    void Setting();
    void ShopRenZhen();
    void ContactPromotion();
    void MyEarnFormShop();
    void MyShops();
    void VisitShops();
    void GoGouWuChe();
    void ShakeView();
    void weArms();
    void CaseDough();
    void scroeShop();
    void KeHuManger();
    void nickChanged(const QVariantMap &userInfo);
    // Runs the handler a row title names; false when there is none.
    bool runHandler(const QString &name);

    // ---- Novice-task overlay ----
    int isNOviceTaskView = 0;
    void setIsNOviceTaskView(int step) { isNOviceTaskView = step; }
    void NoviceTaskViewShow();
    void LeaveTask();
    void ClickedNextSetup();

    // ---- Row model as a table ----
    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView,
                                   const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView,
                                 const Kit::IndexPath &indexPath) override;

    // ---- Views and state ----
    Kit::ScrollView *mainScrollView = nullptr;
    Kit::View *HeaderView = nullptr;
    Kit::ImageView *headerBackground = nullptr;
    Kit::Label *topLabel = nullptr;
    Kit::ImageView *imageViewIcon = nullptr;
    Kit::ImageView *RenZhenIMG = nullptr;
    Kit::Label *scoreLabel = nullptr;
    Kit::Label *prestigeLabel = nullptr;
    Kit::View *djView = nullptr;
    Kit::Label *NoLab = nullptr;
    Kit::Control *DQControl = nullptr;
    Kit::ImageView *QDImageView = nullptr;
    Kit::Label *QDLabel = nullptr;
    Kit::Button *settingButton = nullptr;
    Kit::Button *messageButton = nullptr;
    Kit::Label *MessageLab = nullptr;
    Kit::Control *balanceLine = nullptr;
    Kit::Label *BalanceLab = nullptr;
    Kit::Label *NoBalanceLab = nullptr;
    Kit::Label *BTMoney = nullptr;
    Kit::Label *YSMoney = nullptr;
    Kit::Label *HBMoney = nullptr;
    Kit::Label *YHJMoney = nullptr;
    Kit::Label *SFCountLab = nullptr;
    Kit::Label *HBCountLab = nullptr;
    // The wallet cells: 金票, 私房钱, 红包, 优惠卷.
    QList<Kit::Control *> walletCells;

    std::shared_ptr<ShopPreviewInfo> shopPreviewInfo;
    QPointer<Kit::ImageView> shopImageViewIcon;
    QPointer<Kit::ImageView> pageViewIMG;
    QPointer<ShopAndGoodsShareView> shareView;
    bool ShareViewShow = false;
    QPointer<Kit::View> submitView;
    QString webViewUrl;

    MineRowModel DataSource;
    int GWCNum = 0;
    QString shakeShakeURL;
    QString shakeShakeImgURL;
    int shakeType = 0;

    // A button of the strips or the grid by its tag.
    Kit::Button *buttonWithTag(int tag) const;

private:
    void buildHeader(double W);
    double buildOrderStrip(double top, double W);
    double buildWallet(double top, double W);
    double buildShopStrip(double top, double W);
    double buildServiceGrid(double top, double W);
    Kit::Button *stripButton(Kit::View *strip, const QRectF &frame, const QString &title,
                             const QString &icon, int tag, bool arrow = false);
    void applySignInPill();
    void refillLevelStrip();
    void layoutNumber();
    void openOrders(int state);
    void removeOverlay();
    void endRefreshing();
    QString sellerIdText() const;
    void observe();

    QHash<int, Kit::Button *> m_buttons;
};
