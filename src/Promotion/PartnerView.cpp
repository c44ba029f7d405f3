/*
 * Shows a paged table of partners, either the user's own with a summary panel above it or those of
 * one given partner. Whether partnerInfo is null decides the layout, the request sent and the way
 * its reply is read. Loads start from the constructor, the pull-down header or the footer, take a
 * request from m_cursor and go through send(). The reply comes back to takeOwnPage() or
 * takePartnerPage(), and both hand their rows to takeRows(), which updates the list and the table.
 * Tapping a row whose partner has partners opens another page of this same class.
 */
#include "Promotion/PartnerView.h"

#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/RecordMapper.h"
#include "Kit/RefreshFooter.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Promotion/PartnerRules.h"
#include "Promotion/PartnerViewCell.h"
#include "Promotion/QDDView.h"
#include "Shop/Setup/PagedRefresh.h"

namespace {

const QString partnerCellId = QStringLiteral("PartnerViewCell");
const QColor partnerPanelGrey(0x74, 0x74, 0x74);

} // namespace

// A variant that holds no partner pointer converts to a null one, and that makes this the user's
// own page. The kind of page is fixed here: the panel and its labels exist only on the own page,
// so code that touches them must run only there.
PartnerView::PartnerView(const QRectF &frame, const QVariant &info)
    : ShareView(frame, 1)
    , Info(info)
    , partnerInfo(info.value<std::shared_ptr<PartnerInfo>>())
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setIsBackBtn(true);
    setTitleName(PartnerRules::title(partnerInfo.get()));
    // The list starts right under the 60 point title area unless the panel is built. The panel
    // then spans 60 to 140 and the list begins at 155.
    double listTop = 60;
    if (!partnerInfo) {
        view = new Kit::View(QRectF(0, 60, W, 80), this);
        view->setBackgroundColor(Qt::white);
        const double width = std::floor(W / 2 - 10);
        auto add = [&](double x, int line, const QString &text, const QColor &colour) {
            auto *label = new Kit::Label(QRectF(x, 10 + line * 20, width, 20));
            label->setFont(Kit::systemFont(13));
            label->setTextColor(colour);
            label->setText(text);
            view->addSubview(label);
            return label;
        };
        add(10, 0, QStringLiteral("伙伴数"), Qt::black);
        // Zeros stand in the panel until the first good reply overwrites them. The two headings,
        // added without a later setText, stay as they are.
        label2 = add(10, 1, PartnerRules::closeCountText(0), partnerPanelGrey);
        label3 = add(10, 2, PartnerRules::ordinaryCountText(0), partnerPanelGrey);
        label4 = add(W / 2 + 10, 0, QStringLiteral("贡献值"), Qt::black);
        label5 = add(W / 2 + 10, 1, QStringLiteral("补贴:0元,积分:0分"), partnerPanelGrey);
        label6 = add(W / 2 + 10, 2, QStringLiteral("补贴:0元,积分:0分"), partnerPanelGrey);
        view->show();
        listTop = view->frame().bottom() + 15;
    }
    PNTableView = new Kit::TableView(QRectF(0, listTop, W, H - listTop), Kit::TableViewStyle::Grouped, this);
    PNTableView->setShowsVerticalScrollIndicator(false);
    PNTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::SingleLine);
    // The class has to be registered under this id before the table asks for a cell, as
    // cellForRowAtIndexPath dequeues by the same id.
    PNTableView->registerClass<PartnerViewCell>(partnerCellId);
    PNTableView->setDataSource(this);
    PNTableView->setDelegate(this);
    PNTableView->setRefreshHeader(
        MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshViewBeginRefreshing(true); }));
    PNTableView->setRefreshFooter(
        MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] { refreshViewBeginRefreshing(false); }));
    PNTableView->show();
    partners.clear();
    // The first load goes out last, when the table and labels that its reply will touch already
    // exist.
    send(m_cursor.reload());
}

// A pull-down empties the table at once, before the reply is there, and lifts the footer's "no
// more data" state so that paging can begin again. The footer's call goes on from where the cursor
// stands.
void PartnerView::refreshViewBeginRefreshing(bool pullDown)
{
    if (pullDown) {
        partners.clear();
        PNTableView->reloadData();
        PagedRefresh::resetNoMoreData(PNTableView);
        send(m_cursor.reload());
        return;
    }
    // With no row there is no id to go on from: asking again would repeat the first page.
    if (partners.isEmpty()) {
        PagedRefresh::end(PNTableView, false);
        return;
    }
    // The cursor may offer no next page, and then nothing is sent.
    const auto next = m_cursor.next();
    if (next)
        send(*next);
}

