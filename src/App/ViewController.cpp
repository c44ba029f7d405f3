/*
 * Runs the root screen from the service check through login to the tab bar and its pages. Control
 * moves through completions: the services' answer leads to reLogin() and Login(), whose success
 * signs in to the message service and loads data, and LoginOK() builds the bar. After that,
 * touches and notifications both end in tabBarSelect(), which makes pages when they are first
 * needed. The stored defaults, the shared seller record and taskId link these steps, so each must
 * be written before the step that reads it.
 */
#include "App/ViewController.h"

#include "Account/LoginView.h"
#include "Account/MineView.h"
#include "Activities/PlayEarn/PlayAndEarnView.h"
#include "App/AppDelegate.h"
#include "App/CodeAwareNet.h"
#include "App/DailyAccountList.h"
#include "App/LoginKind.h"
#include "App/StartWarmUp.h"
#include "App/TabBarLayout.h"
#include "App/TabBarShadow.h"
#include "App/TabSelection.h"
#include "Cart/MyShoppingCartView.h"
#include "Common/MJDIYHeader.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Home/FirstOpenImage.h"
#include "Home/FirstPagerVC.h"
#include "Kit/AppBadge.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Device.h"
#include "Kit/Font.h"
#include "Kit/Image.h"
#include "Kit/Keychain.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Kit/WebAddress.h"
#include "Messages/BaiChuanKeFu.h"
#include "Messages/MessageBaseInfo.h"
#include "Messages/ReceiveMessage.h"
#include "Messages/SingleSocketInstance.h"
#include "Network/ShareHeaderInfo.h"
#include "Platform/PushClient.h"
#include "Plaza/PlayGroundView.h"

#include <QDesktopServices>
#include <QUrl>
#include <functional>

namespace {


const QString kSellerid = QStringLiteral("Sellerid");

void post(const QString &name)
{
    Kit::NotificationCenter::defaultCenter().postNotificationName(name);
}

// The "Id" a task notification's object carries (a QObject property, or "Id" in the user info).
int taskIdOf(const Kit::Notification &n)
{
    // An object with a valid "Id" property wins over the user info. When neither has one the
    // result is 0, which stands for no task.
    if (n.object) {
        const QVariant id = n.object->property("Id");
        if (id.isValid())
            return id.toInt();
    }
    return n.userInfo.value(QStringLiteral("Id")).toInt();
}

} // namespace

ViewController::ViewController(Kit::View *view, QObject *parent)
    : QObject(parent)
    , m_view(view)
{
}

ViewController::~ViewController()
{
    // The observers registered in observe() capture this, so they have to be gone before the
    // object is.
    Kit::NotificationCenter::defaultCenter().removeObserver(this);
}

QString ViewController::sellerIdText() const
{
    // Empty without a seller record, and also after loginOut() or loginFailed(), which keep the
    // record but blank its id.
    const auto &seller = Singleton::shareInstance()->sellerInfo;
    return seller ? seller->seller_id.toString() : QString();
}

bool ViewController::isGuest() const
{
    // Asks the stored id, not the seller record that sellerIdText() reads. The two can differ:
    // after loginOut() the store holds 10 while the record's id is blank.
    return LoginKind::isGuest(Kit::defaults().objectForKey(kSellerid));
}

int ViewController::unreadMessageCount() const
{
    return MessageBaseInfo::getAllUnreadMessageCount(sellerIdText());
}

// ---- Start ----

void ViewController::viewDidLoad()
{
    IsupdateInfo = false;
    // Observers come before the request, so that a notification posted during the start finds its
    // handler.
    observe();
    GetNetStats();
}

void ViewController::viewWillDisappear()
{
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("saveNoticeFlag"),
                                                                  this);
}

