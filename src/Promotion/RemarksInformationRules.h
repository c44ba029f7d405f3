#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// The remark note's limit and the remark reply, free of widgets.
namespace RemarksInformationRules {

// The note holds at most this many UTF-16 units, as the server counts it.
constexpr int kNoteLimit = 200;

struct Edit
{
    bool accept = true;
    // When refused: what goes in place of the range instead (none: nothing changes).
    std::optional<QString> replaceWith;
};
// A change whose result stays within `limit` units goes in as typed. A longer one is refused, and
// as much of the inserted text's beginning as still fits takes the range's place, cut only
// between two characters (never inside an emoji or a letter with its accents).
Edit fitUnits(const QString &text, int location, int length, const QString &replacement, int limit = kNoteLimit);

// "备注更新成功！" for a reply whose "Message" is "成功", else "备注更新失败！" (no reply too).
QString outcomeText(const QVariant &reply);

} // namespace RemarksInformationRules
