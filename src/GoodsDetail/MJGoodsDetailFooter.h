#pragma once

#include "Kit/RefreshFooter.h"

#include <QPointer>

namespace Kit {
class ActivityIndicator;
class ImageView;
class Label;
class Switch;
} // namespace Kit

// The pull control under the goods rows: 50 points high, the picture "shanglaxiangqing" telling
// the user to pull up for the detail. The page turns its automatic triggering off, so that it
// fires only when a drag ends past the rows.
class MJGoodsDetailFooter : public Kit::RefreshFooter
{
    Q_OBJECT

public:
    MJGoodsDetailFooter();
    void setState(Kit::RefreshState state) override;

    QString LogoName;
    QString Message;
    QPointer<Kit::Label> label;
    QPointer<Kit::Switch> s;
    QPointer<Kit::ActivityIndicator> loading;
    QPointer<Kit::ImageView> Logo;

protected:
    void prepare() override;
    void placeSubviews() override;
};
