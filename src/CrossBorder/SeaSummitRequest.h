#pragma once

#include "Cart/Models/AddressInfo.h"
#include "Checkout/Models/SubOrderInfo.h"
#include "CrossBorder/SeaSummitAmounts.h"

#include <QVariant>
#include <optional>

// The cross-border order request: the header, one goods object per line and the deductions in
// use, built from the page's lines, address and amounts, and the checks made before it is sent.
// Touches no widget.
class SeaSummitRequest
{
public:
    // The buyer's side of the form as typed.
    struct Form
    {
        QString postscript;
        bool invoiceOn = false;
        QString invoiceTitle;
        // The chosen content's text, "无" when none is marked, nothing when the marked content
        // has no text.
        std::optional<QString> invoiceType = QStringLiteral("无");
        int distributionMode = 0;
    };

    static QString postscriptPlaceholder() { return QStringLiteral("给买家留言"); }
    static QString invoiceTitlePlaceholder() { return QStringLiteral("个人/单位名称"); }

    // Why the order cannot be sent; empty when it can.
    static QString submitRefusal(const SeaSummitAmounts &amounts, const Form &form);

    static SubOrderInfo orderInfo(const SeaSummitAmounts &amounts, const std::optional<AddressInfo> &address,
                                  const QVariant &sellerId, const Form &form);
    // "product_id", "goods_id", "goods_price", "real_price", "goods_nums", all texts.
    static QVariantList goodsList(const QList<SubProductInfo> &lines);
    // "account_balance", "coupon_id", "virtual_amount", each only when used.
    static QVariantMap payObject(const SeaSummitAmounts &amounts);
    // The cart line ids of the lines that came from the cart.
    static QVariantList cartLineIds(const QList<SubProductInfo> &lines);
    // {"order", "goods", "pay"}.
    static QVariantMap parameters(const SeaSummitAmounts &amounts, const std::optional<AddressInfo> &address,
                                  const QVariant &sellerId, const Form &form);
};
