/*
 * Loads the seller's down-line merchants page by page, or by search, and draws them under a count
 * row. List loads and searches take their request from the same m_cursor and carry it in the
 * completion, so a reply can be checked against the cursor before it changes anything. readList
 * sorts the reply, tookFailure deals with the ones that are no page, and the remaining rows go to
 * dataMutArray, which the table callbacks read. Row 0 is the count row, so the merchant at index i
 * is drawn at row i + 1.
 */
#include "Promotion/MyCommercialTenantView.h"

#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Promotion/BusinessInformationView.h"
#include "Promotion/MyCommercialTenantCell.h"
#include "Promotion/MyCommercialTenantRules.h"
#include "Promotion/RemarksInformationView.h"
#include "Shop/Setup/PagedRefresh.h"
#include "Shop/Setup/ShoperRenZhen.h"

namespace {

// Only tenantCellId is registered with the table. The count cell's id is not, so
// cellForRowAtIndexPath has to build that cell itself when the dequeue gives null.
const QString tenantCellId = QStringLiteral("cellID");
const QString countCellId = QStringLiteral("countCell");

} // namespace

MyCommercialTenantView::MyCommercialTenantView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setTitleName(QStringLiteral("我的商户"));
    setIsBackBtn(true);
    dataMutArray.clear();
    // The load starts before tableView is built, and its completion uses tableView, so that
    // completion must not run until the constructor has finished.
    sendList(m_cursor.reload());
    searchBar = new Kit::SearchBar(QRectF(0, 0, W, 45));
    searchBar->setPlaceholder(QStringLiteral("搜索"));
    searchBar->setDelegate(this);
    tableView = new Kit::TableView(QRectF(0, 60, W, H - 60), Kit::TableViewStyle::Plain, this);
    tableView->setBackgroundColor(Qt::transparent);
    tableView->setShowsVerticalScrollIndicator(false);
    // As the table's header the search bar scrolls away with the rows; it takes no index path, so
    // row numbers are unaffected.
    tableView->setTableHeaderView(searchBar);
    tableView->registerClass<MyCommercialTenantCell>(tenantCellId);
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    tableView->setRefreshHeader(
        MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshViewBeginRefreshing(true); }));
    tableView->setRefreshFooter(
        MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] { refreshViewBeginRefreshing(false); }));
    tableView->show();
}

// Pulling down clears the footer's no-more-data state before reloading, since an earlier empty
// page may have set it and would otherwise block paging through the fresh list.
void MyCommercialTenantView::refreshViewBeginRefreshing(bool pullDown)
{
    if (pullDown) {
        PagedRefresh::resetNoMoreData(tableView);
        sendList(m_cursor.reload());
        return;
    }
    // With no row there is no seller id to go on from.
    if (dataMutArray.isEmpty()) {
        // No request goes out here, so no reply would end the footer's refreshing; it has to be
        // ended on the spot.
        PagedRefresh::end(tableView, false);
        return;
    }
    // The continuation point comes from the rows on screen, not from the cursor: with last rows 42
    // and 37 the request asks for what follows 37. When next() gives nothing, nothing is sent.
    if (auto next = m_cursor.next()) {
        next->lastId = MyCommercialTenantModel::longValue(dataMutArray.last()->seller_id);
        sendList(*next);
    }
}

void MyCommercialTenantView::sendList(const PageCursor::Request &request)
{
    auto *net = new X_Net(this);
    // The request is captured by value, so the reply is judged against the load that caused it,
    // even if the cursor has moved on since.
    net->completion = [this, request](const QVariant &reply, bool, bool) {
        ++replies;
        takeList(request, reply);
    };
    ++requests;
    sentDownIds << request.lastId;
    net->RequestData(63, { { QStringLiteral("sellerAction"), QStringLiteral("seller_get_1downsellers") },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("down_id"), request.lastId } });
}

