/*
 * Classifies a URL by plain text search instead of parsing it, so texts that are not well-formed
 * URLs still get a route. The host is tested first, then the edition schemes, and only a text with
 * such a scheme is searched for a goods number. The helpers depend on their arguments alone.
 */
#include "App/AppURLRoute.h"

#include "App/AppEditionInfo.h"

#include <QRegularExpression>

AppURLRoute AppURLRoute::decide(const QString &urlText)
{
    AppURLRoute route;
    const QString host = hostOf(urlText);
    if (host == u"safepay") {
        route.kind = AlipayPayment;
        return route;
    }
    if (host == u"platformapi") {
        route.kind = AlipayAuth;
        return route;
    }
    if (host == u"pay") {
        route.kind = WeChat;
        return route;
    }
    bool edition = false;
    for (const QString &scheme : AppEditionInfo::goodsLinkSearchOrder()) {
        if (urlText.contains(scheme)) {
            edition = true;
            break;
        }
    }
    if (!edition) {
        route.kind = ShareClient;
        return route;
    }
    const QString key = QStringLiteral("pid=");
    if (!urlText.contains(key)) {
        route.kind = EditionLink;
        return route;
    }
    route.kind = GoodsLink;
    route.goodsNo = goodsNumberOf(GetKeyWorkInStr(urlText, key));
    return route;
}

QString AppURLRoute::hostOf(const QString &urlText)
{
    const qsizetype start = urlText.indexOf(QStringLiteral("://"));
    if (start < 0)
        return {};
    QString rest = urlText.mid(start + 3);
    static const QRegularExpression end(QStringLiteral("[/?#]"));
    const qsizetype cut = rest.indexOf(end);
    if (cut >= 0)
        rest.truncate(cut);
    // The user part goes before the port, since it may hold a colon itself: "u:p@Pay:80" becomes
    // "Pay:80", then "Pay", and finally "pay".
    const qsizetype at = rest.lastIndexOf(QLatin1Char('@'));
    if (at >= 0)
        rest = rest.mid(at + 1);
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        rest.truncate(colon);
    return rest.toLower();
}

QString AppURLRoute::GetKeyWorkInStr(const QString &text, const QString &keyWork)
{
    const qsizetype first = text.indexOf(keyWork);
    if (first < 0 || keyWork.isEmpty())
        return {};
    const qsizetype from = first + keyWork.size();
    const qsizetype second = text.indexOf(keyWork, from);
    // Without a second keyword the length -1 makes mid() take everything to the end.
    const QString between = text.mid(from, second < 0 ? -1 : second - from);
    QString kept;
    for (const QChar c : between) {
        // One character at a time, so a sign never counts: only digits stay.
        if (!isPureInt(QString(c)))
            break;
        kept.append(c);
    }
    return kept;
}

bool AppURLRoute::isPureInt(const QString &text)
{
    static const QRegularExpression integer(QStringLiteral("^\\s*[+-]?[0-9]+$"));
    return integer.match(text).hasMatch();
}

qint64 AppURLRoute::goodsNumberOf(const QString &digits)
{
    bool ok = false;
    // toLongLong fails on an empty text and on overflow, and both end as 0.
    const qint64 n = digits.toLongLong(&ok);
    return ok && n >= 0 ? n : 0;
}
