#pragma once

#include <QString>

namespace Kit {
class ImageView;
class View;
} // namespace Kit

// Pieces both goods rows share.
namespace GoodsRowViews {

// Shows the picture from its address (none for an empty one), without a placeholder.
void showPicture(Kit::ImageView *view, const QString &url);
// Shows the mark's image, or none.
void showMark(Kit::ImageView *view, const QString &name);
// Removes every label image from the holder.
void clearLabels(Kit::View *holder);

} // namespace GoodsRowViews
