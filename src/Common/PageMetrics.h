#pragma once

#include <QPointF>
#include <QRectF>
#include <optional>

// The geometry rules of the page bases, apart from any widget.
namespace PageMetrics {

// Height of the status strip plus the top bar; page content starts here.
constexpr double kChromeHeight = 60;
// The duration of the page slides, in seconds.
constexpr double kSlideSeconds = 0.3;

bool isKnownShowType(qint64 showType);
// The centre a page of the full screen starts its slide from (off screen on the show type's
// side). An unknown show type starts in place.
QPointF slideInStartCenter(qint64 showType, const QRectF &screen);
// Where the slide out takes a page whose frame is given; an unknown show type stays in place.
QPointF slideOutCenter(qint64 showType, const QRectF &frame);

struct TabPageSize
{
    float btnHeight; // the tab bar under the page
    float pageHeight; // the page's height, chrome included
};
// Tab-page sizes by screen height (480, 568, 667, 736); none for any other height.
std::optional<TabPageSize> tabPageSize(double screenHeight);

} // namespace PageMetrics
