/*
 * Runs the application from launch to termination: it builds the root page and the notice banner,
 * routes pushes, reminders, URLs and life-cycle events to its handlers, and holds some work back
 * until the first page is drawn. A push leaves its Typeid in typeID for a few seconds, and
 * becoming active within that time posts it as notifyJump; a tap on the banner posts the number
 * kept in the label's tag instead. WeChat's sign-in answer goes from onResp through a token
 * request on a worker thread into the keychain and the user defaults. The hold must be set before
 * the root page loads, and startDrawn lifts it once.
 */
#include "App/AppDelegate.h"

#include "App/AppEditionInfo.h"
#include "App/AppInstanceChannel.h"
#include "App/AppURLRoute.h"
#include "App/PushPayload.h"
#include "App/UsageLogUpload.h"
#include "App/ViewController.h"
#include "Cart/ShoppingCartInfo.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "DataBase/MallDatabase.h"
#include "DataBase/UserBehaviorInfo.h"
#include "Kit/Animation.h"
#include "Kit/AppBadge.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Device.h"
#include "Kit/Font.h"
#include "Kit/KeyboardManager.h"
#include "Kit/Keychain.h"
#include "Kit/Label.h"
#include "Kit/LocalNotifications.h"
#include "Kit/MainWindow.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Overlay.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Kit/ShakeEvent.h"
#include "Kit/Timer.h"
#include "Kit/URLCache.h"
#include "Kit/UserDefaults.h"
#include "Kit/View.h"
#include "Kit/WebAddress.h"
#include "Messages/BaiChuanKeFu.h"
#include "Messages/MessageBaseInfo.h"
#include "Messages/MessageLinkFromPush.h"
#include "Messages/ReceiveMessage.h"
#include "Messages/SingleSocketInstance.h"
#include "Network/NetworkOperation.h"
#include "Network/X_Net.h"
#include "Platform/AlipayClient.h"
#include "Platform/AnalyticsClient.h"
#include "Platform/AppURLHandler.h"
#include "Platform/IMClient.h"
#include "Platform/PushClient.h"
#include "Platform/ShareLoginClient.h"
#include "Platform/WeChatClient.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrlQuery>
#include <QtConcurrent>
#include <utility>

const QString AppDelegate::RemoteNotificationKey = QStringLiteral("remoteNotification");
const QString AppDelegate::LocalNotificationKey = QStringLiteral("localNotification");
const QString AppDelegate::DevicePhotoPickedNotification = QStringLiteral("DevicePhotoPicked");

namespace {

AppDelegate *s_delegate = nullptr;



// The id is trimmed first, and both an empty one and "0" mean that no seller is logged in.
bool sellerLoggedIn()
{
    const QString seller = Singleton::shareInstance()->sellerIdText().trimmed();
    return !seller.isEmpty() && seller != u"0";
}

// Observers find the value in the notification's user info under the key "object", not as the
// sender, which stays null unless it is given.
void postWithObject(const QString &name, const QVariant &object, QObject *sender = nullptr)
{
    Kit::NotificationCenter::defaultCenter().postNotificationName(
        name, sender, { { QStringLiteral("object"), object } });
}

// The fetch deletes itself once it reports finished; until then the parent owns it, so it also
// goes if the parent is destroyed first.
void fetchRecord(const QVariantMap &payload, QObject *parent)
{
    auto *fetch = new MessageLinkFromPush(payload, parent);
    QObject::connect(fetch, &MessageLinkFromPush::finished, fetch, &QObject::deleteLater);
    fetch->getDataFromSever();
}

// The blocking read of WeChat's token service, run on a worker thread.
QByteArray readTokenService(const QUrl &url)
{
    // Manager, reply and event loop all belong to the calling worker thread, because a network
    // manager may be used only in the thread it lives in. The local loop makes the read blocking
    // there while the main thread goes on.
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // A transfer stalled for 20 seconds is aborted, and the abort also emits finished. Without
    // this limit loop.exec() could hold the worker thread indefinitely.
    request.setTransferTimeout(20000);
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Any network error yields an empty array, which storeAccessToken takes as "leave the stored
    // values alone".
    const QByteArray body
        = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    reply->deleteLater();
    return body;
}

} // namespace

AppDelegate::AppDelegate(Kit::MainWindow *window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    s_delegate = this;
}

