/*
 * Joins the set fields as key=value pairs in a fixed table order, then appends the extra items.
 */
#include "Checkout/Models/Order.h"

QString Order::description() const
{
    const QPair<const char *, const QString *> items[] = {
        {"_input_charset", &inputCharset}, {"body", &productDescription}, {"notify_url", &notifyURL},
        {"out_trade_no", &tradeNO},        {"partner", &partner},         {"payment_type", &paymentType},
        {"seller_id", &seller},            {"service", &service},         {"subject", &productName},
        {"total_fee", &amount},            {"it_b_pay", &itBPay},         {"show_url", &showUrl},
        {"sign_date", &rsaDate},           {"app_id", &appID},
    };
    QString text;
    for (const auto &[key, value] : items) {
        // Only a null text is skipped; a field set to an empty text is still written, as "body=".
        if (value->isNull())
            continue;
        // Only the first item, the charset, stands without "&"; any other first item keeps it.
        if (qstrcmp(key, "_input_charset") != 0)
            text += QLatin1Char('&');
        text += QLatin1String(key) + QLatin1Char('=') + *value;
    }
    // Extra items have no such null check: a null value is written as "key=".
    for (const auto &[key, value] : extraParams)
        text += QLatin1Char('&') + key + QLatin1Char('=') + value;
    return text;
}
