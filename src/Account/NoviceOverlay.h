#pragma once

#include <QPointer>
#include <QRectF>
#include <QString>
#include <functional>

class QObject;
namespace Kit {
class View;
}

// The novice task's overlay over the root view: a dim layer holding the highlight button (tag
// 9999) and a white panel (tag 9000) with the step's text, the "跳过教程" button and the cart
// picture. The pages of the task steps differ only in where the panel and the highlight go.
namespace NoviceOverlay {

struct Look
{
    double panelY = 0; // the panel's top; it is screen-wide and a fifth of the screen high
    QString text;
    QRectF highlight;
    double highlightRadius = 10;
};

// Lays the overlay, removing the one `mask` holds, and keeps the new dim layer in `mask`; the
// taps run while `context` lives. Returns the dim layer, or null without a root view.
Kit::View *show(QPointer<Kit::View> &mask, const Look &look, QObject *context, std::function<void()> skip,
                std::function<void()> next);
// Removes the highlight, the panel and the dim layer; `mask` is cleared.
void remove(QPointer<Kit::View> &mask);

} // namespace NoviceOverlay