AppDelegate::~AppDelegate()
{
    // Rows of a start that never drew its first page are kept too.
    ShareMethod::releasePageViews();
    // The handlers below sit in singletons and capture this, so they are taken out before the
    // delegate is gone; one left behind would call into a destroyed object.
    Kit::NotificationCenter::defaultCenter().removeObserver(this);
    Platform::PushClient::instance().setRemoteNotificationHandler({});
    Platform::PushClient::instance().setChannelHandler({});
    Kit::LocalNotifications::instance().setHandler({});
    Platform::AppURLHandler::setHandler({});
    // A delegate constructed later has already replaced the pointer, and its entry must survive
    // the end of this one.
    if (s_delegate == this)
        s_delegate = nullptr;
}

AppDelegate *AppDelegate::sharedDelegate()
{
    return s_delegate;
}

// Counterpart of releaseStartWork, which startDrawn calls after the first page.
void AppDelegate::holdStartWork()
{
    Kit::Device::holdNetworkInformation();
    ShareMethod::holdPageViews();
}

void AppDelegate::releaseStartWork()
{
    Kit::Device::releaseNetworkInformation();
    ShareMethod::releasePageViews();
}

// ---- Start-up ----

bool AppDelegate::didFinishLaunchingWithOptions(const QVariantMap &launchOptions)
{
    // Not between the start's replies.
    holdStartWork();
    // The local tables are made on a thread of their own while the window and the start's first
    // request go ahead; the first statement of anyone else waits for them.
    MallDatabase::prepareInBackground([] {
        MessageBaseInfo::createDataTable();
        ReceiveMessage::createDataTable();
        UserBehaviorInfo::createTable();
        ShoppingCartInfo::createTable();
    });

    bool fetch = false;
    // A key that is absent reads as an empty map, so an ordinary start hands launchTypeid two
    // empty payloads.
    const QVariantMap remote = launchOptions.value(RemoteNotificationKey).toMap();
    const int launchTypeid = PushPayload::launchTypeid(
        remote, launchOptions.value(LocalNotificationKey).toMap(), &fetch);
    // launchTypeid answers through fetch whether a record is to be read as well. The record is
    // always looked up with the remote payload, not with the local one.
    if (fetch)
        fetchRecord(remote, this);

    // The Device menu's text waits until the first page is drawn.
    m_window->holdMenu();
    m_window->rootView()->setBackgroundColor(QColor(240, 240, 240));
    m_root = new ViewController(m_window->rootView(), this);
    // Connected before viewDidLoad, so that a startFinished emitted while the page loads is not
    // lost. The wait for the next frame puts the held work behind the drawing of the page.
    connect(m_root, &ViewController::startFinished, this, [this] {
        if (!m_startDrawn)
            m_window->afterNextFrame(this, [this] { startDrawn(); });
    });
    // Set ahead of viewDidLoad, so the page already has its Typeid while it loads.
    m_root->setTypeid(launchTypeid);
    m_root->viewDidLoad();
    // The push banner's text waits for the font configuration: it is made once the services
    // check is on its way, so that the check travels meanwhile.
    initRemoteNoticView();

    startPush(launchOptions);
    startOutsideClients();

    // KeFuStats starts at 0 here; the login in applicationWillEnterForeground sets it to 1 when it
    // succeeds and back to 0 when it fails.
    if (BaiChuanKeFu::sharedInstance().exampleInit())
        Kit::defaults().setObject(0, QStringLiteral("KeFuStats"));
    ywIMKit = BaiChuanKeFu::sharedInstance().ywIMKit();

    // This timer does not care which push set typeID: for one that arrives 3 seconds after the
    // start, typeID is back at 0 about 2 seconds later.
    scheduleClear(5000);

    Kit::NotificationCenter::defaultCenter().addObserver(
        this, Platform::PushClient::kNetworkDidReceiveMessageNotification,
        [this](const Kit::Notification &n) { networkDidReceiveMessage(n.userInfo); });

    // The device's events reach the delegate: pushes, reminders, URLs and the life cycle.
    Platform::PushClient::instance().setRemoteNotificationHandler(
        [this](const QVariantMap &payload) { didReceiveRemoteNotification(payload); });
    // A reminder due while the application is on the home screen waits there, as on the phone,
    // until the user opens the application from it.
    Kit::LocalNotifications::instance().setHandler([this](const Kit::LocalNotification &n) {
        const QString text = n.alertBody.isEmpty() ? QStringLiteral("您有新的消息，请注意查收!") : n.alertBody;
        // A true result means the home screen has taken the reminder and will run the callback
        // later; on false it is delivered at once. Either way the same notification ends in
        // didReceiveLocalNotification.
        if (!m_window->showOnHomeScreen(text, this, [this, n] { didReceiveLocalNotification(n); }))
            didReceiveLocalNotification(n);
    });
    Platform::AppURLHandler::setHandler(
        [this](const QUrl &url) { return openURL(url.toString()); });
    connect(m_window, &Kit::MainWindow::openUrlText, this,
            [this](const QString &text) { openURL(text); });
    connect(m_window, &Kit::MainWindow::pushPayload, this,
            [](const QByteArray &json) { Platform::PushClient::instance().deliverPayload(json); });
    // `mall --push` takes the Device menu's road: the window brings the push to the user.
    Platform::PushClient::instance().setChannelHandler(
        [window = QPointer<Kit::MainWindow>(m_window)](const QByteArray &json) {
            // The handler is stored in a singleton and can outlast the window, so the window is
            // held by a QPointer and a push after its end is dropped.
            if (window)
                window->deliverPushPayload(json);
        });
    connect(m_window, &Kit::MainWindow::pickPhoto, this, [](const QString &path) {
        Kit::NotificationCenter::defaultCenter().postNotificationName(
            DevicePhotoPickedNotification, nullptr, { { QStringLiteral("path"), path } });
    });
    connect(m_window, &Kit::MainWindow::didReceiveMemoryWarning, this,
            &AppDelegate::applicationDidReceiveMemoryWarning);
    // The window's shake reaches the page that listens for the phone's motion.
    Kit::ShakeEvent::attachTo(m_window);
    connect(&m_lifeCycle, &AppLifeCycle::willResignActive, this,
            &AppDelegate::applicationWillResignActive);
    connect(&m_lifeCycle, &AppLifeCycle::didEnterBackground, this,
            &AppDelegate::applicationDidEnterBackground);
    connect(&m_lifeCycle, &AppLifeCycle::willEnterForeground, this,
            &AppDelegate::applicationWillEnterForeground);
    connect(&m_lifeCycle, &AppLifeCycle::didBecomeActive, this,
            &AppDelegate::applicationDidBecomeActive);
    connect(&m_lifeCycle, &AppLifeCycle::willTerminate, this,
            &AppDelegate::applicationWillTerminate);

    // A tap outside a text input ends its editing, on every page.
    Kit::KeyboardManager &keyboard = Kit::KeyboardManager::sharedManager();
    keyboard.setEnable(true);
    keyboard.setShouldResignOnTouchOutside(true);
    keyboard.setShouldToolbarUsesTextFieldTintColor(true);
    keyboard.setEnableAutoToolbar(true);

    // The shared URL cache of the client's requests and web pages.
    Kit::URLCache::setSharedURLCache(
        new Kit::URLCache(urlCacheMemoryCapacity, urlCacheDiskCapacity, QStringLiteral("NSUrlCache")));
    Kit::URLCache::attach(NetworkOperation::manager());

    // The life-cycle signals are connected above, so whatever is emitted from here on finds its
    // handler.
    m_lifeCycle.launched();
    m_lifeCycle.attach(m_window);
    // As on the phone, a launched application becomes active once start-up returned.
    QTimer::singleShot(0, this, [this] { m_lifeCycle.activate(); });
    return true;
}

