#pragma once

#include "Common/SuperVC.h"
#include "Kit/ScrollView.h"

// A two-page intro of the sharing material. Nothing in the application opens it; once its last
// page is reached it marks the intro seen and presents the material page.
class WeArmsFristViewController : public SuperVC, public Kit::ScrollViewDelegate
{
    Q_OBJECT

public:
    WeArmsFristViewController() = default;
    void viewDidLoad() override;
    void scrollViewDidEndDecelerating(Kit::ScrollView *scrollView) override;

    Kit::ScrollView *scrollView = nullptr;
    bool isOut = false;
};
