/*
 * Runs the paged goods list that concrete result pages build on. A pull-down or load-more takes a
 * ticket from load and hands it to sureOKClicked; a page can answer with loadGoodsPage, whose
 * reply ends in takeGoods or takeFailure. Those two drop tickets of an older generation, then
 * update load, the refresh views and the table. addGoodsTable has to run before any loading,
 * because the loading code uses TableView without a null check.
 */
#include "Search/ResultListPage.h"

#include "App/CodeAwareNet.h"
#include "Cart/MyShoppingCartRules.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/ShareButton.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"

namespace {

// The row's "上架" button, which these pages do not offer.
constexpr int shelfButtonTag = 10004;

} // namespace

ResultListPage::ResultListPage(const QRectF &frame)
    : ShareView(frame, 1)
{
    // The goods lists these pages ask for hold mall goods.
    Kit::UserDefaults::standardUserDefaults().setObject(0, QStringLiteral("IsFromScore"));
}

// topImageView must exist before this runs: it is the button's parent, and its height centres the
// icon. A bar 64 points high puts the 20-point icon at y = 22.
Kit::Button *ResultListPage::addSearchButton(std::function<void()> tapped)
{
    const double barHeight = topImageView->frame().height();
    auto *button = new Kit::Button(QRectF(Kit::Screen::bounds().width() - 30, (barHeight - 20) / 2, 20, 20),
                                   topImageView);
    button->setImage(QStringLiteral("ico_search"));
    button->setBackgroundColor(Qt::transparent);
    button->setTag(10001);
    button->addTarget(this, std::move(tapped));
    button->show();
    return button;
}

void ResultListPage::addGoodsTable()
{
    const QRectF screen = Kit::Screen::bounds();
    const double top = topImageView->frame().bottom();
    TableView = new Kit::TableView(QRectF(0, top, screen.width(), screen.height() - top), Kit::TableViewStyle::Plain,
                                   this);
    TableView->setTableFooterView(new Kit::View(QRectF()));
    TableView->setDataSource(this);
    TableView->setDelegate(this);
    TableView->setRefreshHeader(
        MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshViewBeginRefreshing(true); }));
    TableView->setRefreshFooter(
        MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] { refreshViewBeginRefreshing(false); }));
}

void ResultListPage::refreshViewBeginRefreshing(bool isPullDown)
{
    if (isPullDown)
        restartList();
    else
        sureOKClicked(load.more());
}

void ResultListPage::restartList()
{
    DataSource.clear();
    // load.restart() clears only the flag inside load. The footer keeps its own no-more-data
    // state, which has to be lifted separately.
    if (auto *footer = TableView->refreshFooter())
        footer->resetNoMoreData();
    sureOKClicked(load.restart());
}

int ResultListPage::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(DataSource.size());
}

double ResultListPage::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 125;
}

void ResultListPage::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    // restartList empties DataSource without reloading the table, so until the reply arrives a tap
    // can name a row that has no goods behind it.
    if (indexPath.row >= 0 && indexPath.row < DataSource.size())
        openRow(DataSource.at(indexPath.row));
}

void ResultListPage::btnClick(ShareButton *button)
{
    // tag tells which button was pressed, while m_tag is used as the row's index in DataSource;
    // the range check covers a list emptied since the row was drawn.
    if (button->tag() == shelfButtonTag || button->m_tag < 0 || button->m_tag >= DataSource.size())
        return;
    openCart(DataSource.at(button->m_tag));
}

void ResultListPage::endLoading(bool noMoreData)
{
    if (auto *header = TableView->refreshHeader())
        header->endRefreshing();
    if (auto *footer = TableView->refreshFooter()) {
        if (noMoreData)
            footer->endRefreshingWithNoMoreData();
        else
            footer->endRefreshing();
    }
}

void ResultListPage::takeGoods(const ResultListRules::Ticket &ticket, const PMInfoList &page)
{
    // An overtaken reply also leaves the refresh views alone, since the newer load ends them
    // itself.
    if (!load.current(ticket))
        return; // a load from before the latest pull-down or sort change
    if (page.isEmpty()) {
        load.exhausted(ticket);
        endLoading(true);
    } else {
        load.arrived(ticket);
        DataSource.append(page);
        endLoading(false);
    }
    TableView->reloadData();
}

void ResultListPage::takeFailure(const ResultListRules::Ticket &ticket, const std::optional<QString> &notice)
{
    if (!load.current(ticket))
        return;
    if (notice && !notice->isEmpty())
        Kit::Toast::show(*notice);
    // Goods already listed stay. Moving load back must happen before the user can ask for more, or
    // the failed page would be skipped.
    load.failed(ticket);
    endLoading(false);
    TableView->reloadData();
}

void ResultListPage::loadGoodsPage(QVariantMap params, const ResultListRules::Ticket &ticket)
{
    // The ticket decides the page: an "offset" already among the parameters is replaced, and only
    // in this method's own copy.
    params.insert(QStringLiteral("offset"), ticket.page);
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net, ticket](const QVariant &reply, bool, bool networkError) {
        const ListLoadRules::Verdict verdict = net->loadVerdict(networkError);
        if (!verdict.answered) {
            takeFailure(ticket, verdict.notice);
            return;
        }
        PMInfoList page;
        // An answered reply of any other type leaves the page empty, and takeGoods then treats it
        // as the end of the list.
        if (reply.metaType() == QMetaType::fromType<PMInfoList>())
            page = reply.value<PMInfoList>();
        takeGoods(ticket, page);
    };
    net->RequestData(44, params);
}

void ResultListPage::withGoodsPageAddress(std::function<void(const QString &addressTemplate)> done)
{
    auto *net = new CodeAwareNet(this);
    // The template comes as plain text: a reply that is no address is a failed exchange.
    const auto tell = [](const ListLoadRules::Verdict &verdict) {
        if (verdict.notice)
            Kit::Toast::show(*verdict.notice);
    };
    // The value is tested before the verdict, the reverse of loadGoodsPage: a usable template is
    // enough, and the verdict is asked only for the notice to show. done is captured by value
    // because the reply comes after this method has returned.
    net->completion = [net, done, tell](const QVariant &value, bool, bool networkError) {
        if (MyShoppingCartRules::isGoodsAddressTemplate(value))
            done(value.toString());
        else
            tell(net->loadVerdict(networkError));
    };
    net->undelivered = tell;
    net->RequestData(48, { { QStringLiteral("key"), QStringLiteral("produbasecturl") } });
}
