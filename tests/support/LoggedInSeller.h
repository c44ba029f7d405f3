#pragma once

#include "AccountPageFixture.h"

#include "Account/LoginView.h"
#include "Common/UITextFieldSBar.h"
#include "Kit/Button.h"
#include "Kit/Screen.h"

#include <QLatin1StringView>

// Logs a seeded account in through the login page, as a user would, and waits until its
// summary and credentials are in place.
inline bool logInThroughLoginPage(AccountPageFixture &f, QLatin1StringView mobile,
                                  QLatin1StringView password)
{
    bool done = false;
    auto *login = new LoginView(Kit::Screen::bounds(), 0);
    login->setLoginViewBackBlock([&done](int r) { done = r == 1; });
    login->present(f.root());
    AccountPageFixture::typeInto(login->userNameField, QString(mobile));
    AccountPageFixture::typeInto(login->passWordField, QString(password));
    TestSupport::click(login->loginButton());
    const bool ok = TestSupport::waitFor([&] { return done; });
    AccountPageFixture::settle();
    AccountPageFixture::flush();
    return ok;
}

// Logs a seeded account in on the login page a gate has just laid over the root view, and waits
// until that page has gone.
inline bool logInOnOpenedLoginPage(AccountPageFixture &f, QLatin1StringView mobile,
                                   QLatin1StringView password)
{
    if (!TestSupport::waitFor([&f] { return !f.pages<LoginView>().isEmpty(); }))
        return false;
    LoginView *login = f.pages<LoginView>().first();
    AccountPageFixture::typeInto(login->userNameField, QString(mobile));
    AccountPageFixture::typeInto(login->passWordField, QString(password));
    TestSupport::click(login->loginButton());
    const bool gone = TestSupport::waitFor([&f] { return f.pages<LoginView>().isEmpty(); });
    AccountPageFixture::flush();
    return gone;
}

// The newest alert on screen (null when none).
inline Kit::AlertView *waitForAlert()
{
    if (!TestSupport::waitFor([] { return !Kit::AlertView::visibleAlerts().isEmpty(); }))
        return nullptr;
    return Kit::AlertView::visibleAlerts().last();
}

inline bool waitForToast(const QString &text)
{
    return TestSupport::waitFor([&] { return Kit::Toast::lastText() == text; });
}
