/*
 * Shows coupons in paged tables that sit side by side in a horizontal scroll view under a
 * segmented control. IsEdit splits the page into two modes: the ordinary list, where a tap copies
 * the coupon's code, and the choice of a coupon for an order, where a tap reports it through
 * SelectCoupon and closes the view. Loading runs from a refresh through one request per list to
 * appendPage and a reload of that list's table. m_generation ties replies to the lists they were
 * requested for, and the last id in a list serves as its paging position.
 */
#include "Cart/YHJViewController.h"

#include "App/CodeAwareNet.h"
#include "Cart/DuiHuanCoupons.h"
#include "Cart/YHJTableViewCell.h"
#include "Common/ListLoadRules.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Models/MineInfo.h"
#include "Common/Money.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Pasteboard.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/SegmentedControl.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"

#include <QSet>
#include <cmath>

namespace {

const QString yhjCanUseCell = QStringLiteral("CanUseCell");
const QString yhjOverTimeCell = QStringLiteral("OverTimeCell");
const QString yhjIsUseCell = QStringLiteral("IsUseCell");

// The id after which the next page starts; 0 stands for the beginning. Reading the last entry
// without a null test relies on appendPage, which lets no null records in.
int yhjLastId(const YHJModelList &list)
{
    return list.isEmpty() ? 0 : list.last()->Id;
}

// The order amount as the number sent, held to fen.
double yhjAmountNumber(double amount)
{
    const auto money = Money::fromDouble(amount);
    return money ? money->toDouble() : 0;
}

} // namespace

YHJViewController::YHJViewController(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    build();
    // Comes after build, because the request needs the tables and the segment that build creates.
    Get_Can_Use_HYJWithCan_User_LastID(0, 0);
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("RefreshCoupons"),
                                                         [this](const Kit::Notification &) { RefreshCoupons(); });
}

YHJViewController::YHJViewController(const QRectF &frame)
    : YHJViewController(frame, qint64(-1))
{
}

// IsEdit has to be set before build runs, since the titles, the exchange button and the empty text
// depend on it. With canEdit false the page loads the ordinary lists.
YHJViewController::YHJViewController(const QRectF &frame, bool canEdit, double amount, const QVariantList &goodList)
    : ShareView(frame, qint64(1))
    , IsEdit(canEdit)
    , OrderAmount(amount)
    , GoodList(goodList)
{
    build();
    if (IsEdit)
        GetOrderCanUserYHJWithOffset(0);
    else
        Get_Can_Use_HYJWithCan_User_LastID(0, 0);
}

void YHJViewController::build()
{
    const double W = Kit::Screen::width();
    setBackgroundColor(Kit::RGBColor(242, 242, 242));
    setIsBackBtn(true);
    setTitleName(QStringLiteral("优惠劵"));
    if (!IsEdit) {
        exchangeButton = new Kit::Button(QRectF(W - 50, 10, 40, 20));
        exchangeButton->setTitle(QStringLiteral("兑换"));
        exchangeButton->setTitleColor(Qt::black);
        exchangeButton->titleLabel()->setFont(Kit::systemFont(14));
        exchangeButton->setBackgroundColor(Qt::transparent);
        exchangeButton->addTarget(this, [this] { DuiHuanCoupons(); });
        topImageView->addSubview(exchangeButton);
    }
    // The order matters: the empty panel is placed inside the first table, so the tables must
    // exist before it.
    initScrollview();
    NoUseYHJView();
    initSegment();
}

