/*
 * Turns screen sizes into the menu's frames and the ad strip's scroll offsets into pages. All
 * functions are stateless; wrapTarget takes its page from pageAtOffset, and both number pages as
 * adIndexForPage does, copies included.
 */
#include "Search/MultilevelMenuRules.h"

#include <cmath>

namespace MultilevelMenuRules {

QRectF menuFrame(const QSizeF &screen)
{
    return QRectF(0, 64, screen.width(), screen.height() - 64);
}

QSizeF itemSize(double screenWidth)
{
    const double w = (screenWidth * 2 / 3 - 20) / 3;
    return QSizeF(w, w + 15);
}

QSizeF headerReferenceSize(double screenWidth, int adCount)
{
    if (adCount <= 0)
        return QSizeF(0, 0);
    return QSizeF(screenWidth * 2 / 3, screenWidth / 3);
}

QRectF stripFrame(const QSizeF &header)
{
    return QRectF(10, 5, header.width() - 20, header.height() - 10);
}

int pageCount(int adCount)
{
    return adCount > 0 ? adCount + 2 : 0;
}

int adIndexForPage(int page, int adCount)
{
    if (adCount <= 0 || page < 0 || page > adCount + 1)
        return -1;
    if (page == 0)
        return adCount - 1;
    if (page == adCount + 1)
        return 0;
    return page - 1;
}

double firstAdOffset(double pageWidth)
{
    return pageWidth;
}

int pageAtOffset(double x, double pageWidth, int adCount)
{
    if (pageWidth <= 0 || adCount <= 0)
        return 0;
    // The floor, unlike truncation, keeps the leading copy apart: with 3 ads on 300-wide pages the
    // shift is 60, so offset 0 gives floor(-0.2) + 1 = 0 and offset 1200 gives floor(3.8) + 1 = 4.
    return int(std::floor((x - pageWidth / (adCount + 2)) / pageWidth)) + 1;
}

std::optional<double> wrapTarget(double x, double pageWidth, int adCount)
{
    if (pageWidth <= 0 || adCount <= 0)
        return std::nullopt;
    const int page = pageAtOffset(x, pageWidth, adCount);
    if (page == 0)
        return pageWidth * adCount;
    if (page == adCount + 1)
        return pageWidth;
    return std::nullopt;
}

} // namespace MultilevelMenuRules
