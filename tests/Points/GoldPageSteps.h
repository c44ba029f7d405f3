#pragma once

// What the gold-ticket page tests share: a seeded account logged in with the local payment
// clients, the pages on the root view, typing into the selling page's inputs and the rows of a
// ticket table.
#include "../Checkout/PaymentTestSupport.h"
#include "Clocks.h"
#include "MineFixture.h"
#include "Waiting.h"

#include "App/AppDelegate.h"
#include "Common/Singleton.h"
#include "Kit/Label.h"
#include "Kit/TableView.h"
#include "Kit/TextView.h"
#include "Platform/AlipayClient.h"
#include "Platform/AppURLHandler.h"
#include "Platform/LocalAlipayClient.h"
#include "Platform/LocalWeChatClient.h"
#include "Platform/WeChatClient.h"
#include "sandbox/SeedAccounts.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QTextEdit>

#include <QTest>
#include <memory>

namespace GoldSteps {

// A fixture with the local payment clients and the application's road back from them.
struct Session : PaymentTest::LocalPaySession
{
    // Inside the seeded tickets' time of use (to the end of 2027, Beijing time).
    Session() { TestSupport::setClocks(TestSupport::seededWindowMoment()); }
    // Another seeded account takes over, as after a new login; the pages of the last one go.
    void logInAs(const Sandbox::SeedAccount &account)
    {
        f->closePagesBut(nullptr);
        f->storeLogin(account, 1);
    }
    qint64 sql(const QString &query) const { return f->sandbox.server().store().value(query).toLongLong(); }
};

using PaymentTest::pages;
using PaymentTest::topPage;
using PaymentTest::waitForPage;

inline void typeInto(Kit::TextView *view, const QString &text)
{
    view->becomeFirstResponder();
    QTest::keyClicks(view->editor(), text);
}

// Typing into an input and leaving it, as the selling page wants before it looks anything up.
inline void enter(Kit::TextView *view, const QString &text)
{
    typeInto(view, text);
    view->resignFirstResponder();
}

inline int rows(Kit::TableView *table)
{
    return table ? table->numberOfRowsInSection(0) : -1;
}

} // namespace GoldSteps
