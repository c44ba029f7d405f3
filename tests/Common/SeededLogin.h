#pragma once

#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Network/ShareHeaderInfo.h"
#include "Network/X_Net.h"
#include "TestSupport.h"
#include "sandbox/SeedAccounts.h"

#include <QtTest>
#include <memory>

// Logs the seeded seller in against the running sandbox as the start-up login does: its
// credentials in the request header, then its summary (request 52) kept in Singleton.
// Returns the summary, or nothing when the sandbox did not give one.
inline std::shared_ptr<MineInfo> logInSeededSeller()
{
    const Sandbox::SeedAccount &account = Sandbox::Seed::seller;
    ShareHeaderInfo::setCurrentHeaderInfo(ShareHeaderInfo::forLogin(
        QStringLiteral("0"), { QString(account.mobile), QString(account.passwordMd5), {}, {} }));
    std::shared_ptr<MineInfo> seller;
    bool answered = false;
    auto *net = new X_Net;
    net->showLoading = false;
    net->completion = [&](const QVariant &data, bool succ, bool) {
        answered = true;
        if (succ)
            seller = data.value<std::shared_ptr<MineInfo>>();
    };
    net->RequestData(52, { { QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info") },
                           { QStringLiteral("seller_id"), account.sellerId } });
    if (!TestSupport::waitFor([&] { return answered; }))
        return nullptr;
    Singleton::shareInstance()->sellerInfo = seller;
    return seller;
}
