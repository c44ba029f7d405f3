#pragma once

// The wallet pages' tests: a stored login of a seeded seller, a sandbox, and helpers to find
// the pages and what they show.
#include "MineFixture.h"

#include "Kit/AlertView.h"
#include "Kit/Label.h"
#include "Kit/TableView.h"
#include "Kit/TableViewCell.h"
#include "Kit/Toast.h"
#include "sandbox/SeedAccounts.h"
#include "sandbox/Store.h"

struct WalletFixture : MineFixture
{
    explicit WalletFixture(const Sandbox::SeedAccount &account = Sandbox::Seed::seller)
    {
        storeLogin(account, 0);
    }

    // The newest page of that class on the root view, or null.
    template<class Page> Page *newest() const
    {
        const QList<Page *> all = pages<Page>();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (!(*it)->isHidden())
                return *it;
        }
        return nullptr;
    }
    template<class Page> Page *waitForPage() const
    {
        Page *page = nullptr;
        TestSupport::waitFor([&] { return (page = newest<Page>()) != nullptr; });
        return page;
    }

    // The text of the label with that tag in a table's cell.
    static QString cellText(Kit::TableView *table, int section, int row, int tag)
    {
        Kit::TableViewCell *cell = table->cellForRowAtIndexPath({ section, row });
        auto *label = cell ? qobject_cast<Kit::Label *>(cell->contentView()->viewWithTag(tag)) : nullptr;
        return label ? label->text() : QString();
    }

    qint64 walletFen(const QString &column, qint64 seller = 1001)
    {
        return sandbox.server()
            .store()
            .value(QStringLiteral("SELECT %1 FROM wallets WHERE seller_id = ?").arg(column), { seller })
            .toLongLong();
    }

    static bool alertSays(const QString &text)
    {
        return TestSupport::waitFor([&] {
            for (Kit::AlertView *alert : Kit::AlertView::visibleAlerts()) {
                if (alert->title() == text || alert->message() == text)
                    return true;
            }
            return false;
        });
    }
    static Kit::AlertView *alertTagged(int tag)
    {
        Kit::AlertView *found = nullptr;
        TestSupport::waitFor([&] {
            for (Kit::AlertView *alert : Kit::AlertView::visibleAlerts()) {
                if (alert->tag() == tag)
                    found = alert;
            }
            return found != nullptr;
        });
        return found;
    }
};
