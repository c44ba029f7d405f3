#pragma once

// What the payment page tests share: an order in the sandbox and its pay status, the cashier and
// its channels, the pages on the root view, and the web payment page's elements as the buyer sees
// and taps them.
#include "MineFixture.h"
#include "Waiting.h"

#include "App/AppDelegate.h"
#include "Checkout/PayDetailView.h"
#include "Checkout/SubmitOrderView.h"
#include "Common/ShareView.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/WebView.h"
#include "Platform/AppURLHandler.h"
#include "Platform/LocalAlipayClient.h"
#include "Platform/LocalWeChatClient.h"
#include "Platform/SandboxSheet.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QPointer>
#include <memory>

namespace PaymentTest {

// How a seeded order differs from an unpaid order of one amount with a full address.
struct OrderSeed
{
    qint64 payableFen = -1; // the payable amount when it is not the order amount
    int payStatus = 0;      // 1: paid (the order then in status 2)
    QString acceptName = QStringLiteral("张三");
    QString province = QStringLiteral("浙江省"); // empty: none
    QString goodsName;      // one goods line of the whole amount when set
};

// A goods order of the seller (1001) as order creation leaves it, with its pay order "P<order>".
inline void seedOrder(MineFixture &f, const QString &orderNo, qint64 fen, const OrderSeed &seed = {})
{
    Sandbox::Store &store = f.sandbox.server().store();
    store.exec(QStringLiteral("INSERT INTO orders (order_no, pay_orderid, seller_id, status, pay_status, order_amount,"
                              " payable_amount, accept_name, mobile, province, city, area, address, created_at)"
                              " VALUES (?, ?, 1001, ?, ?, ?, ?, ?, '13800000001', ?, '杭州市', '西湖区',"
                              " '文三路 90 号', '2016-05-01 10:00:00')"),
               QVariantList{orderNo, QString(QStringLiteral("P") + orderNo), seed.payStatus ? 2 : 1, seed.payStatus,
                            fen, seed.payableFen < 0 ? fen : seed.payableFen, seed.acceptName,
                            seed.province.isEmpty() ? QVariant() : QVariant(seed.province)});
    if (!seed.goodsName.isEmpty())
        store.exec(QStringLiteral("INSERT INTO order_goods (order_no, goods_id, name, real_price, goods_nums)"
                                  " VALUES (?, 1, ?, ?, 1)"),
                   QVariantList{orderNo, seed.goodsName, fen});
}

// The seeded seller logged in, with that order in the sandbox.
inline std::unique_ptr<MineFixture> sellerWithOrder(const QString &orderNo, qint64 fen, const OrderSeed &seed = {})
{
    auto f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::seller, 1);
    seedOrder(*f, orderNo, fen, seed);
    return f;
}

inline int payStatus(MineFixture &f, const QString &orderNo)
{
    return f.sandbox.server().store()
        .value(QStringLiteral("SELECT pay_status FROM orders WHERE order_no = ?"), {orderNo})
        .toInt();
}

// The pages of a class on the root view, back to front.
template<class T> QList<T *> pages()
{
    QList<T *> found;
    for (QWidget *child : Singleton::getRootView()->subviews())
        if (auto *page = qobject_cast<T *>(child))
            found << page;
    return found;
}

template<class T> T *topPage()
{
    const auto found = pages<T>();
    return found.isEmpty() ? nullptr : found.last();
}

// Waits until a page of the class is on the root view and no request is open; the newest such
// page, or nullptr when none came.
template<class T> T *waitForPage()
{
    if (!TestSupport::waitFor([] { return topPage<T>() && AccountPageFixture::settle(1); }))
        return nullptr;
    return topPage<T>();
}

// The newest pay result page.
inline PayDetailView *resultPage()
{
    return topPage<PayDetailView>();
}

// A pay result page of the order as a channel's answer opens it, over the fixture's root view;
// `load` false leaves it without its loads.
inline PayDetailView *openResult(MineFixture &f, const QString &orderNo, int payType, int payState, bool load = true)
{
    auto *page = new PayDetailView(Kit::Screen::bounds(), 1);
    page->setOrderNo(orderNo);
    page->setPayType(payType);
    page->setPayState(payState);
    if (load)
        page->loadAndRefreshData();
    page->present(f.root());
    return page;
}

