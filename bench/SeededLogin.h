#pragma once

// What the benchmarks against the sandbox share: a seeded account's stored login, as the login
// page leaves it, so that the pages ask in its name.

#include "App/LoginKind.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Keychain.h"
#include "Kit/UserDefaults.h"
#include "Network/ShareHeaderInfo.h"
#include "sandbox/SeedAccounts.h"

#include <memory>

// The login values, the request credentials they give and the summary the pages read.
inline void storeSeededLogin(const Sandbox::SeedAccount &account)
{
    Kit::defaults().setObject(account.sellerId, QStringLiteral("Sellerid"));
    Kit::defaults().setObject(QString(account.mobile), QStringLiteral("mall_phone"));
    Kit::defaults().setObject(0, QStringLiteral("JoinInTYPE"));
    Kit::Keychain::setPassword(QStringLiteral("mall_md5_password"), QString(account.passwordMd5));
    ShareHeaderInfo::setCurrentHeaderInfo(LoginKind::headerInfoFor(LoginKind::readStored()));
    auto info = std::make_shared<MineInfo>();
    info->seller_id = account.sellerId;
    Singleton::shareInstance()->sellerInfo = info;
}
