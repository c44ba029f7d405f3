/*
 * Reads the results of payment pages out of their addresses by plain text search, and builds two
 * payment addresses from the server settings. The functions keep no state: a page passes its
 * current pay state in and takes the new one from the result. Markers match anywhere in an
 * address, case-sensitively and without decoding.
 */
#include "Checkout/WebPayRules.h"

#include "Kit/WebAddress.h"

#include <QUrl>

namespace WebPayRules {

namespace {

// QString::contains() finds the empty text everywhere; a marker that is not given never matches.
bool webPayHolds(const QString &address, const QString &marker)
{
    return !marker.isEmpty() && address.contains(marker);
}

} // namespace

Outcome outcomeForAddress(const QString &paystate, const QString &address, const QString &urlBack,
                          const QString &urlSucc, const QString &urlFail)
{
    if (webPayHolds(address, urlFail))
        return { failedState(), false };
    // Without a success marker the state passed in is kept, so a page already at "1" stays paid
    // when it later loads the back address.
    Outcome outcome{ paystate, false };
    if (webPayHolds(address, urlSucc))
        outcome.paystate = paidState();
    outcome.closes = webPayHolds(address, urlBack);
    return outcome;
}

std::optional<QString> linkAction(const QString &address)
{
    static const QString key = QStringLiteral("param_type=");
    const int at = address.indexOf(key);
    if (at < 0)
        return std::nullopt;
    const int from = at + key.size();
    // The text runs to the end of the address or to the next key, so "param_type=copy" gives
    // "copy".
    const int next = address.indexOf(key, from);
    return next < 0 ? address.mid(from) : address.mid(from, next - from);
}

bool isOpenablePartnerAddress(const QString &address)
{
    return Kit::WebAddress::isWebAddress(QUrl(address.trimmed(), QUrl::StrictMode));
}

std::optional<int> installmentPayState(const QString &address)
{
    if (!address.contains(QStringLiteral("respCode")))
        return std::nullopt;
    static const QString key = QStringLiteral("respCode=");
    QString code;
    const int at = address.indexOf(key);
    if (at >= 0) {
        // QChar::isDigit() also accepts digits of other scripts, hence the ASCII test.
        // "respCode=0000&a=1" gives "0000" and so 0; "respCode=00000" gives five digits and so 1.
        for (int i = at + key.size(); i < address.size() && address.at(i).isDigit()
             && address.at(i).unicode() < 128;
             ++i)
            code += address.at(i);
    }
    return code == QLatin1String("0000") ? 0 : 1;
}

QString installmentPageAddress(const QString &servicesUrl, const QString &payOrderId)
{
    QString base = servicesUrl;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // The id is one query value: percent-encoded, it adds no parameter or fragment of its own.
    return base + QStringLiteral("/fundshare/FundShareOrderPay.aspx?orderpayid=")
        + QString::fromLatin1(QUrl::toPercentEncoding(payOrderId));
}

QString cardPayErrorAddress(const QString &setting, const QString &servicesUrl)
{
    if (!setting.trimmed().isEmpty())
        return setting.trimmed();
    // Scheme and port of the services address are kept; one without a host gives an empty text.
    QUrl url = QUrl(servicesUrl).adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (url.isEmpty() || url.host().isEmpty())
        return QString();
    url.setPath(QStringLiteral("/pay/web/error"));
    return url.toString();
}

} // namespace WebPayRules