// The order matters: a stale reply leaves first, then a failed one, and only then are the cursor,
// count and rows changed. A stale reply also leaves the refresh views alone, because the newer
// load ends them when its own reply comes.
void MyCommercialTenantView::takeList(const PageCursor::Request &request, const QVariant &reply)
{
    if (!m_cursor.isCurrent(request))
        return; // a load made before the latest pull-down or search
    const auto list = MyCommercialTenantRules::readList(reply, false);
    if (tookFailure(request, list))
        return;
    // The id the cursor is given to go on from: rows 9, 7, 4 give 4, and an empty page gives 0.
    const qint64 lastId = list.rows.isEmpty() ? 0 : MyCommercialTenantModel::longValue(list.rows.last()->seller_id);
    // The cursor decides whether the page replaces the rows or is added to them. With any other
    // outcome the rows stay as they are, though the count is already the new one.
    const auto outcome = m_cursor.take(request, true, list.rows.size(), lastId);
    downCount = list.downCount;
    if (outcome == PageCursor::Outcome::Replaced)
        dataMutArray = list.rows;
    else if (outcome == PageCursor::Outcome::Appended)
        dataMutArray += list.rows;
    tableView->reloadData();
    // Only an empty page marks the end of the list. A short page with one row still allows another
    // pull, and the empty reply to that pull closes the footer.
    PagedRefresh::end(tableView, list.rows.isEmpty());
}

// Shared by takeList and takeSearch, which must return at once on true, because the cursor has
// already been told of the failure and the refresh views are ended. An Unread reply is taken
// without a toast; only Refused carries a message to show.
bool MyCommercialTenantView::tookFailure(const PageCursor::Request &request, const MyCommercialTenantRules::ListReply &list)
{
    if (list.kind == MyCommercialTenantRules::ListReply::Kind::Page)
        return false;
    // A failure is no empty list: the rows and the count stay, and a refusal says why.
    m_cursor.take(request, false, 0);
    // False keeps the footer usable, so the same page can be pulled again after a failure.
    PagedRefresh::end(tableView, false);
    if (list.kind == MyCommercialTenantRules::ListReply::Kind::Refused)
        Kit::Toast::show(list.message);
    return true;
}

void MyCommercialTenantView::searchBarSearchButtonClicked(Kit::SearchBar *bar)
{
    // The old rows go before the search is sent, so until its reply arrives, or if it fails, only
    // the count row is shown.
    dataMutArray.clear();
    tableView->reloadData();
    bar->resignFirstResponder();
    // reload() makes list loads still under way stale, so a late page cannot land among the search
    // results.
    sendSearch(m_cursor.reload(), bar->text());
}

void MyCommercialTenantView::sendSearch(const PageCursor::Request &request, const QString &key)
{
    auto *net = new X_Net(this);
    net->completion = [this, request](const QVariant &reply, bool, bool) {
        ++replies;
        takeSearch(request, reply);
    };
    ++requests;
    // Searches start from 0, and recording it keeps one entry in sentDownIds per list or search
    // request. One list load and one search leave two entries there but a single one in
    // sentSearchKeys.
    sentDownIds << 0;
    sentSearchKeys << key;
    net->RequestData(63, { { QStringLiteral("sellerAction"), QStringLiteral("search_down_machs") },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("searchkey"), key },
                           { QStringLiteral("down_id"), 0 } });
}

void MyCommercialTenantView::takeSearch(const PageCursor::Request &request, const QVariant &reply)
{
    if (!m_cursor.isCurrent(request))
        return;
    const auto list = MyCommercialTenantRules::readList(reply, true);
    if (tookFailure(request, list))
        return;
    const qint64 lastId = list.rows.isEmpty() ? 0 : MyCommercialTenantModel::longValue(list.rows.last()->seller_id);
    // The outcome is not needed, as search results replace the rows in every case; the call still
    // reports the size and last id to the cursor.
    m_cursor.take(request, true, list.rows.size(), lastId);
    dataMutArray = list.rows;
    tableView->reloadData();
    // The count row keeps the total of the last list; pulling up goes on with the full list.
    PagedRefresh::end(tableView, false);
}

