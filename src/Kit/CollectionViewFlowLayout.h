#pragma once

#include "Kit/EdgeInsets.h"

#include <QSizeF>

namespace Kit {

enum class CollectionViewScrollDirection { Vertical, Horizontal };

// How a collection view lays out its items: lines of items (rows when scrolling vertically,
// columns when scrolling horizontally) with spacing, section insets and section header and
// footer sizes. The delegate may answer each of these per section or item.
struct CollectionViewFlowLayout
{
    QSizeF itemSize { 50, 50 };
    double minimumLineSpacing = 10;
    double minimumInteritemSpacing = 10;
    EdgeInsets sectionInset;
    QSizeF headerReferenceSize { 0, 0 };
    QSizeF footerReferenceSize { 0, 0 };
    CollectionViewScrollDirection scrollDirection = CollectionViewScrollDirection::Vertical;
};

} // namespace Kit
