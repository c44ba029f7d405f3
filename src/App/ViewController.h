#pragma once

#include "Kit/AlertView.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>

#include <memory>

class AdsModel;
class PMInfo;
class ActivityFloatButton;
class FirstPagerVC;
class MineView;
class MyShoppingCartView;
class PlayAndEarnView;
class PlayGroundView;
class TabBarShadow;
class QUrl;
namespace Kit {
class Button;
class ImageView;
class View;
}

// The root controller: the start (service check, first-launch guide, login with the stored
// account or the guest), the five-button tab bar with its lazily built tab pages, the splash ad,
// the version check, the push jumps, the logged-in-elsewhere notice and the daily account limit.
// Its view is the window's root view, on which every page lays itself.
//
// Notifications that carry a text or number (the Typeid of "notifyJump", the platform of
// "downLine") carry it in the user information under "object".
class ViewController : public QObject, public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    explicit ViewController(Kit::View *view, QObject *parent = nullptr);
    ~ViewController() override;

    Kit::View *view() const { return m_view; }
    void setTypeid(int value) { typeID = value; }

    void viewDidLoad();
    // The start's first page is on screen: what it did not need comes now.
    void startDrawn();
    void viewWillDisappear();

    // Start and login.
    void GetNetStats();
    void reLogin();
    void Login();
    void baiChuanLogin();
    void baiChuanError(const QString &description);
    void LoginOK();
    void tagsAliasCallback(int resCode, const QString &alias);

    // Tabs.
    void tabBarSelect(Kit::Button *button);
    void showPushNoticelab();
    void showKFMessageBadge();
    void loginOut();
    void isupdateinfo();
    void LoginFail();
    void JumpToFirstPage();

    // Splash ad, version check, jumps, device checks.
    void GetDataFromNet();
    void GoAds();
    // The floating activity button of the seasonal activity, while the stored notice asks for
    // it and the activity page has been closed; a tap opens the activity page.
    void createButton();
    void Hide();
    void ClickHide();
    void CheckVersion();
    void notifyJump(const QVariant &object);
    void jumpTo();
    void downLine(const QString &platform);

    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

    // Alert tags.
    static constexpr int NetAlertTag = 18888;
    static constexpr int LoginRetryAlertTag = 18889;
    static constexpr int ForcedUpdateTag = 10009;
    static constexpr int OptionalUpdateTag = 10010;
    static constexpr int DownLineTag = 10011;
    static constexpr int AccountLimitTag = 19999;
    static constexpr int AdTag = 10086;

    // State, by its real names (the pending Typeid is typeID: "typeid" is a word of C++).
    int typeID = 6;
    QStringList homeBtnNameArray;
    QList<Kit::Button *> homeBtnArray;
    double hWidth = 0;
    double m_height = 0;
    QPointer<FirstPagerVC> houseVC;
    QPointer<::PlayGroundView> playGroundView;
    QPointer<::PlayAndEarnView> PlayAndEarnView;
    QPointer<MyShoppingCartView> shoppingCartView;
    QPointer<::MineView> mineView;
    QPointer<Kit::View> noticelabel;
    int taskId = 0;
    bool IsupdateInfo = false;
    int replyCount = 0;
    std::shared_ptr<AdsModel> info;
    QPointer<Kit::ImageView> adsimg;
    QPointer<ActivityFloatButton> activityButton;
    QString VersionUrl;

    // Hands an update address to the system (a web address only); false when refused.
    static bool openUpdateAddress(const QString &address);
    // What opens addresses in the system's browser (tests put a recorder here).
    static std::function<bool(const QUrl &)> &systemURLOpener();

    // How often LoginOK ended the start (tests and the start-up benchmark wait for it).
    int loginOKCount() const { return m_loginOKCount; }

Q_SIGNALS:
    // LoginOK has built the tab bar and made the pending jump.
    void startFinished();

private:
    void observe();
    void buildTabBar();
    void removeTabBar();
    void dropTabPages();
    void showTabPage(QWidget *page);
    void bringButtonsToFront();
    void selectTab(int index);
    void mineBackFromLogin();
    void buildOrRefreshMine();
    void loginFailed();
    void showLoginRetry();
    void openPendingGoods();
    void wealthTaskForAd();
    void levelChallengeForAd();
    void shakeJump();
    void performAdAction(const std::shared_ptr<AdsModel> &ad);
    void openGoodsPage(const std::shared_ptr<PMInfo> &goods);
    void openWebPage(const QString &link, const QString &title);
    void showLoginPage(std::function<void(int)> block);
    QString sellerIdText() const;
    bool isGuest() const;
    int unreadMessageCount() const;

    Kit::View *m_view = nullptr;
    QList<QPointer<TabBarShadow>> m_shadows;
    int m_loginOKCount = 0;
};
