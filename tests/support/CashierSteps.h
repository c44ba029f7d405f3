#pragma once

#include "AccountPageFixture.h"
#include "TestSupport.h"

#include "Checkout/PayDetailView.h"
#include "Checkout/SubmitOrderView.h"
#include "Kit/Button.h"
#include "Platform/SandboxSheet.h"

#include <QPushButton>

// The cashier as a buyer pays there: Alipay (channel 7), the local payment sheet's "支付", and the
// result page showing "支付成功".
namespace CashierSteps {

// False when a step does not come; `tap` waits for open requests before each tap.
template<class Tap> bool payWithAlipay(AccountPageFixture &f, SubmitOrderView *cashier, Tap tap)
{
    Kit::Button *alipay = nullptr;
    const bool offered = TestSupport::waitFor([cashier, &alipay] {
        for (Kit::Button *button : cashier->channelButtons)
            if (button->tag() == 7)
                alipay = button;
        return alipay != nullptr;
    });
    if (!offered)
        return false;
    tap(alipay);
    if (!TestSupport::waitFor([] { return Platform::SandboxSheet::visibleSheet() != nullptr; }))
        return false;
    TestSupport::click(Platform::SandboxSheet::visibleSheet()->buttonWithTitle(QStringLiteral("支付")));
    return TestSupport::waitFor([&f] {
        const auto results = f.pages<PayDetailView>();
        return !results.isEmpty() && results.last()->label1->text() == QStringLiteral("支付成功");
    });
}

} // namespace CashierSteps