void ViewController::observe()
{
    Kit::NotificationCenter &center = Kit::NotificationCenter::defaultCenter();
    auto on
        = [this, &center](const QString &name, std::function<void(const Kit::Notification &)> f) {
              center.addObserver(this, name, std::move(f));
          };
    // taskId is stored before the tab is chosen, because tabBarSelect() hands it to
    // TabSelection::forTag().
    on(QStringLiteral("chooseView"), [this](const Kit::Notification &n) {
        taskId = taskIdOf(n);
        selectTab(TabBarLayout::Home);
    });
    on(QStringLiteral("shopView"), [this](const Kit::Notification &n) {
        taskId = taskIdOf(n);
        selectTab(TabBarLayout::PlayAndEarn);
    });
    // Leaves taskId alone, so a task set earlier still applies; "mineView2" below replaces it.
    on(QStringLiteral("mineView"),
       [this](const Kit::Notification &) { selectTab(TabBarLayout::Mine); });
    on(QStringLiteral("mineView2"), [this](const Kit::Notification &n) {
        taskId = taskIdOf(n);
        selectTab(TabBarLayout::Mine);
    });
    on(QStringLiteral("GoDisCory"),
       [this](const Kit::Notification &) { selectTab(TabBarLayout::PlayAndEarn); });
    on(QStringLiteral("JumpToFirstPage"), [this](const Kit::Notification &) { JumpToFirstPage(); });
    on(QStringLiteral("LoginFail"), [this](const Kit::Notification &) { LoginFail(); });
    on(QStringLiteral("closeTaskWithId"), [this](const Kit::Notification &) { taskId = 0; });
    on(QStringLiteral("isupdateinfo"), [this](const Kit::Notification &) { isupdateinfo(); });
    on(QStringLiteral("showPushNoticebtn"),
       [this](const Kit::Notification &) { showPushNoticelab(); });
    on(QStringLiteral("forshowPushNotice"),
       [this](const Kit::Notification &) { showKFMessageBadge(); });
    on(QStringLiteral("notifyJump"), [this](const Kit::Notification &n) {
        notifyJump(n.userInfo.value(QStringLiteral("object")));
    });
    // A page closing (the activity page among them) may have made the activity button due.
    on(QStringLiteral("HomePageViewRefresh"), [this](const Kit::Notification &) { createButton(); });
    on(QStringLiteral("downLine"), [this](const Kit::Notification &n) {
        downLine(n.userInfo.value(QStringLiteral("object")).toString());
    });
}

// Sends request 115 and starts the login from its answer: directly when FirstLogin is 1, otherwise
// from the guide's Login callback. A reply that is no map brings up an alert whose tag leads
// clickedButtonAtIndex() back here.
void ViewController::GetNetStats()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        if (data.typeId() != QMetaType::QVariantMap) {
            AppDelegate::releaseStartWork();
            auto *alert
                = new Kit::AlertView(QStringLiteral("提示"),
                                     QStringLiteral("耽误您的时间，我们很抱歉。请检查您的网络接入"),
                                     this, QStringLiteral("重试"));
            alert->setTag(NetAlertTag);
            alert->show();
            return;
        }
        if (data.toMap().value(QStringLiteral("Code")).toString() != u"0000")
            return;
        if (Kit::defaults().integerForKey(QStringLiteral("FirstLogin")) == 1) {
            reLogin();
            return;
        }
        Kit::defaults().setObject(QVariantList(), QStringLiteral("NowMobile"));
        auto *guide = new FirstOpenImage(Kit::Screen::bounds());
        guide->Login = [this] { reLogin(); };
        m_view->addSubview(guide);
        Kit::defaults().setObject(QVariantList { 0, 0, 0, 0, 0 }, QStringLiteral("flagarr"));
        Kit::defaults().setObject(ShareMethod::getIOSUUID(), QStringLiteral("Myid"));
    };
    net->RequestData(115, {});
    // The tab bar's pictures are read while the services answer.
    QStringList pictures;
    for (int i = 0; i < TabBarLayout::tabCount; ++i)
        pictures << TabBarLayout::normalImage(i);
    pictures << TabBarLayout::selectedImage(TabBarLayout::Home);
    Kit::Image::preload(pictures);
}

void ViewController::startDrawn()
{
    // The home list's pull-down logo (a large picture) shows only when the list is pulled: it is
    // read after the first frame, not in the way of the start's replies.
    Kit::Image::preload({ MJDIYHeader::logoNameForEdition() });
}