// Work handed in before the first page is drawn waits in m_afterStart and later runs in the order
// it was added; after that point it runs at once, inside this call.
void AppDelegate::whenStartDrawn(std::function<void()> work)
{
    if (m_startDrawn)
        work();
    else
        m_afterStart.append(std::move(work));
}

void AppDelegate::startDrawn()
{
    // startFinished can be emitted again before the first frame callback has run, which would
    // queue a second one; this check lets only the first through.
    if (m_startDrawn)
        return;
    // Set before the waiting work runs: an item that calls whenStartDrawn again is then run
    // directly instead of joining a list that has already been taken away.
    m_startDrawn = true;
    releaseStartWork();
    m_window->releaseMenu();
    m_root->startDrawn();
    // std::exchange empties the member first, so nothing the work does can change the list being
    // walked, and no item can run twice.
    for (const std::function<void()> &work : std::exchange(m_afterStart, {}))
        work();
}

void AppDelegate::startPush(const QVariantMap &launchOptions)
{
    Platform::PushClient &push = Platform::PushClient::instance();
    const int types
        = Platform::PushClient::Badge | Platform::PushClient::Sound | Platform::PushClient::Alert;
    push.registerForRemoteNotificationTypes(types);
    const QVariantMap config = Kit::Bundle::propertyList(QStringLiteral("PushConfig"));
    push.setupWithOption(launchOptions, config.value(QStringLiteral("APP_KEY")).toString(),
                         config.value(QStringLiteral("CHANNEL")).toString(),
                         config.value(QStringLiteral("APS_FOR_PRODUCTION")).toBool());
    // The system answers the registration with the device's token on a later turn.
    QTimer::singleShot(0, this, [this] {
        // The token is the SHA-256 hash of the device id, 32 bytes long, and so stays the same
        // from start to start as long as the id does.
        const QByteArray token = QCryptographicHash::hash(ShareMethod::getIOSUUID().toUtf8(),
                                                          QCryptographicHash::Sha256);
        didRegisterForRemoteNotificationsWithDeviceToken(token);
    });
}

