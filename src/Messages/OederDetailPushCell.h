#pragma once

#include "Kit/TableViewCell.h"

class OrderInfo;
namespace Kit {
class Label;
class View;
} // namespace Kit

// An order summary card: day, buyer's phone, status, amount, buyer and the buyer's note sized
// to its text. No list shows it yet.
class OederDetailPushCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    explicit OederDetailPushCell(const QString &reuseIdentifier = QString());

    void setOderDetailCell(const OrderInfo &order);
    // The day of a server date "/Date(ms)/" in the device's zone, "yyyy.MM.dd".
    static QString GetHBUseDate(const QString &createTime);

    Kit::Label *time = nullptr;
    Kit::Label *TEL = nullptr;
    Kit::Label *state = nullptr;
    Kit::Label *money = nullptr;
    Kit::Label *buyer = nullptr;
    Kit::Label *desc = nullptr;
    Kit::View *bgView = nullptr;
};