void PartnerView::loadAndRefreshData(qint64 downId)
{
    // An id of 0 starts over from the first page and any other id asks for a following one. When
    // the cursor has no next page, the default request takes its place and the check on generation
    // 0 stops it.
    PageCursor::Request request = downId == 0 ? m_cursor.reload() : m_cursor.next().value_or(PageCursor::Request {});
    if (request.generation == 0)
        return;
    // The caller's id replaces the one the cursor put in, while the rest of the request stays the
    // cursor's, so the reply can still be matched to it.
    request.lastId = downId;
    send(request);
}

// The request is captured by value and travels with its reply, which lets the take methods tell a
// current load from an outdated one. The kind of page is captured with it, so the reply is read in
// the format that was asked for.
void PartnerView::send(const PageCursor::Request &request)
{
    auto *net = new X_Net(this);
    const bool own = !partnerInfo;
    net->completion = [this, request, own](const QVariant &reply, bool succ, bool) {
        ++replies;
        if (own)
            takeOwnPage(request, reply);
        else
            takePartnerPage(request, reply, succ);
    };
    ++requests;
    sentDownIds << request.lastId;
    // The seller_id is the user's own on both kinds of page. On a partner's page the partner whose
    // list is wanted goes separately as get_down_id.
    QVariantMap params { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                         { QStringLiteral("down_id"), request.lastId } };
    if (own) {
        params.insert(QStringLiteral("sellerAction"), QStringLiteral("seller_get_1downsellers"));
        // Request 63 answers with a plain map that takeOwnPage() checks and unpacks itself, while
        // the reply to 62 is read as a ready PartnerInfoList.
        net->RequestData(63, params);
    } else {
        params.insert(QStringLiteral("sellerAction"), QStringLiteral("seller_get_2downsellers"));
        params.insert(QStringLiteral("get_down_id"), partnerInfo->seller_id);
        net->RequestData(62, params);
    }
}

// Works through the reply from the outside in: outdated, unusable, refused, without data, and last
// with rows. Each exit after the first check reports to the cursor and ends the refresh
// indicators, directly or through takeRows(). A new branch must do both as well.
void PartnerView::takeOwnPage(const PageCursor::Request &request, const QVariant &reply)
{
    if (!m_cursor.isCurrent(request))
        return; // a load made before the latest pull-down
    const QVariantMap map = reply.toMap();
    // The success flag is not passed in here, so an empty map is the sign of an unusable reply. It
    // is reported to the cursor as a failure, and the rows and counts on screen stay.
    if (map.isEmpty()) {
        m_cursor.take(request, false, 0);
        PagedRefresh::end(PNTableView, false);
        return;
    }
    // A refusal is no "no partners": it says why and the page stays as it is.
    if (map.value(QStringLiteral("Code")).toString() != u"0000") {
        m_cursor.take(request, false, 0);
        PagedRefresh::end(PNTableView, false);
        Kit::Toast::show(map.value(QStringLiteral("Message")).toString());
        return;
    }
    const QVariant data = map.value(QStringLiteral("Data"));
    if (PartnerRules::isEmptyData(data)) {
        // Unlike the two cases above this counts as a successful load, only with 0 rows.
        m_cursor.take(request, true, 0);
        PagedRefresh::end(PNTableView, false);
        showEmptyState();
        return;
    }
    const QVariantMap d = data.toMap();
    // The totals come with each page that has data, so loading further pages also refreshes the
    // panel.
    label2->setText(PartnerRules::closeCountText(d.value(QStringLiteral("downCount"))));
    label3->setText(PartnerRules::ordinaryCountText(d.value(QStringLiteral("down2Count"))));
    label5->setText(PartnerRules::contributionText(d.value(QStringLiteral("down1_Commis")),
                                                   d.value(QStringLiteral("down1_Integral"))));
    label6->setText(PartnerRules::contributionText(d.value(QStringLiteral("down2_Commis")),
                                                   d.value(QStringLiteral("down2_Integral"))));
    // A list holding a partner without its required keys counts as no list.
    const PartnerInfoList rows
        = Kit::mapRecordList<PartnerInfo>(d.value(QStringLiteral("downList"))).value_or(PartnerInfoList());
    // If one record fails to map, rows is empty here, and takeRows() then treats the page like the
    // end of the list.
    takeRows(request, rows);
}

void PartnerView::takePartnerPage(const PageCursor::Request &request, const QVariant &reply, bool succ)
{
    if (!m_cursor.isCurrent(request))
        return;
    const PartnerInfoList rows = succ ? reply.value<PartnerInfoList>() : PartnerInfoList();
    // A failed or empty page ends the list.
    takeRows(request, rows);
}