void AppDelegate::startOutsideClients()
{
    // The edition picks the section of AppSet from which the ids below are read. A key the section
    // lacks reads as an empty string.
    const AppEditionInfo edition = AppEditionInfo::current();
    const QVariantMap section
        = Kit::Bundle::propertyList(QStringLiteral("AppSet")).value(edition.section).toMap();
    auto value = [&section](const char *key) {
        return section.value(QString::fromLatin1(key)).toString();
    };
    Platform::ShareLoginClient &share = Platform::ShareLoginClient::instance();
    // The second analytics service depends on the first: an edition with startsSecondAnalytics but
    // without startsAnalytics starts neither.
    if (edition.startsAnalytics) {
        share.setAppKey(value("UMAppId"));
        Platform::AnalyticsClient &first = Platform::AnalyticsClient::first();
        first.setAppKey(value("UMAppId"));
        first.setChannel(QStringLiteral("AppStore"));
        first.start();
        first.setAppVersion(Kit::Bundle::shortVersion());
        if (edition.startsSecondAnalytics)
            Platform::AnalyticsClient::second().startWithAppKey(
                Kit::Settings::instance()
                    .editionValue(QStringLiteral("secondAnalyticsAppId"))
                    .toString(),
                QStringLiteral("AppStore"));
    }
    Kit::Settings &settings = Kit::Settings::instance();
    share.hideNotInstallPlatforms({ QStringLiteral("qq"), QStringLiteral("qzone"),
                                    QStringLiteral("wechatsession"),
                                    QStringLiteral("wechattimeline") });
    share.setWXAppId(value("WXAppID"), value("WXAppSecret"),
                     settings.text(QStringLiteral("shareCallbackUrl")));
    share.setQQAppId(value("QQAppID"), value("QQAppKey"),
                     settings.text(QStringLiteral("shareCallbackUrl")));
    share.openNewSinaSSO(settings.text(QStringLiteral("weiboRedirectUrl")));
    share.hideNotInstallPlatforms(
        { QStringLiteral("douban"), QStringLiteral("email"), QStringLiteral("flickr"),
          QStringLiteral("facebook"), QStringLiteral("instagram"), QStringLiteral("kakaoTalk"),
          QStringLiteral("line"), QStringLiteral("laiwangSession"),
          QStringLiteral("laiwangTimeline"), QStringLiteral("pinterest"), QStringLiteral("renren"),
          QStringLiteral("sms"), QStringLiteral("tumblr"), QStringLiteral("twitter"),
          QStringLiteral("wechatfavorite"), QStringLiteral("whatsapp"),
          QStringLiteral("yixinSession"), QStringLiteral("yixinTimeline") });
    // Only a known edition registers with WeChat, while the share client above receives its ids
    // for every edition.
    if (edition.isKnown())
        Platform::WeChatClient::api().registerApp(value("WXAppID"));
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken)
{
    Platform::PushClient::instance().registerDeviceToken(deviceToken);
}

// The channel is created and connected only on the first call. A repeated call, for instance after
// a failure, listens again on the same channel, so a received URL is not opened twice. The name
// comes from the bundle identifier, so starts of the same bundle meet on one channel.
bool AppDelegate::listenForOtherStarts(QString *error)
{
    if (!m_channel) {
        m_channel = new AppInstanceChannel(this);
        // A later start's URL takes the Device menu's road: the window brings it to the user.
        connect(m_channel, &AppInstanceChannel::openURLReceived, this,
                [this](const QString &text) { m_window->openUrlInApplication(text); });
    }
    return m_channel->listen(AppInstanceChannel::channelNameFor(Kit::Bundle::bundleIdentifier()),
                             error);
}

// ---- Notifications ----

void AppDelegate::scheduleClear(int ms)
{
    // Each clearing is independent: an earlier one may clear a later Typeid, as on the phone.
    Kit::Timer::singleShot(ms, this, [this] { clearTypeID(); });
}

