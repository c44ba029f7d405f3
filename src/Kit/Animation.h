#pragma once

#include <functional>

namespace Kit {

enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

// Block animation, as on the phone: changes of frame, centre and alpha of Kit views made inside
// `changes` take effect at once (frame() and alpha() read the end values) and are shown moving
// from what was on screen to the end values over `seconds`, after `delay`. The completion runs
// afterwards on the main thread, never from inside this call; `finished` is false when a view
// went away or another change took the value over before the end. A completion whose animated
// views have all been destroyed is not called, since it would act on a page that is gone.
void animate(double seconds, std::function<void()> changes,
             std::function<void(bool finished)> completion = {},
             AnimationCurve curve = AnimationCurve::EaseInOut, double delay = 0);

// Test switch: every animation applies its end values at once and its completion runs on the
// next turn of the event loop (completions keep the order of the animate calls).
void setAnimationsFinishAtOnce(bool atOnce);
bool animationsFinishAtOnce();

} // namespace Kit
