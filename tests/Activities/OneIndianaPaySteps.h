#pragma once

// What the one-yuan pay tests share: the seeded buyer (1001) with the local pay clients and the
// application's road back from them, the draw orders in the sandbox, the pay page as its opener
// makes it, and the pay sheet's answers.
#include "../Checkout/PaymentTestSupport.h"

#include "Activities/Lottery/OneIndianaPayOrderView.h"
#include "Common/Community/ShareMethod.h"

#include <QPushButton>

namespace OneIndianaPay {

struct Session : PaymentTest::LocalPaySession
{
    bool paid(qint64 order) const
    {
        return f->sandbox.server().store()
                   .value(QStringLiteral("SELECT paid FROM one_yuan_orders WHERE id = ?"), {order})
                   .toInt()
            == 1;
    }
    // The pay-field requests the sandbox received.
    int payFieldRequests() const
    {
        int count = 0;
        for (const QString &line : f->sandbox.server().recentLog())
            count += line.contains(QStringLiteral("Get_GoldSpPay_InfoByJson")) ? 1 : 0;
        return count;
    }
};

// A pay page for the order over the root view whose block records the results it gets.
struct PayPage
{
    QPointer<OneIndianaPayOrderView> page;
    std::shared_ptr<QStringList> results = std::make_shared<QStringList>();
};

inline PayPage openPay(qint64 order, bool withBlock = true)
{
    PayPage opened;
    opened.page = new OneIndianaPayOrderView(Kit::Screen::bounds(), 1, order);
    if (withBlock) {
        auto results = opened.results;
        opened.page->setPayBackBlock([results](const QString &result) { results->append(result); });
    }
    opened.page->present(ShareMethod::getRootView());
    return opened;
}

// Waits until the page's channel rows are in and no request is open.
inline bool rowsIn(const PayPage &pay)
{
    return TestSupport::waitFor([&pay] { return pay.page && pay.page->alipayRow && AccountPageFixture::settle(1); });
}

// Answers the pay sheet that comes up with one of its buttons ("支付", "取消", "失败").
inline bool answerSheet(const QString &button)
{
    if (!TestSupport::waitFor([] { return Platform::SandboxSheet::visibleSheet() != nullptr; }))
        return false;
    QPushButton *pressed = Platform::SandboxSheet::visibleSheet()->buttonWithTitle(button);
    if (!pressed)
        return false;
    TestSupport::click(pressed);
    return true;
}

// Waits until the web view's element of that id holds the text.
inline bool webShowsText(Kit::WebView *view, const QString &id, const QString &text)
{
    return PaymentTest::webScriptGives(
        view, QStringLiteral("(document.getElementById('%1') || {}).textContent || ''").arg(id), text);
}

} // namespace OneIndianaPay
