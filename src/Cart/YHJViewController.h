#pragma once

#include "Cart/Models/YHJModel.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"

#include <functional>

namespace Kit {
class Button;
class Label;
class ScrollView;
class SegmentedControl;
} // namespace Kit

// 优惠劵: the user's coupons (usable, expired, used: three tabs over a pager of three lists,
// "兑换" opens the code redemption, a usable coupon's code is copied on a tap), or, made with
// the second constructor, the order's coupon chooser (the coupons the order can and cannot
// use; a tap hands the coupon's id and face value to `SelectCoupon` and closes the page).
class YHJViewController : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    // The coupon lists.
    YHJViewController(const QRectF &frame, qint64 showType);
    // The coupon lists laid straight over the root view by their opener: no slide, and back
    // removes the page at once.
    explicit YHJViewController(const QRectF &frame);
    // The chooser when canEdit is set: the amount coupons may apply to and the order's
    // products ids.
    YHJViewController(const QRectF &frame, bool canEdit, double amount, const QVariantList &goodList);

    bool IsEdit = false;
    int couponID = 0;
    std::function<void(int couponId, double amount)> SelectCoupon;
    double OrderAmount = 0;
    QVariantList GoodList;
    YHJModelList Can_Use_Data;
    YHJModelList Over_Time_Data;
    YHJModelList Is_Use_Data;
    Kit::TableView *Can_Use_TableView = nullptr;
    Kit::TableView *Over_Time_TableView = nullptr;
    Kit::TableView *Is_Use_TableView = nullptr;
    Kit::ScrollView *MainScorllView = nullptr;
    Kit::SegmentedControl *segment = nullptr;
    QStringList TitleArr;
    Kit::View *NO_YHJView = nullptr;
    Kit::Label *noCouponLabel = nullptr;
    Kit::Button *exchangeButton = nullptr;

    void setCouponID(int id) { couponID = id; }
    void setIsEdit(bool edit) { IsEdit = edit; }
    void DuiHuanCoupons();
    void RefreshCoupons();
    void Get_Can_Use_HYJWithCan_User_LastID(int canUseLastId, int overTimeLastId);
    void GetOrderCanUserYHJWithOffset(int offset);
    void refreshViewBeginRefreshing(bool pulledDown);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void scrollViewDidEndDecelerating(Kit::ScrollView *scrollView) override;

private:
    void build();
    void initScrollview();
    void initSegment();
    void NoUseYHJView();
    void segmentChanged(int index);
    void replaceTitles(const QStringList &titles);
    // The usable list's empty notice when it has no coupon: the "none" text after an answer,
    // "网络异常" after a failed load.
    void showEmptyViewIfNeeded(bool answered);
    QString noCouponText() const;
    void endRefreshing(Kit::TableView *table);
    // Appends a page to a list, leaving out coupons it already shows.
    static void appendPage(YHJModelList &list, const YHJModelList &page);
    void getCoupons(int isUse, YHJModelList *list, Kit::TableView *table);
    void getOrderCoupons(int usable, int offset, YHJModelList *list, Kit::TableView *table);
    // Loads started before the last emptying of the lists are dropped when they answer.
    int m_generation = 0;
};
