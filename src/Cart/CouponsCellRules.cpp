/*
 * Turns raw coupon values into the texts and colours of a ticket row. Amounts pass through
 * yuanText, which goes by way of Money so that the callers differ in decimals and rounding alone.
 * Dates pass through dateText, which hands back the input text whenever it cannot read a time from
 * it. The functions keep no state and can be called in any order.
 */
#include "Cart/CouponsCellRules.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Money.h"

#include <QDateTime>
#include <QLocale>

namespace CouponsCellRules {

namespace {

// An amount that Money::fromDouble cannot represent is shown as zero, so callers get a text for
// every input.
QString yuanText(double amount, int decimals, Money::Rounding rounding)
{
    const std::optional<Money> money = Money::fromDouble(amount);
    return (money ? *money : Money::fromFen(0)).toString(decimals, rounding);
}

} // namespace

QString priceText(double amount)
{
    return QStringLiteral("￥") + yuanText(amount, 0, Money::Rounding::HalfEven);
}

QString conditionText(double meetAmount)
{
    return QStringLiteral("满%1元可用").arg(yuanText(meetAmount, 0, Money::Rounding::HalfEven));
}

QString codeText(const QString &promoCode)
{
    return QStringLiteral("优惠码：") + promoCode;
}

// "/Date(1500000000000+0800)/" gives the inside "1500000000000+0800"; the scan stops at "+",
// 1500000000000 ms becomes 1500000000 s, and the result is "2017-07-14". With no ")" the rest of
// the text is taken as the inside.
QString dateText(const QString &serverDate)
{
    const qsizetype open = serverDate.indexOf(QLatin1Char('('));
    if (open < 0)
        return serverDate;
    const qsizetype close = serverDate.indexOf(QLatin1Char(')'), open + 1);
    const QString inside = serverDate.mid(open + 1, close < 0 ? -1 : close - open - 1);
    // The leading whole number; a zone such as "+0800" after it is not part of it.
    qsizetype digits = inside.startsWith(QLatin1Char('-')) ? 1 : 0;
    while (digits < inside.size() && inside.at(digits).isDigit())
        ++digits;
    bool ok = false;
    const qint64 ms = inside.left(digits).toLongLong(&ok);
    // No digits, as in "/Date()/", or a number too large for 64 bits: the server's text is shown
    // unchanged.
    if (!ok)
        return serverDate;
    const QDateTime at = QDateTime::fromSecsSinceEpoch(ms / 1000, ShareMethod::beijingZone());
    // The fixed locale keeps the digits and their form the same whatever language the device uses.
    return QLocale(QStringLiteral("en_US")).toString(at, QStringLiteral("yyyy-MM-dd"));
}

QString validityText(const QString &begin, const QString &end)
{
    return QStringLiteral("有效期：%1至%2").arg(dateText(begin), dateText(end));
}

QString rowAmountText(double amount)
{
    return QStringLiteral("¥:") + yuanText(amount, 2, Money::Rounding::HalfUp);
}

bool usable(int isUse, int overdue)
{
    return isUse == 0 && overdue == 0;
}

// The values follow the field order of Look: left image, right image, then scope, code and time
// colours. In the red look the code alone is red; the scope and time stay black.
Look look(bool red)
{
    if (red)
        return { QStringLiteral("pic_coupon_normal_red"), QStringLiteral("pic_coupon_normal_red_white"), Qt::black,
                 Qt::red, Qt::black };
    const QColor grey(116, 116, 116);
    return { QStringLiteral("pic_coupon_pressed_gray"), QStringLiteral("pic_coupon_pressed_gray_white"), grey, grey,
             grey };
}

} // namespace CouponsCellRules
