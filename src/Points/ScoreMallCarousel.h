#pragma once

#include <optional>

// The points mall's endless advert carousel as plain arithmetic: n adverts lie on n + 2 pages
// of width P, page 0 a copy of the last advert and page n + 1 a copy of the first.
namespace ScoreMallCarousel {

inline constexpr int kTickMs = 5000;

int pageCount(int adverts);
// The advert a page shows (its tag): page 0 the last, page n + 1 the first.
int advertAtPage(int page, int adverts);
// The current index while scrolling: ⌊(x − P/(n + 2)) / P⌋ within 0 … n − 1.
int currentIndex(double offsetX, double pageWidth, int adverts);
// Where a drag that came to rest jumps without animation: from the copy of the last advert to
// page n, from the copy of the first to page 1; nothing elsewhere.
std::optional<int> restJump(double offsetX, double pageWidth, int adverts);

struct Tick
{
    int index = 0; // the new current index
    int page = 1; // the page scrolled to
    bool animated = true; // the wrap to the first advert is a jump
};
Tick tick(int index, int adverts);

} // namespace ScoreMallCarousel
