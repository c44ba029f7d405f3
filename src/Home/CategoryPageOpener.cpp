#include "Home/CategoryPageOpener.h"

#include "App/PlaceholderBody.h"
#include "Common/ShareView.h"
#include "Kit/Screen.h"

namespace {

// Stands for the category page until its own class is in: its name and show type.
class CategoryPageStandIn : public ShareView
{
public:
    CategoryPageStandIn(const QRectF &frame, qint64 showType)
        : ShareView(frame, showType)
    {
        setBackgroundColor(Qt::white);
        setTitleName(QStringLiteral("分类"));
        setIsBackBtn(true);
        PlaceholderBody::fill(this, QStringLiteral("FLView"),
                              QStringLiteral("showType: %1").arg(showType));
    }
};

} // namespace

namespace CategoryPageOpener {

void open()
{
    auto *page = new CategoryPageStandIn(Kit::Screen::bounds(), 1);
    page->present();
}

} // namespace CategoryPageOpener