// Removes the pages of the previous account and clears their pointers, so that the next choice of
// a tab builds a new page. The cart is not listed because tabBarSelect() rebuilds it at each
// choice anyway.
void ViewController::dropTabPages()
{
    if (houseVC) {
        houseVC->removeFromSuperview();
        houseVC = nullptr;
    }
    for (Kit::View *page : { static_cast<Kit::View *>(playGroundView.data()),
                             static_cast<Kit::View *>(PlayAndEarnView.data()),
                             static_cast<Kit::View *>(mineView.data()) }) {
        if (page)
            page->removeFromSuperview();
    }
    playGroundView = nullptr;
    PlayAndEarnView = nullptr;
    mineView = nullptr;
}

// Settles who logs in before Login() reads the stored values. An incomplete login becomes the
// guest, seller 10, whose values are then filled in; a complete login of another seller goes
// through unchanged.
void ViewController::reLogin()
{
    dropTabPages();
    // The guest's values are saved by the defaults' writer from the next turn of the event loop,
    // off this thread: a save here would hold the login request for the disk.
    if (!LoginKind::isComplete(LoginKind::readStored()))
        Kit::defaults().setObject(10, kSellerid);
    // Asked after the write above, so it covers a login that has just become the guest as well as
    // one stored as the guest.
    if (isGuest()) {
        Kit::defaults().setObject(10, kSellerid);
        // Kind 0 is the phone and password login, which matches the guest phone and password
        // digest written below.
        Kit::defaults().setObject(0, QStringLiteral("JoinInTYPE"));
        Kit::defaults().setObject(0, QStringLiteral("seller_type"));
        if (Kit::Bundle::edition() != Kit::Bundle::Edition::None) {
            Kit::Settings &settings = Kit::Settings::instance();
            Kit::defaults().setObject(settings.text(QStringLiteral("guestPhone")),
                                 QStringLiteral("mall_phone"));
            Kit::Keychain::setPassword(QStringLiteral("mall_md5_password"),
                                       settings.text(QStringLiteral("guestPasswordMd5")));
        }
    }
    Login();
}

void ViewController::Login()
{
    // The credentials must be current before the request goes out. A login kind outside 0 to 3
    // yields no header, and the one already set stays in use.
    if (auto header = LoginKind::headerInfoFor(LoginKind::readStored()))
        ShareHeaderInfo::setCurrentHeaderInfo(header);
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net](const QVariant &data, bool succ, bool networkError) {
        // Gives a null pointer when the reply carries no seller record. Such a reply is passed on
        // as unsuccessful below, even when succ is true, so the LoggedIn branch can use seller
        // without a check.
        const auto seller = data.value<std::shared_ptr<MineInfo>>();
        switch (
            LoginKind::outcomeOf(succ && seller, networkError, net->replied(), net->replyCode())) {
        case LoginKind::Outcome::LoggedIn:
            // The record goes in first, because baiChuanLogin() takes the seller's id from it.
            Singleton::shareInstance()->sellerInfo = seller;
            Kit::defaults().setObject(seller->mobile, QStringLiteral("mall_phone"));
            baiChuanLogin();
            GetDataFromNet();
            break;
        case LoginKind::Outcome::Refused:
            loginFailed();
            break;
        case LoginKind::Outcome::Unanswered:
            // Nothing says the stored login is wrong: keep it and offer to try again.
            showLoginRetry();
            break;
        }
    };
    net->RequestData(52,
                     { { QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info") },
                       { QStringLiteral("seller_id"), Kit::defaults().objectForKey(kSellerid) } });
    // While the login and the splash ad travel, what the first frame needs is readied.
    StartWarmUp::start(this);
}

// Leaves the stored login untouched. The text is the same as in the start's alert, but this tag
// makes the button repeat Login() alone instead of the whole service check.
void ViewController::showLoginRetry()
{
    AppDelegate::releaseStartWork();
    auto *alert = new Kit::AlertView(QStringLiteral("提示"),
                                     QStringLiteral("耽误您的时间，我们很抱歉。请检查您的网络接入"),
                                     this, QStringLiteral("重试"));
    alert->setTag(LoginRetryAlertTag);
    alert->show();
}

