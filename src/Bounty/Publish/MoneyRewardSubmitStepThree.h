#pragma once

#include "Bounty/Hall/Models/MoneyRewardIMGModel.h"
#include "Common/LoadingHold.h"
#include "Common/Money.h"
#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/AlertView.h"

#include <QImage>
#include <functional>

class MoneyRewardAddModel;
namespace Kit {
class Button;
class ImageView;
class Label;
class ScrollView;
} // namespace Kit

// The last publishing page: the task being written as the hall will show it, and the bar that
// by the task's state submits it and pays its bounty, publishes it after review or cancels it.
// Opened from the reward settings, the pay result or a cancellation (pictures held as data), or
// from the publisher's list (pictures as addresses, fetched here and kept as data afterwards).
class MoneyRewardSubmitStepThree : public ShareView, public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    MoneyRewardSubmitStepThree(const QRectF &frame, bool isFromStepTwo);

    void CreatData();
    void CreatUI();
    void GOFAQ();
    void GoTaskIMG(int tag);

    // The bar's actions.
    void Sumbmit();
    void PayNow();
    void ShowCancelMessage();
    void CanCelAction();
    void GoOnAction();
    void OnLine();
    void Hide();

    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

    bool isFromStepTwo = false;
    QString TitleStr;
    QString RemainCount;
    QString RewardAmount;
    QString TaskContentStr;
    QString TaskTimeStr;
    QString Is_Auto;
    QString Client_type;
    QString RewardType;
    QImage IconImage;
    QList<QImage> TaskIMG;
    // The records of the pictures TaskIMG shows, in the same order: the browser's positions.
    MoneyRewardIMGModelList shownRecords;

    Kit::ScrollView *MainScrollView = nullptr;
    Kit::ImageView *stateStrip = nullptr;
    Kit::ImageView *iconView = nullptr;
    Kit::View *TitleView = nullptr;
    Kit::View *TaskDescribeView = nullptr;
    Kit::View *TaskContentView = nullptr;
    Kit::View *AllPiceView = nullptr;
    Kit::View *RejectMaskView = nullptr;
    Kit::Button *actionButton = nullptr;
    Kit::Button *cancelButton = nullptr;
    Kit::Label *totalLabel = nullptr;

    // How many requests the page sent and how many have been answered (tests wait on them).
    int requests = 0;
    int replies = 0;
    // How often the summary was built.
    int builds = 0;

    static constexpr int cancelAlertTag = 2;

private:
    std::shared_ptr<MoneyRewardAddModel> draft() const;
    Money total() const;
    void loadFromList();
    void buildBottomBar();
    double buildTitleSection(double top);
    double buildDescriptionSection(double top);
    double buildImageSection(double top);
    double buildSummarySection(double top);
    // One request of the bounty task service; `done` gets the successful reply's "Data". While
    // one runs (and while a submission waits for its pay order) the bar sends nothing more.
    // Answers whether it went out.
    bool send(const QString &action, QVariantMap body, std::function<void(const QVariant &data)> done);
    void requestPayOrder(const QString &taskId);

    LoadingHold m_loading{ nullptr };
    // The bar's requests (submission, pay order, release, cancellation): one at a time.
    OneAction m_sending;
};
