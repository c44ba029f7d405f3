#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The annual-meeting web page's rules apart from any widget: where a link leads, the back
// list, and the name of the day file.
namespace SpringPartyRules {

// Where a link of the activity page leads: the red-packet rain ("hb=" wins), the shake lottery
// ("yj="), or the web view loads it.
struct LinkRoute
{
    enum class Kind { Load, Rain, Shake };
    Kind kind = Kind::Load;
    qint64 number = 0; // the activity number after the marker
};
LinkRoute route(const QString &url);
// The run of decimal digits from the first digit after the last `marker`; 0 when no digit
// follows (or the digits do not fit).
qint64 numberAfter(const QString &url, const QString &marker);

// The back button with this back list: none closes the page (fewer than three entries);
// otherwise the address to load, with the last two entries gone (the load records it again).
std::optional<QString> back(QStringList &history);

// The day key: the calendar date as "yyyyMMdd".
QString dayKey(const QDate &date);
// The day file's name without extension: seller id, day key and device id joined by "_".
// Only digits, letters, "_" and "-" are kept of each part, so the name always names a plain
// file in the documents folder.
QString springFileName(const QString &sellerId, const QString &dayKey, const QString &deviceId);

} // namespace SpringPartyRules