// Wipes the refused login from the defaults, the keychain, the seller record and the request
// header, then asks for a new one. The stored id becomes the guest's, so leaving the login page
// without success lets reLogin() carry on as the guest.
void ViewController::loginFailed()
{
    AppDelegate::releaseStartWork();
    for (const char *key : { "mall_phone", "mall_new_phone" })
        Kit::defaults().setObject(QStringLiteral(""), QString::fromLatin1(key));
    for (const char *key : { "mall_password", "mall_md5_password" })
        Kit::Keychain::setPassword(QString::fromLatin1(key), QStringLiteral(""));
    Kit::defaults().setObject(0, QStringLiteral("AutoLoginType"));
    Kit::defaults().setObject(10, kSellerid);
    Kit::defaults().setObject(-1, QStringLiteral("seller_type"));
    Kit::defaults().setObject(0, QStringLiteral("is_pass"));
    Kit::defaults().setObject(0, QStringLiteral("THIRTH"));
    // Blanks the id in the shared record itself, so sellerIdText() returns an empty text from here
    // on.
    if (auto &seller = Singleton::shareInstance()->sellerInfo)
        seller->seller_id = QVariant();
    SingleSocketInstance::sharedInstance().cutOffSocket();
    // Without this blank phone login the refused name and password would remain the current
    // credentials while the login page is open.
    auto header = std::make_shared<ShareHeaderInfo>();
    header->username = QStringLiteral("");
    header->Pwd = QStringLiteral("");
    header->key = ShareHeaderInfo::clientKey();
    header->usertype = ShareHeaderInfo::PhoneLogin;
    ShareHeaderInfo::setCurrentHeaderInfo(header);
    // Result 1 means the page has already logged in, so Login() is skipped and the steps that
    // follow a successful login run directly.
    showLoginPage([this](int result) {
        if (result == 1) {
            baiChuanLogin();
            GetDataFromNet();
        } else {
            reLogin();
        }
    });
    Kit::Toast::show(QStringLiteral("您登陆信息出错，请重新登陆!"));
}

void ViewController::showLoginPage(std::function<void(int)> block)
{
    auto *login = new LoginView(Kit::Screen::bounds(), 0);
    login->setLoginViewBackBlock(std::move(block));
    login->present(m_view);
}

// Signs the current seller in to the message service and keeps the result in KeFuStats, 1 for
// success and 0 for failure. Callers do not wait for it: they load their data straight afterwards,
// so a failure here does not stop the login. The seller record must be set beforehand.
void ViewController::baiChuanLogin()
{
    const QString seller = sellerIdText();
    BaiChuanKeFu::sharedInstance().exampleLoginWithUserID(
        seller, Kit::Settings::instance().text(QStringLiteral("imPassword")), this,
        [] {
            Kit::defaults().setObject(1, QStringLiteral("KeFuStats"));
            // Listening starts only after the sign-in has succeeded.
            BaiChuanKeFu::sharedInstance().exampleListenNewMessage();
        },
        [this](const QString &description) {
            baiChuanError(description);
            Kit::defaults().setObject(0, QStringLiteral("KeFuStats"));
        });
}

void ViewController::baiChuanError(const QString &description)
{
    const QVariantMap report {
        { QStringLiteral("user_id"), sellerIdText() },
        { QStringLiteral("name"), Kit::Bundle::buildVersion() },
        { QStringLiteral("code"), Kit::Bundle::buildVersion() },
        { QStringLiteral("manufacturer"), QStringLiteral("iPhone") },
        { QStringLiteral("brand"), QStringLiteral("苹果") },
        { QStringLiteral("model"), ShareMethod::deviceString() },
        { QStringLiteral("isdebug"), 0 },
        { QStringLiteral("apptype"), 1 },
        { QStringLiteral("system_version"), Kit::Device::systemVersion() },
        { QStringLiteral("text"), description.isNull() ? QStringLiteral("") : description },
        // 24-hour clock: the report's time is compared and sorted by the server.
        { QStringLiteral("createdate"),
          Kit::Clock::beijingNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) },
    };
    auto *net = new X_Net(this);
    // The report goes out in the background: no loading display, and the empty completion drops
    // the answer.
    net->showLoading = false;
    net->completion = [](const QVariant &, bool, bool) {};
    net->RequestData(38, { { QStringLiteral("data"), QVariantList { report } } });
}

