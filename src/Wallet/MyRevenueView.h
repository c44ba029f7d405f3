#pragma once

#include "Common/ShareView.h"

namespace Kit {
class Button;
class Label;
class ScrollView;
class View;
} // namespace Kit

// 我的收入: the usable income in large type, a folding panel with the cumulative income, the
// usable, settled and unsettled revenue and subsidy, and the used income. "营收" and "补贴"
// open the statement by month on their tab; "提现" hands over to the withdrawal page.
class MyRevenueView : public ShareView
{
    Q_OBJECT

public:
    MyRevenueView(const QRectF &frame, qint64 showType);

    void CreatUI();
    // The income request (150 "get_my_income"); a reply without "Data" changes nothing.
    void GetdataFromNet();
    void ShowAllEarn(Kit::Button *toggle);
    void GoYSList();
    void GoBTList();
    // "提现": the page goes at once and the personal centre opens the withdrawal page.
    void BtnClicked(Kit::Button *button);

    Kit::Label *Can_Use_EarnLab = nullptr;
    Kit::Label *AllEarnLab = nullptr;
    Kit::Label *Used_EarnLab = nullptr;
    Kit::Label *Can_Use_YSLab = nullptr;
    Kit::Label *Is_Over_YSLab = nullptr;
    Kit::Label *No_Over_YSLab = nullptr;
    Kit::Label *Can_Use_BTLab = nullptr;
    Kit::Label *Is_Over_BTLab = nullptr;
    Kit::Label *No_Over_BTLab = nullptr;
    Kit::ScrollView *MainScrollView = nullptr;
    Kit::View *HeadView = nullptr;
    Kit::View *AllEarnView = nullptr;
    Kit::Button *ClickBtn = nullptr;
    Kit::View *TitleBGView = nullptr;
    double ViewHight = 0;

private:
    // Toggle, head, blocks and content under a panel of this height.
    void layOutUnderPanel(double panelHeight);
};
