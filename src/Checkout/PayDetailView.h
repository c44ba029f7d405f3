#pragma once

#include "Common/ShareView.h"
#include "Orders/Models/OrderInfo.h"
#include "Orders/Models/OrderListMine.h"

#include <QStringList>

class PaidCheck;
namespace Kit {
class Button;
class ImageView;
class Label;
class ScrollView;
class View;
} // namespace Kit

// The page that closes a payment attempt: it reloads the order and tells the outcome. The order
// counts as paid only when the server says so; while a channel's "paid" or "processing" is not
// yet the server's, the page says "正在处理中，请稍等" and asks again (PaidCheck).
class PayDetailView : public ShareView
{
    Q_OBJECT

public:
    PayDetailView(const QRectF &frame, qint64 showType);

    void setType(int value) { type = value; }
    void setOrderNo(const QString &number) { orderNo = number; }
    void setPayType(int value) { PayType = value; }
    void setPayState(int value) { PayState = value; }

    // Requests 1 (the order in full) and 0 (its list summary) for orderNo.
    void loadAndRefreshData();
    // The channel's result text; empty outside the table.
    QString GetPayState() const;
    // Paid on the server's word (the reloaded order's pay_status).
    bool IsPay() const;
    void BtnAction(Kit::Button *button);

    // The pages "返回" removes: these classes and their subclasses.
    static QStringList buyingPathClasses();
    // Removes at once every page of the root view that is of one of the classes or a subclass.
    static void removePagesOfClasses(const QStringList &classes);

    int PayType = 0;
    int PayState = 0;
    int type = 0;
    QString orderNo;
    std::shared_ptr<OrderInfo> orderInfo;
    std::shared_ptr<OrderListMine> OrderMine;
    Kit::ImageView *ztImageView = nullptr;
    Kit::Label *label1 = nullptr;
    Kit::Label *label2 = nullptr;
    Kit::Label *label3 = nullptr;
    Kit::Label *label4 = nullptr;
    Kit::Label *label5 = nullptr;
    Kit::Label *label6 = nullptr;
    Kit::Label *label7 = nullptr;
    Kit::Button *button1 = nullptr;
    Kit::Button *button2 = nullptr;
    Kit::Button *button3 = nullptr;
    Kit::ScrollView *MainScrollView = nullptr;
    Kit::View *scrollContent = nullptr;

private:
    // Request 1; `heard` is told whether the reloaded order is paid (false when none came).
    void requestOrder(std::function<void(bool paid)> heard = nullptr);
    // The scroll content reaches 20 below the back button.
    void fitScrollContent();
    void requestSummary(bool thenOpen);
    void showOrder(const OrderListMine &order);
    void openOrderDetail();
    QVariantMap orderParams(int from, int length) const;

    // Asks until the server says paid, while the channel's word says the order may turn paid.
    PaidCheck *m_paidCheck = nullptr;
};