// ---- LoginOK and the tab bar ----

void ViewController::LoginOK()
{
    // Gives the alias requests of this login their full number of retries; tagsAliasCallback()
    // counts them.
    replyCount = 0;
    Platform::PushClient::instance().setAlias(
        sellerIdText(), this,
        [this](int code, const QString &alias) { tagsAliasCallback(code, alias); });
    // Must come before the steps below: selectTab() does nothing while there are no buttons, and
    // showPushNoticelab() does nothing without the dot that is made here.
    buildTabBar();
    jumpTo();
    ++m_loginOKCount;
    // Runs at the first LoginOK() and again only after loginOut() or isupdateinfo() has cleared
    // the flag, so repeated calls in between do not log or check again.
    if (!IsupdateInfo) {
        ShareMethod::UpdateIphoneInfo(QStringLiteral("LoginIn"));
        IsupdateInfo = true;
        const QString seller = sellerIdText();
        DailyAccountList::GetloginedMoblie(seller);
        // Too many accounts end the start here, without the version check, the activity button or
        // the pending goods. The alert's tag leads to loginOut().
        if (!DailyAccountList::CheckMobileCount(seller)) {
            const QString phone = Kit::Bundle::appSetValue(QStringLiteral("KFPhone"));
            auto *alert = new Kit::AlertView(
                QStringLiteral("警告"), QStringLiteral("当前登录超过5个账号，请联系客服") + phone,
                this, QString(), { QStringLiteral("确定") });
            alert->setTag(AccountLimitTag);
            alert->show();
            // Emitted on this early way out as well, so that whoever waits for the start is told
            // in both cases.
            Q_EMIT startFinished();
            return;
        }
        CheckVersion();
    }
    showPushNoticelab();
    createButton();
    openPendingGoods();
    Q_EMIT startFinished();
}

// Requests the alias again each time the callback brings "0"; another alias ends the retries and
// resets the count. After LoginOK() sets the count to 0, ten such callbacks each send a new
// request, and the eleventh is ignored. The seller id is read anew for each request.
void ViewController::tagsAliasCallback(int resCode, const QString &alias)
{
    Q_UNUSED(resCode)
    if (alias != u"0") {
        replyCount = 0;
        return;
    }
    if (replyCount >= 10)
        return;
    ++replyCount;
    Platform::PushClient::instance().setAlias(
        sellerIdText(), this, [this](int code, const QString &a) { tagsAliasCallback(code, a); });
}

// Takes the buttons and shadows off the view and empties both lists. The red dot sits inside the
// last button and leaves the screen with it, so clearing its pointer is enough.
void ViewController::removeTabBar()
{
    for (Kit::Button *button : std::as_const(homeBtnArray))
        if (button)
            button->removeFromSuperview();
    for (const QPointer<TabBarShadow> &shadow : std::as_const(m_shadows))
        if (shadow)
            shadow->removeFromSuperview();
    homeBtnArray.clear();
    m_shadows.clear();
    noticelabel = nullptr;
}

