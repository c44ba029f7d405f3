#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Orders/Models/OrderInfo.h"
#include "Orders/Models/OrderListMine.h"
#include "Orders/Models/OrderLogisticsInfo.h"
#include "Orders/Models/PayInfo.h"

namespace Kit {
class Button;
class Control;
class Label;
class ScrollView;
} // namespace Kit
class OrderActions;

// The merchant's text-style order page opened from an order message: the order's detail
// (request 1) as stacked text blocks (order, paper invoice, receiver, buyer, goods, logistics).
// A tap on the order block edits the order note; a tap on the logistics block follows the
// parcel; the title bar's button opens customer service.
class OrderDetailView : public ShareView,
                        public Kit::TableViewDataSource,
                        public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    OrderDetailView(const QRectF &frame, const std::shared_ptr<OrderInfo> &orderInfo);

    // The state text of the order.
    static QString GetOrderStats(const OrderListMine &order);
    // The deduction lines of the payment parts, each starting with a line break.
    static QString GetPayInfo(const PayInfoList &payInfo);
    // The order block's text with the given note.
    static QString orderText(const OrderListMine &order, const QString &createTime);

    void InitFrame();
    void tapOrderRemark();
    void tapOrderTrack();
    void GoKeFu();
    void ViewBack();
    void BtnClick(Kit::Button *sender);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView,
                                   const Kit::IndexPath &indexPath) override;

    std::shared_ptr<OrderInfo> orderInfo;
    std::shared_ptr<OrderListMine> OrderMine;
    std::shared_ptr<OrderLogisticsInfo> orderLogisticsInfo;
    Kit::Button *backButton = nullptr;
    Kit::Button *kefuButton = nullptr;
    Kit::ScrollView *scrollView = nullptr;
    Kit::Control *orderPanel = nullptr;
    Kit::Control *logisticsPanel = nullptr;
    Kit::Label *label2 = nullptr;
    QList<Kit::Label *> blockTitles;
    QList<Kit::Label *> blockTexts;
    Kit::TableView *goodMessageTV = nullptr;
    OrderActions *actions = nullptr;

private:
    void getData();
};