// Zero means that no jump is waiting; applicationDidBecomeActive then posts no notifyJump.
void AppDelegate::clearTypeID()
{
    typeID = 0;
}

// Common path of system pushes and in-app messages; the flag only chooses how the Typeid is read.
// A Typeid of 12 puts 12 into typeID and 12 + bannerTagOffset into the label's tag, from which
// notifyClicked gets 12 back.
void AppDelegate::handlePushPayload(const QVariantMap &payload, bool message)
{
    const std::optional<int> read
        = message ? PushPayload::messageTypeidOf(payload) : PushPayload::typeidOf(payload);
    if (!read)
        return; // a Typeid that is no number: nothing to jump to
    const int value = *read;
    typeID = value;
    if (labelNotify)
        labelNotify->setTag(value + bannerTagOffset);
    // Placed before the test for an active application, so the record is fetched in the background
    // as well.
    if (PushPayload::fetchesMessageRecord(value))
        fetchRecord(payload, this);
    // In the background the number is kept for 5 seconds: if the application becomes active within
    // them, applicationDidBecomeActive posts the jump; later the push has no effect on the page
    // shown.
    if (!isActive()) {
        scheduleClear(5000);
        return;
    }
    // The payload carries a device id. If it is this device's own, the login happened here and no
    // downLine is posted; for another device the notice carries that login's platform.
    if (value == PushPayload::LoggedInElsewhereTypeid
        && PushPayload::deviceOf(payload) != ShareMethod::getIOSUUID())
        postWithObject(QStringLiteral("downLine"), PushPayload::platformOf(payload));
    scheduleClear(10000);
}

void AppDelegate::didReceiveRemoteNotification(const QVariantMap &payload)
{
    if (payload.isEmpty())
        return;
    Platform::PushClient::instance().handleRemoteNotification(payload);
    handlePushPayload(payload, false);
}

// Differs from didReceiveRemoteNotification in two points: the payload is not reported back to
// PushClient, and its Typeid is read by messageTypeidOf.
void AppDelegate::networkDidReceiveMessage(const QVariantMap &userInfo)
{
    if (userInfo.isEmpty())
        return;
    handlePushPayload(userInfo, true);
}

// An inactive application only gets typeID set, so the jump follows when it becomes active. An
// active one shows the banner and leaves typeID alone: the number then lives in the label's tag,
// and the user jumps by tapping.
void AppDelegate::didReceiveLocalNotification(const Kit::LocalNotification &notification)
{
    if (notification.userInfo.isEmpty())
        return;
    const std::optional<int> read = PushPayload::typeidOf(notification.userInfo);
    if (!read)
        return;
    if (!isActive()) {
        typeID = *read;
        scheduleClear(5000);
        return;
    }
    if (labelNotify)
        labelNotify->setTag(*read + bannerTagOffset);
    moveViewWhenHavePush(ShareMethod::isEmpty(notification.alertBody)
                             ? QStringLiteral("您有新的消息，请注意查收!")
                             : notification.alertBody);
    scheduleClear(10000);
}

void AppDelegate::addLocalNotify()
{
    ShareMethod::addLocalNotify();
}

// ---- Banner ----

void AppDelegate::initRemoteNoticView()
{
    const double width = Kit::Screen::width();
    // Starts 100 points above the top edge, the distance moveViewWhenHavePush later slides it
    // down.
    auto *band = new Kit::View(QRectF(0, -100, width, bannerHeight), m_window->screenWidget());
    auto *label = new Kit::Label(QRectF(0, 0, width, bannerHeight));
    label->setText(QStringLiteral("您有新的消息，请注意查收!"));
    label->setTextColor(Qt::white);
    label->setBackgroundColor(Qt::red);
    label->setTextAlignment(Qt::AlignCenter);
    label->setFont(Kit::systemFont(15));
    band->addSubview(label);
    // Added after the label, so the button lies over it and receives the tap anywhere on the band.
    auto *tap = new Kit::Button(QRectF(0, 0, width, bannerHeight));
    tap->addTarget(this, [this] { notifyClicked(); });
    band->addSubview(tap);
    band->setHidden(true); // enters the window only when it first shows
    view = band;
    labelNotify = label;
}

