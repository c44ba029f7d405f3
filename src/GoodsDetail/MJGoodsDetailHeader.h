#pragma once

#include "Kit/RefreshHeader.h"

#include <QPointer>

namespace Kit {
class ActivityIndicator;
class ImageView;
class Label;
class Switch;
} // namespace Kit

// The pull control over the picture-and-text detail: 50 points high, the picture
// "xialaxiangqing" telling the user to pull down for the goods rows.
class MJGoodsDetailHeader : public Kit::RefreshHeader
{
    Q_OBJECT

public:
    MJGoodsDetailHeader();
    void setState(Kit::RefreshState state) override;

    QPointer<Kit::Label> label;
    QPointer<Kit::Switch> s;
    QPointer<Kit::ImageView> logo;
    QPointer<Kit::ActivityIndicator> loading;

protected:
    void prepare() override;
    void placeSubviews() override;
};
