#pragma once

#include "App/AppDelegate.h"
#include "App/ViewController.h"
#include "Kit/MainWindow.h"
#include "SandboxFixture.h"

#include <QVariantMap>
#include <memory>

#include "App/TabBarLayout.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/ImageView.h"
#include "Kit/Settings.h"
#include "Kit/UserDefaults.h"
#include "Network/ShareHeaderInfo.h"
#include "Platform/IMClient.h"
#include "Platform/PushClient.h"
#include "Platform/TestIMClient.h"
#include "Platform/TestPushClient.h"
#include "TestSupport.h"
#include "sandbox/Server.h"
#include <QtTest>

namespace Platform {
class TestPushClient;
class TestIMClient;
}

// The program's real start-up against a fresh sandbox in an offscreen window: fresh stores,
// test backends of the push and chat clients, animations that finish at once. The guide is
// passed ("FirstLogin" 1) unless a test says otherwise.
class StartUpFixture
{
public:
    explicit StartUpFixture(bool firstLaunch = false);
    ~StartUpFixture();

    void launch(const QVariantMap &launchOptions = {});
    // Waits for the splash ad (true) or for the start to end without one.
    bool waitForAd();
    void skipAd();
    // Launch, skip the ad, wait for the tab bar.
    bool launchToTabBar(const QVariantMap &launchOptions = {});
    bool waitForLoginOK(int count = 1);

    Kit::MainWindow &window() { return *m_window; }
    AppDelegate &delegate() { return *m_delegate; }
    ViewController &root() { return *m_delegate->rootViewController(); }
    TestSupport::SandboxFixture &sandbox() { return *m_sandbox; }
    Platform::TestPushClient &push() { return *m_push; }
    Platform::TestIMClient &im() { return *m_im; }

    // The tab page shown now (not hidden), by tag; null when none.
    Kit::View *shownTabPage() const;
    // The topmost page of a class over the root view, or null.
    template<class T> T *topPage() const
    {
        const QList<QWidget *> views = m_window->rootView()->subviews();
        for (auto it = views.rbegin(); it != views.rend(); ++it)
            if (auto *page = qobject_cast<T *>(*it))
                return page;
        return nullptr;
    }
    int selectedTab() const;
    // Requests the sandbox received for an action key.
    int requestsFor(const QString &action) const;

private:
    std::unique_ptr<TestSupport::SandboxFixture> m_sandbox;
    std::unique_ptr<Kit::MainWindow> m_window;
    std::unique_ptr<AppDelegate> m_delegate;
    Platform::TestPushClient *m_push = nullptr;
    Platform::TestIMClient *m_im = nullptr;
};

// One test program includes this once: the definitions are inline.
inline StartUpFixture::StartUpFixture(bool firstLaunch)
{
    m_sandbox = std::make_unique<TestSupport::SandboxFixture>();
    TestSupport::freshStores();
    Kit::setAnimationsFinishAtOnce(true);
    Singleton::shareInstance()->reset();
    ShareHeaderInfo::setCurrentHeaderInfo(nullptr);
    auto push = std::make_unique<Platform::TestPushClient>();
    m_push = push.get();
    Platform::PushClient::setInstance(std::move(push));
    auto im = std::make_unique<Platform::TestIMClient>();
    m_im = im.get();
    Platform::IMClient::setSharedInstance(std::move(im));
    if (!firstLaunch)
        Kit::UserDefaults::standardUserDefaults().setObject(1, QStringLiteral("FirstLogin"));
    m_window = std::make_unique<Kit::MainWindow>();
    m_window->show();
    (void)QTest::qWaitForWindowExposed(m_window.get(), TestSupport::waitLimitMs);
    m_delegate = std::make_unique<AppDelegate>(m_window.get());
    ViewController::systemURLOpener() = [](const QUrl &) { return true; };
}

inline StartUpFixture::~StartUpFixture()
{
    m_delegate.reset();
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Platform::PushClient::setInstance(nullptr);
    Platform::IMClient::setSharedInstance(nullptr);
    Singleton::shareInstance()->reset();
    Kit::Clock::useSystemClock();
}

inline void StartUpFixture::launch(const QVariantMap &launchOptions)
{
    m_delegate->didFinishLaunchingWithOptions(launchOptions);
}

inline bool StartUpFixture::waitForAd()
{
    TestSupport::waitFor([this] { return root().adsimg || root().loginOKCount() > 0; });
    return !root().adsimg.isNull();
}

inline void StartUpFixture::skipAd()
{
    if (!root().adsimg)
        return;
    // The close icon's skip button ("跳过").
    for (auto *button : root().adsimg->findChildren<Kit::Button *>())
        if (button->title() == u"跳过") {
            TestSupport::click(button);
            return;
        }
}

inline bool StartUpFixture::waitForLoginOK(int count)
{
    return TestSupport::waitFor([this, count] { return root().loginOKCount() >= count; });
}

inline bool StartUpFixture::launchToTabBar(const QVariantMap &launchOptions)
{
    launch(launchOptions);
    if (waitForAd())
        skipAd();
    // The loading indicator takes the touches while the checks after the login run.
    return waitForLoginOK()
        && TestSupport::waitFor([] { return Singleton::shareInstance()->loadingCount() == 0; });
}

inline Kit::View *StartUpFixture::shownTabPage() const
{
    for (QWidget *child : m_window->rootView()->subviews())
        if (auto *view = qobject_cast<Kit::View *>(child);
            view && TabBarLayout::isPageTag(view->tag()) && !view->isHidden())
            return view;
    return nullptr;
}

inline int StartUpFixture::selectedTab() const
{
    const auto &buttons = m_delegate->rootViewController()->homeBtnArray;
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->currentTitleColor() == TabBarLayout::selectedTitleColor())
            return i;
    return -1;
}

inline int StartUpFixture::requestsFor(const QString &action) const
{
    int n = 0;
    for (const QString &line : m_sandbox->server().recentLog())
        if (line.contains(QStringLiteral("action=") + action + QLatin1Char(' ')))
            ++n;
    return n;
}
