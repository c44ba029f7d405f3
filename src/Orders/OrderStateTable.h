#pragma once

#include "Orders/Models/OrderSInfo.h"
#include "Orders/Models/PayInfo.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class OrderInfo;
class OrderListMine;
class OrderLogisticsInfo;

// What an order's status fields show wherever an order is listed or opened: the state text,
// the two action buttons, the detail page's state picture, and the rules of the actions
// (which page pays, which lines are bought again). No widgets here.
class OrderStateTable
{
public:
    // The action a button runs, chosen by its title.
    enum class Action { None, Pay, Cancel, ConfirmReceipt, Logistics, BuyAgain };

    // One action button: its title (empty: the button stands empty and does nothing), its
    // title and border colours, and whether it shows at all.
    struct Button
    {
        QString title;
        QColor titleColor;
        QColor borderColor;
        bool hidden = false;
    };

    // The state of an order in the lists: the text at the top right and the two buttons.
    struct ListState
    {
        QString text;
        QColor textColor;
        Button first;
        Button second;
    };

    // The state of an order on its detail page: text, picture and the footer's two buttons.
    struct DetailState
    {
        QString text;
        QString picture;
        Button main;
        Button second;
    };

    static const QColor orangeRed; // 251, 61, 0
    static const QColor buttonGrey; // 153, 153, 153
    static const QColor stateRed;
    static const QColor defaultText;

    static ListState listState(int status, int payStatus, int distributionStatus, bool topUp);
    static ListState listState(const OrderInfo &order);
    static DetailState detailState(int status, int payStatus, int distributionStatus);
    static DetailState detailState(const OrderListMine &order);

    // The state text of the order-messages detail page ("待付款", "已关闭", ...); empty for
    // the states it does not name.
    static QString messageStateText(int status, int payStatus, int distributionStatus);
    static QString messageStateText(const OrderListMine &order);
    // That page's deduction lines of the payment parts, each starting with a line break
    // (balance, red packet, coupon, points, pocket money; other channels add nothing).
    static QString deductionLines(const PayInfoList &payInfo);

    static Action actionForTitle(const QString &title);

    // A phone top-up order: `type` 2.
    static bool isTopUp(const QVariant &type);
    // The order type handed to the cashier: 4 for a top-up order, 0 otherwise.
    static int cashierOrderType(const QVariant &type);
    // Whether the list pays an order through the installment page: every order but one whose
    // `is_stages` says 0 (an order without it included); those go to the cashier.
    static bool paysByInstallment(const QVariant &isStages);

    // The parameters of one buy-again request per line that may go into the cart again
    // (`is_addcart` 1, `is_virtual` 0), in line order. A line without a product or shop cannot
    // name what to add and is left out.
    static QList<QVariantMap> buyAgainRequests(const OrderSInfoList &lines,
                                               const QString &sellerIdText);

    // The carrier data of an order for the tracking page; empty values become empty texts.
    static OrderLogisticsInfo logisticsFor(const OrderInfo &order);
    static OrderLogisticsInfo logisticsFor(const OrderListMine &order);

    // Whether a reply's "Code" reads as the number 0 ("0", "0000", 0).
    static bool codeReadsZero(const QVariant &code);
    // An amount in yuan with two decimals ("12.50"), read exactly from the record's double.
    static QString yuan(double amount);
    static QString yuan(const QVariant &amount);
    // The sum of pieces over the lines.
    static int pieces(const OrderSInfoList &lines);
};
