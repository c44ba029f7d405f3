#pragma once

#include "Kit/AlertView.h"
#include "Orders/Models/OrderSInfo.h"

#include <QObject>
#include <QPointer>
#include <functional>

class OrderInfo;
class OrderLogisticsInfo;
class MyShoppingCartView;
namespace Kit {
class View;
}

// The actions an order offers, as the order pages run them: pay, cancel after a question,
// confirm receipt, logistics, buy again and customer service. Owned by the page; replies that
// come after the page closed are dropped with it.
class OrderActions : public QObject, public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    explicit OrderActions(Kit::View *page);

    // Which list runs a footer button: my orders pay through `payFromList` and buy again with
    // `buyAgain`; the search page opens the cashier and buys again opening the cart at once.
    enum class ListKind { MyOrders, Search };
    // The footer button of an order's section, by its title.
    void runFooterButton(const QString &title, const OrderInfo &order, ListKind list);

    // The order's detail page on top of the root view: the top-up detail for a top-up order,
    // the order detail otherwise (in its changed colours when asked, as the points statement
    // opens it).
    enum class DetailColours { Plain, Changed };
    static void openDetail(const QString &orderNo, const QVariant &type,
                           DetailColours colours = DetailColours::Plain);
    // Looks an order of the seller up by its number (request 0, one record) and opens its
    // detail page as openDetail does; with lightStatusBar the order detail gives the status bar
    // light text again when it closes. A failed lookup opens nothing. The request belongs to
    // `owner`: gone with it, its reply opens nothing.
    // `answered` runs when the look-up has ended, whatever its outcome (a page that lets one
    // look-up run at a time clears its flag there).
    static void openDetailByNumber(QObject *owner, const QString &orderNo, bool lightStatusBar = false,
                                   std::function<void()> answered = {});

    // The list's pay: the installment page for an installment order, otherwise the cashier.
    void payFromList(const OrderInfo &order);
    // The cashier, whatever the order (the detail page's pay).
    void openCashier(const QString &payOrderId, const QString &orderNo, int orderType);
    // "确定要取消订单吗？"; "确定" cancels the order (request 11), then "操作成功" and
    // "cancelOrder".
    void askCancel(const QString &payOrderId);
    // At once, no question (request 6): "确定签收成功" and "completeOrde".
    void confirmReceipt(const QString &payOrderId);
    // The tracking page laid over the page itself.
    void showLogistics(const OrderLogisticsInfo &info);
    // A top-up order opens the top-up page; any other puts its eligible lines into the cart
    // again (one request 7 each), each success opening a cart page of its own.
    void buyAgain(const OrderSInfoList &lines, bool topUp);
    // The search page's buy again: the requests go out, the cart page opens once at once
    // (also when no line qualifies), and each success posts "MyShopCartRefresh".
    void buyAgainOpeningCart(const OrderSInfoList &lines);
    // The customer-service chat (request 146); with the guest gate a guest gets the login page.
    enum class GuestGate { LoginFirst, None };
    void customerService(GuestGate gate);

    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

    // The cancel question while it is on screen.
    QPointer<Kit::AlertView> cancelAlert;

private:
    QPointer<Kit::View> m_page;
    QString m_cancelPayOrderId;
};
