#pragma once

#include "LoggedInSeller.h"
#include "Clocks.h"
#include "MineFixture.h"

#include "Common/Models/MineInfo.h"
#include "GoodsDetail/GuessLikeCollectView.h"
#include "Home/FirstPagerVC.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Platform/AnalyticsClient.h"
#include "Platform/TestAnalyticsClient.h"
#include "Waiting.h"
#include "sandbox/Fault.h"

// The home tab's tests: a stored login (or the guest), the page as the root controller makes
// it, and the analytics clients' test backends.
struct HomeFixture : MineFixture
{
    Platform::TestAnalyticsClient *first = nullptr;
    Platform::TestAnalyticsClient *second = nullptr;

    HomeFixture()
    {
        // The carousel turns on Kit::Clock: held still, a tap meets the picture the test expects.
        TestSupport::setClocks(QDateTime(QDate(2026, 5, 1), QTime(2, 0), Qt::UTC));
        first = new Platform::TestAnalyticsClient(QStringLiteral("first"));
        second = new Platform::TestAnalyticsClient(QStringLiteral("second"));
        Platform::AnalyticsClient::setFirst(std::unique_ptr<Platform::AnalyticsClient>(first));
        Platform::AnalyticsClient::setSecond(std::unique_ptr<Platform::AnalyticsClient>(second));
        first->startWithAppKey(QStringLiteral("k1"), QStringLiteral("AppStore"));
        second->startWithAppKey(QStringLiteral("k2"), QStringLiteral("AppStore"));
    }
    ~HomeFixture()
    {
        Platform::AnalyticsClient::setFirst(nullptr);
        Platform::AnalyticsClient::setSecond(nullptr);
    }

    void asGuest()
    {
        auto info = std::make_shared<MineInfo>();
        info->seller_id = 10;
        Singleton::shareInstance()->sellerInfo = info;
        Kit::UserDefaults::standardUserDefaults().setObject(10, QStringLiteral("Sellerid"));
    }

    FirstPagerVC *openHome()
    {
        auto *page = new FirstPagerVC(QRectF(0, 0, Kit::Screen::width(), FirstPagerVC::pageHeight()));
        page->loadViewIfNeeded();
        root()->addSubview(page);
        return page;
    }
    // Banners, both sections and their titles are in, and no request is open.
    static bool waitFilled(FirstPagerVC *page)
    {
        return TestSupport::waitFor([page] {
            return page->DataSource.size() == 2 && page->TitleSource.size() == 2
                && page->BannerScrollView && Singleton::shareInstance()->loadingCount() == 0;
        });
    }
    static void loadMore(FirstPagerVC *page)
    {
        page->MainTableView->refreshFooter()->beginRefreshing();
    }
    static void pullDown(FirstPagerVC *page)
    {
        page->MainTableView->refreshHeader()->beginRefreshing();
    }
    int sent(const QString &action) const
    {
        int n = 0;
        for (const QString &line : sandbox.server().recentLog())
            n += line.contains(QStringLiteral("action=") + action + QLatin1Char(' '));
        return n;
    }
};
