#pragma once

namespace Kit {
class View;
}

// Views that follow the finger (dragEnable) and, when let go inside a superview, snap to its
// nearest edge (adsorbEnable): within 60 points of the top or the bottom to 5 points from it,
// otherwise to 5 points from the nearer side. Both are off by default.
namespace NMCategory {

void setDragEnable(Kit::View *view, bool enable);
bool isDragEnable(const Kit::View *view);
void setAdsorbEnable(Kit::View *view, bool enable);
bool isAdsorbEnable(const Kit::View *view);

// Where a view of the frame snaps to inside a superview of the size.
struct SnapInput
{
    double x, y, width, height;
    double superWidth, superHeight;
};
void snapPosition(const SnapInput &in, double *outX, double *outY);

} // namespace NMCategory
