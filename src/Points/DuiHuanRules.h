#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

// The coupon-for-points pages' rules apart from any widget: the exchange button, the mobile
// number check, the captions and the pictures of a coupon.
class DuiHuanRules
{
public:
    DuiHuanRules() = delete;

    // The integer value of a number or of a numeric text's leading digits; 0 for anything else.
    static qint64 integerValue(const QVariant &value);

    struct ExchangeButton
    {
        QString title;
        bool enabled = false;
        QColor background;
    };
    // s: the user's points, p: the price, n: coupons offered, u: coupons exchanged. Too few
    // points reads "积分不足", none left (n = u) "已兑完" over it; otherwise "立即兑换". More
    // exchanged than offered counts as none left.
    static ExchangeButton exchangeButton(qint64 s, qint64 p, qint64 n, qint64 u);

    enum class NumberCheck {
        Inert,       // empty: the button stops, silently
        Enabled,     // 11 characters
        InertToast,  // any other length: "请输入正确的手机号" and the button stops
    };
    // Only the length counts, not the characters.
    static NumberCheck checkNumber(const QString &text);

    // "%@积分"; "兑换：%@积分"; "消费积分：%@积分".
    static QString listPrice(const QVariant &point);
    // The face value as "￥%.2f", from the amount's decimal text in whole fen.
    static QString faceValue(const QVariant &amount);
    // The addresses of the pictures of the coupon's "content" (a JSON object whose "Data" list
    // holds objects with "img_url"); none for anything else.
    static QStringList pictures(const QString &content);

    static QColor accent() { return QColor(255, 61, 0); }
};