void YHJViewController::initScrollview()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    // The top at 114 leaves 10 points below the segment, which covers 64 to 104, and the height
    // ends the area 10 points above the screen's bottom edge.
    MainScorllView = new Kit::ScrollView(QRectF(0, 114, W, H - 124), this);
    MainScorllView->setPagingEnabled(true);
    MainScorllView->setBounces(false);
    MainScorllView->setShowsHorizontalScrollIndicator(true);
    MainScorllView->setShowsVerticalScrollIndicator(true);
    // Three screen widths make three pages. The content is lower than the view itself, which
    // leaves sideways movement to this view and vertical scrolling to the tables.
    MainScorllView->setContentSize(QSizeF(3 * W, H - 184));
    MainScorllView->setDelegate(this);
    const QString ids[] = { yhjCanUseCell, yhjOverTimeCell, yhjIsUseCell };
    // Pointers to the members let the loop fill them in. The index ties together the cell
    // identifier, the page position and the member, so both arrays must keep the order of the
    // segment titles.
    Kit::TableView **tables[] = { &Can_Use_TableView, &Over_Time_TableView, &Is_Use_TableView };
    for (int i = 0; i < 3; ++i) {
        auto *table = new Kit::TableView(QRectF(i * W, 0, W, H - 124));
        table->registerClass<YHJTableViewCell>(ids[i]);
        table->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
        table->setBackgroundColor(Qt::transparent);
        table->setDataSource(this);
        table->setDelegate(this);
        // A pull on any of the tables restarts all lists, and the footer asks for further pages of
        // the lists, not just of the table that was scrolled.
        table->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshViewBeginRefreshing(true); }));
        table->setRefreshFooter(
            MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] { refreshViewBeginRefreshing(false); }));
        MainScorllView->addSubview(table);
        *tables[i] = table;
    }
}

void YHJViewController::NoUseYHJView()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    // Being a child of the first table, the panel belongs to the page of usable coupons and does
    // not show on the others.
    NO_YHJView = new Kit::View(QRectF(0, 0, W, H - 124), Can_Use_TableView);
    NO_YHJView->setBackgroundColor(Qt::transparent);
    NO_YHJView->setHidden(true);
    auto *image = new Kit::ImageView(QRectF(W / 3, (W - W / 5.1) / 2, W / 3, W / 5.1), NO_YHJView);
    image->setImageNamed(QStringLiteral("ico_coupon_none"));
    if (IsEdit)
        image->setBackgroundColor(Qt::white);
    noCouponLabel = new Kit::Label(QRectF(0, image->frame().bottom() + 10, W, 20), NO_YHJView);
    noCouponLabel->setTextAlignment(Qt::AlignCenter);
    noCouponLabel->setAdjustsFontSizeToFitWidth(true);
    noCouponLabel->setTextColor(Kit::RGBColor(116, 116, 116));
    noCouponLabel->setText(noCouponText());
    noCouponLabel->setFont(Kit::systemFont(IsEdit ? 12 : 15));
}

// Fixes the number of segments for the life of the page: two for an order, three otherwise. The
// order titles begin at 0 until the count request answers; the others come from the seller record
// at hand, or 0 without one.
void YHJViewController::initSegment()
{
    const double W = Kit::Screen::width();
    const auto seller = Singleton::shareInstance()->sellerInfo;
    if (IsEdit) {
        TitleArr = { QStringLiteral("当前可使用(0)"), QStringLiteral("暂不可用使用(0)") };
    } else {
        TitleArr = { QStringLiteral("可使用(%1)").arg(seller ? seller->coupons_count.toInt() : 0),
                     QStringLiteral("已过期(%1)").arg(seller ? seller->coupons_failure_count.toInt() : 0),
                     QStringLiteral("已使用(%1)").arg(seller ? seller->coupons_used_count.toInt() : 0) };
    }
    segment = new Kit::SegmentedControl(QRectF(0, 64, W, 40), TitleArr, this);
    segment->setSelectedSegmentIndex(0);
    connect(segment, &Kit::SegmentedControl::valueChanged, this, [this](int index) { segmentChanged(index); });
}

void YHJViewController::replaceTitles(const QStringList &titles)
{
    TitleArr = titles;
    // Titles are set by index, so the control is left alone unless it has exactly as many segments
    // as there are titles. TitleArr takes the new texts in any case.
    if (!segment || segment->numberOfSegments() != titles.size())
        return;
    for (int i = 0; i < titles.size(); ++i)
        segment->setTitle(titles.at(i), i);
}

