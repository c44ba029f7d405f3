#pragma once

#include "Kit/AlertView.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <memory>

class QWidget;
class MineInfo;
class NoticeModel;
class MoneyRewardAddModel;
class ShopInfoModel;
class SystemParamInfo;
class GoodsStageModel;
namespace Kit {
class ProgressHUD;
class View;
} // namespace Kit

// The one global state object: records that pages hand to each other without passing them
// along, and the shared loading indicator "正在加载..." with its use counter. Main thread only
// (only its creation is safe from any thread).
class Singleton : public QObject, public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    static Singleton *shareInstance();

    // The logged-in seller's summary, made anew from every seller-information reply.
    std::shared_ptr<MineInfo> sellerInfo;
    // The logged-in seller's id from sellerInfo; null before a summary has arrived.
    QVariant sellerId() const;
    QString sellerIdText() const { return sellerId().toString(); }
    // The bounty task being written.
    std::shared_ptr<::MoneyRewardAddModel> MoneyRewardAddModel;
    // The shop-certification form being filled.
    std::shared_ptr<ShopInfoModel> ShopRenZhenModel;
    std::shared_ptr<NoticeModel> noticeShowInfo;
    // A goods number to open after login (a number, or nothing).
    QVariant GoodsNo;
    // Slots kept for records that nothing fills yet.
    std::shared_ptr<SystemParamInfo> currentSystemParamInfo;
    std::shared_ptr<GoodsStageModel> StageDataSource;

    // The indicator on screen (none while the count is 0) and its count of users.
    Kit::ProgressHUD *loadingView() const;
    quint64 loadingCount() const { return m_loadingCount; }

    // Counts one user of the indicator and shows it on the view (on top of its subviews), moving
    // it there when another user already showed it. When the network cannot be reached, shows
    // the alert "耽误您的时间，我们很抱歉。请检查您的网络接入" instead; the use is counted all
    // the same, so that every start is matched by one stopLoading().
    void startLoadingInView(QWidget *view);
    // Releases one use; the indicator hides when none is left. Never goes below 0.
    void stopLoading();

    // The view on which pages lay themselves.
    static Kit::View *getRootView();

    // The tag of the unreachable-network alert.
    static constexpr int NetworkAlertTag = 18888;

    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

    // Tests: back to the state of a fresh process (indicator gone, count 0, records cleared).
    void reset();

private:
    Singleton();
    ~Singleton() override;
    bool networkReachable() const;

    QPointer<Kit::ProgressHUD> m_loadingView;
    quint64 m_loadingCount = 0;
};
