/*
 * Shows the goods found for a keyword or a brand and leads on to their pages. The constructor
 * builds the top bar, the sort bar and the table, then starts the first load; a new sort order
 * restarts the list. sureOKClicked() turns the mode and the sort code into request parameters,
 * while ResultListPage supplies the ticket and the loading. Opening a row or the cart branches on
 * whether the goods are cross-border.
 */
#include "Search/SearchResultView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Community/ShareMethodGoods.h"
#include "Common/ShareButton.h"
#include "Common/Singleton.h"
#include "CrossBorder/SeaGoodShowView.h"
#include "CrossBorder/SeaSelectGoods.h"
#include "GoodsDetail/BuyView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Search/BYListItem.h"
#include "Search/HouseVCCell.h"
#include "Search/ResultListPage.h"
#include "Search/SearchTableView.h"
#include "Search/SearchTopBar.h"
#include "Search/SortBarRules.h"

#include <QPointer>

namespace {

// Goods of this category are cross-border goods with pages of their own.
constexpr qint64 crossBorderParent = 138;

// A parent_id that is not a number converts to 0, so such goods count as ordinary ones.
bool isCrossBorder(const PMInfo &goods)
{
    return goods.parent_id.toLongLong() == crossBorderParent;
}

} // namespace

SearchResultView::SearchResultView(const QRectF &frame, const QString &keyWord, const QVariant &parentID,
                                   bool IsFromSearchView)
    : ResultListPage(frame)
    , KeyWord(keyWord)
    , parent_id(parentID)
    , isFromSearchView(IsFromSearchView)
{
    const double W = Kit::Screen::bounds().width();
    auto *backButton = new Kit::Button(QRectF(5, 5, 30, 30), topImageView);
    backButton->setBackgroundColor(Qt::transparent);
    backButton->setImage(QStringLiteral("ic_menu_back"));
    backButton->addTarget(this, [this] { back(); });
    backButton->show();

    SearchBar = SearchTopBar::addSearchBar(topImageView, KeyWord, this);
    SearchBar->setFrame(QRectF(50, 5, W - 60, 30));

    assortType = 0;

    listItem = new BYListItem(QRectF(0, 0, W, 30));
    // The sort bar keeps this callback, so it holds a weak pointer and does nothing once the page
    // is gone.
    QPointer<SearchResultView> weak(this);
    listItem->setSortButtonClicked([weak](int index, bool priceUp) {
        if (weak)
            weak->sortChosen(index, priceUp);
    });
    addGoodsTable();
    TableView->setTableHeaderView(listItem);

    // assortType must be set by now, as the request reads it. Within a constructor the call runs
    // this class's sureOKClicked(), not an override in a derived class.
    sureOKClicked(load.restart());
}

void SearchResultView::sortChosen(int index, bool priceUp)
{
    // The code has to be in assortType before the restart, because the request sends assortType
    // and not pxType.
    pxType = SortBarRules::sortCode(index, priceUp);
    assortType = pxType;
    restartList();
}

void SearchResultView::sureOKClicked(const ResultListRules::Ticket &ticket)
{
    const Singleton *state = Singleton::shareInstance();
    QVariantMap params { { QStringLiteral("goodAction"),
                           isFromSearchView ? QStringLiteral("get_AllClassGoods") : QStringLiteral("get_goods_list") },
                         { QStringLiteral("rows"), QStringLiteral("10") },
                         { QStringLiteral("seller_id"), state->sellerId() },
                         { QStringLiteral("sort"), assortType } };
    // A request names either the keyword or the brand, matching the goodAction chosen above.
    if (isFromSearchView)
        params.insert(QStringLiteral("keyword"), KeyWord);
    else
        params.insert(QStringLiteral("brand_id"), parent_id);
    loadGoodsPage(params, ticket);
}

Kit::TableViewCell *SearchResultView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // While a refresh has emptied the list, rows come from an empty goods.
    const std::shared_ptr<PMInfo> goods = DataSource.isEmpty() ? std::make_shared<PMInfo>()
                                                               : DataSource.value(indexPath.row);
    return HouseVCRow::cellForRow(tableView, this, goods, indexPath.row,
                                  HouseVCRules::PageChoices::searchResultList());
}

void SearchResultView::openRow(const std::shared_ptr<PMInfo> &goods)
{
    // The lambda holds its own share of the goods, so they stay valid until the address is there.
    // Only cross-border goods use the address, combined with their good_id; ordinary goods ignore
    // it.
    withGoodsPageAddress([goods](const QString &addressTemplate) {
        if (isCrossBorder(*goods)) {
            const QString url = ShareMethodGoods::goodsAddress(addressTemplate, QString::number(goods->good_id));
            ShareView::open<SeaGoodShowView>(Kit::Screen::bounds(), url, goods);
        } else {
            ShareView::open<GoodsDetailView>(Kit::Screen::bounds(), goods);
        }
    });
}

void SearchResultView::openCart(const std::shared_ptr<PMInfo> &goods)
{
    SuperView *panel = nullptr;
    if (isCrossBorder(*goods))
        panel = new SeaSelectGoods(Kit::Screen::bounds(), goods, 0);
    else
        panel = new BuyView(Kit::Screen::bounds(), goods, 0);
    panel->loadAndRefreshData();
    panel->present(ShareMethod::getRootView());
}

bool SearchResultView::searchBarShouldBeginEditing(Kit::SearchBar *)
{
    auto *search = new SearchTableView(Kit::Screen::bounds(), 1);
    search->setKeyWord(KeyWord);
    // The root is looked up before this page leaves it. Returning false keeps the field here from
    // editing; the keyword is edited on the new page.
    Kit::View *root = ShareMethod::getRootView();
    removeFromSuperview();
    search->present(root);
    return false;
}
