#pragma once

// The statement pages' tests: a stored login of a seeded seller whose summary carries its
// wallet figures, the device in Beijing's zone (the month sections follow the device's zone),
// and the pull-down and load-more of a list as a finger would start them.
#include "WalletFixture.h"

#include "HeldReply.h"
#include "SeedMonths.h"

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

    // The seeded month N months before the sandbox's day, as a title ("yyyy年MM月") or in a format.
    QString month(int before, const QString &format = QStringLiteral("yyyy年MM月"))
    {
        return TestSupport::seededMonth(sandbox.server().store(), before, format);
    }
    // The sections a statement shows of the seeded months: {{1, 2}} is the month before the
    // sandbox's with two rows.
    QStringList monthSections(std::initializer_list<std::pair<int, int>> months)
    {
        QStringList shown;
        for (const auto &[before, rows] : months)
            shown << QStringLiteral("%1:%2").arg(month(before)).arg(rows);
        return shown;
    }

    // The number of the seeded month at this offset from the sandbox's (-3: three months before).
    int monthNumber(int offset) { return QDate::fromString(month(-offset, QStringLiteral("yyyy-MM-01")), Qt::ISODate).month(); }
    // The sections of a list by month number (December first, years together) whose entries lie
    // in the seeded months at these offsets from the sandbox's.
    QStringList monthNumberSections(std::initializer_list<int> offsets)
    {
        QMap<int, int> entries;
        for (int offset : offsets)
            ++entries[monthNumber(offset)];
        QStringList shown;
        for (int number = 12; number >= 1; --number) {
            if (entries.contains(number))
                shown << QStringLiteral("%1月:%2").arg(number).arg(entries.value(number));
        }
        return shown;
    }
    // The section of a list by month number that holds the seeded month at this offset; -1 without.
    int sectionOfMonth(Kit::TableView *table, int offset)
    {
        const QString title = QStringLiteral("%1月").arg(monthNumber(offset));
        for (int s = 0; s < table->numberOfSections(); ++s) {
            if (table->dataSource()->titleForHeaderInSection(table, s) == title)
                return s;
        }
        return -1;
    }

    DeviceZone zone;
};
