/*
 * Builds the hand-out from a reply map: the flag and counts stay variants, the two texts turn null
 * into an empty string, and the receivers are built through RedModel::fromMap in reply order.
 */
#include "Activities/PlayEarn/Models/ShareRedModel.h"

std::shared_ptr<ShareRedModel> ShareRedModel::fromMap(const QVariantMap &map)
{
    auto model = std::make_shared<ShareRedModel>();
    model->is_Loading = map.value(QStringLiteral("is_Loading"));
    model->Count = map.value(QStringLiteral("Count"));
    model->HasReveiceCount = map.value(QStringLiteral("HasReveiceCount"));
    const QVariant contents = map.value(QStringLiteral("Contents"));
    model->Contents = contents.isNull() ? QString() : contents.toString();
    const QVariant endurl = map.value(QStringLiteral("endurl"));
    model->endurl = endurl.isNull() ? QString() : endurl.toString();
    // Receivers that are no list are none.
    const QVariant data = map.value(QStringLiteral("Data"));
    if (data.typeId() == QMetaType::QVariantList) {
        for (const QVariant &element : data.toList()) {
            // Elements that are no object are skipped, so Data can be shorter than the reply's
            // list: an object, a null and an object give two receivers.
            if (element.typeId() == QMetaType::QVariantMap)
                model->Data.append(RedModel::fromMap(element.toMap()));
        }
    }
    return model;
}
