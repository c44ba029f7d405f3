#pragma once

#include "Kit/TableViewCell.h"
#include "Orders/Models/OrderInfo.h"

class OrderActions;
class ShareButton;
namespace Kit {
class ImageView;
class Label;
} // namespace Kit

class OrderManagerViewCellDelegate
{
public:
    virtual ~OrderManagerViewCellDelegate() = default;
    virtual void btnClick(QObject *sender) = 0;
};

// A row of a merchant's customer page: one order's first goods line, price, pieces and buyer,
// the receiver and address, number and time, whether it is a customer's order or the
// merchant's own, and a state button that cancels (after a question) an unpaid order, confirms
// receipt of a shipped one, or only names the state; an unpaid order also gets "付款", which
// opens the cashier. 150 points high.
class OrderManagerViewCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    // The action codes of btn7.
    enum Code { NoAction = 0, Unpaid = 1, Shipped = 3, Waiting = 5, Closed = 6 };

    OrderManagerViewCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    // Fills the row from an order (the hosting page calls it for each row).
    void fill(const std::shared_ptr<OrderInfo> &order);
    void btnAction(ShareButton *sender);
    void btnClick(QObject *sender);

    OrderManagerViewCellDelegate *delegate = nullptr;
    Kit::ImageView *m_imageView = nullptr;
    Kit::Label *label1 = nullptr;
    Kit::Label *label2 = nullptr;
    Kit::Label *label4 = nullptr;
    Kit::Label *label5 = nullptr;
    Kit::Label *label6 = nullptr;
    Kit::Label *label7 = nullptr;
    ShareButton *btn7 = nullptr;
    ShareButton *btn8 = nullptr;
    std::shared_ptr<OrderInfo> info;
    OrderActions *actions = nullptr;
};
