#pragma once

#include "sandbox/Reply.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace Sandbox {

class Context;
class Store;

// What the cart and the order read of a product: its price, stock, purchase limit and windows and
// its shop's postage terms, from the goods, product and vendor tables.
namespace Handlers {

// The select list of a product's terms over the goods `g`, its product `p` (null columns when the
// line names none) and the goods page record `d`.
QString productTermsColumns();
// The terms of a goods and product (0 for none) as one row, with "goods_id" and "products_id";
// empty when the goods does not exist or the product is not one of its products.
QVariantMap productTerms(Store &store, qint64 goodsId, qint64 productId);

// The product's value where the row names a product, the goods' otherwise.
QVariant termsValue(const QVariantMap &terms, const QString &productKey, const QString &goodsKey);
qint64 termsStock(const QVariantMap &terms);
// The unit price charged, in fen.
qint64 termsPriceFen(const QVariantMap &terms);
qint64 termsVendor(const QVariantMap &terms);
// The purchase limit in force now, or nothing when the goods has none or its window is closed.
std::optional<qint64> termsLimitNow(Context &context, const QVariantMap &terms);
// Pieces of the goods the seller has bought before.
qint64 termsBoughtPieces(Store &store, qint64 seller, const QVariantMap &terms);
// Why a quantity of the product cannot be bought, or nothing when it can.
std::optional<Reply> termsQuantityRefused(Context &context, qint64 seller, const QVariantMap &terms, qint64 quantity);
// Why a special-price or promotion line's price no longer holds (its window not open now), or
// nothing.
std::optional<Reply> termsActivityRefused(Context &context, const QVariantMap &terms);

// An installment plan of the mall: its periods, id ("funshareid") and charge rate in thousandths.
struct InstallmentPlan
{
    int periods;
    int id;
    int permille;
};
// The plans offered for an amount in fen: none below 600.00.
QList<InstallmentPlan> installmentPlans(qint64 fen);
// The plan's whole charge on an amount, in fen (charged once, rounded half up).
qint64 installmentCharge(const InstallmentPlan &plan, qint64 fen);

} // namespace Handlers
} // namespace Sandbox
