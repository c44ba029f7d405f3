/*
 * Shows the red-packet statement as a table grouped into sections, and pages it from the server.
 * Header and footer both arrive at refreshViewBeginRefreshing, which picks the id to load from;
 * the reply then changes SaveArr, and the table's data source methods read the sections back from
 * it. Two members tie a reply to its request: the epoch tells whether it still counts, and the
 * replace flag whether its lines replace the held ones or join them.
 */
#include "Activities/PlayEarn/HBdetailView.h"

#include "Activities/PlayEarn/HBDetailRules.h"
#include "Activities/PlayEarn/RedDetailTableViewCell.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Network/X_Net.h"

namespace {

// Registration and dequeuing have to use this same identifier, because the cast in
// cellForRowAtIndexPath relies on the class registered under it.
const QString redDetailCellId = QStringLiteral("cell");

} // namespace

HBdetailView::HBdetailView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
    , SaveArr(HBDetailRules::statement())
{
    setTitleName(QStringLiteral("红包明细"));
    auto *backBtn = new Kit::Button(QRectF(5, 5, 30, 30), topImageView);
    backBtn->setImage(QStringLiteral("ic_menu_back"));
    backBtn->addTarget(this, [this] { HBback(); });
    // This load is sent before the table exists, which is why the reply handler tests
    // DetailTableView before using it.
    GetDataFromNetWithCid(0);
    initTableView();
}

void HBdetailView::initTableView()
{
    const double W = Kit::Screen::width();
    DetailTableView = new Kit::TableView(QRectF(0, 70, W, Kit::Screen::height() - 70), Kit::TableViewStyle::Grouped, this);
    DetailTableView->registerClass<RedDetailTableViewCell>(redDetailCellId);
    DetailTableView->setDataSource(this);
    DetailTableView->setDelegate(this);
    DetailTableView->setRefreshHeader(
        MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshViewBeginRefreshing(true); }));
    DetailTableView->setRefreshFooter(
        MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] { refreshViewBeginRefreshing(false); }));
    DetailTableView->show();
}

void HBdetailView::refreshViewBeginRefreshing(bool fromTop)
{
    if (fromTop) {
        // Raising the epoch first outdates the loads still on their way, and the request sent
        // below then captures the new value. A load-more sent at epoch 3 is dropped once a
        // pull-down has made it 4.
        ++m_epoch;
        m_replaceNext = true;
        // An earlier load may have left the footer at its end state, and the refreshed list can be
        // paged again.
        DetailTableView->refreshFooter()->resetNoMoreData();
        GetDataFromNetWithCid(0);
        return;
    }
    // Nothing held (or a refresh still on its way): nothing to page from.
    const std::optional<int> next = m_replaceNext ? std::nullopt : HBDetailRules::nextId(SaveArr.entries());
    if (!next) {
        DetailTableView->refreshFooter()->endRefreshingWithNoMoreData();
        return;
    }
    // A load-more leaves the epoch as it is, so its lines count as a continuation of the held
    // list.
    GetDataFromNetWithCid(*next);
}

void HBdetailView::GetDataFromNetWithCid(int cid)
{
    const int epoch = m_epoch;
    auto *net = new X_Net(this);
    net->completion = [this, epoch](const QVariant &data, bool succ, bool) {
        // A reply to a load sent before the latest pull-down would add old lines twice.
        if (epoch != m_epoch || !DetailTableView)
            return;
        // A failed load and an empty page both become an empty list here. Either way the held rows
        // stay and the footer stops paging.
        const RedDetailInfoList lines = succ ? data.value<RedDetailInfoList>() : RedDetailInfoList();
        if (!lines.isEmpty()) {
            DetailTableView->refreshFooter()->endRefreshing();
            if (m_replaceNext)
                SaveArr.replace(lines);
            else
                SaveArr.pageArrived(lines);
            // Cleared only after lines have arrived. The first page with lines therefore replaces,
            // and the ones after it are appended until the next pull-down sets the flag again.
            m_replaceNext = false;
        } else {
            DetailTableView->refreshFooter()->endRefreshingWithNoMoreData();
        }
        // Section and row counts are read straight from SaveArr, so the table has to reload after
        // it changes. The header is ended for a load-more reply too, as both kinds of load share
        // this handler.
        DetailTableView->reloadData();
        DetailTableView->refreshHeader()->endRefreshing();
    };
    net->RequestData(113, { { QStringLiteral("ActivityAction"), QStringLiteral("get_red_water") },
                            { QStringLiteral("user_id"), Singleton::shareInstance()->sellerIdText() },
                            { QStringLiteral("user_type"), 0 },
                            { QStringLiteral("id"), cid } });
}

void HBdetailView::back()
{
    ShareView::back();
    // Posted after the base class has handled the closing; the call uses no member of this page.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshHBMainView"));
}

int HBdetailView::numberOfSectionsInTableView(Kit::TableView *)
{
    return int(SaveArr.sectionCount());
}

int HBdetailView::numberOfRowsInSection(Kit::TableView *, int section)
{
    const auto &groups = SaveArr.sections().groups;
    // A section outside the groups has no rows: with two groups, section 2 gives 0 instead of
    // reading past the list.
    return section >= 0 && section < groups.size() ? int(groups.at(section).size()) : 0;
}

QString HBdetailView::titleForHeaderInSection(Kit::TableView *, int section)
{
    // value() gives an empty title for a section out of range, where at() would assert.
    return SaveArr.sections().titles.value(section);
}

double HBdetailView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 60;
}

double HBdetailView::heightForHeaderInSection(Kit::TableView *, int)
{
    return 30;
}

Kit::TableViewCell *HBdetailView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<RedDetailTableViewCell *>(tableView->dequeueReusableCellWithIdentifier(redDetailCellId, indexPath));
    // Set before the fill, so the day zone is in place when the line is written into the cell.
    cell->dayZone = RedDetailRowRules::DayZone::Device;
    if (const auto line = SaveArr.entryAt(indexPath.section, indexPath.row))
        cell->fillwithmodel(*line);
    return cell;
}

void HBdetailView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // A tap has no action of its own; it just clears the selection.
    tableView->deselectRowAtIndexPath(indexPath, true);
}
