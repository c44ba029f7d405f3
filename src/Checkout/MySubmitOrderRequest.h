#pragma once

#include "Cart/Models/AddressInfo.h"
#include "Checkout/MySubmitOrderAmounts.h"
#include "Checkout/Models/SubOrderInfo.h"

#include <QVariant>
#include <memory>

class GoodsStageModel;

// The order request of the confirmation page: the header, one goods object per line, the
// deductions and the per-shop invoice list, built from the page's groups, address and amounts.
// Touches no widget.
class MySubmitOrderRequest
{
public:
    // The header as the confirmation fills it; amounts come exactly from `amounts`.
    static SubOrderInfo orderInfo(const MySubmitOrderAmounts &amounts, const AddressInfo &address,
                                  const QVariant &sellerId, const std::shared_ptr<GoodsStageModel> &plan);
    // "product_id", "goods_id", "goods_price", "real_price", "goods_nums", all texts.
    static QVariantList goodsList(const MyAllShopChatModelList &groups);
    // The deductions in use; empty when none. Gold tickets as allocated over the total.
    static QVariantMap payObject(const MySubmitOrderAmounts &amounts);
    // One object per group: vendor, invoice title, invoice kind, note.
    static QVariantList invoiceList(const MyAllShopChatModelList &groups);
    // The cart line ids of the lines that came from the cart.
    static QVariantList cartLineIds(const MyAllShopChatModelList &groups);
    // {"order", "goods", "pay", "invoice_list"}.
    static QVariantMap parameters(const MySubmitOrderAmounts &amounts, const AddressInfo &address,
                                  const QVariant &sellerId, const std::shared_ptr<GoodsStageModel> &plan);
};