void YHJViewController::segmentChanged(int index)
{
    MainScorllView->setContentOffset(QPointF(index * Kit::Screen::width(), 0), true);
}

void YHJViewController::scrollViewDidEndDecelerating(Kit::ScrollView *scrollView)
{
    // In order mode the segment does not follow swipes: it has two entries, while the scroll area
    // is three pages wide.
    if (scrollView != MainScorllView || IsEdit)
        return;
    const double w = MainScorllView->frame().width();
    // Rounds to the nearest page. With a width of 320, an offset of 320 gives floor(0.5) + 1 = 1,
    // and an offset of 100 gives floor(-0.19) + 1 = 0.
    const int index = int(std::floor((MainScorllView->contentOffset().x() - w / 2) / w)) + 1;
    segment->setSelectedSegmentIndex(index);
}

void YHJViewController::DuiHuanCoupons()
{
    // The leading :: is needed because inside this class the plain name means the method, not the
    // view to open.
    ShareView::open<::DuiHuanCoupons>(Kit::Screen::bounds(), qint64(1));
}

void YHJViewController::RefreshCoupons()
{
    // Replies still on their way carry the old number and add no rows, so they cannot mix old
    // pages into the cleared lists. With the lists empty, the requests below start again from id
    // 0.
    ++m_generation;
    Can_Use_Data.clear();
    Over_Time_Data.clear();
    Is_Use_Data.clear();
    Get_Can_Use_HYJWithCan_User_LastID(0, 0);
}

// Appends the coupons whose id is not in the list yet and keeps their order: a list of 7, 5 and a
// page of 5, 3 become 7, 5, 3. This also covers two requests that started from the same last id
// and bring the same page.
void YHJViewController::appendPage(YHJModelList &list, const YHJModelList &page)
{
    QSet<int> shown;
    for (const auto &coupon : list)
        shown.insert(coupon->Id);
    for (const auto &coupon : page) {
        if (coupon && !shown.contains(coupon->Id)) {
            shown.insert(coupon->Id);
            list.append(coupon);
        }
    }
}

QString YHJViewController::noCouponText() const
{
    return IsEdit ? QStringLiteral("您当前订单暂无可使用的优惠劵") : QStringLiteral("你还没有可用的优惠劵哦");
}

// Whether the panel shows depends on the rows alone, so a failed further page leaves existing
// coupons visible. The answered flag affects just the wording.
void YHJViewController::showEmptyViewIfNeeded(bool answered)
{
    noCouponLabel->setText(ListLoadRules::emptyText(answered, noCouponText()));
    NO_YHJView->setHidden(!Can_Use_Data.isEmpty());
}

// A completion does not know whether the header or the footer started the load, so both are ended.
void YHJViewController::endRefreshing(Kit::TableView *table)
{
    if (auto *header = table->refreshHeader())
        header->endRefreshing();
    if (auto *footer = table->refreshFooter())
        footer->endRefreshing();
}

// Requests the next page of one list. The list and table pointers refer to members of this view,
// and comparing the list's address tells the completion whether the empty panel is concerned.
void YHJViewController::getCoupons(int isUse, YHJModelList *list, Kit::TableView *table)
{
    const int generation = m_generation;
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net, list, table, generation](const QVariant &data, bool succ, bool networkError) {
        // A failed or outdated reply leaves the rows as they are, but the completion still ends
        // the refresh indicators below, or they would keep running.
        if (generation == m_generation && succ) {
            appendPage(*list, data.value<YHJModelList>());
            table->reloadData();
        }
        if (list == &Can_Use_Data)
            showEmptyViewIfNeeded(net->loadVerdict(networkError).answered);
        endRefreshing(table);
    };
    net->RequestData(98, { { QStringLiteral("ActivityAction"), QStringLiteral("get_coupons") },
                           { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("user_type"), QStringLiteral("0") },
                           { QStringLiteral("is_use"), QString::number(isUse) },
                           { QStringLiteral("cid"), yhjLastId(*list) } });
}

