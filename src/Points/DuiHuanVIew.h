#pragma once

#include "Common/ShareView.h"
#include "Points/Models/ScoreDuiHuanModel.h"

namespace Kit {
class Button;
class ImageView;
class Label;
class ScrollView;
} // namespace Kit

// A coupon offered for points: its picture, price in points, face value, stock, number
// exchanged, rules, goods information and pictures, and "立即兑换" when the user has enough
// points and coupons are left. Loads the coupon's detail as it opens and after each exchange.
class DuiHuanVIew : public ShareView
{
    Q_OBJECT

public:
    DuiHuanVIew(const QRectF &frame, const std::shared_ptr<ScoreDuiHuanModel> &model);

    void GetDataFromNet();
    // Builds the body from `info` again, the old body removed first.
    void CreatUI();
    // Opens the mobile-number page for this coupon.
    void GoToSubMit();

    std::shared_ptr<ScoreDuiHuanModel> info;
    Kit::ScrollView *MainScrollView = nullptr;
    Kit::ImageView *IMG = nullptr;
    Kit::Label *TitleLab = nullptr;
    Kit::Label *ScoreLab = nullptr;
    Kit::Label *MoneyLab = nullptr;
    Kit::Label *HasStoreLab = nullptr;
    Kit::Label *IsDuiHuanCountLab = nullptr;
    Kit::Button *DuiHuanBtn = nullptr;
    QVariant DuiHuanID;
};
