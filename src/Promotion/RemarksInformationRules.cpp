/*
 * Decides, without touching a widget, whether an edit of the note fits its limit and which result
 * text a reply earns.
 */
#include "Promotion/RemarksInformationRules.h"

#include "Account/TextLimit.h"

#include <QVariantMap>

namespace RemarksInformationRules {

Edit fitUnits(const QString &text, int location, int length, const QString &replacement, int limit)
{
    // With 195 units, 3 of them selected, a paste of 8 gives exactly 200 and passes; a paste of 9
    // is refused.
    if (TextLimit::changed(text, location, length, replacement).size() <= limit)
        return {};
    Edit edit;
    edit.accept = false;
    if (QString fitting = TextLimit::fittingUnits(text, location, length, replacement, limit); !fitting.isEmpty())
        edit.replaceWith = std::move(fitting);
    return edit;
}

QString outcomeText(const QVariant &reply)
{
    // The type test comes first, so an invalid reply ends as the failure text.
    const bool done = reply.typeId() == QMetaType::QVariantMap
        && reply.toMap().value(QStringLiteral("Message")).toString() == u"成功";
    return done ? QStringLiteral("备注更新成功！") : QStringLiteral("备注更新失败！");
}

} // namespace RemarksInformationRules
