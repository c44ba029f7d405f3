/*
 * Shows the row's items as pages of a horizontal scroll view that a timer turns. A fill rebuilds
 * the pages and the page indicator, then makes sure the timer runs. The indicator's current page
 * is the carousel's position: each timer step advances it, and turnPage scrolls to match. Page
 * tags, counted from 100, lead a tap back to its item.
 */
#include "Plaza/ShopFront/PGF2Cell.h"

#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/PageControl.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Timer.h"
#include "Plaza/ShopFront/ShopFrontRules.h"

namespace {

double carouselHeight()
{
    return Kit::Screen::width() / 2.99;
}

} // namespace

PGF2Cell::PGF2Cell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : PGFloorCell(style, reuseIdentifier)
{
    const double W = Kit::Screen::width();
    MainScorllView = new Kit::ScrollView(QRectF(0, 5, W, carouselHeight()));
    MainScorllView->setBackgroundColor(Qt::transparent);
    MainScorllView->setPagingEnabled(true);
    MainScorllView->setBounces(false);
    MainScorllView->setShowsHorizontalScrollIndicator(false);
    MainScorllView->setShowsVerticalScrollIndicator(false);
    contentView()->addSubview(MainScorllView);
}

void PGF2Cell::FillCellWithModel(const std::shared_ptr<PGSectionModel> &model)
{
    // The table fills a cell again whenever it lays out (a grid page coming in, for one): the
    // same row keeps its pages and place instead of jumping back to the first picture.
    if (model && model == Model && !m_pages.isEmpty())
        return;
    PGFloorCell::FillCellWithModel(model);
    const double W = Kit::Screen::width();
    const double h = carouselHeight();
    // Each fill replaces the pages and the indicator of the one before.
    qDeleteAll(m_pages);
    // The list still holds pointers to the deleted pages, so it must be emptied before new ones
    // are added.
    m_pages.clear();
    // On the first fill this is null, and deleting null does nothing.
    delete PageControl;
    PageControl = nullptr;
    const FirstPageAdsModelList items = model ? model->Data : FirstPageAdsModelList();
    const int n = int(items.size());
    auto addPage = [this, W, h](double x, int tag, const std::shared_ptr<FirstPageAdsModel> &item) {
        auto *page = new Kit::Button(QRectF(x, 0, W, h));
        page->setTag(tag);
        auto *picture = new Kit::ImageView(QRectF(0, 0, W, h));
        // The picture covers the whole page button, so it must let touches through for taps to
        // arrive.
        picture->setUserInteractionEnabled(false);
        if (item && !item->img_url.trimmed().isEmpty())
            picture->setImageWithURL(QUrl(item->img_url.trimmed()));
        page->addSubview(picture);
        page->addTarget(this, [this, tag] { pageTapped(tag); });
        MainScorllView->addSubview(page);
        m_pages.append(page);
    };
    // Position 0 is left for the wrap copy, so item i sits at W · (i + 1).
    for (int i = 0; i < n; ++i)
        addPage(W * (i + 1), 100 + i, items.at(i));
    // Each copy carries the tag of its original. With 3 items and W = 320, the copy at 0 has tag
    // 102 (last item) and the one at 1280 has tag 100 (first item).
    if (n > 0) {
        addPage(0, n + 99, items.last());
        addPage(W * (n + 1), 100, items.first());
    }
    // Counts both copies: 3 items at W = 320 give 1600.
    MainScorllView->setContentSize(QSizeF(W * (n + 2), h));
    MainScorllView->setContentOffset(QPointF(0, 0));
    // Starts from the leading copy and slides to the first real page at W.
    MainScorllView->scrollRectToVisible(QRectF(W, 0, W, h), true);

    PageControl = new Kit::PageControl(QRectF((W - 80) / 2, h - 30, 80, 20));
    PageControl->setNumberOfPages(n);
    PageControl->setCurrentPageIndicatorTintColor(Qt::red);
    PageControl->setTag(201);
    contentView()->addSubview(PageControl);
    // Comes last because the timer's step works on the indicator made above.
    SetTimer();
}

void PGF2Cell::SetTimer()
{
    // One timer serves all fills; a second would turn the pages twice as often.
    if (Timer)
        return;
    Timer = new Kit::Timer(this);
    connect(Timer, &Kit::Timer::timeout, this, [this] { AutoScrollAds(); });
    Timer->start(5000, true);
    TimeIndex = 0;
}

void PGF2Cell::AutoScrollAds()
{
    if (!PageControl)
        return;
    const int n = Model ? int(Model->Data.size()) : 0;
    // The new page must be set before turnPage, which reads it back from the indicator.
    PageControl->setCurrentPage(ShopFrontRules::nextCarouselPage(PageControl->currentPage(), n));
    turnPage();
}

void PGF2Cell::turnPage()
{
    const int page = PageControl ? PageControl->currentPage() : 0;
    const double W = Kit::Screen::width();
    // The + 1 skips the leading copy: at W = 320, page 2 lies at 960.
    MainScorllView->scrollRectToVisible(QRectF((page + 1) * W, 0, W, MainScorllView->frame().height()),
                                        ShopFrontRules::carouselStepAnimates(page));
}

void PGF2Cell::pageTapped(int tag)
{
    if (!Model || Model->Data.isEmpty())
        return;
    // Undoes the offset of 100: tag 102 is item 2. The range check guards the list access.
    const int index = tag - 100;
    if (index >= 0 && index < Model->Data.size())
        report(Model->Data.at(index));
}