void AppDelegate::moveViewWhenHavePush(const QString &text)
{
    if (!view || !labelNotify)
        return;
    // The text changes before the band is shown, so the previous notice never appears. The caller
    // sets the label's tag itself.
    labelNotify->setText(text);
    view->setHidden(false);
    Kit::Overlay::present(view, QRectF(0, -100, Kit::Screen::width(), bannerHeight));
    // The animation step may run after the band is gone, hence the guarded pointer.
    const QPointer<Kit::View> band = view;
    Kit::animate(1.0, [band] {
        if (band) {
            QRectF f = band->frame();
            // Relative to the top the band has after being presented: from -100 the slide ends at
            // 0.
            f.moveTop(f.top() + 100);
            band->setFrame(f);
        }
    });
    // The 3 seconds count from the start of the slide, not its end, so the band rests for about 2
    // seconds before it goes back.
    Kit::Timer::singleShot(3000, view, [this] { noticeViewBack(); });
}

void AppDelegate::noticeViewBack()
{
    const QPointer<Kit::View> band = view;
    Kit::animate(1.0, [band] {
        if (band) {
            QRectF f = band->frame();
            // The target is absolute, just above the screen's top edge by the band's own height,
            // so a second call ends at the same place instead of moving the band further.
            f.moveTop(Kit::Overlay::screenRect().top() - bannerHeight);
            band->setFrame(f);
        }
    });
}

void AppDelegate::notifyClicked()
{
    if (!labelNotify)
        return;
    // Takes off the offset that was added when the tag was set and posts the plain Typeid as text,
    // the same form applicationDidBecomeActive uses.
    postWithObject(QStringLiteral("notifyJump"),
                   QString::number(labelNotify->tag() - bannerTagOffset));
}

// ---- URLs ----

bool AppDelegate::handleOpenURL(const QUrl &url)
{
    return Platform::ShareLoginClient::instance().handleOpenURL(url);
}

// The result says whether the URL was taken. The kind is decided on the raw text, and a kind that
// no case handles falls out of the switch to false.
bool AppDelegate::openURL(const QString &urlText)
{
    const AppURLRoute route = AppURLRoute::decide(urlText);
    const QUrl url(urlText);
    switch (route.kind) {
    case AppURLRoute::AlipayPayment:
        // The callback is empty: the payment's result is not used at this point, and the URL
        // counts as taken whatever it says.
        Platform::AlipayClient::defaultService().processOrderWithPaymentResult(
            url, [](const QVariantMap &) {});
        return true;
    case AppURLRoute::AlipayAuth:
        Platform::AlipayClient::defaultService().processAuthResult(url, [](const QVariantMap &) {});
        return true;
    case AppURLRoute::WeChat:
        return Platform::WeChatClient::api().handleOpenURL(url, this);
    case AppURLRoute::ShareClient:
        // An invalid URL never reaches the share client and is reported as not taken.
        return url.isValid() && handleOpenURL(url);
    // Claimed without further action, so opening the application is all such a link does.
    case AppURLRoute::EditionLink:
        return true;
    case AppURLRoute::GoodsLink: {
        Singleton *state = Singleton::shareInstance();
        // Without a logged-in seller the goods page is not opened; the number is kept in the
        // shared state instead.
        if (!state->sellerInfo || !sellerLoggedIn())
            state->GoodsNo = route.goodsNo;
        else
            ShareMethod::GoGoodsInfoWithGoodsNo(route.goodsNo);
        return true;
    }
    }
    return false;
}

// ---- WeChat ----

void AppDelegate::onResp(const Platform::WXBaseResp &resp)
{
    // A payment's answer is passed on whatever its code, so failures reach the observers too: -2
    // is posted as "-2". Other answers count only with code 0, when their code is exchanged for a
    // token.
    if (resp.type == Platform::WXBaseResp::Type::Pay) {
        postWithObject(QStringLiteral("requestPayAPI"), QString::number(resp.errCode));
        return;
    }
    if (resp.errCode == 0) {
        m_wxCode = resp.code;
        getAccess_token();
    }
}

