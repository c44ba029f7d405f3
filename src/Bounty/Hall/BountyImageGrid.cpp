/*
 * Places one image cell per entry on a card, four to a row, and reports how tall the card must be.
 * Cell tag, tap callback and entry share one index, so a tap leads straight back to its entry.
 */
#include "Bounty/Hall/BountyImageGrid.h"

#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"

#include <QUrl>

namespace BountyImageGrid {

double build(Kit::View *card, const QVariantList &entries, std::function<void(int)> tapped)
{
    const double W = Kit::Screen::width();
    const double side = W / 4 - 20;
    double bottom = 0;
    for (int i = 0; i < entries.size(); ++i) {
        // With W = 400 the side is 80 and cells step 100 across and 90 down, so entry 5 lands at x
        // 110, y 100.
        const QRectF frame(10 + (i % 4) * W / 4, 10 + (i / 4) * (W / 4 - 10), side, side);
        auto *cell = new Kit::ImageView(frame, card);
        cell->setTag(firstTag + i);
        cell->setUserInteractionEnabled(true);
        const QVariant &entry = entries.at(i);
        const QString address = entry.typeId() == QMetaType::QVariantMap
            ? entry.toMap().value(QStringLiteral("img_url")).toString()
            : QString();
        cell->setImageWithURL(QUrl(address), QStringLiteral("image_BountyMissions_none"));
        cell->show();
        // A clear button over the cell takes the tap.
        auto *tap = new Kit::Button(QRectF(QPointF(0, 0), frame.size()), cell);
        tap->addTarget(cell, [tapped, i] {
            if (tapped)
                tapped(i);
        });
        tap->show();
        bottom = frame.bottom();
    }
    return entries.isEmpty() ? 10 : bottom + 10;
}

} // namespace BountyImageGrid
