#pragma once

#include "LoggedInSeller.h"
#include "MineFixture.h"

#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Kit/TableViewCell.h"
#include "Shop/Setup/CustomDetailView.h"
#include "Shop/Setup/CustomManageView.h"
#include "Shop/Setup/HomePageView.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

// The shop pages' tests: a stored login of a seeded account and the dashboard, the customer list
// and a customer's page opened as their openers open them.
struct MyShopFixture : MineFixture
{
    explicit MyShopFixture(const Sandbox::SeedAccount &who = Sandbox::Seed::merchant, int isPass = 1)
    {
        storeLogin(who, isPass);
    }

    HomePageView *openDashboard()
    {
        auto *page = new HomePageView(Kit::Screen::bounds(), 1);
        page->present(root());
        return page;
    }

    // Waits for `count` overview replies and, when asked, a shop link.
    static bool waitDashboard(HomePageView *page, int overviews = 1, bool withLink = true)
    {
        return TestSupport::waitFor([=] {
            return page->overviewReplies >= overviews && (!withLink || page->linkReplies >= 1);
        });
    }

    CustomManageView *openCustomers()
    {
        auto *page = new CustomManageView(Kit::Screen::bounds(), 1);
        page->present(root());
        page->loadAndRefreshData();
        return page;
    }

    static bool waitRows(CustomManageView *page, int count)
    {
        return TestSupport::waitFor([=] {
            return page->rows().size() == count && page->replies >= page->requests;
        });
    }

    // The customer page of a customer as the list hands it over.
    CustomDetailView *openCustomer(int customId)
    {
        CustomManageView *list = openCustomers();
        if (!TestSupport::waitFor([&] { return list->replies >= 1; }))
            return nullptr;
        for (int page = 0; page < 3; ++page) {
            for (const auto &info : list->rows())
                if (info->customId == customId) {
                    auto *detail = new CustomDetailView(Kit::Screen::bounds(),
                                                        QVariantList { 1, 0, QVariant::fromValue(info) });
                    detail->present(root());
                    return detail;
                }
            const int before = list->replies;
            list->CMTableView->refreshFooter()->beginRefreshing();
            if (!TestSupport::waitFor([&] { return list->replies > before; }))
                return nullptr;
        }
        return nullptr;
    }

    static QStringList orderNumbers(CustomDetailView *page)
    {
        QStringList out;
        for (const auto &order : page->orders())
            out << order->order_no;
        return out;
    }

    static QList<int> customerIds(CustomManageView *page)
    {
        QList<int> out;
        for (const auto &info : page->rows())
            out << info->customId;
        return out;
    }

    // Brings a row into view and answers its cell.
    static Kit::TableViewCell *cellAt(Kit::TableView *table, int row)
    {
        const auto path = Kit::IndexPath::indexPathForRow(row, 0);
        const double maxY = std::max(0.0, table->contentSize().height() - table->frame().height());
        table->setContentOffset(
            QPointF(0, std::clamp(table->rectForRowAtIndexPath(path).top() - 100, 0.0, maxY)));
        QCoreApplication::processEvents();
        return table->cellForRowAtIndexPath(path);
    }

    // A tap on a row, as a finger would.
    static bool tapRow(Kit::TableView *table, int row)
    {
        Kit::TableViewCell *cell = cellAt(table, row);
        if (!cell)
            return false;
        TestSupport::click(cell);
        return true;
    }

    // The page laid last on the root view, other than `except`.
    ShareView *openedPage(QWidget *except) const
    {
        const auto children = root()->findChildren<ShareView *>(QString(), Qt::FindDirectChildrenOnly);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (*it != except)
                return *it;
        return nullptr;
    }

    // A screenshot of the window once every picture in it has come in (or failed).
    static void screenshotLoaded(QWidget *window, const QString &name)
    {
        QVERIFY(TestSupport::waitFor([window] {
            QCoreApplication::processEvents();
            for (auto *image : window->findChildren<Kit::ImageView *>())
                if (image->isLoadingImage())
                    return false;
            return MineFixture::settle(1);
        }));
        TestSupport::screenshot(window, name);
    }

    template<class Page> Page *topPageOf() const
    {
        const auto list = root()->findChildren<Page *>(QString(), Qt::FindDirectChildrenOnly);
        return list.isEmpty() ? nullptr : list.last();
    }
};
