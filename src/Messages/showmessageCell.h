#pragma once

#include "Kit/TableViewCell.h"

#include <QPointer>

class MessagaInfo;
namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// A row cell of the older message centre. The centre lays its row out with tagged views of its
// own; setWithMessageIfon() fills the four views when they are set, and does nothing without.
class showmessageCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    using Kit::TableViewCell::TableViewCell;

    void setWithMessageIfon(const MessagaInfo &info);

    QPointer<Kit::ImageView> image;
    QPointer<Kit::Label> title;
    QPointer<Kit::Label> desc;
    QPointer<Kit::Label> time;
};