void AppDelegate::getAccess_token()
{
    // The code is good for one exchange: it is never stored, and a copy an earlier version
    // left in the user defaults goes.
    const QString code = std::exchange(m_wxCode, QString());
    Kit::defaults().removeObjectForKey(QStringLiteral("WXCode"));
    if (code.isEmpty())
        return;
    // WeChat's token host is a setting; empty means the services' own host (the sandbox here).
    QString host = Kit::Settings::instance().text(QStringLiteral("weChatTokenHost"));
    // Path, query and fragment are cut from servicesUrl, which leaves its scheme, host and port.
    if (host.isEmpty())
        host = QUrl(Kit::Settings::instance().text(QStringLiteral("servicesUrl")))
                   .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
                   .toString();
    // One trailing slash is dropped, because the path added next begins with its own. A path in
    // the setting is kept: "/wx/" becomes "/wx/sns/oauth2/access_token".
    QUrl url(host.endsWith(QLatin1Char('/')) ? host.chopped(1) : host);
    url.setPath(url.path() + QStringLiteral("/sns/oauth2/access_token"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("appid"),
                       Kit::Bundle::appSetValue(QStringLiteral("WXAppID")));
    query.addQueryItem(QStringLiteral("secret"),
                       Kit::Bundle::appSetValue(QStringLiteral("WXAppSecret")));
    query.addQueryItem(QStringLiteral("code"), code);
    query.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
    url.setQuery(query);
    // By now the code has been taken out of m_wxCode, so after this return another exchange needs
    // a new sign-in.
    if (!Kit::WebAddress::isWebAddress(url))
        return;
    // The task captures only a copy of the URL and nothing of the delegate; the watcher brings the
    // answer back to the delegate's own thread, where the stores are written.
    auto future = QtConcurrent::run([url] { return readTokenService(url); });
    auto *watcher = new QFutureWatcher<QByteArray>(this);
    connect(watcher, &QFutureWatcher<QByteArray>::finished, this, [this, watcher] {
        storeAccessToken(watcher->result());
        watcher->deleteLater();
    });
    // Set only after finished is connected, so that even a future that is already done is
    // reported.
    watcher->setFuture(future);
}

// An empty answer changes nothing. Any other replaces all three values: one that is not JSON, or
// has no token, reads as an empty object or field, and the old token or openid is then removed
// rather than kept.
void AppDelegate::storeAccessToken(const QByteArray &answer)
{
    if (answer.isEmpty())
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(answer);
    const QJsonObject object = doc.object();
    const qint64 now = Kit::Clock::msecsSinceEpoch() / 1000;
    const qint64 expiresIn = object.value(QStringLiteral("expires_in")).toVariant().toLongLong();
    // expires_in is a span in seconds, while the stored value is a moment: 7200 received at
    // 1700000000 is kept as "1700007200".
    Kit::defaults().setObject(QString::number(expiresIn + now), QStringLiteral("WXExpires_in"));
    const QString token = object.value(QStringLiteral("access_token")).toString();
    if (token.isEmpty())
        Kit::Keychain::deletePassword(QStringLiteral("WXAccess_token"));
    else
        Kit::Keychain::setPassword(QStringLiteral("WXAccess_token"), token);
    const QString openid = object.value(QStringLiteral("openid")).toString();
    if (openid.isEmpty())
        Kit::defaults().removeObjectForKey(QStringLiteral("WXOpenid"));
    else
        Kit::defaults().setObject(openid, QStringLiteral("WXOpenid"));
}

// ---- Life cycle ----

void AppDelegate::applicationWillResignActive() { }

void AppDelegate::applicationDidEnterBackground()
{
    SingleSocketInstance::sharedInstance().cutOffSocket();
}

// The chat session is closed and opened anew with the current seller's id. Listening for messages
// begins only in the success callback, once the login stands.
void AppDelegate::applicationWillEnterForeground()
{
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("EnterForeground"),
                                                                  this);
    BaiChuanKeFu &glue = BaiChuanKeFu::sharedInstance();
    glue.exampleLogout();
    glue.exampleLoginWithUserID(
        Singleton::shareInstance()->sellerIdText(), Kit::Settings::instance().text(QStringLiteral("imPassword")), this,
        [] {
            Kit::defaults().setObject(1, QStringLiteral("KeFuStats"));
            BaiChuanKeFu::sharedInstance().exampleListenNewMessage();
        },
        [](const QString &) { Kit::defaults().setObject(0, QStringLiteral("KeFuStats")); });
}

// Also runs shortly after every launch, through the activation queued at the end of start-up.
// Clearing the badge and the upload check apply to everyone; messages, the jump and the login
// check need a logged-in seller.
void AppDelegate::applicationDidBecomeActive()
{
    Kit::AppBadge::setApplicationIconBadgeNumber(0);
    Platform::PushClient::instance().setBadge(0);
    Platform::ShareLoginClient::instance().applicationDidBecomeActive();
    // The usage log of the start goes up once its first page is drawn: reading the network's
    // kind and the log's rows would hold that page.
    // One waiting check however often the application becomes active before that.
    if (!m_uploadWaiting) {
        // Set before whenStartDrawn, which may run the work within the call. Before the first page
        // the flag stays true until the queued work clears it; afterwards it is false throughout.
        m_uploadWaiting = !m_startDrawn;
        whenStartDrawn([this] {
            m_uploadWaiting = false;
            if (UsageLogUpload::isDue(ShareMethod::getNetStatus2(), ShareMethod::GetNowData(),
                                      Kit::defaults().objectForKey(QStringLiteral("Last_UpInfo_Time"))))
                uploadUsageLog();
        });
    }
    if (!sellerLoggedIn())
        return;
    auto *fetch = new MessageLinkFromPush(this);
    connect(fetch, &MessageLinkFromPush::finished, fetch, &QObject::deleteLater);
    fetch->getMessages(true);
    // A login elsewhere is no page to jump to, so its Typeid is left out here; checkRecentLogin
    // asks the server about that case.
    if (typeID != 0 && typeID != PushPayload::LoggedInElsewhereTypeid)
        postWithObject(QStringLiteral("notifyJump"), QString::number(typeID));
    checkRecentLogin();
}

