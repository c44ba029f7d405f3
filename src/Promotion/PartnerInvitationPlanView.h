#pragma once

#include "Common/ShareView.h"
#include "Kit/WebView.h"
#include "Promotion/Models/WealthTask.h"
#include "Promotion/Models/WealthTaskDetail.h"

#include <QPointer>
#include <memory>

class ShopAndGoodsShareView;
namespace Kit {
class Button;
class Label;
} // namespace Kit

// A wealth task run as a web page (the partner-invitation plan): the task's page, the
// edition's disclaimer and a share button that slides up the share panel with the task's link
// and the seller's shop id. The panel and its tap catcher belong to the page and go with it.
class PartnerInvitationPlanView : public ::ShareView, public Kit::WebViewDelegate
{
    Q_OBJECT

public:
    PartnerInvitationPlanView(const QRectF &frame, std::shared_ptr<WealthTask> task);
    // No task: the detail of wealth task 0 is asked for; the address and title are not used.
    PartnerInvitationPlanView(const QRectF &frame, const QString &url, const QString &title);

    static constexpr int ShareButtonTag = 2222;

    void BtnClicked(Kit::Button *button);
    void shareClicked();
    void HideShare();
    void loadAndRefreshData();

    std::shared_ptr<WealthTask> taskInfo;
    std::shared_ptr<WealthTaskDetail> wealthTaskDetail;
    Kit::WebView *webView = nullptr;
    Kit::Label *disclaimerLabel = nullptr;
    Kit::Button *shareButton = nullptr;
    ShopAndGoodsShareView *ShareView = nullptr;
    bool ShareViewShow = false;
    QPointer<Kit::View> submitView;
    // Replies taken (tests wait for them).
    int replies = 0;

private:
    void build();
    void detailArrived(const QVariant &answer);
    void makeSharePanel();
};
