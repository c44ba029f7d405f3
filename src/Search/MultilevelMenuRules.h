#pragma once

#include <QRectF>
#include <QSizeF>
#include <optional>

// The sizes of the two-level category menu and the paging of its ad strip.
namespace MultilevelMenuRules {

// The menu's frame on the category page: below the 64-point top bar, down to the screen's bottom.
QRectF menuFrame(const QSizeF &screen);
// A child item: w = (W × 2 ÷ 3 − 20) ÷ 3 wide and w + 15 high.
QSizeF itemSize(double screenWidth);
// The grid's header: none without ads, else W × 2 ÷ 3 by W ÷ 3.
QSizeF headerReferenceSize(double screenWidth, int adCount);
// The strip's frame inside a header of that size: (10, 5, hw − 20, hh − 10).
QRectF stripFrame(const QSizeF &header);

// The ad strip: the real ads sit between a copy of the last ad (page 0) and a copy of the first
// (page n + 1).
int pageCount(int adCount);
// The ad a page shows (and opens).
int adIndexForPage(int page, int adCount);
// Where the strip opens once built: the first real ad.
double firstAdOffset(double pageWidth);
// The page of a resting offset: ⌊(x − c ÷ (n + 2)) ÷ c⌋ + 1.
int pageAtOffset(double x, double pageWidth, int adCount);
// The jump a swipe coming to rest on a copy calls for (to the real ad it copies); none otherwise.
std::optional<double> wrapTarget(double x, double pageWidth, int adCount);

} // namespace MultilevelMenuRules
