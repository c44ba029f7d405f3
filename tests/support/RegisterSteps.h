#pragma once

#include "AccountPageFixture.h"
#include "TestSupport.h"

#include "Account/LoginView.h"
#include "Account/RegisterView.h"
#include "Kit/Screen.h"

#include <QList>

// The login page and the steps of the registration it opens, as the registration tests walk
// them: the newest step is the one on top.
namespace RegisterSteps {

// A login page on the fixture's root, its back-block results appended to `results`.
inline LoginView *openLogin(AccountPageFixture &f, QList<int> &results)
{
    auto *page = new LoginView(Kit::Screen::bounds(), 0);
    page->setLoginViewBackBlock([&results](int r) { results.append(r); });
    page->present(f.root());
    return page;
}

inline RegisterView *top(AccountPageFixture &f)
{
    RegisterView *top = nullptr;
    for (RegisterView *step : f.pages<RegisterView>()) {
        if (!top || step->superType > top->superType)
            top = step;
    }
    return top;
}

// The step once it is on top and its slide-in (with its touch mask) has ended; the phone step
// also once it shows its region. Null when it never comes.
inline RegisterView *waitFor(AccountPageFixture &f, int superType)
{
    auto arrived = [&f, superType] {
        RegisterView *step = top(f);
        return step && step->superType == superType && !step->maskView
            && (superType != RegisterView::PhoneStep || !step->PhoneAreaTitleArr.isEmpty());
    };
    TestSupport::waitFor(arrived);
    AccountPageFixture::settle();
    return arrived() ? top(f) : nullptr;
}

// From the login page's 找回密码 to the reset's second step, the phone sent and the code and the
// new password typed twice; its button is left to the caller. Null when a step never comes.
inline RegisterView *fillPasswordReset(AccountPageFixture &f, LoginView *login, const QString &phone,
                                       const QString &code, const QString &password)
{
    TestSupport::click(login->viewWithTag(1202));
    RegisterView *phoneStep = waitFor(f, 4);
    if (!phoneStep)
        return nullptr;
    AccountPageFixture::typeInto(phoneStep->phoneField, phone);
    TestSupport::click(phoneStep->mainButton());
    RegisterView *codeStep = waitFor(f, 5);
    if (!codeStep)
        return nullptr;
    AccountPageFixture::typeInto(codeStep->codeField, code);
    AccountPageFixture::typeInto(codeStep->passwordField, password);
    AccountPageFixture::typeInto(codeStep->cPasswordField, password);
    return codeStep;
}

} // namespace RegisterSteps
