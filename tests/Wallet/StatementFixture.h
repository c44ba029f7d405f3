#pragma once

// The statement pages' tests: a stored login of a seeded seller whose summary carries its
// wallet figures, the device in Beijing's zone (the month sections follow the device's zone),
// and the pull-down and load-more of a list as a finger would start them.
#include "WalletFixture.h"

#include "HeldReply.h"

#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "DeviceZone.h"
#include "Kit/Animation.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Network/NetworkItemBase.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"

struct StatementFixture : WalletFixture
{
    explicit StatementFixture(const Sandbox::SeedAccount &account = Sandbox::Seed::seller)
        : WalletFixture(account)
        , zone("Asia/Shanghai")
    {
        Kit::setAnimationsFinishAtOnce(true);
        // The summary's figures as the personal centre loaded them.
        const QVariantMap w = sandbox.server().store().one(QStringLiteral("SELECT * FROM wallets WHERE seller_id = ?"),
                                                           { account.sellerId });
        const auto yuan = [&w](const char *column) {
            return QVariant(QString::number(w.value(QLatin1String(column)).toLongLong() / 100.0, 'f', 2));
        };
        auto info = Singleton::shareInstance()->sellerInfo;
        info->usableIncome = yuan("usableIncome");
        info->last_earn = yuan("last_earn");
        info->usableCommission = yuan("usableCommission");
        info->last_commission = yuan("last_commission");
        info->allIncome = yuan("allIncome");
        info->allCommission = yuan("allCommission");
        info->seller_name = sandbox.server().store().value(QStringLiteral("SELECT seller_name FROM sellers WHERE seller_id = ?"),
                                                           { account.sellerId }).toString();
    }

    static void pullDown(Kit::TableView *table) { table->refreshHeader()->beginRefreshing(); }
    static void loadMore(Kit::TableView *table) { table->refreshFooter()->beginRefreshing(); }
    static bool footerSaysNoMore(Kit::TableView *table)
    {
        return table->refreshFooter() && table->refreshFooter()->state() == Kit::RefreshState::NoMoreData;
    }

    // The next answer of that action fails with a code ("服务繁忙").
    void failNext(const QString &action)
    {
        Sandbox::Fault fault;
        fault.action = action;
        fault.mode = Sandbox::Fault::Mode::Code;
        fault.times = 1;
        sandbox.server().addFault(fault);
    }

    // The next answer of that action comes late: a next page still out when the user pulls
    // from the top.
    void holdNext(const QString &action)
    {
        TestSupport::holdNextReply(sandbox.server(), action);
    }
    // Every request of the page has delivered its reply (a request is the page's child until then).
    static bool repliesIn(QObject *page)
    {
        return TestSupport::waitFor([page] { return page->findChildren<NetworkItemBase *>().isEmpty(); });
    }

    // The section titles and row counts of a table: "2016年06月:2".
    static QStringList sections(Kit::TableView *table)
    {
        QStringList shown;
        for (int s = 0; s < table->numberOfSections(); ++s)
            shown << QStringLiteral("%1:%2").arg(table->dataSource()->titleForHeaderInSection(table, s)).arg(table->numberOfRowsInSection(s));
        return shown;
    }

    DeviceZone zone;
};