void ViewController::buildTabBar()
{
    // A new login builds a fresh bar in place of the last one, never a second one over it.
    removeTabBar();
    homeBtnNameArray = TabBarLayout::homeBtnNameArray();
    const QRectF screen = Kit::Screen::bounds();
    // Kept as a member because tabBarSelect() and buildOrRefreshMine() size their pages with it,
    // so the bar has to be built before a page is.
    m_height = TabBarLayout::m_height(screen.height());
    hWidth = TabBarLayout::hWidth(screen.width());
    for (int i = 0; i < TabBarLayout::tabCount; ++i) {
        const QRectF frame = TabBarLayout::buttonFrame(i, screen.width(), screen.height());
        auto *button = new Kit::Button(frame);
        button->setTag(TabBarLayout::buttonTag(i));
        button->setBackgroundColor(TabBarLayout::buttonBackground());
        // The font before the title: a title measured in the default font first would load
        // that font for nothing.
        button->titleLabel()->setFont(TabBarLayout::titleFont());
        button->setTitle(homeBtnNameArray.at(i));
        button->setTitleColor(TabBarLayout::normalTitleColor());
        button->setContentAlignment(Qt::AlignCenter);
        button->setImage(TabBarLayout::normalImage(i));
        button->setImageEdgeInsets(TabBarLayout::imageInsets(screen.height()));
        button->setTitleEdgeInsets(TabBarLayout::titleInsets(i, screen.height()));
        button->addTarget(this, [this, button] { tabBarSelect(button); });
        // The strip ends where the button begins: on a screen 667 high the button starts at 618
        // and the shadow covers 613 to 618.
        auto *shadow = new TabBarShadow(QRectF(frame.x(), frame.y() - 5, hWidth, 5));
        m_view->addSubview(shadow);
        m_shadows.append(shadow);
        if (i == TabBarLayout::Mine) {
            auto *dot = new Kit::View(TabBarLayout::noticeFrame(screen.width()));
            dot->setBackgroundColor(Qt::red);
            // Half of the dot's 8 by 8 frame, which makes it a circle.
            dot->setCornerRadius(4);
            dot->setClipsToBounds(true);
            // Hidden until showPushNoticelab() or showKFMessageBadge() finds something unread.
            dot->setHidden(true);
            button->addSubview(dot);
            noticelabel = dot;
        }
        m_view->addSubview(button);
        homeBtnArray.append(button);
    }
}

// Pages are added to the same view after the bar and would cover the shadows, which reach 5 into
// the page area. Buttons are raised after the shadows and so end up on top of them.
void ViewController::bringButtonsToFront()
{
    for (const QPointer<TabBarShadow> &shadow : std::as_const(m_shadows))
        if (shadow)
            m_view->bringSubviewToFront(shadow);
    for (Kit::Button *button : std::as_const(homeBtnArray))
        if (button)
            m_view->bringSubviewToFront(button);
}

// Lets notifications choose a tab as a touch does. Before the bar is built the list is empty, so
// the range check turns an early notification into no action.
void ViewController::selectTab(int index)
{
    if (index >= 0 && index < homeBtnArray.size())
        tabBarSelect(homeBtnArray.at(index));
}

void ViewController::showTabPage(QWidget *page)
{
    if (auto *view = qobject_cast<Kit::View *>(page))
        view->setHidden(false);
}