void MyCommercialTenantView::showShopPositions()
{
    auto *net = new X_Net(this);
    // This reply does not go through m_cursor: a pull-down or search leaves it valid, and
    // positions holds whichever answer came last.
    net->completion = [this](const QVariant &reply, bool succ, bool) {
        ++replies;
        positions = MyCommercialTenantRules::readPositions(reply, succ);
        const QString refusal = reply.toMap().value(QStringLiteral("Code")).toString();
        // A toast needs a map with a non-empty Code other than "0000". A reply that is no map, or
        // has no Code, leaves positions to readPositions and shows nothing.
        if (reply.typeId() == QMetaType::QVariantMap && !refusal.isEmpty() && refusal != u"0000")
            Kit::Toast::show(reply.toMap().value(QStringLiteral("Message")).toString());
    };
    ++requests;
    net->RequestData(101, { { QStringLiteral("addressAction"), QStringLiteral("get_shops_address") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

int MyCommercialTenantView::numberOfRowsInSection(Kit::TableView *, int)
{
    // The extra one is the count row, which is there even without merchants: 0 merchants give 1
    // row, 3 give 4.
    return int(dataMutArray.size()) + 1;
}

Kit::TableViewCell *MyCommercialTenantView::cellForRowAtIndexPath(Kit::TableView *table, const Kit::IndexPath &indexPath)
{
    if (indexPath.row == 0) {
        auto *cell = table->dequeueReusableCellWithIdentifier(countCellId);
        const double W = Kit::Screen::width();
        if (!cell) {
            cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default, countCellId);
            cell->setBackgroundColor(Qt::transparent);
            cell->setAccessoryType(Kit::TableViewCellAccessoryType::DisclosureIndicator);
            cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
            auto *strip = new Kit::View(QRectF(0, 0, W, 36));
            strip->setBackgroundColor(Qt::white);
            cell->contentView()->addSubview(strip);
            auto *icon = new Kit::ImageView(QRectF(10, 5, 30, 30));
            icon->setImageNamed(QStringLiteral("ico-shop"));
            strip->addSubview(icon);
            auto *count = new Kit::Label(QRectF(45, 0, 200, 36));
            count->setFont(Kit::systemFont(15));
            count->setObjectName(QStringLiteral("countLabel"));
            strip->addSubview(count);
            // With W = 360 the button runs from 240 to 330, leaving 30 free at the right edge of
            // the strip.
            auto *map = new Kit::Button(QRectF(2 * W / 3, 0, W / 3 - 30, 36));
            map->setTitle(QStringLiteral("查看地图分布"));
            map->setTitleColor(QColor(0xAA, 0xAA, 0xAA));
            map->titleLabel()->setFont(Kit::systemFont(12));
            map->setContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
            map->addTarget(this, [this] { showShopPositions(); });
            strip->addSubview(map);
            mapButton = map;
        }
        // The label is looked up by object name and set on every pass, because a reused count cell
        // still holds the text of an earlier count.
        if (auto *count = cell->findChild<Kit::Label *>(QStringLiteral("countLabel")))
            count->setText(MyCommercialTenantRules::countText(downCount));
        return cell;
    }
    auto *cell = static_cast<MyCommercialTenantCell *>(table->dequeueReusableCellWithIdentifier(tenantCellId, indexPath));
    // Row 1 is index 0. value() gives an empty pointer past the end instead of asserting, and the
    // cell is then filled from a default model.
    const auto model = dataMutArray.value(indexPath.row - 1);
    cell->fill(model ? *model : MyCommercialTenantModel(), indexPath.row);
    // Set on each pass because cells are reused; the row handed back is the table's row, with the
    // count row included.
    cell->remarkTapped = [this](int row) { remarkTapped(row); };
    return cell;
}

double MyCommercialTenantView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    // The count strip is 36 high in a row of 40, which leaves a transparent gap of 4 above the
    // first merchant.
    return indexPath.row == 0 ? 40 : 70;
}

void MyCommercialTenantView::didSelectRowAtIndexPath(Kit::TableView *table, const Kit::IndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, false);
    // The count row opens nothing; its button has its own action.
    if (indexPath.row == 0)
        return;
    if (const auto model = dataMutArray.value(indexPath.row - 1))
        openRow(model);
}

// The certification form gets only the seller id, while the business information page is handed
// the list's shared model.
void MyCommercialTenantView::openRow(const std::shared_ptr<MyCommercialTenantModel> &model)
{
    if (MyCommercialTenantRules::targetFor(model->state) == MyCommercialTenantRules::RowTarget::Certification) {
        ShareView::open<ShoperRenZhen>(Kit::Screen::bounds(),
                                       ShoperRenZhen::DownLineShop { MyCommercialTenantModel::longValue(model->seller_id) });
        return;
    }
    ShareView::open<BusinessInformationView>(Kit::Screen::bounds(), model);
}

void MyCommercialTenantView::remarkTapped(int row)
{
    // Takes off the count row, as in didSelectRowAtIndexPath; a row past the end gives an empty
    // pointer and opens nothing.
    if (const auto model = dataMutArray.value(row - 1))
        ShareView::open<RemarksInformationView>(Kit::Screen::bounds(), model);
}
