/*
 * Searches by keyword and category and shows the answers as one growing list. The constructor,
 * pull-down, load-more and sort taps all end in request(), which sends the page named by a ticket
 * from m_paging. The reply first has its ticket checked, then moves the paging, and only then adds
 * rows to DataSource, from which the table methods and the taps read. A tap on a row or on its buy
 * button picks the cross-border or the ordinary page by the goods' parent category.
 */
#include "CrossBorder/SeaResultView.h"

#include "App/CodeAwareNet.h"
#include "Common/Community/ItemRouter.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/ShareButton.h"
#include "Common/Singleton.h"
#include "CrossBorder/SeaGoodShowView.h"
#include "CrossBorder/SeaResultRules.h"
#include "CrossBorder/SeaSearchView.h"
#include "CrossBorder/SeaSelectGoods.h"
#include "GoodsDetail/BuyView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Bundle.h"
#include "Kit/ImageView.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Kit/WebAddress.h"
#include "Network/X_Net.h"
#include "Search/BYListItem.h"
#include "Search/HouseVCCell.h"

namespace {

const QColor seaResultGrey(240, 240, 240);

// One fixed set of row choices for the whole list, so each cell is drawn by the same price, shelf
// and cart rules.
HouseVCRules::PageChoices seaResultChoices()
{
    HouseVCRules::PageChoices choices;
    choices.priceRule = HouseVCRules::PriceRule::Plain;
    choices.markupShown = false;
    choices.shelfShown = false;
    choices.cartRule = HouseVCRules::CartRule::HiddenForUncertified;
    return choices;
}

} // namespace

SeaResultView::SeaResultView(const QRectF &frame, const QString &keyWord, const QVariant &parentId,
                             bool fromSearchView)
    : ShareView(frame, 1)
    , KeyWord(keyWord)
    , parent_id(parentId)
    , isFromSearchView(fromSearchView)
{
    const double W = frame.width();
    const double H = frame.height();
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    SearchBar = new Kit::SearchBar(QRectF(40, 5, W - 50, 30), topImageView);
    SearchBar->setText(KeyWord);
    SearchBar->setPlaceholder(Kit::Bundle::appSetValue(QStringLiteral("SearchTitle")));
    SearchBar->setBarTintColor(seaResultGrey);
    SearchBar->setFieldColor(seaResultGrey);
    SearchBar->setDelegate(this);
    SearchBar->show();

    // The rows of this page are goods summaries, not points goods.
    Kit::UserDefaults::standardUserDefaults().setObject(0, QStringLiteral("IsFromScore"));

    const double top = topImageView->frame().bottom();
    TableView = new Kit::TableView(QRectF(0, top, W, H - top), Kit::TableViewStyle::Plain, this);
    listItem = new BYListItem(QRectF(0, 0, W, 30));
    listItem->setSortButtonClicked([this](int index, bool priceUp) { sortChanged(index, priceUp); });
    TableView->setTableHeaderView(listItem);
    TableView->setDataSource(this);
    TableView->setDelegate(this);
    TableView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] {
        refreshViewBeginRefreshing(true);
    }));
    TableView->setRefreshFooter(MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] {
        refreshViewBeginRefreshing(false);
    }));
    TableView->show();

    // Comes last because the reply works on TableView with its header and footer, which must exist
    // by then.
    sureOKClicked(1);
}

// Only the choice between page 1 and a later page counts: any number above 1 asks for the page
// after the one m_paging holds, so sureOKClicked(7) with page 2 held requests page 3.
void SeaResultView::sureOKClicked(int page)
{
    if (page <= 1) {
        request(m_paging.refresh());
        return;
    }
    request(m_paging.loadMore());
}

// The rows go at once, not when the reply comes, so the list stays empty if the new search fails.
// refresh() then starts a new generation, which keeps a late reply to the old search from filling
// the emptied list.
void SeaResultView::startOver()
{
    DataSource.clear();
    TableView->reloadData();
    sureOKClicked(1);
}

void SeaResultView::refreshViewBeginRefreshing(bool isPullDown)
{
    if (isPullDown)
        startOver();
    else
        sureOKClicked(offset + 1);
}

void SeaResultView::sortChanged(int index, bool priceUp)
{
    // The code must be stored before startOver(), because request() reads pxType while building
    // the parameters. Later load-more requests reuse it, so all pages of one list share the same
    // order.
    pxType = assortType = SeaResultRules::sortCode(index, priceUp);
    startOver();
}

