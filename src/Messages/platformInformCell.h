#pragma once

#include "Kit/TableViewCell.h"

class OrderMessageFromPush;
namespace Kit {
class ImageView;
class Label;
class View;
} // namespace Kit

// A platform notice card built in code: time, title, optional picture (placeholder "1.jpg"),
// the HTML content under tag 1400 (replaced on every filling, none for empty content), a rule
// and the action line. No list shows it yet.
class platformInformCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    static constexpr int kContentTag = 1400;

    explicit platformInformCell(const QString &reuseIdentifier = QString());

    void setPlatformCell(const OrderMessageFromPush &record);

    Kit::View *bgview = nullptr;
    Kit::Label *creatTime = nullptr;
    Kit::Label *time = nullptr;
    Kit::Label *hengxian = nullptr;
    Kit::Label *title = nullptr;
    Kit::View *bgcontent = nullptr;
    Kit::Label *action = nullptr;
    Kit::View *bigbg = nullptr;
    Kit::ImageView *picture = nullptr;
    Kit::ImageView *imageicon = nullptr;
};
