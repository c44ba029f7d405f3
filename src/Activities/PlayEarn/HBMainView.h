#pragma once

#include "Common/ShareView.h"

class HBCountModel;

namespace Kit {
class Button;
class ImageView;
class Label;
class ScrollView;
} // namespace Kit

// 红包: the red-packet home. The usable balance, the total received and the opened count of the
// seller's red packets, with the way to the statement and to the packet lists. Reloads on
// "RefreshHBMainView" (the lists and the statement post it when they close).
class HBMainView : public ShareView
{
    Q_OBJECT

public:
    HBMainView(const QRectF &frame, qint64 showType);

    // Request 99; a reply with counts fills the home, any other changes nothing.
    void GetDataFromNet();
    void fill(const HBCountModel &counts);
    // Back posts "RefreshMineView" so that the personal centre reloads.
    void back() override;
    void ViewBack() { back(); }
    // 明细: the statement.
    void Detail();
    // The unopened packets (the list on its unopened tab).
    void HBRecord();
    // 查看我的红包记录: the list on its opened tab.
    void BtnClicked();

    Kit::ScrollView *scrollView = nullptr;
    Kit::ImageView *IconIMG = nullptr;
    Kit::Label *Can_Use_MoneyLab = nullptr;
    Kit::Label *namelab = nullptr;
    Kit::Label *HBMoney = nullptr;
    Kit::Label *HBNoOpenCount = nullptr;
    Kit::Button *HBRecordBtn = nullptr;
    Kit::Button *recordsBtn = nullptr;
    Kit::Button *detailBtn = nullptr;
    // The status bar's light content (no status bar is drawn here; kept for the pages' order).
    bool lightStatusBar = true;

private:
    int m_generation = 0;
};