// Both parameters are ignored, because getCoupons takes the position from the list itself. The
// same call therefore serves as a first load on empty lists and as a next page on filled ones.
void YHJViewController::Get_Can_Use_HYJWithCan_User_LastID(int, int)
{
    const auto seller = Singleton::shareInstance()->sellerInfo;
    replaceTitles({ QStringLiteral("可使用(%1)").arg(seller ? seller->coupons_count.toInt() : 0),
                    QStringLiteral("已过期(%1)").arg(seller ? seller->coupons_failure_count.toInt() : 0),
                    QStringLiteral("已使用(%1)").arg(seller ? seller->coupons_used_count.toInt() : 0) });
    // Each list pages by its own last id (0 when it is empty).
    getCoupons(0, &Can_Use_Data, Can_Use_TableView);
    // The is_use values do not follow the segment order: 2 asks for the expired coupons in the
    // second table and 1 for the used ones in the third.
    getCoupons(2, &Over_Time_Data, Over_Time_TableView);
    getCoupons(1, &Is_Use_Data, Is_Use_TableView);
}

// The usable value reads the other way round from its name: 0 fills the usable list and 1 the list
// of coupons that do not fit this order, which is kept in Over_Time_Data.
void YHJViewController::getOrderCoupons(int usable, int offset, YHJModelList *list, Kit::TableView *table)
{
    const int generation = m_generation;
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net, list, table, generation](const QVariant &data, bool succ, bool networkError) {
        if (generation == m_generation && succ) {
            appendPage(*list, data.value<YHJModelList>());
            table->reloadData();
        }
        if (list == &Can_Use_Data)
            showEmptyViewIfNeeded(net->loadVerdict(networkError).answered);
        endRefreshing(table);
    };
    net->RequestData(123, { { QStringLiteral("ActivityAction"), QStringLiteral("get_order_coupons") },
                            { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("user_type"), 0 },
                            { QStringLiteral("amount"), yhjAmountNumber(OrderAmount) },
                            { QStringLiteral("offset_id"), offset },
                            { QStringLiteral("product_list"), GoodList },
                            { QStringLiteral("usable"), usable } });
}

void YHJViewController::GetOrderCanUserYHJWithOffset(int offset)
{
    // The usable list pages from the offset given; the other list by its own last id, so that
    // neither skips nor repeats rows of the other.
    getOrderCoupons(0, offset, &Can_Use_Data, Can_Use_TableView);
    getOrderCoupons(1, offset == 0 ? 0 : yhjLastId(Over_Time_Data), &Over_Time_Data, Over_Time_TableView);
    // The counts for the titles come from a separate request, independent of the two pages. Its
    // reply is checked here by hand, and without the code "0000" or without data the titles stay
    // as they were.
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        const QVariantMap reply = data.toMap();
        if (reply.isEmpty() || reply.value(QStringLiteral("Code")).toString() != u"0000")
            return;
        const QVariantMap counts = reply.value(QStringLiteral("Data")).toMap();
        if (counts.isEmpty())
            return;
        replaceTitles({ QStringLiteral("当前可使用(%1)").arg(counts.value(QStringLiteral("coupons_count")).toInt()),
                        QStringLiteral("暂不可用使用(%1)").arg(counts.value(QStringLiteral("coupons_no_count")).toInt()) });
    };
    const QVariant seller = Singleton::shareInstance()->sellerId();
    net->RequestData(12, { { QStringLiteral("orderAction"), QStringLiteral("get_order_account") },
                           { QStringLiteral("seller_id"), seller.toLongLong() },
                           { QStringLiteral("amount"), yhjAmountNumber(OrderAmount) },
                           { QStringLiteral("product_list"), GoodList } });
}

