#pragma once

#include "AccountPageFixture.h"
#include "TestSupport.h"

#include "Checkout/MySubmitOrderView.h"
#include "Checkout/PayDetailView.h"
#include "Checkout/SubmitOrderView.h"
#include "Common/Models/PMInfo.h"
#include "GoodsDetail/GoodsDetailSizeSelectView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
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

// The goods page of the tea gift box 120001, as a tile opens it: "立即购买", then the panel's
// buy button for one piece of the first spec; the confirmation page opens next.
inline void buyNowFromGoodsPage(const AccountPageFixture &f)
{
    auto info = std::make_shared<PMInfo>();
    info->good_id = 120001;
    info->good_name = QStringLiteral("有机龙井礼盒");
    info->is_addcart = 1;
    auto *goods = new GoodsDetailView(Kit::Screen::bounds(), info);
    goods->present(f.root());
    QVERIFY(TestSupport::waitFor([goods] { return goods->SizeSelectView && goods->SizeModel && goods->SizeModel->Model; }));
    tap(goods->ljgmtn);
    QVERIFY(goods->SizeSelectView->IsBuyNow);
    tap(goods->SizeSelectView->ljgmtn);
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
