/*
 * Replaces the image views directly inside a strip with new ones built from a join list, laid out
 * from the left at a 30-point pitch. The number of places comes from the strip's width at the time
 * of the call, so the strip must have its final frame first.
 */
#include "Bounty/Hall/TaskAvatarStrip.h"

#include "Bounty/Hall/BountyRules.h"
#include "Common/Community/ShareMethod.h"
#include "Kit/ImageView.h"

#include <QUrl>

namespace TaskAvatarStrip {

void fill(Kit::View *strip, const QVariant &joinDetail)
{
    // Direct image children are removed whatever made them, so the strip can hold no other image
    // view of its own.
    for (auto *avatar : strip->findChildren<Kit::ImageView *>(QString(), Qt::FindDirectChildrenOnly))
        delete avatar;
    if (joinDetail.typeId() != QMetaType::QVariantList)
        return;
    const QVariantList entries = joinDetail.toList();
    const int shown = BountyRules::avatarCount(strip->frame().width(), int(entries.size()));
    for (int i = 0; i < shown; ++i) {
        const QVariant &entry = entries.at(i);
        if (ShareMethod::isEmpty(entry) || entry.typeId() != QMetaType::QVariantMap)
            continue;
        // Placed by list index, not by images made so far: entry 2 sits at x = 60 even when entry
        // 1 was skipped.
        auto *avatar = new Kit::ImageView(QRectF(30.0 * i, 0, 30, 30), strip);
        avatar->setCornerRadius(15);
        avatar->setClipsToBounds(true);
        avatar->setImageWithURL(QUrl(entry.toMap().value(QStringLiteral("logo")).toString()),
                                QStringLiteral("ico_my-head"));
        avatar->show();
    }
}

} // namespace TaskAvatarStrip
