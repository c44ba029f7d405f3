#pragma once

#include "Common/ShareView.h"
#include "Orders/Models/OrderInfo.h"
#include "Orders/Models/OrderListMine.h"

#include <QStringList>

namespace Kit {
class Button;
class ImageView;
class Label;
class Timer;
class ScrollView;
class View;
} // namespace Kit

// The page that closes a payment attempt: it reloads the order and tells the outcome. The order
// counts as paid only when the server says so; while a channel's "paid" or "processing" is not
// yet the server's, the page says "正在处理中，请稍等" and asks again.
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

    // Asking again while the server does not yet say paid: every 2 s, at most this often.
    static constexpr int pollIntervalMs = 2000;
    static constexpr int pollLimit = 5;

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
    void requestOrder();
    // The scroll content reaches 20 below the back button.
    void fitScrollContent();
    void requestSummary(bool thenOpen);
    void showOrder(const OrderListMine &order);
    void openOrderDetail();
    QVariantMap orderParams(int from, int length) const;

    Kit::Timer *m_poll = nullptr;
    int m_polls = 0;
};