// The ticket is captured by value, so the reply is judged by the page and generation it was asked
// with, whatever has been requested since.
void SeaResultView::request(const SeaListPaging::Ticket &ticket)
{
    offset = m_paging.page();
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net, ticket](const QVariant &reply, bool, bool networkError) {
        // A reply to a search made before the latest pull-down or sort belongs to another list.
        if (!m_paging.isCurrent(ticket))
            return;
        const ListLoadRules::Verdict verdict = net->loadVerdict(networkError);
        const PMInfoList goods = verdict.answered ? reply.value<PMInfoList>() : PMInfoList();
        // An unanswered search passes 0 rows, which leaves the held page alone. If page 3 fails
        // while 2 is held, offset stays 2 and the next load-more asks for 3 again.
        m_paging.received(ticket, goods.size());
        offset = m_paging.page();
        if (!verdict.answered) {
            // A failed search found nothing out: the page says why, never "nothing found".
            if (verdict.notice)
                Kit::Toast::show(*verdict.notice);
        } else if (goods.isEmpty()) {
            Kit::Toast::show(QStringLiteral("抱歉，没有找到符合条件的商品！"));
        } else {
            DataSource.append(goods);
            TableView->reloadData();
        }
        // The same completion serves pull-down, load-more and sorting, so both ends are released
        // here, after failures and empty pages too; otherwise a spinner would keep running.
        if (auto *header = TableView->refreshHeader())
            header->endRefreshing();
        if (auto *footer = TableView->refreshFooter())
            footer->endRefreshing();
    };
    // The page comes from the ticket, not from offset: during a load-more offset still names the
    // last page with rows, such as 2, while the ticket says 3.
    net->RequestData(44, SeaResultRules::pageParams(KeyWord, ticket.page, pxType, parent_id,
                                                    Singleton::shareInstance()->sellerId()));
}

// The bar is never edited in place. A search page filled with the current keyword and category
// takes this page's place, and returning false refuses the editing.
bool SeaResultView::searchBarShouldBeginEditing(Kit::SearchBar *)
{
    auto *search = new SeaSearchView(Kit::Screen::bounds(), parent_id);
    search->setKeyWord(KeyWord);
    Kit::View *root = Singleton::getRootView();
    removeFromSuperview();
    search->present(root);
    return false;
}

void SeaResultView::btnClick(ShareButton *button)
{
    // m_tag is the row the button was drawn for. It is checked against the current size because a
    // reload can shorten the list, and at() requires a valid index.
    if (!button || button->tag() != 10005 || button->m_tag < 0 || button->m_tag >= DataSource.size())
        return;
    const std::shared_ptr<PMInfo> goods = DataSource.at(button->m_tag);
    if (SeaResultRules::isCrossBorder(*goods)) {
        // Type 0 makes the sheet's confirm button buy at once instead of adding to the cart.
        auto *sheet = new SeaSelectGoods(Kit::Screen::bounds(), goods, 0);
        sheet->loadAndRefreshData();
        sheet->present(Singleton::getRootView());
        return;
    }
    auto *panel = new BuyView(Kit::Screen::bounds(), goods, 0);
    panel->loadAndRefreshData();
    panel->present(Singleton::getRootView());
}

int SeaResultView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(DataSource.size());
}

double SeaResultView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 125;
}

Kit::TableViewCell *SeaResultView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // value() gives a null pointer for a row outside the list, where at() would need a valid
    // index.
    return HouseVCRow::cellForRow(tableView, this, DataSource.value(indexPath.row), indexPath.row,
                                  seaResultChoices());
}

void SeaResultView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (indexPath.row < 0 || indexPath.row >= DataSource.size())
        return;
    const std::shared_ptr<PMInfo> goods = DataSource.at(indexPath.row);
    // The goods pointer is captured by value: the address may arrive after a reload has cleared
    // DataSource, and the tapped goods must still be there.
    ItemRouter::withGoodsAddress(this, [goods](const QString &addressTemplate) {
        // A reply that is no web address (a broken exchange's text) opens nothing.
        if (!Kit::WebAddress::isWebAddress(addressTemplate))
            return;
        if (!SeaResultRules::isCrossBorder(*goods)) {
            ShareView::open<GoodsDetailView>(Kit::Screen::bounds(), goods);
            return;
        }
        QString address = addressTemplate;
        // The id is filled in first, then every "#" becomes "&", so that what follows it is sent
        // as parameters rather than kept as a fragment: "?id={pid}#a=1" for goods 57 becomes
        // "?id=57&a=1".
        address.replace(QStringLiteral("{pid}"), QString::number(goods->good_id));
        address.replace(QLatin1Char('#'), QLatin1Char('&'));
        auto *page = new SeaGoodShowView(Kit::Screen::bounds(), address, goods);
        page->present(Singleton::getRootView());
    });
}
