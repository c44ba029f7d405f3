#include "Promotion/RemarksInformationRules.h"

#include <QTextBoundaryFinder>
#include <QVariantMap>

namespace RemarksInformationRules {

namespace {

// The longest beginning of `text` of at most `units` UTF-16 units that ends between characters.
QString leftByUnits(const QString &text, int units)
{
    if (units >= text.size())
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(units);
    if (!finder.isAtBoundary())
        finder.toPreviousBoundary();
    return text.left(std::max<qsizetype>(0, finder.position()));
}

} // namespace

Edit fitUnits(const QString &text, int location, int length, const QString &replacement, int limit)
{
    const int start = std::clamp(location, 0, int(text.size()));
    const int removed = std::clamp(length, 0, int(text.size()) - start);
    const int kept = int(text.size()) - removed;
    if (kept + replacement.size() <= limit)
        return {};
    Edit edit;
    edit.accept = false;
    const int room = limit - kept;
    if (room > 0) {
        const QString fitting = leftByUnits(replacement, room);
        if (!fitting.isEmpty())
            edit.replaceWith = fitting;
    }
    return edit;
}

QString outcomeText(const QVariant &reply)
{
    const bool done = reply.typeId() == QMetaType::QVariantMap
        && reply.toMap().value(QStringLiteral("Message")).toString() == u"成功";
    return done ? QStringLiteral("备注更新成功！") : QStringLiteral("备注更新失败！");
}

} // namespace RemarksInformationRules