// Waits until the newest pay result page tells its result.
inline bool waitForResult()
{
    return TestSupport::waitFor([] {
        PayDetailView *result = resultPage();
        return result && !result->label1->text().isEmpty();
    });
}

// The cashier of the order ("P<order>" its pay order), once its channels are in and no request is
// open; nullptr when they do not come.
inline SubmitOrderView *openCashier(const QString &orderNo, int orderType = 0)
{
    auto *page = ShareView::open<SubmitOrderView>(Kit::Screen::bounds(), 1, QString(QStringLiteral("P") + orderNo),
                                                  orderNo, orderType);
    const bool ready = TestSupport::waitFor([page] { return page->channelScrollView && AccountPageFixture::settle(1); });
    return ready ? page : nullptr;
}

// The cashier's button of the channel with that payment id.
inline Kit::Button *channelButton(SubmitOrderView *cashier, int paymentId)
{
    for (Kit::Button *button : cashier->channelButtons)
        if (button->tag() == paymentId)
            return button;
    return nullptr;
}

inline Kit::Button *backButton(ShareView *page)
{
    const auto buttons = page->topImageView->findChildren<Kit::Button *>();
    return buttons.isEmpty() ? nullptr : buttons.first();
}

// Waits until a script run in the web view's loaded document gives the value.
inline bool webScriptGives(Kit::WebView *view, const QString &script, const QVariant &expected)
{
    auto seen = std::make_shared<QVariant>();
    auto asking = std::make_shared<bool>(false);
    QPointer<Kit::WebView> guard(view);
    return TestSupport::waitFor([=] {
        if (!guard)
            return false;
        if (!*asking && !guard->isLoading()) {
            *asking = true;
            guard->evaluateJavaScript(script, [seen, asking](const QVariant &value) {
                *seen = value;
                *asking = false;
            });
        }
        return *seen == expected;
    });
}

// Waits until the page's web view shows a document with an element of that id.
inline bool webPayShows(Kit::WebView *view, const QString &id)
{
    return webScriptGives(view, QStringLiteral("!!document.getElementById('%1')").arg(id), true);
}

// A tap on the page's link with that id.
inline void webPayTap(Kit::WebView *view, const QString &id)
{
    view->evaluateJavaScript(QStringLiteral("document.getElementById('%1').click()").arg(id));
}

// The local payment clients, whose sheets pay through the sandbox's notices, and the
// application's road back from them, while this lives. Make it after the page fixture, which
// puts test clients in place.
struct LocalPayClients
{
    LocalPayClients()
    {
        Platform::AlipayClient::setDefaultService(std::make_unique<Platform::LocalAlipayClient>());
        Platform::WeChatClient::setApi(std::make_unique<Platform::LocalWeChatClient>());
        delegate = std::make_unique<AppDelegate>(nullptr);
        AppDelegate *d = delegate.get();
        Platform::AppURLHandler::setHandler([d](const QUrl &url) { return d->openURL(url.toString()); });
    }
    ~LocalPayClients()
    {
        AccountPageFixture::settle();
        Platform::AppURLHandler::setHandler(nullptr);
        delegate.reset();
        Platform::AlipayClient::setDefaultService(nullptr);
        Platform::WeChatClient::setApi(nullptr);
    }
    LocalPayClients(const LocalPayClients &) = delete;
    LocalPayClients &operator=(const LocalPayClients &) = delete;

    std::unique_ptr<AppDelegate> delegate;
};

// The seeded seller (1001) logged in, paying with the local payment clients.
struct LocalPaySession
{
    LocalPaySession()
    {
        f = std::make_unique<MineFixture>();
        f->storeLogin(Sandbox::Seed::seller, 1);
        clients = std::make_unique<LocalPayClients>();
    }
    ~LocalPaySession()
    {
        if (auto *sheet = Platform::SandboxSheet::visibleSheet())
            sheet->answer(QString());
        clients.reset();
        f.reset();
    }
    LocalPaySession(const LocalPaySession &) = delete;
    LocalPaySession &operator=(const LocalPaySession &) = delete;

    std::unique_ptr<MineFixture> f;
    std::unique_ptr<LocalPayClients> clients;
};

} // namespace PaymentTest
