#pragma once

#include "AccountPageFixture.h"

#include "App/LoginKind.h"
#include "Common/PlaceholderBody.h"
#include "Common/Models/MineInfo.h"
#include "Kit/Keychain.h"
#include "Kit/Label.h"
#include "Kit/UserDefaults.h"
#include "sandbox/SeedAccounts.h"

// The personal-centre tests' helpers: a stored login of a seeded account (as the login page
// leaves it) and a look at the page the last action opened.
struct MineFixture : AccountPageFixture
{
    // The login values the login page stores, the request credentials they give, and the
    // summary the root controller holds before the page loads its own.
    void storeLogin(const Sandbox::SeedAccount &account, int isPass, bool storeSellerType = true)
    {
        auto &d = Kit::UserDefaults::standardUserDefaults();
        d.setObject(account.sellerId, QStringLiteral("Sellerid"));
        d.setObject(QString(account.mobile), QStringLiteral("mall_phone"));
        d.setObject(0, QStringLiteral("JoinInTYPE"));
        if (storeSellerType)
            d.setObject(account.sellerType, QStringLiteral("seller_type"));
        d.setObject(isPass, QStringLiteral("is_pass"));
        Kit::Keychain::setPassword(QStringLiteral("mall_md5_password"),
                                   QString(account.passwordMd5));
        ShareHeaderInfo::setCurrentHeaderInfo(LoginKind::headerInfoFor(LoginKind::readStored()));
        auto info = std::make_shared<MineInfo>();
        info->seller_id = account.sellerId;
        info->mobile = QString(account.mobile);
        Singleton::shareInstance()->sellerInfo = info;
    }

    // The page laid last on the root view (pages and presented screens), other than `except`.
    QWidget *topPage(QWidget *except) const
    {
        const auto children
            = root()->findChildren<Kit::View *>(QString(), Qt::FindDirectChildrenOnly);
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (*it != except && (*it)->findChild<Kit::Label *>() && !(*it)->isHidden()
                && QString::fromLatin1((*it)->metaObject()->className()) != u"Kit::View")
                return *it;
        }
        return nullptr;
    }
    static QString className(QWidget *page)
    {
        return page ? QString::fromLatin1(page->metaObject()->className()) : QString();
    }
    // What a placeholder page shows of the data it was given.
    static QString placeholderData(QWidget *page)
    {
        auto *view = qobject_cast<Kit::View *>(page);
        auto *label = view ? qobject_cast<Kit::Label *>(view->viewWithTag(PlaceholderBody::DataTag))
                           : nullptr;
        return label ? label->text() : QString();
    }
    // Closes every page but `keep`.
    void closePagesBut(QWidget *keep)
    {
        for (QWidget *child :
             root()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (child != keep)
                delete child;
        }
        flush();
    }
};