// The cursor decides what becomes of the rows: a first page replaces the list, a later one is
// added to it, and with another outcome the list stays untouched. The last row's seller_id goes
// along as the point to continue from, with 0 for an empty page, because last() must not be called
// on an empty list.
void PartnerView::takeRows(const PageCursor::Request &request, const PartnerInfoList &rows)
{
    const auto outcome = m_cursor.take(request, true, rows.size(), rows.isEmpty() ? 0 : rows.last()->seller_id);
    if (outcome == PageCursor::Outcome::Replaced)
        partners = rows;
    else if (outcome == PageCursor::Outcome::Appended)
        partners += rows;
    // The table reads its rows from partners, so it is reloaded only after the list has changed.
    PNTableView->reloadData();
    // No row more ends the list.
    PagedRefresh::end(PNTableView, rows.isEmpty());
}

void PartnerView::showEmptyState()
{
    // The prompt is built once, and later calls leave the existing one in place.
    if (emptyView)
        return;
    const double W = Kit::Screen::width();
    if (view)
        view->setHidden(true);
    PNTableView->setHidden(true);
    setBackgroundColor(Qt::white);
    emptyView = new Kit::View(QRectF(0, 60, W, Kit::Screen::height() - 60), this);
    // Positions here are relative to emptyView, which itself starts at 60. A top of 150 - 60 = 90
    // therefore puts the image at 150 on the page.
    auto *image = new Kit::ImageView(QRectF((W - 128) / 2, 150 - 60, 128, 128));
    image->setImageNamed(QStringLiteral("isempty"));
    emptyView->addSubview(image);
    auto *label = new Kit::Label(QRectF((W - 128) / 2, image->frame().bottom(), W - 160, 30));
    label->setText(QStringLiteral("还没有小伙伴哦，赶紧去邀请~！"));
    label->setFont(Kit::systemFont(10));
    label->setTextColor(Qt::black);
    emptyView->addSubview(label);
    inviteButton = new Kit::Button(QRectF(80, label->frame().bottom() + 10, W - 160, 40));
    inviteButton->setTitle(QStringLiteral("点击!!去推荐伙伴 一起赚钱"));
    inviteButton->setTitleColor(QColor(0xFF, 0, 0));
    inviteButton->titleLabel()->setFont(Kit::boldSystemFont(10));
    inviteButton->addTarget(this, [this] { BtnClicked(); });
    emptyView->addSubview(inviteButton);
    emptyView->show();
}

void PartnerView::BtnClicked()
{
    ShareView::open<QDDView>(Kit::Screen::bounds(), qint64(1));
}

std::array<qint64, 4> PartnerView::getLevel(qint64 level)
{
    return PartnerRules::getLevel(level);
}

// Level 100 gives one icon of the highest kind at 0, two of the next at 5 and 15, and one of the
// third at 5 again. The rows of the different kinds thus overlap instead of following one another.
Kit::View *PartnerView::GetLevelView(qint64 level)
{
    auto *levels = new Kit::View(QRectF(0, 0, 80, 5));
    const QStringList icons = PartnerRules::levelIcons(level);
    QString kind;
    double x = 0;
    for (const QString &name : icons) {
        if (name != kind) {
            // The highest kind starts at 0, each lower one anew near the left.
            x = kind.isEmpty() ? 0 : 5;
            kind = name;
        }
        auto *icon = new Kit::ImageView(QRectF(x, 0, 15, 15));
        icon->setImageNamed(name);
        icon->setObjectName(name);
        levels->addSubview(icon);
        // The step is less than the icon's width of 15, so neighbours of one kind overlap by 5.
        x += 10;
    }
    return levels;
}

int PartnerView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(partners.size());
}

Kit::TableViewCell *PartnerView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // The cast holds because PartnerViewCell is the only class registered under this id.
    auto *cell = static_cast<PartnerViewCell *>(tableView->dequeueReusableCellWithIdentifier(partnerCellId, indexPath));
    // For a row outside the list value() returns a null pointer, which fill() accepts.
    cell->fill(partners.value(indexPath.row), !partnerInfo);
    return cell;
}

double PartnerView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // Fits the fixed layout of the cell, whose avatar runs from 10 to 60 and leaves 10 below it.
    return 70;
}

void PartnerView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    const auto info = partners.value(indexPath.row);
    // The new page receives the shared pointer itself, so both pages refer to one record. A
    // partner without partners opens nothing.
    if (info && info->downNums > 0)
        ShareView::open<PartnerView>(Kit::Screen::bounds(), QVariant::fromValue(info));
}
