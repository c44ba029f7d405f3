/*
 * Holds the scanner's decisions as free functions that keep no state. The caller fetches the mall
 * address from the settings and passes it to classify, which sorts a text and cuts the numbers out
 * of a goods link. The remaining functions check a link before it is opened, scale the scan window
 * and shorten alert texts.
 */
#include "Home/ScanRules.h"

#include "Kit/Settings.h"
#include "Kit/WebAddress.h"

#include <QUrl>

namespace ScanRules {

namespace {
constexpr int scanAlertTextLimit = 2000;
}

QString mallSiteAddress()
{
    QString site = Kit::Settings::instance().text(QStringLiteral("mallSiteUrl")).trimmed();
    if (site.isEmpty()) {
        const QUrl services(Kit::Settings::instance().text(QStringLiteral("servicesUrl")));
        // Keeps the scheme, host and port only, as the services path would not occur in mall
        // links.
        site = services.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
    }
    // classify looks for this text inside the scanned one, so a trailing slash would miss a link
    // that goes on with something else after the host.
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site;
}

bool isPureInt(QChar character)
{
    // Accepts ASCII digits only, whereas QChar::isDigit also takes digits of other scripts.
    return character >= QLatin1Char('0') && character <= QLatin1Char('9');
}

QString GetKeyWorkInStr(const QString &str, const QString &keyWork)
{
    const qsizetype at = str.indexOf(keyWork);
    if (at < 0 || keyWork.isEmpty())
        return QString();
    // For "goodno=123&prono=4" and the key "goodno=", end starts at 7 and stops at 10 on the "&",
    // giving "123".
    qsizetype end = at + keyWork.size();
    const qsizetype begin = end;
    while (end < str.size() && isPureInt(str.at(end)))
        ++end;
    return str.mid(begin, end - begin);
}

Reading classify(const QString &text, const QString &mallSite)
{
    Reading reading;
    // Every text contains the empty string, so without the first test an unset address would turn
    // all texts into mall links. The mall test precedes the "http" test because mall links usually
    // contain that too.
    if (!mallSite.isEmpty() && text.contains(mallSite)) {
        if (text.contains(QStringLiteral("goodno="))) {
            reading.kind = Kind::MallGoods;
            reading.goodsNo = GetKeyWorkInStr(text, QStringLiteral("goodno="));
            reading.productNo = GetKeyWorkInStr(text, QStringLiteral("prono="));
            reading.shopNo = GetKeyWorkInStr(text, QStringLiteral("shopno="));
        } else {
            reading.kind = Kind::MallOther;
        }
    } else if (text.contains(QStringLiteral("http"))) {
        reading.kind = Kind::Link;
    }
    return reading;
}

bool isOpenableLink(const QString &text)
{
    return Kit::WebAddress::isWebAddress(QUrl(text.trimmed(), QUrl::StrictMode));
}

QRectF regionOfInterest(const QRectF &scanWindow, const QSizeF &viewSize)
{
    // Avoids dividing by zero before the view has a size; the whole frame is searched instead.
    if (viewSize.width() <= 0 || viewSize.height() <= 0)
        return QRectF(0, 0, 1, 1);
    // A window at (30, 100) sized 340 x 340 in a 400 x 800 view gives x 0.075, y 0.125, width 0.85
    // and height 0.425. The intersection cuts off what lies outside the frame.
    return QRectF(scanWindow.x() / viewSize.width(), scanWindow.y() / viewSize.height(),
                  scanWindow.width() / viewSize.width(), scanWindow.height() / viewSize.height())
        .intersected(QRectF(0, 0, 1, 1));
}

QString alertText(const QString &text)
{
    if (text.size() <= scanAlertTextLimit)
        return text;
    return text.left(scanAlertTextLimit) + QStringLiteral("…");
}

} // namespace ScanRules
