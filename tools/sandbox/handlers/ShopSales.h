#pragma once

#include <QDateTime>
#include <QString>

namespace Sandbox {
class Store;
struct HttpRequest;
struct HttpResponse;

namespace Handlers {

// A customer's road through a seller's shop: the shop's own goods page
// (/shop/goods.html?shop=<seller>&id=<shelf goods>, the shop's name and prices with a buy form), the
// order the form places (POST /shop/buy: a customer order of the shop, zusertype 1, its buyer
// one of the shop's customers) and the card pay page it leads to.
bool isShopSalesPage(const HttpRequest &request);
HttpResponse shopSalesPage(Store &store, const HttpRequest &request, const QString &base, const QDateTime &now);

// The seller's profit on a customer order, as a ledger line of the shop's seller: unsettled
// ("pending" revenue) once the order is paid, settled when it completes, taken back when it is
// cancelled or returned before that. Each runs inside the caller's transaction and does nothing
// for an order that is no customer order or has no such line.
void recordShopEarning(Store &store, const QString &orderNo, const QDateTime &now);
void settleShopEarning(Store &store, const QString &orderNo);
void takeBackShopEarning(Store &store, const QString &orderNo, const QDateTime &now);

} // namespace Handlers
} // namespace Sandbox
