#pragma once

#include <QString>
#include <QVariant>

// The texts of a coupon ticket in the coupon sheet, without any widget.
namespace GoodsDetailCouponRules {

// "有效期：<begin>至<end>".
QString GetTimeFromBeginTimeStr(const QString &begin, const QString &end);
// A server date text as "yyyy-MM-dd" in the device's zone, the milliseconds dropped; empty
// when it holds no date.
QString BackTimeStr(const QString &text);
// "￥%.f" and "满%.f元可用": whole yuan, rounded half to even as that format rounds; 0 for
// an amount that cannot be read.
QString priceText(const QVariant &amount);
QString conditionText(const QVariant &meetAmount);
// "优惠码：<code>".
QString codeText(const QString &promoCode);

} // namespace GoodsDetailCouponRules
