#pragma once

#include "App/AppLifeCycle.h"
#include "Platform/WeChatClient.h"

#include <QObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>

namespace Kit {
class Label;
class MainWindow;
class View;
struct LocalNotification;
}
namespace Platform {
class IMClient;
}
class AppInstanceChannel;
class ViewController;

// The application delegate: prepares everything that lives for the whole process (local tables,
// push banner, root controller, push, analytics, share and chat clients, URL cache) and then
// receives the system's events: notifications, URLs opened in the application, WeChat answers
// and the life-cycle changes of the window.
class AppDelegate : public QObject, public Platform::WXApiDelegate
{
    Q_OBJECT

public:
    // Launch options: "remoteNotification" (the payload that launched the application) and
    // "localNotification" (the user information of a local notification that did).
    static const QString RemoteNotificationKey;
    static const QString LocalNotificationKey;
    // Posted with {"path": file} when the Device menu picks a photo: the picture the machine's
    // camera stand-in shows to the page that reads pictures (the scanner).
    static const QString DevicePhotoPickedNotification;

    explicit AppDelegate(Kit::MainWindow *window, QObject *parent = nullptr);
    ~AppDelegate() override;

    // The delegate of the running application (null before one is made).
    static AppDelegate *sharedDelegate();
    // What the start holds back until its first page is drawn, or until it stops to ask the
    // user: the network information (a plugin to load) and the page-view log's writes.
    static void holdStartWork();
    static void releaseStartWork();

    bool didFinishLaunchingWithOptions(const QVariantMap &launchOptions);
    void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken);

    // Receipt of notifications.
    void didReceiveRemoteNotification(const QVariantMap &payload);
    void networkDidReceiveMessage(const QVariantMap &userInfo);
    void didReceiveLocalNotification(const Kit::LocalNotification &notification);

    // The in-app banner.
    void initRemoteNoticView();
    void moveViewWhenHavePush(const QString &text);
    void noticeViewBack();
    void notifyClicked();

    void clearTypeID();
    void addLocalNotify();

    // URLs opened in the application.
    bool handleOpenURL(const QUrl &url);
    bool openURL(const QString &urlText);

    // WeChat.
    void onResp(const Platform::WXBaseResp &resp) override;
    // Exchanges the authorisation code just received (held in memory only, and dropped once
    // sent) for an access token.
    void getAccess_token();
    // Stores the answer of WeChat's token service (main thread); nothing for an empty answer.
    void storeAccessToken(const QByteArray &answer);

    // Life cycle.
    void applicationWillResignActive();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    void applicationDidBecomeActive();
    void applicationWillTerminate();
    void applicationDidReceiveMemoryWarning();

    // The usage-log upload and the recent-login check of becoming active.
    void uploadUsageLog();
    void checkRecentLogin();
    // Also while the start's upload waits for the home tab's first frame.
    bool isUploadingUsageLog() const { return m_uploading || m_uploadWaiting; }

    Kit::MainWindow *window() const { return m_window; }
    ViewController *rootViewController() const { return m_root; }
    AppLifeCycle &lifeCycle() { return m_lifeCycle; }
    bool isActive() const { return m_lifeCycle.isActive(); }

    // The banner band and its label; the label's tag is the announced Typeid + 20000.
    QPointer<Kit::View> view;
    QPointer<Kit::Label> labelNotify;
    // The Typeid of a pending jump; 0 means none ("typeid" is a word of C++).
    int typeID = 0;
    Platform::IMClient *ywIMKit = nullptr;

    // Listens for URLs that later starts of this edition hand over (mall --open-url).
    bool listenForOtherStarts(QString *error = nullptr);

    static constexpr qint64 urlCacheMemoryCapacity = 1048576;
    static constexpr qint64 urlCacheDiskCapacity = 5242880;
    static constexpr int bannerTagOffset = 20000;
    static constexpr int bannerHeight = 64;

Q_SIGNALS:
    // The usage-log upload was answered; ok tells whether its rows were deleted.
    void usageLogUploaded(bool ok);

private:
    void handlePushPayload(const QVariantMap &payload, bool message);
    void scheduleClear(int ms);
    void startPush(const QVariantMap &launchOptions);
    void startOutsideClients();
    // Runs `work` once the start's first page is on screen (at once when it is already): for
    // what that page does not show.
    void whenStartDrawn(std::function<void()> work);
    void startDrawn();

    Kit::MainWindow *m_window = nullptr;
    ViewController *m_root = nullptr;
    AppLifeCycle m_lifeCycle;
    AppInstanceChannel *m_channel = nullptr;
    bool m_uploading = false;
    bool m_uploadWaiting = false;
    bool m_startDrawn = false;
    QList<std::function<void()>> m_afterStart;
    QString m_wxCode; // the WeChat authorisation code waiting for its exchange
};
