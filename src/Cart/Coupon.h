#pragma once

#include "Cart/Models/YHJModel.h"
#include "Common/Money.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"

#include <functional>

// The older coupon choice: one list of the user's usable coupons, the chosen one green; a tap
// hands the coupon's id and face value to the opener and closes the page.
class Coupon : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    Coupon(const QRectF &frame, const QVariantList &data);

    void loadAndRefreshData() override;

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    int CouponID = 0;
    std::function<void(int couponId, Money amount)> SelectCoupon;
    Kit::TableView *PVTabelView = nullptr;
    YHJModelList coupons;
};
