#pragma once

#include "AccountPageFixture.h"
#include "TestSupport.h"

#include "Checkout/MySubmitOrderView.h"
#include "Checkout/PayDetailView.h"
#include "Checkout/SubmitOrderView.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Platform/SandboxSheet.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QDateTime>
#include <QPushButton>
#include <QTimeZone>
#include <QtTest>

// The steps of a purchase as a user makes them, from the confirmation page to the paid result,
// for tests that walk a whole purchase against the sandbox.
namespace PurchaseSteps {

// Noon in Beijing on a day every seeded window is open, and a default delivery address of the
// seller account 1001.
inline void prepareSeller(Sandbox::Server &server)
{
    server.setNow(QDateTime(QDate(2026, 12, 17), QTime(4, 0), QTimeZone::utc()));
    server.store().exec(QStringLiteral("INSERT INTO addresses (id, user_id, accept_name, zip, province, city, area,"
                                       " address, mobile, is_default) VALUES (190901, 1001, '李四', '310000', 330000,"
                                       " 330100, 330106, '文一路 1 号', '13800000001', 1)"));
}

// Taps once no request is open (the loading indicator takes touches meanwhile).
inline void tap(QWidget *widget)
{
    QVERIFY(widget);
    QVERIFY(AccountPageFixture::settle());
    TestSupport::click(widget);
}

// On the confirmation page that opened: waits for its address and amounts and taps "确认";
// the cashier of the new order, or null when it did not open.
inline SubmitOrderView *confirmOrder(const AccountPageFixture &f)
{
    if (!TestSupport::waitFor([&f] { return !f.pages<MySubmitOrderView>().isEmpty(); }))
        return nullptr;
    MySubmitOrderView *confirm = f.pages<MySubmitOrderView>().first();
    if (!TestSupport::waitFor([confirm] { return confirm->chooseAddressInfo && confirm->Amounts.accountArrived(); }))
        return nullptr;
    if (!AccountPageFixture::settle())
        return nullptr;
    TestSupport::click(confirm->SubmitBtn);
    if (!TestSupport::waitFor([&f] { return !f.pages<SubmitOrderView>().isEmpty(); }))
        return nullptr;
    return f.pages<SubmitOrderView>().first();
}

// On the cashier: Alipay, paid on the sandbox sheet; the result page once it says "支付成功",
// or null.
inline PayDetailView *payWithAlipay(const AccountPageFixture &f, SubmitOrderView *cashier)
{
    Kit::Button *alipay = nullptr;
    if (!TestSupport::waitFor([cashier, &alipay] {
            for (Kit::Button *button : cashier->channelButtons)
                if (button->tag() == 7)
                    alipay = button;
            return alipay != nullptr;
        }))
        return nullptr;
    if (!AccountPageFixture::settle())
        return nullptr;
    TestSupport::click(alipay);
    if (!TestSupport::waitFor([] { return Platform::SandboxSheet::visibleSheet() != nullptr; }))
        return nullptr;
    TestSupport::click(Platform::SandboxSheet::visibleSheet()->buttonWithTitle(QStringLiteral("支付")));
    if (!TestSupport::waitFor([&f] {
            const auto results = f.pages<PayDetailView>();
            return !results.isEmpty() && results.last()->label1->text() == QStringLiteral("支付成功");
        }))
        return nullptr;
    return f.pages<PayDetailView>().last();
}

} // namespace PurchaseSteps
