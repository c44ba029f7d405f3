#pragma once

#include "Kit/Animation.h"

#include <QRectF>
#include <QVariant>

namespace Kit {

class View;

// The machinery behind Kit::animate. View's setters call the record functions.
class Animator
{
public:
    enum class Property { Frame, Alpha };

    // Return true when an animation block is recording: the view then keeps showing `shown`
    // and the animation moves it to `end`. False: the caller shows the value at once (and any
    // running animation of that value on that view stops showing).
    static bool recordFrame(View *view, const QRectF &shown, const QRectF &end);
    static bool recordAlpha(View *view, double shown, double end);

    static void run(double seconds, std::function<void()> changes,
                    std::function<void(bool)> completion, AnimationCurve curve, double delay);

    // Shown value handling; public for the animation callbacks, not for pages.
    static quint64 &owner(View *view, Property property);
    static void show(View *view, Property property, const QVariant &value);
    static void showModelValue(View *view, Property property);

private:
    static bool record(View *view, Property property, const QVariant &shown, const QVariant &end);
};

} // namespace Kit
