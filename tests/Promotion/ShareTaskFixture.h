#pragma once

// The share-task and novice-task pages' tests: a stored login of seller 1001, the sandbox, the
// local share client with WeChat and QQ on the phone, and looks into the sandbox's state.
#include "MineFixture.h"

#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/TableView.h"
#include "Kit/TableViewCell.h"
#include "Kit/Toast.h"
#include "Platform/TestShareLoginClient.h"
#include "sandbox/SeedAccounts.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

struct ShareTaskFixture : MineFixture
{
    ShareTaskFixture()
    {
        storeLogin(Sandbox::Seed::seller, 0);
        social->setQQInstalled(true);
    }

    Sandbox::Store &store() { return sandbox.server().store(); }
    qint64 number(const QString &sql, const QVariantList &args = {}) { return store().value(sql, args).toLongLong(); }
    qint64 score() { return number(QStringLiteral("SELECT score FROM sellers WHERE seller_id = 1001")); }
    qint64 walletFen(const QString &column)
    {
        return number(QStringLiteral("SELECT %1 FROM wallets WHERE seller_id = 1001").arg(column));
    }
    qint64 surplus(qint64 sid)
    {
        return number(QStringLiteral("SELECT surplus_number FROM share_tasks WHERE sid = ?"), {sid});
    }
    // Requests of one action the sandbox has answered so far.
    int requestsOf(const QString &action)
    {
        int n = 0;
        for (const QString &line : sandbox.server().recentLog())
            n += line.contains(QStringLiteral(" action=%1 ").arg(action)) ? 1 : 0;
        return n;
    }
};
