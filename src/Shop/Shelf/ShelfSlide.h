#pragma once

#include <functional>

class QWidget;

// The shelf pages that leave to the right without the page base's "HomePageViewRefresh": the
// page slides right by its own width in 0.3 s, is removed, and then `done` runs.
namespace ShelfSlide {
void outRight(QWidget *page, std::function<void()> done = {});
}
