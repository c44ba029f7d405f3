/*
 * Plain string and list functions decide what the activity page does with a link, where its back
 * button leads and how its day file is named. route() tests the markers in order and hands the
 * winner to numberAfter() for the activity number. None of them keeps state; back() alone changes
 * its argument, the caller's list.
 */
#include "Activities/Lottery/SpringPartyRules.h"

#include "Activities/Lottery/OneIndianaRules.h"

namespace SpringPartyRules {

qint64 numberAfter(const QString &url, const QString &marker)
{
    const qsizetype at = url.lastIndexOf(marker);
    if (at < 0)
        return 0;
    // Anything between the marker and the first digit is skipped: "hb=a12b3" gives 12.
    qsizetype i = at + marker.size();
    while (i < url.size() && !(url.at(i) >= u'0' && url.at(i) <= u'9'))
        ++i;
    qsizetype end = i;
    while (end < url.size() && url.at(end) >= u'0' && url.at(end) <= u'9')
        ++end;
    bool ok = false;
    const qint64 n = url.mid(i, end - i).toLongLong(&ok);
    return ok ? n : 0;
}

LinkRoute route(const QString &url)
{
    if (url.contains(QStringLiteral("hb=")))
        return { LinkRoute::Kind::Rain, numberAfter(url, QStringLiteral("hb=")) };
    if (url.contains(QStringLiteral("yj=")))
        return { LinkRoute::Kind::Shake, numberAfter(url, QStringLiteral("yj=")) };
    return {};
}

std::optional<QString> back(QStringList &history)
{
    if (history.size() < 3)
        return std::nullopt;
    return OneIndianaRules::back(history);
}

QString dayKey(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

namespace {

QString plainPart(const QString &text)
{
    // Separators and dots are dropped, not replaced: "a/b.1" becomes "ab1".
    QString kept;
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u'-')
            kept.append(c);
    }
    return kept;
}

} // namespace

QString springFileName(const QString &sellerId, const QString &key, const QString &deviceId)
{
    return QStringLiteral("%1_%2_%3").arg(plainPart(sellerId), plainPart(key), plainPart(deviceId));
}

} // namespace SpringPartyRules
