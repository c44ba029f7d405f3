#pragma once

#include "Checkout/Models/MyAllShopChatModel.h"
#include "Common/Money.h"
#include "Kit/Bundle.h"

#include <QDate>
#include <QString>
#include <optional>

class GoodsDetailProductsModel;
class GoodsStageModel;
class PMInfo;

// The goods page's buying rules that touch no widget: the checks of add to cart and buy now,
// the purchase-limit window and messages, the pocket-money test, the ticket card's picture and
// the order line handed to the order confirmation.
namespace GoodsDetailBuyingRules {

// What stops an add to cart or a buy now before any request: the toast, or nothing when the
// action may go on. `pocketMoneyOnly` stops an add to cart only.
std::optional<QString> cartCheck(const GoodsDetailProductsModel *product, int quantity, bool pocketMoneyOnly);
std::optional<QString> buyCheck(const GoodsDetailProductsModel *product, int quantity);

// Whether the limit window "yyyy-MM-dd HH:mm:ss" .. "yyyy-MM-dd HH:mm:ss" (Beijing time) holds
// the day `today`, by calendar day; a missing or unreadable end leaves that side open.
bool limitWindowHolds(const QString &begin, const QString &end, const QDate &today);

// The count the purchase-limit question answers: its leading whole number ("12abc" is 12), or
// nothing for no answer or a text that does not start with digits (a refusal object). The
// goods page and the buy panel read it alike; SynchronousRequest::failureText says why not.
std::optional<int> boughtCount(const std::optional<QString> &answer);
// The toast when `quantity` more pieces would pass the limit, else nothing (an exact fill passes).
std::optional<QString> limitMessage(int bought, int xgnum, int quantity);

// Price × quantity within the balance (equal passes); an unreadable balance or price fails.
bool pocketMoneyEnough(const QVariant &price, int quantity, const QVariant &balance);

// The ticket card's picture by edition; empty for none.
QString ticketImage(Kit::Bundle::Edition edition);

// The order of one product bought at once: one shop group with one line and its postage.
std::shared_ptr<MyAllShopChatModel> orderLine(const PMInfo &info, const GoodsDetailProductsModel &product,
                                              int quantity, const std::shared_ptr<GoodsStageModel> &stage);

} // namespace GoodsDetailBuyingRules
