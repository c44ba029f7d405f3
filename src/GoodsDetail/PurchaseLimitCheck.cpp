/*
 * Asks for the pieces already bought, waits for the answer and turns it into one yes or no for the
 * purchase.
 */
#include "GoodsDetail/PurchaseLimitCheck.h"

#include "Common/Singleton.h"
#include "GoodsDetail/GoodsDetailBuyingRules.h"
#include "Kit/Toast.h"
#include "Network/SynchronousRequest.h"

namespace PurchaseLimitCheck {

bool passes(QObject *asker, const QVariant &goodsId, const QVariant &productId, int quantity, int xgnum)
{
    const auto answer = SynchronousRequest::run(
        asker, 46, { { QStringLiteral("goodAction"), QStringLiteral("get_quota_num") },
                     { QStringLiteral("goods_id"), goodsId },
                     { QStringLiteral("user_id"), Singleton::shareInstance()->sellerIdText() },
                     { QStringLiteral("products_id"), productId },
                     { QStringLiteral("user_type"), 0 } });
    // Tested before the reply is read, because the asker may no longer exist and nothing may be
    // shown for it.
    if (!answer.forAsker())
        return false;
    const auto bought = GoodsDetailBuyingRules::boughtCount(answer.reply());
    if (!bought) {
        Kit::Toast::show(SynchronousRequest::failureText(answer.reply()));
        return false;
    }
    // A message means refusal; an empty optional means that the bought pieces plus this quantity
    // stay within xgnum.
    if (const auto over = GoodsDetailBuyingRules::limitMessage(*bought, xgnum, quantity)) {
        Kit::Toast::show(*over);
        return false;
    }
    return true;
}

} // namespace PurchaseLimitCheck
