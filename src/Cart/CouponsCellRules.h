#pragma once

#include <QColor>
#include <QString>

class YHJModel;

// What a coupon ticket row shows of a coupon: the face value and threshold in whole yuan, the
// code, the validity and the red (usable) or grey (used or expired) look.
namespace CouponsCellRules {

// "￥10" for 9.9: whole yuan, halves to the even neighbour as the price format does.
QString priceText(double amount);
// "满0元可用" even without a threshold.
QString conditionText(double meetAmount);
QString codeText(const QString &promoCode);
// The server's "/Date(ms)/" form as "yyyy-MM-dd" in the device's time zone; a text without
// "(" (the decoded "yyyy/MM/dd" dates) as it stands.
QString dateText(const QString &serverDate);
// "有效期：<begin>至<end>".
QString validityText(const QString &begin, const QString &end);
// The plain row of the older coupon page: "¥:9.90".
QString rowAmountText(double amount);

struct Look
{
    QString leftImage;
    QString rightImage;
    QColor scopeColor;
    QColor codeColor;
    QColor timeColor;
};
// Red for a usable coupon (not used, not expired), grey otherwise.
bool usable(int isUse, int overdue);
Look look(bool red);

} // namespace CouponsCellRules
