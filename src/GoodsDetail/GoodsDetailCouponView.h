#pragma once

#include "GoodsDetail/Models/GoodsDetailCouponModel.h"
#include "Kit/TableView.h"

#include <QPointer>
#include <QSet>
#include <functional>

namespace Kit {
class Button;
} // namespace Kit

// The coupon sheet of the goods page: the goods' coupons as tickets; a tap on one not yet
// claimed claims it for the logged-in seller (request 145).
class GoodsDetailCouponView : public Kit::View,
                              public Kit::TableViewDataSource,
                              public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    // The sheet shares the coupon records of the list: a claim here is seen by the page.
    GoodsDetailCouponView(const QRectF &frame, const GoodsDetailCouponModelList &coupons);

    void CloseView();
    // Claims the coupon of a row (as a tap on it).
    void claimRow(int row);

    std::function<void(int)> CloseBlock;
    std::function<void(const std::shared_ptr<GoodsDetailCouponModel> &)> BackCoupon;
    QPointer<Kit::TableView> MainTableView;
    GoodsDetailCouponModelList DataSource;
    QPointer<Kit::Button> closeButton;

    // The height of a ticket row for a screen width.
    static double rowHeight(double W);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

private:
    void CreatUI();
    QSet<GoodsDetailCouponModel *> m_claiming; // claims under way, so a second tap sends nothing
};
