/*
 * Builds a row of equal tab buttons, a red underline and a sideways paging scroll view with one
 * table per title. A tap, a pull or reaching a list's end only calls the matching handler with the
 * tab's index; the pager does not move by itself. The owner has to call select() to change the tab
 * and pageShown() to learn where a swipe ended.
 */
#include "Points/GoldTabPager.h"

#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/TableView.h"

#include <cmath>

// Needs at least one title, as the widths are W / count. The handlers are copied into the lambdas,
// so the caller's struct need not outlive this call.
GoldTabPager::GoldTabPager(Kit::View *page, const QStringList &titles, Kit::TableViewDataSource *dataSource,
                           Kit::TableViewDelegate *delegate, const Handlers &handlers)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const int count = int(titles.size());
    buttonView = new Kit::View(QRectF(0, 60, W, 30), page);
    buttonView->setBackgroundColor(Qt::white);
    for (int i = 0; i < count; ++i) {
        auto *button = new Kit::Button(QRectF(i * W / count, 0, W / count, 30), buttonView);
        button->setTag(2400 + i);
        button->setBackgroundColor(Qt::white);
        button->setTitle(titles.at(i));
        button->setTitleColor(Qt::black);
        button->setTitleColor(Qt::red, Kit::ControlState::Selected);
        button->titleLabel()->setFont(Kit::systemFont(12));
        button->setSelected(i == 0);
        button->addTarget(page, [tapped = handlers.tapped, i] { tapped(i); });
        buttons << button;
    }
    hView = new Kit::View(QRectF(0, 90, W / count, 3), page);
    hView->setBackgroundColor(Qt::red);
    scrollView = new Kit::ScrollView(QRectF(0, 93, W, H - 93), page);
    scrollView->setPagingEnabled(true);
    scrollView->setBounces(false);
    scrollView->setShowsHorizontalScrollIndicator(false);
    scrollView->setContentSize(QSizeF(count * W, H - 93));
    scrollView->setDelegate(delegate);
    for (int i = 0; i < count; ++i) {
        auto *table = new Kit::TableView(QRectF(i * W, 0, W, H - 93));
        table->setTag(5500 + i);
        table->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
        table->setDataSource(dataSource);
        table->setDelegate(delegate);
        table->setRefreshHeader(
            MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([pulled = handlers.pulled, i] { pulled(i); }));
        table->setRefreshFooter(
            MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([end = handlers.reachedEnd, i] { end(i); }));
        scrollView->addSubview(table);
        tables << table;
    }
}

// The index must be valid, as buttons[tab] is used unchecked. With three tabs at W = 375, tab 2
// puts the underline at 250 and the offset at 750.
void GoldTabPager::select(int tab, bool animated)
{
    const double W = Kit::Screen::width();
    const int count = int(buttons.size());
    for (Kit::Button *button : std::as_const(buttons))
        button->setSelected(false);
    buttons[tab]->setSelected(true);
    hView->setFrame(QRectF(tab * W / count, 90, W / count, 3));
    scrollView->setContentOffset(QPointF(tab * W, 0), animated);
}

int GoldTabPager::pageShown() const
{
    // Rounds down, so during a swipe this is the left one of the two pages: at W = 375 an offset
    // of 700 gives 1, and 750 gives 2.
    return int(std::floor(scrollView->contentOffset().x() / Kit::Screen::width()));
}
