/*
 * Turns a coupon's raw amounts, dates and code into the texts printed on its ticket. Amounts pass
 * through one whole-yuan rounding and dates through one day format, so price and condition, or
 * begin and end, read alike.
 */
#include "GoodsDetail/GoodsDetailCouponRules.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Money.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

namespace GoodsDetailCouponRules {

namespace {

QString couponWholeYuan(const QVariant &value)
{
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return Money::fromVariant(value).value_or(Money()).toString(0, Money::Rounding::HalfEven);
}

} // namespace

QString BackTimeStr(const QString &text)
{
    const auto ms = ShareMethod::millisecondsFromServerDate(text);
    if (!ms)
        return QString();
    const qint64 seconds = *ms / 1000; // the remainder is dropped
    // The day is taken in the Beijing zone whatever the device's zone is, and the fixed locale
    // keeps the digits independent of the system language.
    return QLocale(QStringLiteral("en_US"))
        .toString(QDateTime::fromSecsSinceEpoch(seconds, ShareMethod::beijingZone()), QStringLiteral("yyyy-MM-dd"));
}

QString GetTimeFromBeginTimeStr(const QString &begin, const QString &end)
{
    // An unreadable date leaves its side of the text blank.
    return QStringLiteral("有效期：%1至%2").arg(BackTimeStr(begin), BackTimeStr(end));
}

QString priceText(const QVariant &amount)
{
    return QStringLiteral("￥%1").arg(couponWholeYuan(amount));
}

QString conditionText(const QVariant &meetAmount)
{
    return QStringLiteral("满%1元可用").arg(couponWholeYuan(meetAmount));
}

QString codeText(const QString &promoCode)
{
    return QStringLiteral("优惠码：%1").arg(promoCode);
}

} // namespace GoodsDetailCouponRules
