/*
 * Sorts a link's text by plain string searches and builds the address of the pay-result page.
 * classify looks for a goods parameter first and asks payLink only when there is none, so a link
 * holding both is a goods link. Nothing here keeps state, so calls may come in any order.
 */
#include "Home/TopicLinkRules.h"

namespace TopicLinkRules {

namespace {

// The decimal digits right after the first occurrence of `key`.
QString topicDigitsAfter(const QString &text, const QString &key)
{
    const qsizetype at = text.indexOf(key);
    if (at < 0)
        return QString();
    qsizetype end = at + key.size();
    const qsizetype begin = end;
    // Only ASCII digits count, so a sign or a letter ends the run: after "pid=", "12a" gives "12"
    // and "-5" gives an empty text.
    while (end < text.size() && text.at(end) >= QLatin1Char('0') && text.at(end) <= QLatin1Char('9'))
        ++end;
    return text.mid(begin, end - begin);
}

// Where the first "pid" query parameter's value starts: after "?pid=" or "&pid=" ("shopid=",
// "appid=" and a "pid=" in the path are no goods links); -1 for none.
qsizetype goodsParameter(const QString &link)
{
    const qsizetype question = link.indexOf(QStringLiteral("?pid="));
    const qsizetype ampersand = link.indexOf(QStringLiteral("&pid="));
    if (question < 0)
        return ampersand;
    return ampersand < 0 ? question : qMin(question, ampersand);
}

} // namespace

Link classify(const QString &link)
{
    Link out;
    if (const qsizetype at = goodsParameter(link); at >= 0) {
        out.kind = Kind::Goods;
        bool ok = false;
        // Cutting at the parameter first skips an earlier "shopid=": "?shopid=3&pid=42" is
        // searched from "&pid=42" and gives 42.
        const qint64 id = topicDigitsAfter(link.mid(at), QStringLiteral("pid=")).toLongLong(&ok);
        if (ok)
            out.goodsId = id;
        return out;
    }
    if (const std::optional<PayLink> pay = payLink(link)) {
        out.kind = Kind::Pay;
        // A number too large for 64 bits becomes 0 here, the same as no digits.
        out.payId = pay->payId.value_or(0);
    }
    return out;
}

std::optional<PayLink> payLink(const QString &link)
{
    if (!link.contains(QStringLiteral("payId=")) || link.contains(QStringLiteral("success")))
        return std::nullopt;
    PayLink pay;
    const QString digits = topicDigitsAfter(link, QStringLiteral("payId="));
    if (digits.isEmpty()) {
        pay.payId = 0;
        return pay;
    }
    bool ok = false;
    const qint64 id = digits.toLongLong(&ok);
    if (ok)
        pay.payId = id;
    return pay;
}

QString payResultAddress(const QString &mobileWebHost, qint64 payId, const QString &success)
{
    // The address holds "success", so payLink doesn't take it for another payment.
    return mobileWebHost + QStringLiteral("/b_baby/index.html#/pay?payId=%1&success=%2").arg(QString::number(payId), success);
}

} // namespace TopicLinkRules
