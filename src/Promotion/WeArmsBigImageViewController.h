#pragma once

#include "Common/SuperVC.h"
#include "Kit/ScrollView.h"

#include <QStringList>

namespace Kit {
class ImageView;
}

// An item's pictures large, one a page, starting at the tapped one (`tag`); a tap anywhere
// closes it without animation.
class WeArmsBigImageViewController : public SuperVC, public Kit::ScrollViewDelegate
{
    Q_OBJECT

public:
    WeArmsBigImageViewController() = default;
    void viewDidLoad() override;
    void scrollViewDidEndDecelerating(Kit::ScrollView *scrollView) override;

    QStringList arrayImageUrl;
    int tag = 0;
    int page = 0;
    Kit::ScrollView *scrollView = nullptr;
    QList<Kit::ImageView *> imageViews;
    QString bigImageUrl;
};
