#pragma once

#include "Activities/Lottery/Models/RotaryInfoModel.h"
#include "Activities/Lottery/Models/RotaryResult.h"
#include "Activities/Lottery/RotaryRules.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"

#include <QPointer>
#include <QVariantList>

class QVariantAnimation;
class SharePicture;
namespace Kit {
class Button;
class ImageView;
class Label;
class ScrollView;
class Timer;
class View;
} // namespace Kit

// 积分抽奖: the points lottery wheel. A tap on the pointer spends a draw; the server decides
// the prize and the wheel turns for 5 s to stop with that prize's sector under the pointer,
// then a popup shows the result. Below: the rich and real-time winner lists, scrolling by
// themselves, and the grid of this period's prizes.
class RotaryView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    RotaryView(const QRectF &frame, qint64 showType);

    // The draw control (the pointer): a tap asks for a draw.
    void StartClick();
    void GoRich();
    void GoReal_Time();
    void ShowRules();
    void HideRewardView();
    // The popup's share button: the result as a picture to the timeline, or to the album.
    void GetResultIMG();
    void ViewBack();
    void back() override { ViewBack(); }

    // The set-up reply: the wheel, its strips, the sector table, the notice and the list's
    // scrolling; once per page.
    void setUpArrived(const RotaryInfoModel &info);

    // Whether a tap on the pointer draws now.
    bool handsEnabled() const { return m_handsEnabled; }
    // Whether the wheel is turning.
    bool isSpinning() const;

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    RotaryPrizeModelList IMGArr;
    QString turnplate;
    QString needle;
    QVariant RemainCount;
    QVariant integral;
    QString Msg;
    QList<RotaryRules::SectorEntry> MuDic;
    float startValue = 0;
    float endValue = 0;
    float random = 0;
    std::shared_ptr<RotaryResult> ResultInfo;
    QVariantList DataSource;
    bool IsTHShow = true;
    quint64 m_listsAsked = 0; // winner-list requests sent; the last one is the tab shown
    Kit::Timer *Timer = nullptr;
    double high = 0;

    Kit::ScrollView *MainScrollView = nullptr;
    Kit::ImageView *BGIMG = nullptr;
    Kit::ImageView *BGIMG2 = nullptr;
    Kit::ImageView *BGIMG3 = nullptr;
    Kit::ImageView *BackIMG = nullptr;
    Kit::ImageView *HandsIMG = nullptr;
    Kit::Button *HandsTap = nullptr;
    Kit::Button *RulesBtn = nullptr;
    Kit::Label *TimeCountLab = nullptr;
    Kit::Label *RemainScoreLab = nullptr;
    Kit::ImageView *ListIMG = nullptr;
    Kit::ImageView *THIMG = nullptr;
    Kit::Button *RichTab = nullptr;
    Kit::Button *RealTimeTab = nullptr;
    Kit::TableView *ListTableView = nullptr;
    Kit::View *PrizeGrid = nullptr;
    QPointer<Kit::View> ShowView;
    QPointer<Kit::View> MaskView;
    QPointer<Kit::ImageView> RewardIMG;
    QPointer<Kit::Label> RewardLab;
    QPointer<Kit::Button> ShareBtn;

private:
    void requestSetUp();
    void requestList(bool rich);
    void buildBody();
    double buildWheelStrip(double W);
    double buildListStrip(double W, double top);
    double buildPrizeStrip(double W, double top);
    void buildNotice();
    void ShowViewHide();
    void ScrollListView();
    void drawArrived(const std::shared_ptr<RotaryResult> &result, bool succ);
    void StartRotary(const QVariant &prizeId);
    double fetchResult(const QVariant &prizeId);
    void animationDidStop();
    void GetRewardResult();
    void setHandsEnabled(bool enabled);

    bool m_handsEnabled = true;
    bool m_built = false;
    bool m_closing = false;
    QVariantAnimation *m_spin = nullptr;
    SharePicture *m_share = nullptr;
};
