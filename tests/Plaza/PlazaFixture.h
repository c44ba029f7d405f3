#pragma once

#include "../Home/HomeFixture.h"

#include "Common/Singleton.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Plaza/ShopFront/PGShopHotCollectView.h"
#include "Plaza/ShopFront/ShopInfoView.h"
#include "sandbox/Fault.h"

// The plaza's and shop fronts' tests: the home tab's fixture (a stored login or the guest, the
// analytics clients' test backends, the clock held still: the carousel and the empty shop's
// close run on it), and shop fronts opened as their callers open them.
struct PlazaFixture : HomeFixture
{
    PlazaFixture() { Kit::Toast::clearLastText(); }

    // The guest's own login (the shop front's requests are checked against it).
    void asGuest() { storeLogin(Sandbox::Seed::guest, 0); }

    ShopInfoView *openShop(const QVariant &vid)
    {
        auto *page = new ShopInfoView(Kit::Screen::bounds(), vid, 1);
        page->present(root());
        return page;
    }
    // The floors are shown and the grid's first page is in.
    static bool waitShown(ShopInfoView *page)
    {
        return TestSupport::waitFor([page] {
            return !page->MainTableView->isHidden() && page->CollectView->IsHaveData() && gridIdle(page);
        });
    }
    // No page of the grid is on its way.
    static bool gridIdle(ShopInfoView *page)
    {
        return page->CollectView->findChildren<X_Net *>().isEmpty();
    }
    static void loadMore(ShopInfoView *page) { page->MainTableView->refreshFooter()->beginRefreshing(); }
    static void pullDown(ShopInfoView *page) { page->MainTableView->refreshHeader()->beginRefreshing(); }
    QStringList sentLines(const QString &action) const
    {
        QStringList out;
        for (const QString &line : sandbox.server().recentLog()) {
            if (line.contains(QStringLiteral("action=") + action + QLatin1Char(' ')))
                out << line;
        }
        return out;
    }
    // Requests for a configuration value (the goods-page address, the customer-service list).
    int configRequests() const
    {
        int n = 0;
        for (const QString &line : sandbox.server().recentLog())
            n += line.contains(QStringLiteral(" GetConfigKey "));
        return n;
    }
    // Every request sent has been answered and what it queued has run.
    static bool quiet()
    {
        return TestSupport::roundTrip() && AccountPageFixture::settle() && TestSupport::roundTrip()
            && AccountPageFixture::settle() && TestSupport::runQueued();
    }
    // The page laid over `except` last: its placeholder name, or its class name; empty for none.
    QString topName(QWidget *except) const
    {
        QWidget *page = topPage(except);
        if (!page)
            return QString();
        auto *view = qobject_cast<Kit::View *>(page);
        auto *name = view ? qobject_cast<Kit::Label *>(view->viewWithTag(PlaceholderBody::NameTag)) : nullptr;
        return name ? name->text() : className(page);
    }
};
