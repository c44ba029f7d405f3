#pragma once

#include "LoggedInSeller.h"
#include "MineFixture.h"

#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Kit/TableViewCell.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <algorithm>

// The promotion pages' tests: a stored login of a seeded account and the pages opened as their
// openers open them.
struct PromotionFixture : MineFixture
{
    // Accounts of the partner tree (data/README.md): 1025 is a close partner of 1001 and has
    // 1001 as its promoter; 1013 has promoter 1003.
    static constexpr Sandbox::SeedAccount partner1025 { QLatin1StringView("13800001025"), QLatin1StringView("partner1025"),
                                                        QLatin1StringView("57C6435D2F5E25F48F71A8BA7CF211BA"), 1025, 0,
                                                        QLatin1StringView("730025") };
    static constexpr Sandbox::SeedAccount downline { QLatin1StringView("13800000013"), QLatin1StringView("downline123"),
                                                     QLatin1StringView("138D432D6E02D9DD21B5027061CCD253"), 1013, 1,
                                                     QLatin1StringView("131313") };

    explicit PromotionFixture(const Sandbox::SeedAccount &who = Sandbox::Seed::seller) { storeLogin(who, 0); }

    template<class Page, class... Args> Page *open(Args &&...args)
    {
        auto *page = new Page(std::forward<Args>(args)...);
        page->present(root());
        return page;
    }

    // Brings a row into view and answers its cell.
    static Kit::TableViewCell *cellAt(Kit::TableView *table, int row, int section = 0)
    {
        const auto path = Kit::IndexPath::indexPathForRow(row, section);
        const double maxY = std::max(0.0, table->contentSize().height() - table->frame().height());
        table->setContentOffset(QPointF(0, std::clamp(table->rectForRowAtIndexPath(path).top() - 100, 0.0, maxY)));
        QCoreApplication::processEvents();
        return table->cellForRowAtIndexPath(path);
    }

    static bool tapRow(Kit::TableView *table, int row)
    {
        Kit::TableViewCell *cell = cellAt(table, row);
        if (!cell)
            return false;
        TestSupport::click(cell);
        return true;
    }

    // The page laid last on the root view.
    template<class Page> Page *lastPage() const
    {
        const auto pages = root()->findChildren<Page *>(QString(), Qt::FindDirectChildrenOnly);
        return pages.isEmpty() ? nullptr : pages.last();
    }

    void delayNext(const QString &action, int ms)
    {
        Sandbox::Fault fault;
        fault.action = action;
        fault.mode = Sandbox::Fault::Mode::Delay;
        fault.delayMs = ms;
        fault.times = 1;
        sandbox.server().addFault(fault);
    }

    void screenshot(const QString &name) const { TestSupport::screenshot(window->window(), name); }
};