// Sends the locally stored behaviour rows and deletes them after the server's confirmation. The
// request goes out even when there are no rows, and usageLogUploaded reports the outcome once the
// reply is in.
void AppDelegate::uploadUsageLog()
{
    if (m_uploading)
        return; // one upload at a time, so that no row goes twice
    m_uploading = true;
    const QList<UserBehaviorInfo> rows = UserBehaviorInfo::getAll();
    // The ids are fixed now and captured by the completion: rows written while the upload is under
    // way are not among them and stay for the next one.
    QStringList ids;
    for (const UserBehaviorInfo &row : rows)
        ids.append(row.ID);
    auto *net = new X_Net(this);
    net->showLoading = false;
    net->completion = [this, ids](const QVariant &reply, bool succ, bool) {
        m_uploading = false;
        // Rows go only once the server has them; a failed upload keeps them for the next time.
        const bool ok = succ && reply.toMap().value(QStringLiteral("Code")).toString() == u"0000";
        if (ok)
            for (const QString &id : ids)
                UserBehaviorInfo::deleteBYID(id);
        Q_EMIT usageLogUploaded(ok);
    };
    // Covers a request that is destroyed without ever calling its completion; otherwise
    // m_uploading would stay true and block every later upload.
    connect(net, &QObject::destroyed, this, [this] { m_uploading = false; });
    net->RequestData(
        121, UsageLogUpload::params(rows, Kit::defaults().objectForKey(QStringLiteral("Sellerid"))));
}

// Asks the server for the seller's most recent login and posts the same downLine notice as a push
// would, so a login on another device is noticed even if no push came in.
void AppDelegate::checkRecentLogin()
{
    auto *net = new X_Net(this);
    net->showLoading = false;
    net->completion = [](const QVariant &reply, bool succ, bool) {
        const QVariantMap map = reply.toMap();
        if (!succ || map.value(QStringLiteral("Code")).toString() != u"0000")
            return;
        const QVariant data = map.value(QStringLiteral("Data"));
        if (ShareMethod::isEmpty(data))
            return;
        const QVariant content
            = ShareMethod::getArrayOrDic(data.toMap().value(QStringLiteral("content")));
        // Only a map can be read as a login record; an empty content, a list or a plain value ends
        // the check without a notice.
        if (ShareMethod::isEmpty(content) || content.typeId() != QMetaType::QVariantMap)
            return;
        const QVariantMap last = content.toMap();
        if (last.value(QStringLiteral("sn")).toString() != ShareMethod::getIOSUUID())
            postWithObject(QStringLiteral("downLine"),
                           last.value(QStringLiteral("platform")).toString());
    };
    net->RequestData(117,
                     { { QStringLiteral("FAction"), QStringLiteral("RecentLogin") },
                       { QStringLiteral("uid"), Singleton::shareInstance()->sellerIdText() } });
}

// The unread count goes onto the badge so that it shows while the application is not running;
// applicationDidBecomeActive sets it back to 0. With no seller logged in the badge stays as it is,
// but the socket is cut in both cases.
void AppDelegate::applicationWillTerminate()
{
    if (sellerLoggedIn()) {
        const int badge = MessageBaseInfo::getAllUnreadMessageCount(Singleton::shareInstance()->sellerIdText());
        Kit::AppBadge::setApplicationIconBadgeNumber(badge);
        Platform::PushClient::instance().setBadge(badge);
    }
    SingleSocketInstance::sharedInstance().cutOffSocket();
}

void AppDelegate::applicationDidReceiveMemoryWarning()
{
    // The whole shared cache set at start-up is dropped, so later requests cannot be answered from
    // it until it fills again.
    if (Kit::URLCache *cache = Kit::URLCache::sharedURLCache())
        cache->removeAllCachedResponses();
}