// Carries out a tab choice: resets the buttons and marks the chosen one, hides the pages, then
// builds or reuses the page that TabSelection names. Logging, the red dot and the order of the
// views follow once the page is in place.
void ViewController::tabBarSelect(Kit::Button *button)
{
    if (!button)
        return;
    for (int i = 0; i < homeBtnArray.size(); ++i) {
        homeBtnArray[i]->setImage(TabBarLayout::normalImage(i));
        homeBtnArray[i]->setTitleColor(TabBarLayout::normalTitleColor());
    }
    const int tag = button->tag();
    button->setImage(TabBarLayout::selectedImage(tag - TabBarLayout::firstButtonTag));
    button->setTitleColor(TabBarLayout::selectedTitleColor());

    // Pages are hidden, not removed, so that coming back to a tab finds the same page again; the
    // cart is the exception.
    if (houseVC)
        houseVC->setHidden(true);
    for (Kit::View *page : { static_cast<Kit::View *>(playGroundView.data()),
                             static_cast<Kit::View *>(PlayAndEarnView.data()),
                             static_cast<Kit::View *>(shoppingCartView.data()),
                             static_cast<Kit::View *>(mineView.data()) }) {
        if (page)
            page->setHidden(true);
    }

    // The guest state is read at each choice, so a login since the last one counts. taskId is not
    // cleared here: it applies to later choices too, until "closeTaskWithId" resets it or another
    // task replaces it.
    const TabSelection s = TabSelection::forTag(tag, isGuest(), taskId);
    const QRectF pageFrame(0, 0, Kit::Screen::width(), m_height);
    switch (s.index) {
    case TabBarLayout::Home:
        if (!houseVC) {
            houseVC = new FirstPagerVC(pageFrame);
            houseVC->loadViewIfNeeded();
            houseVC->setTag(s.pageTag);
            m_view->addSubview(houseVC);
        }
        houseVC->mDic2.clear();
        if (s.noviceTask)
            houseVC->isNOviceTaskView = s.noviceTask;
        showTabPage(houseVC);
        break;
    case TabBarLayout::Plaza:
        if (!playGroundView) {
            playGroundView = new ::PlayGroundView(pageFrame);
            playGroundView->setTag(s.pageTag);
            m_view->addSubview(playGroundView);
        }
        showTabPage(playGroundView);
        break;
    case TabBarLayout::PlayAndEarn:
        // Only a page that exists already is told to refresh. The same notification also reaches
        // this object's own observer, which calls createButton().
        if (PlayAndEarnView) {
            post(s.refreshNotification);
        } else {
            PlayAndEarnView = new ::PlayAndEarnView(pageFrame);
            PlayAndEarnView->setTag(s.pageTag);
            m_view->addSubview(PlayAndEarnView);
        }
        if (s.noviceTask)
            PlayAndEarnView->setIsNOviceTaskView(s.noviceTask);
        showTabPage(PlayAndEarnView);
        break;
    case TabBarLayout::Cart: {
        // Finds earlier carts by their page tag, 1000004, and removes them, so that the new cart
        // does not pile up on an old one.
        for (QWidget *child : m_view->subviews())
            if (auto *v = qobject_cast<Kit::View *>(child); v && v->tag() == s.pageTag)
                v->removeFromSuperview();
        shoppingCartView = new MyShoppingCartView(pageFrame, 1, isGuest() ? 0 : 1);
        m_view->addSubview(shoppingCartView);
        shoppingCartView->setTag(s.pageTag);
        showTabPage(shoppingCartView);
        break;
    }
    case TabBarLayout::Mine:
        if (s.showsLoginPage) {
            // All tab pages are hidden by now, so each result has to bring one back: 1 shows the
            // page of this tab, and anything else returns to the home tab.
            showLoginPage([this](int result) {
                if (result == 1)
                    mineBackFromLogin();
                else
                    selectTab(TabBarLayout::Home);
            });
        } else {
            buildOrRefreshMine();
        }
        break;
    default:
        return;
    }
    // Empty for the guest on the last tab; mineBackFromLogin() writes that row once the login has
    // succeeded and the page is shown.
    if (!s.loggedPageName.isEmpty())
        ShareMethod::UpdateIphoneInfo(s.loggedPageName);
    showPushNoticelab();
    typeID = 6;
    if (s.buttonsToFront)
        bringButtonsToFront();
    // The home page's novice step lays its page over the tab bar too.
    if (s.index == TabBarLayout::Home && s.noviceTask && houseVC)
        houseVC->NoviceTaskViewShow();
}

// Serves both an ordinary choice of the tab and the return from the login page. It reads taskId
// itself, because the second way in has no TabSelection to take the number from. An existing page
// gets the refresh notification, while a missing one is built.
void ViewController::buildOrRefreshMine()
{
    const QRectF pageFrame(0, 0, Kit::Screen::width(), m_height);
    if (mineView) {
        post(QStringLiteral("RefreshMineView"));
    } else {
        mineView = new ::MineView(pageFrame);
        m_view->addSubview(mineView);
        mineView->setTag(TabBarLayout::pageTag(TabBarLayout::Mine));
    }
    if (taskId == 7 || taskId == 8) {
        // The number is set before the page is asked to show the task.
        mineView->isNOviceTaskView = taskId;
        mineView->NoviceTaskViewShow();
    }
    showTabPage(mineView);
}

// Makes up for what tabBarSelect() skipped for the guest: the page itself, its page-view row and
// raising the buttons.
void ViewController::mineBackFromLogin()
{
    buildOrRefreshMine();
    ShareMethod::UpdateIphoneInfo(TabBarLayout::pageName(TabBarLayout::Mine));
    bringButtonsToFront();
}

void ViewController::showPushNoticelab()
{
    if (!noticelabel)
        return;
    // Adds two separate unread counts, so the dot shows when either has something. It is reset
    // from scratch on each call and disappears once both are 0.
    const int unread = unreadMessageCount() + ReceiveMessage::getUnreadMessage(sellerIdText());
    noticelabel->setHidden(unread <= 0);
}

