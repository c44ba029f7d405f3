#pragma once

#include "Account/LoginView.h"
#include "Common/Community/ShareMethod.h"
#include "Kit/AlertView.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Clock.h"
#include "Kit/Settings.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "Network/NetworkOperation.h"
#include "Network/ShareHeaderInfo.h"
#include "Platform/ShareLoginClient.h"
#include "Platform/TestShareLoginClient.h"
#include "Platform/TestWeChatClient.h"
#include "SandboxFixture.h"
#include "TestSupport.h"
#include "Waiting.h"
#include "sandbox/Server.h"

#include <QLineEdit>
#include <QtTest>
#include <memory>

// One account page test: a sandbox, a fresh window and stores, the outside clients' test
// backends, and helpers to type and find pages as a user would.
struct AccountPageFixture
{
    TestSupport::SandboxFixture sandbox;
    std::unique_ptr<TestSupport::RootWindow> window;
    Platform::TestShareLoginClient *social = nullptr;
    // Round trips quiet() sent to the services.
    qint64 roundTrips = 0;

    AccountPageFixture()
    {
        window = std::make_unique<TestSupport::RootWindow>();
        Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), sandbox.servicesUrl());
        Kit::setAnimationsFinishAtOnce(true);
        Singleton::shareInstance()->reset();
        ShareHeaderInfo::setCurrentHeaderInfo(nullptr);
        Kit::Toast::clearLastText();
        auto client = std::make_unique<Platform::TestShareLoginClient>();
        social = client.get();
        Platform::ShareLoginClient::setInstance(std::move(client));
        auto wechat = std::make_unique<Platform::TestWeChatClient>();
        wechat->setInstalled(true);
        Platform::WeChatClient::setApi(std::move(wechat));
    }

    ~AccountPageFixture()
    {
        window.reset();
        Platform::ShareLoginClient::setInstance(nullptr);
        Platform::WeChatClient::setApi(nullptr);
        NetworkOperation::setTimeoutsForTesting(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
        Kit::Clock::useSystemClock();
    }

    Kit::View *root() const { return window->root(); }

    // Focuses the field as a tap would and types into it key by key.
    static void typeInto(Kit::TextField *field, const QString &text)
    {
        field->becomeFirstResponder();
        // Chinese text arrives as an input method's commit, ASCII as key presses.
        bool ascii = true;
        for (const QChar c : text)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(field->editor(), text);
        else
            field->insertText(text);
    }

    template<class Page> QList<Page *> pages() const
    {
        return root()->findChildren<Page *>();
    }

    // Waits until no request is open (the loading indicator counts them).
    static bool settle(int timeoutMs = TestSupport::waitLimitMs)
    {
        return TestSupport::waitFor([] { return Singleton::shareInstance()->loadingCount() == 0; }, timeoutMs);
    }

    // Waits until the pages have nothing more to send: no request is open, and twice in a row a
    // round trip to the services and a queued turn after it bring no request of the pages'
    // (a reply that starts the next request of a chain shows as one more). Markers only, no
    // fixed time. False when that never happens within the limit.
    bool quiet()
    {
        int calm = 0;
        while (calm < 2) {
            if (!settle())
                return false;
            const qint64 before = sandbox.server().requestCount();
            const bool answered = TestSupport::roundTrip() && TestSupport::runQueued() && settle();
            ++roundTrips;
            if (!answered)
                return false;
            calm = sandbox.server().requestCount() == before + 1 ? calm + 1 : 0;
            if (roundTrips > 1000)
                return false; // a page that never stops sending
        }
        return true;
    }

    // Requests the services received from the pages: the round trips of quiet() left out.
    qint64 pageRequests() const { return sandbox.server().requestCount() - roundTrips; }

    // Lets queued deletions run, so that closed pages are gone.
    static void flush()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};
