/*
 * Shows a list of coupons in a table and claims the one that is tapped. The view is its own
 * table's data source and delegate, so a tap comes back to it and becomes a claim request. A
 * successful reply marks the shared coupon record, tells the owner through BackCoupon and reloads
 * the table, which redraws the ticket as claimed. Closing is left to the owner through CloseBlock.
 */
#include "GoodsDetail/GoodsDetailCouponView.h"

#include "Common/Singleton.h"
#include "GoodsDetail/GoodsDetailGetCouponCell.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"

namespace {
const QColor kCouponSheetBand(240, 240, 240);
} // namespace

GoodsDetailCouponView::GoodsDetailCouponView(const QRectF &frame, const GoodsDetailCouponModelList &coupons)
    : Kit::View(frame)
    , DataSource(coupons)
{
    setBackgroundColor(Qt::white);
    CreatUI();
}

double GoodsDetailCouponView::rowHeight(double W)
{
    // The ticket's height plus the 10 points around it, by the same formula as the cell's
    // constructor; change both together. A width of 287 gives 267 / 2.67 = 100, then 100 / 1.2 =
    // 83.3, and a row of 93.3.
    return (W - 20) / 2.67 / 1.2 + 10;
}

void GoodsDetailCouponView::CreatUI()
{
    const double w = frame().width();
    const double h = frame().height();
    auto *band = new Kit::View(QRectF(0, 0, w, 1));
    band->setBackgroundColor(kCouponSheetBand);
    addSubview(band);

    auto *title = new Kit::Label(QRectF(0, 10, w, 20));
    title->setText(QStringLiteral("优惠劵"));
    title->setFont(Kit::systemFont(18));
    title->setTextColor(Qt::black);
    title->setTextAlignment(Qt::AlignCenter);
    title->setBackgroundColor(Qt::transparent);
    addSubview(title);

    closeButton = new Kit::Button(QRectF(w - 40, 5, 30, 30));
    closeButton->setImage(QStringLiteral("ico_close"));
    closeButton->addTarget(this, [this] { CloseView(); });
    addSubview(closeButton);

    // A sheet lower than the 40 points of its header gets an empty table instead of a negative
    // height.
    MainTableView = new Kit::TableView(QRectF(0, 40, w, qMax(0.0, h - 40)));
    // The screen's width is used, not the sheet's, because the cells lay themselves out by the
    // screen.
    MainTableView->setRowHeight(rowHeight(Kit::Screen::width()));
    MainTableView->setBackgroundColor(kCouponSheetBand);
    MainTableView->setShowsVerticalScrollIndicator(false);
    MainTableView->setShowsHorizontalScrollIndicator(false);
    MainTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    MainTableView->setTableFooterView(new Kit::View(QRectF()));
    MainTableView->registerClass<GoodsDetailGetCouponCell>(QStringLiteral("Cell"));
    MainTableView->setDataSource(this);
    MainTableView->setDelegate(this);
    addSubview(MainTableView);
}

void GoodsDetailCouponView::CloseView()
{
    // The sheet does not remove itself; without a CloseBlock the button has no effect.
    if (CloseBlock)
        CloseBlock(1);
}

int GoodsDetailCouponView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(DataSource.size());
}

double GoodsDetailCouponView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return rowHeight(Kit::Screen::width());
}

Kit::TableViewCell *GoodsDetailCouponView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                                 const Kit::IndexPath &indexPath)
{
    // The cast holds because "Cell" is registered with this class in CreatUI.
    auto *cell = static_cast<GoodsDetailGetCouponCell *>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"), indexPath));
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(kCouponSheetBand);
    cell->FillCellWithModel(DataSource.value(indexPath.row));
    return cell;
}

void GoodsDetailCouponView::didSelectRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    claimRow(indexPath.row);
}

void GoodsDetailCouponView::claimRow(int row)
{
    const auto coupon = DataSource.value(row);
    // A row outside the list yields a null coupon and stops here too.
    if (!coupon || coupon->isClaimed() || m_claiming.contains(coupon.get()))
        return;
    m_claiming.insert(coupon.get());
    QVariantMap params { { QStringLiteral("CouponsAction"), QStringLiteral("setcouponsuser") },
                         { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } };
    if (!coupon->promo_code.isEmpty())
        params.insert(QStringLiteral("coupons_code"), coupon->promo_code);
    auto *net = new X_Net(this);
    // The sheet may be gone when the reply comes, hence the guarded pointer. The coupon is
    // captured as a shared pointer, which keeps the record alive and its address in m_claiming
    // from being reused meanwhile.
    QPointer<GoodsDetailCouponView> self(this);
    net->completion = [self, coupon](const QVariant &reply, bool, bool) {
        if (!self)
            return;
        // Released before the reply is judged, so that a coupon whose claim failed can be tapped
        // again.
        self->m_claiming.remove(coupon.get());
        // No reply object: the service client has said why.
        if (reply.typeId() != QMetaType::QVariantMap)
            return;
        const QVariantMap map = reply.toMap();
        if (map.value(QStringLiteral("Code")).toString() != u"0000") {
            Kit::Toast::show(map.value(QStringLiteral("Message")).toString());
            return;
        }
        // Set before the callback and the reload, so that both see the new state.
        coupon->state = 1;
        if (self->BackCoupon)
            self->BackCoupon(coupon);
        if (self->MainTableView)
            self->MainTableView->reloadData();
        Kit::Toast::show(QStringLiteral("领取成功"));
    };
    net->RequestData(145, params);
}
