#pragma once

#include "Common/ShareButton.h"
#include "GoodsDetail/SpecSheetView.h"
#include "Kit/ScrollView.h"

#include <QCoreApplication>

// Steps on a buy panel's spec rows as a finger takes them.
namespace SpecSheetSteps {

// The value button of a group by its title, with its strip scrolled so that a finger can reach
// it; null when the group has no such value.
inline ShareButton *valueButton(SpecSheetView *sheet, int group, const QString &title)
{
    for (const auto &button : sheet->propertiesBTN.value(QString::number(group))) {
        if (!button || button->title() != title)
            continue;
        for (QWidget *w = button->parentWidget(); w; w = w->parentWidget()) {
            if (auto *strip = qobject_cast<Kit::ScrollView *>(w)) {
                const double maxX = qMax(0.0, strip->contentSize().width() - strip->frame().width());
                strip->setContentOffset(QPointF(qMin(button->frame().x(), maxX), 0));
                QCoreApplication::processEvents();
                break;
            }
        }
        return button;
    }
    return nullptr;
}

} // namespace SpecSheetSteps
