/*
 * Carries out what the buttons of an order page ask for. A button title is turned into an action,
 * which either opens a page or sends a request whose reply shows a toast, posts a notification or
 * opens a page. Cancelling takes two steps: askCancel keeps the pay order id and shows the
 * question, and clickedButtonAtIndex sends the request with that id. The names posted after a
 * cancel or a confirmed receipt are the ones OrderDetailViewV2 observes to reload itself.
 */
#include "Orders/OrderActions.h"

#include "Account/LoginView.h"
#include "Cart/MyShoppingCartView.h"
#include "Checkout/FenQiPayWebVeiw.h"
#include "Checkout/SubmitOrderView.h"
#include "Common/Singleton.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Messages/KeFuOpener.h"
#include "Network/X_Net.h"
#include "Orders/Models/OrderInfo.h"
#include "Orders/Models/OrderLogisticsInfo.h"
#include "Orders/OrderDetailViewV2.h"
#include "Orders/OrderStateTable.h"
#include "Orders/OrderTrackView.h"
#include "PhoneTopUp/OrderDetailPhoneViewV2.h"
#include "PhoneTopUp/TelephoneFeeChargingView.h"

namespace {

// A missing or blank message shows no toast. The trimming serves the test alone: the text appears
// as it came.
void orderActionsToast(const QVariant &message)
{
    const QString text = message.toString();
    if (!text.trimmed().isEmpty())
        Kit::Toast::show(text);
}

} // namespace

OrderActions::OrderActions(Kit::View *page)
    : QObject(page)
    , m_page(page)
{
}

// The type picks the page. The top-up page is given neither the type nor the colours, so
// DetailColours has no effect there.
void OrderActions::openDetail(const QString &orderNo, const QVariant &type, DetailColours colours)
{
    if (OrderStateTable::isTopUp(type)) {
        ShareView::open<OrderDetailPhoneViewV2>(Kit::Screen::bounds(), qint64(1), orderNo);
        return;
    }
    auto *page = new OrderDetailViewV2(Kit::Screen::bounds(), qint64(1), orderNo, type);
    page->setISNeedChangeColor(colours == DetailColours::Changed);
    page->present();
}

// Callers hold just a number, while openDetail needs the type to choose its page, so the order is
// fetched first and both values are taken from the record.
void OrderActions::openDetailByNumber(QObject *owner, const QString &orderNo, bool lightStatusBar,
                                      std::function<void()> answered)
{
    auto *net = new X_Net(owner);
    net->completion = [lightStatusBar, answered = std::move(answered)](const QVariant &data, bool succ, bool) {
        // Runs ahead of the checks below, so a failed or empty look-up reports its end too.
        if (answered)
            answered();
        // A reply of another type yields an empty list here, which the next check turns away.
        const auto list = data.value<OrderInfoList>();
        if (!succ || list.isEmpty() || !list.first())
            return;
        const auto &order = list.first();
        openDetail(order->order_no, order->type,
                   lightStatusBar ? DetailColours::Changed : DetailColours::Plain);
    };
    net->RequestData(0, { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                          { QStringLiteral("state"), QString() },
                          { QStringLiteral("order_no"), orderNo },
                          { QStringLiteral("dataFrom"), 1 },
                          { QStringLiteral("dataLength"), 1 } });
}

// The title is the key: one that maps to Action::None does nothing. Pay differs by list, since the
// search page goes to the cashier even for an installment order.
void OrderActions::runFooterButton(const QString &title, const OrderInfo &order, ListKind list)
{
    switch (OrderStateTable::actionForTitle(title)) {
    case OrderStateTable::Action::Pay:
        if (list == ListKind::MyOrders)
            payFromList(order);
        else
            openCashier(order.zpay_orderid, order.order_no, OrderStateTable::cashierOrderType(order.type));
        break;
    case OrderStateTable::Action::Cancel:
        askCancel(order.zpay_orderid);
        break;
    case OrderStateTable::Action::ConfirmReceipt:
        confirmReceipt(order.zpay_orderid);
        break;
    case OrderStateTable::Action::Logistics:
        showLogistics(OrderStateTable::logisticsFor(order));
        break;
    case OrderStateTable::Action::BuyAgain:
        // A top-up order takes this branch from either list, because buyAgain is the one that
        // opens the top-up page; buyAgainOpeningCart knows nothing of top-ups.
        if (list == ListKind::MyOrders || OrderStateTable::isTopUp(order.type))
            buyAgain(order.goodsInfos, OrderStateTable::isTopUp(order.type));
        else
            buyAgainOpeningCart(order.goodsInfos);
        break;
    case OrderStateTable::Action::None:
        break;
    }
}

void OrderActions::payFromList(const OrderInfo &order)
{
    if (OrderStateTable::paysByInstallment(order.is_stages)) {
        ShareView::open<FenQiPayWebVeiw>(Kit::Screen::bounds(), order.zpay_orderid, order.order_no);
        return;
    }
    openCashier(order.zpay_orderid, order.order_no, OrderStateTable::cashierOrderType(order.type));
}

void OrderActions::openCashier(const QString &payOrderId, const QString &orderNo, int orderType)
{
    ShareView::open<SubmitOrderView>(Kit::Screen::bounds(), 1, payOrderId, orderNo, orderType);
}