// Sets the same dot from the stored LiXianCount alone, so whichever of the two methods ran last
// decides what is seen.
void ViewController::showKFMessageBadge()
{
    if (!noticelabel)
        return;
    noticelabel->setHidden(Kit::defaults().integerForKey(QStringLiteral("LiXianCount")) <= 0);
}

// Clears the account's traces on this device: badges, push alias, phone, passwords and seller id,
// leaving the guest's id stored. It starts no login itself; reLogin() fills in the other guest
// values when it next runs.
void ViewController::loginOut()
{
    Kit::AppBadge::setApplicationIconBadgeNumber(0);
    Platform::PushClient::instance().setBadge(0);
    // Replaces the seller id that LoginOK() registered as the alias. No callback is given, so this
    // request is not retried.
    Platform::PushClient::instance().setAlias(QStringLiteral(""));
    for (const char *key : { "mall_phone", "mall_new_phone" })
        Kit::defaults().removeObjectForKey(QString::fromLatin1(key));
    for (const char *key : { "mall_password", "mall_md5_password" })
        Kit::Keychain::deletePassword(QString::fromLatin1(key));
    Kit::defaults().setObject(0, QStringLiteral("AutoLoginType"));
    Kit::defaults().setObject(0, QStringLiteral("THIRTH"));
    Kit::defaults().setObject(10, kSellerid);
    if (auto &seller = Singleton::shareInstance()->sellerInfo)
        seller->seller_id = QVariant();
    Kit::defaults().synchronize();
    // Makes the next LoginOK() run its log entry, account check and version check again.
    IsupdateInfo = false;
}

void ViewController::isupdateinfo()
{
    IsupdateInfo = false;
}

void ViewController::LoginFail()
{
    selectTab(TabBarLayout::Home);
}

void ViewController::JumpToFirstPage()
{
    selectTab(TabBarLayout::Home);
}

// Opens the goods page for a goods number waiting in the shared state, once the bar stands. The
// number is only read here, not cleared.
void ViewController::openPendingGoods()
{
    Singleton *state = Singleton::shareInstance();
    if (ShareMethod::isEmpty(state->GoodsNo))
        return;
    ShareMethod::GoGoodsInfoWithGoodsNo(state->GoodsNo);
}

// ---- Alerts ----

std::function<bool(const QUrl &)> &ViewController::systemURLOpener()
{
    // Created at the first call and returned by reference, so assigning to the result changes how
    // later addresses are opened.
    static std::function<bool(const QUrl &)> opener
        = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return opener;
}

// Strict parsing makes a malformed address invalid instead of repairing it. False means that the
// address was refused or that the system could not open it; clickedButtonAtIndex() ignores the
// result.
bool ViewController::openUpdateAddress(const QString &address)
{
    // The address comes from the server: only a web address goes to the system.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!Kit::WebAddress::isWebAddress(url))
        return false;
    return systemURLOpener()(url);
}

// Alerts are told apart by tag alone, so an alert shown with this object as its delegate needs its
// own tag and a case here; an unknown tag does nothing.
void ViewController::clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex)
{
    switch (alertView->tag()) {
    case NetAlertTag:
        GetNetStats();
        break;
    case LoginRetryAlertTag:
        // Repeats only the login request with the stored values, since the services' check was
        // passed earlier.
        Login();
        break;
    case ForcedUpdateTag:
        openUpdateAddress(VersionUrl);
        break;
    case OptionalUpdateTag:
        // The forced prompt above opens the address whatever was pressed; this one does so for the
        // first button only, and the other just closes it.
        if (buttonIndex == 0)
            openUpdateAddress(VersionUrl);
        break;
    case DownLineTag:
        // Index 1 keeps the stored login and runs the start again from the service check, which
        // leads back to Login(). Another index logs the account out.
        if (buttonIndex == 1) {
            Kit::defaults().setObject(1, QStringLiteral("AutoLoginType"));
            GetNetStats();
        } else {
            loginOut();
        }
        break;
    case AccountLimitTag:
        loginOut();
        break;
    default:
        break;
    }
}
