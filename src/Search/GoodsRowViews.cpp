/*
 * Fills the image views and label holders of the goods rows, where an empty address or name blanks
 * the view, so that a reused row keeps no earlier picture.
 */
#include "Search/GoodsRowViews.h"

#include "Kit/ImageView.h"

#include <QUrl>

namespace GoodsRowViews {

void showPicture(Kit::ImageView *view, const QString &url)
{
    if (url.isEmpty()) {
        view->setImage(QPixmap());
        return;
    }
    view->setImageWithURL(QUrl(url));
}

void showMark(Kit::ImageView *view, const QString &name)
{
    if (name.isEmpty())
        view->setImage(QPixmap());
    else
        view->setImageNamed(name);
}

void clearLabels(Kit::View *holder)
{
    for (QWidget *child : holder->subviews())
        delete child;
}

} // namespace GoodsRowViews
