#pragma once

#include <QVariant>

class QObject;

// The purchase-limit check of a buy-now or confirm press: asks, waiting, how many of the
// product the buyer has already bought and holds the quantity against the limit.
namespace PurchaseLimitCheck {

// True when the purchase may go on. False when it stops: the refusal or the failure text has
// been shown, or nothing when the asker already waits (a second press) or went meanwhile.
bool passes(QObject *asker, const QVariant &goodsId, const QVariant &productId, int quantity, int xgnum);

} // namespace PurchaseLimitCheck
