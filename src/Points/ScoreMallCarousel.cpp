/*
 * Turns a horizontal scroll offset into advert numbers and jump targets for a carousel with a
 * copied page at each end. Scrolling and resting share one rounded step, while the timer works
 * from the index alone; no state is kept.
 */
#include "Points/ScoreMallCarousel.h"

#include <QtGlobal>
#include <cmath>

namespace ScoreMallCarousel {

namespace {

int scoreCarouselStep(double offsetX, double pageWidth, int adverts)
{
    // Keeps a zero width out of the divisions below.
    if (pageWidth <= 0 || adverts <= 0)
        return 0;
    // With 3 adverts and width 300, offset 300 gives floor(240 / 300) = 0, and offset 0 gives -1,
    // the leading copy.
    return int(std::floor((offsetX - pageWidth / (adverts + 2)) / pageWidth));
}

} // namespace

int pageCount(int adverts)
{
    return adverts > 0 ? adverts + 2 : 0;
}

int advertAtPage(int page, int adverts)
{
    if (adverts <= 0)
        return 0;
    if (page <= 0)
        return adverts - 1;
    if (page > adverts)
        return 0;
    return page - 1;
}

int currentIndex(double offsetX, double pageWidth, int adverts)
{
    if (adverts <= 0)
        return 0;
    return qBound(0, scoreCarouselStep(offsetX, pageWidth, adverts), adverts - 1);
}

std::optional<int> restJump(double offsetX, double pageWidth, int adverts)
{
    if (adverts <= 0)
        return std::nullopt;
    const int page = scoreCarouselStep(offsetX, pageWidth, adverts) + 1;
    if (page == 0)
        return adverts;
    if (page == adverts + 1)
        return 1;
    return std::nullopt;
}

Tick tick(int index, int adverts)
{
    // Of 3 adverts, index 2 wraps to 0.
    const int next = index + 1 > adverts - 1 ? 0 : index + 1;
    return { next, next + 1, next != 0 };
}

} // namespace ScoreMallCarousel