// Pulling down starts over; the footer path keeps the lists and goes on from their last ids.
void YHJViewController::refreshViewBeginRefreshing(bool pulledDown)
{
    if (pulledDown) {
        ++m_generation;
        Can_Use_Data.clear();
        Over_Time_Data.clear();
        Is_Use_Data.clear();
        // Reloading at once empties the tables together with their lists, so no row stays on
        // screen without its record while the requests run.
        Can_Use_TableView->reloadData();
        Over_Time_TableView->reloadData();
        Is_Use_TableView->reloadData();
        if (IsEdit)
            GetOrderCanUserYHJWithOffset(0);
        else
            Get_Can_Use_HYJWithCan_User_LastID(0, 0);
        return;
    }
    if (IsEdit)
        GetOrderCanUserYHJWithOffset(yhjLastId(Can_Use_Data));
    else
        Get_Can_Use_HYJWithCan_User_LastID(yhjLastId(Can_Use_Data), yhjLastId(Over_Time_Data));
}

int YHJViewController::numberOfRowsInSection(Kit::TableView *tableView, int)
{
    if (tableView == Can_Use_TableView)
        return int(Can_Use_Data.size());
    if (tableView == Over_Time_TableView)
        return int(Over_Time_Data.size());
    // The third table exists in order mode too, but nothing is loaded for it there.
    return IsEdit ? 0 : int(Is_Use_Data.size());
}

Kit::TableViewCell *YHJViewController::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    const YHJModelList &list = tableView == Can_Use_TableView ? Can_Use_Data
                                                               : (tableView == Over_Time_TableView ? Over_Time_Data : Is_Use_Data);
    const QString id = tableView == Can_Use_TableView ? yhjCanUseCell
                                                       : (tableView == Over_Time_TableView ? yhjOverTimeCell : yhjIsUseCell);
    auto *cell = static_cast<YHJTableViewCell *>(tableView->dequeueReusableCellWithIdentifier(id, indexPath));
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    // A list can be cleared before its table is reloaded; with no records left the cell is
    // returned without being filled.
    if (!list.isEmpty())
        cell->fillcellwithmodel(list.value(indexPath.row));
    // Must follow the fill, which sets the ticket picture itself. Deriving the green ticket from
    // couponID lets the choice survive reuse and reloads.
    if (tableView == Can_Use_TableView && cell->yhqModel)
        cell->setSelectedImage(cell->yhqModel->Id == couponID);
    return cell;
}

double YHJViewController::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // The cell lays itself out with this same function, so the height must come from here for the
    // ticket to fit its row.
    return YHJTableViewCell::rowHeight();
}

void YHJViewController::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    if (tableView != Can_Use_TableView)
        return;
    if (!IsEdit) {
        const std::shared_ptr<YHJModel> coupon = Can_Use_Data.value(indexPath.row);
        if (!coupon)
            return;
        Kit::Pasteboard::setString(coupon->promo_code);
        Kit::Toast::show(QStringLiteral("复制成功"));
        return;
    }
    // The record is taken from the cell on screen; a row without a cell or without a record ends
    // the tap here.
    auto *tapped = static_cast<YHJTableViewCell *>(tableView->cellForRowAtIndexPath(indexPath));
    if (!tapped || !tapped->yhqModel)
        return;
    const std::shared_ptr<YHJModel> record = tapped->yhqModel;
    // A couponID of 0 means nothing was chosen yet, so there is no other ticket to turn back.
    if (couponID == 0) {
        tapped->setSelectedImage(true);
    } else {
        for (Kit::TableViewCell *visible : tableView->visibleCells()) {
            auto *cell = static_cast<YHJTableViewCell *>(visible);
            // With 12 chosen and 15 tapped, the visible cell of 12 turns orange and the tapped one
            // green. If 12 is scrolled out of view, nothing is repainted here, and
            // cellForRowAtIndexPath colours rows by couponID later. A second tap on 12 changes no
            // picture but still reports it below.
            if (cell->yhqModel && cell->yhqModel->Id == couponID && cell->yhqModel->Id != record->Id) {
                cell->setSelectedImage(false);
                tapped->setSelectedImage(true);
                break;
            }
        }
    }
    // Stored before the callback runs, so the opener's code already finds the new choice in
    // couponID; the view is removed last.
    couponID = record->Id;
    if (SelectCoupon)
        SelectCoupon(record->Id, record->amount);
    removeFromSuperview();
}