// The alert does not carry the order, so the id waits in m_cancelPayOrderId until the answer
// comes. A second call replaces both the id and the question.
void OrderActions::askCancel(const QString &payOrderId)
{
    m_cancelPayOrderId = payOrderId;
    // Removes a question still open, so that an answer cannot be paired with a newer id. With no
    // alert the pointer is null and delete does nothing.
    delete cancelAlert;
    cancelAlert = new Kit::AlertView(QStringLiteral("确定要取消订单吗？"), QString(), this,
                                     QStringLiteral("取消"), { QStringLiteral("确定") });
    cancelAlert->show();
}

void OrderActions::clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex)
{
    // Index 1 is "确定"; any other button, or another alert, leaves the order alone.
    if (alertView != cancelAlert || buttonIndex != 1)
        return;
    auto *net = new X_Net(this);
    net->completion = [](const QVariant &data, bool succ, bool) {
        if (!succ)
            return;
        const QVariantMap reply = data.toMap();
        if (OrderStateTable::codeReadsZero(reply.value(QStringLiteral("Code")))) {
            Kit::Toast::show(QStringLiteral("操作成功"));
            // Posted after a zero code alone, so a refused cancel does not make observers reload.
            Kit::NotificationCenter::defaultCenter().postNotificationName(
                QStringLiteral("cancelOrder"));
        } else {
            orderActionsToast(reply.value(QStringLiteral("Message")));
        }
    };
    net->RequestData(11,
                     { { QStringLiteral("orderAction"), QStringLiteral("cancelorder_info") },
                       { QStringLiteral("pay_orderid"), m_cancelPayOrderId },
                       { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

// Unlike the cancel reply, a failed one is not dropped at once: its Message is shown if it has
// one, and a reply that is no map gives an empty text and no toast.
void OrderActions::confirmReceipt(const QString &payOrderId)
{
    auto *net = new X_Net(this);
    net->completion = [](const QVariant &data, bool succ, bool) {
        const QVariantMap reply = data.toMap();
        if (succ && OrderStateTable::codeReadsZero(reply.value(QStringLiteral("Code")))) {
            Kit::Toast::show(QStringLiteral("确定签收成功"));
            Kit::NotificationCenter::defaultCenter().postNotificationName(
                QStringLiteral("completeOrde"));
            return;
        }
        orderActionsToast(reply.value(QStringLiteral("Message")));
    };
    net->RequestData(6,
                     { { QStringLiteral("pay_orderid"), payOrderId },
                       { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

// The tracking page is laid over m_page, which reads null once that page is destroyed; then there
// is nothing to present on.
void OrderActions::showLogistics(const OrderLogisticsInfo &info)
{
    if (!m_page)
        return;
    auto *track = new OrderTrackView(Kit::Screen::bounds(), 1);
    // Hands over a copy, so the tracking page does not depend on the caller's record staying
    // alive.
    track->setOrderLogisticsInfo(std::make_shared<OrderLogisticsInfo>(info));
    track->loadAndRefreshData();
    track->present(m_page);
}

// With topUp set the lines are ignored. Otherwise three eligible lines mean three requests,
// answered independently.
void OrderActions::buyAgain(const OrderSInfoList &lines, bool topUp)
{
    if (topUp) {
        ShareView::open<TelephoneFeeChargingView>(Kit::Screen::bounds(), qint64(1));
        return;
    }
    for (const QVariantMap &params :
         OrderStateTable::buyAgainRequests(lines, Singleton::shareInstance()->sellerIdText())) {
        auto *net = new X_Net(this);
        // Each reply by itself: every line put back opens its own cart page.
        net->completion = [](const QVariant &data, bool, bool) {
            const QVariantMap reply = data.toMap();
            if (reply.isEmpty())
                return;
            // Success is read from the exact text "成功", not from the success flag or a code; any
            // other non-blank text is shown to the user.
            if (reply.value(QStringLiteral("Message")).toString() != u"成功") {
                orderActionsToast(reply.value(QStringLiteral("Message")));
                return;
            }
            ShareView::open<MyShoppingCartView>(Kit::Screen::bounds(), 0, 1);
        };
        net->RequestData(7, params);
    }
}

// Opens the cart once after the loop rather than from the replies, so a success here posts a
// refresh instead of opening another page.
void OrderActions::buyAgainOpeningCart(const OrderSInfoList &lines)
{
    for (const QVariantMap &params :
         OrderStateTable::buyAgainRequests(lines, Singleton::shareInstance()->sellerIdText())) {
        auto *net = new X_Net(this);
        net->completion = [](const QVariant &data, bool, bool) {
            const QVariantMap reply = data.toMap();
            if (reply.isEmpty())
                return;
            if (reply.value(QStringLiteral("Message")).toString() == u"成功")
                Kit::NotificationCenter::defaultCenter().postNotificationName(
                    QStringLiteral("MyShopCartRefresh"));
            else
                orderActionsToast(reply.value(QStringLiteral("Message")));
        };
        net->RequestData(7, params);
    }
    ShareView::open<MyShoppingCartView>(Kit::Screen::bounds(), 0, 1);
}

// LoginFirst sends the user to the login page when the stored Sellerid is 10; GuestGate::None
// skips that test and goes straight to the chat.
void OrderActions::customerService(GuestGate gate)
{
    if (gate == GuestGate::LoginFirst && Kit::defaults().integerForKey(QStringLiteral("Sellerid")) == 10) {
        ShareView::open<LoginView>(Kit::Screen::bounds(), qint64(0));
        return;
    }
    KeFuOpener::open(this);
}
