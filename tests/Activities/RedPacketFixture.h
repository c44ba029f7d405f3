#pragma once

// The red-packet pages' tests: a stored login of a seeded seller (1155 with packets of every
// state and a statement across a month's end, 1156 with one packet of their own; 1001 runs a
// hand-out with receivers and records, 1002's is closed, 1003's not started), and helpers to
// wait for a page to finish its requests.
#include "MineFixture.h"

#include "Kit/AlertView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/TableView.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "sandbox/SeedAccounts.h"
#include "sandbox/Store.h"

struct RedPacketFixture : MineFixture
{
    static constexpr Sandbox::SeedAccount packetOwner { QLatin1StringView("13800001155"), QLatin1StringView("redpack155"),
        QLatin1StringView("AB58EFE6C49E2C7130F2217F4D27535F"), 1155, 0, QLatin1StringView("115555") };

    explicit RedPacketFixture(const Sandbox::SeedAccount &account = packetOwner)
    {
        storeLogin(account, 0);
        auto info = Singleton::shareInstance()->sellerInfo;
        info->seller_name = store().value(QStringLiteral("SELECT seller_name FROM sellers WHERE seller_id = ?"),
                                          { account.sellerId }).toString();
    }

    Sandbox::Store &store() const { return sandbox.server().store(); }

    qint64 redFen(qint64 seller = 1155) const
    {
        return store().value(QStringLiteral("SELECT red_amount FROM wallets WHERE seller_id = ?"), { seller }).toLongLong();
    }

    // No request of the page is on its way.
    static bool idle(QObject *page)
    {
        return TestSupport::waitFor([page] { return page->findChildren<X_Net *>().isEmpty(); }) && settle();
    }
    static bool footerSaysNoMore(Kit::TableView *table)
    {
        return table->refreshFooter() && table->refreshFooter()->state() == Kit::RefreshState::NoMoreData;
    }
    static QStringList sections(Kit::TableView *table)
    {
        QStringList shown;
        for (int s = 0; s < table->numberOfSections(); ++s)
            shown << QStringLiteral("%1:%2").arg(table->dataSource()->titleForHeaderInSection(table, s)).arg(table->numberOfRowsInSection(s));
        return shown;
    }

    // Counts posts of a notification while it lives.
    struct PostCounter
    {
        explicit PostCounter(const QString &name)
        {
            Kit::NotificationCenter::defaultCenter().addObserver(&observer, name, [this](const Kit::Notification &) { ++count; });
        }
        QObject observer;
        int count = 0;
    };
};
