#pragma once

#include "Kit/TableViewCell.h"

class OrderMessageFromPush;
namespace Kit {
class ImageView;
class Label;
class View;
} // namespace Kit

// An account-message card built in code: title, time, the HTML content under tag 2000
// (replaced on every filling), a rule and the details line with its flag picture. The account
// list uses the order card; nothing shows this one yet.
class AccountInformCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    static constexpr int kContentTag = 2000;

    explicit AccountInformCell(const QString &reuseIdentifier = QString());

    // The flag is not used.
    void setAccountCell(const OrderMessageFromPush &record, int flag);

    Kit::Label *creattime = nullptr;
    Kit::Label *title = nullptr;
    Kit::View *bgcontent = nullptr;
    Kit::Label *headtime = nullptr;
    Kit::View *bgview = nullptr;
    Kit::Label *hengxian = nullptr;
    Kit::Label *xiangqing = nullptr;
    Kit::ImageView *imgflag = nullptr;
};
