#pragma once

#include <functional>

class ShareView;

// The shelf pages that leave to the right without the page base's "HomePageViewRefresh": the
// page's slide-in mask goes, the page slides right by its own width in 0.3 s, is removed, and
// then `gone` runs. False (and nothing happens) when the page is leaving already.
namespace ShelfSlide {
bool outRight(ShareView *page, std::function<void()> gone = {});
}
