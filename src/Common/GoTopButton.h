#pragma once

#include "Kit/Button.h"

#include <functional>

// The go-to-top button of the long floor pages: 40 points, bottom right above the tab bar's
// place, a little see-through, hidden until the page shows it after a scroll.
class GoTopButton : public Kit::Button
{
    Q_OBJECT

public:
    // Added to `page`; a tap runs `action`.
    GoTopButton(Kit::View *page, std::function<void()> action);
};
