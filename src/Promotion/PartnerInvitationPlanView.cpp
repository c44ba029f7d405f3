/*
 * Runs a wealth task as a web page with a share panel. build lays out the fixed views and then
 * asks for the task's detail; detailArrived loads the web page and creates the panel, so sharing
 * works only after a good reply. From then on shareClicked and HideShare slide the panel in and
 * out, with ShareViewShow telling which of the two may act.
 */
#include "Promotion/PartnerInvitationPlanView.h"

#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/Singleton.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Promotion/PartnerInvitationPlanRules.h"

PartnerInvitationPlanView::PartnerInvitationPlanView(const QRectF &frame, std::shared_ptr<WealthTask> task)
    : ::ShareView(frame, qint64(1))
    , taskInfo(std::move(task))
{
    build();
}

PartnerInvitationPlanView::PartnerInvitationPlanView(const QRectF &frame, const QString &, const QString &)
    : ::ShareView(frame, qint64(1))
{
    build();
}

// The areas stack without gaps: with H = 667 the web view covers 60 to 587, the disclaimer 587 to
// 627 and the orange strip 627 to 667. The share button is added after the strip so that it lies
// on top of it.
void PartnerInvitationPlanView::build()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setIsBackBtn(true);
    setTitleName(taskInfo ? taskInfo->task_name : QString());

    webView = new Kit::WebView(QRectF(0, 60, W, H - 140));
    webView->setDelegate(this);
    addSubview(webView);

    disclaimerLabel = new Kit::Label(QRectF(0, H - 80, W, 40));
    disclaimerLabel->setBackgroundColor(Qt::white);
    disclaimerLabel->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    disclaimerLabel->setNumberOfLines(0);
    disclaimerLabel->setFont(Kit::boldSystemFont(12));
    disclaimerLabel->setText(PartnerInvitationPlanRules::disclaimer(Kit::Bundle::edition()));
    addSubview(disclaimerLabel);

    auto *strip = new Kit::View(QRectF(0, H - 40, W, 40));
    strip->setBackgroundColor(QColor(0xFF, 0x3D, 0x00));
    addSubview(strip);

    shareButton = new Kit::Button(QRectF((W - 120) / 2, H - 40, 120, 40));
    shareButton->setTag(ShareButtonTag);
    shareButton->setBackgroundImage(QStringLiteral("button_yqsj"));
    shareButton->setBackgroundColor(Qt::yellow);
    shareButton->setCornerRadius(10);
    shareButton->setTitleColor(QColor(0xFF, 0x3D, 0x00));
    shareButton->titleLabel()->setFont(Kit::boldSystemFont(20));
    shareButton->addTarget(this, [this] { BtnClicked(shareButton); });
    addSubview(shareButton);

    // Last, since the reply's handler uses webView.
    loadAndRefreshData();
}

void PartnerInvitationPlanView::loadAndRefreshData()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &answer, bool, bool) { detailArrived(answer); };
    net->RequestData(110, { { QStringLiteral("ActivityAction"), QStringLiteral("get_wealth_detail_task") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText() },
                            { QStringLiteral("wealthTask_id"), taskInfo ? taskInfo->Id : 0 } });
}

void PartnerInvitationPlanView::detailArrived(const QVariant &answer)
{
    ++replies;
    const QVariantMap reply = answer.toMap();
    // A reply that is no map reads as an empty Code and so takes this path as well.
    if (reply.value(QStringLiteral("Code")).toString() != u"0000") {
        Kit::Toast::show(reply.value(QStringLiteral("Message")).toString());
        return;
    }
    // An empty list, or one that does not decode, gives no detail: no page and no panel.
    const auto details = WealthTaskDetail::listFromData(reply.value(QStringLiteral("Data")));
    if (!details || details->isEmpty())
        return;
    wealthTaskDetail = details->first();
    // Rewritten in the stored detail before the panel is made, so a share link that falls back to
    // linkurl starts from the same "&" form that the web view loads.
    wealthTaskDetail->linkurl = PartnerInvitationPlanRules::loadAddress(wealthTaskDetail->linkurl);
    // Without an address the web view stays empty, but the panel is still made.
    if (!wealthTaskDetail->linkurl.isEmpty())
        webView->loadRequest(QUrl(wealthTaskDetail->linkurl));
    makeSharePanel();
}

void PartnerInvitationPlanView::makeSharePanel()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    // The panel lives on the page, below the screen, so that it goes when the page goes.
    ShareView = new ShopAndGoodsShareView(QRectF(0, H + SharePanelSlide::kPanelHeight, W, SharePanelSlide::kPanelHeight), 1);
    ShareView->IMGUrl = wealthTaskDetail->imgurl;
    ShareView->url = PartnerInvitationPlanRules::shareLink(wealthTaskDetail->share_url, wealthTaskDetail->linkurl,
                                                           Singleton::shareInstance()->sellerIdText());
    ShareView->Name = wealthTaskDetail->descrip;
    ShareView->title = wealthTaskDetail->name;
    // The QPointer turns null when the page is destroyed, so a late call of the block does
    // nothing.
    QPointer<PartnerInvitationPlanView> page(this);
    ShareView->HideShareViewBlock = [page](Kit::Button *) {
        if (page)
            page->HideShare();
    };
    ShareView->setUserInteractionEnabled(true);
    addSubview(ShareView);
    ShareView->show();
}

void PartnerInvitationPlanView::BtnClicked(Kit::Button *button)
{
    // A null button or one with another tag is ignored.
    if (button && button->tag() == ShareButtonTag)
        shareClicked();
}

void PartnerInvitationPlanView::shareClicked()
{
    // Before the detail there is no panel; while it is up another tap changes nothing.
    if (!ShareView || ShareViewShow)
        return;
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    bringSubviewToFront(ShareView);
    // Set before the slide starts, so a second tap during it returns early above.
    ShareViewShow = true;
    // The previous submitView is passed in and the returned one kept for HideShare. Both this
    // callback and the panel's HideShareViewBlock end in HideShare.
    submitView = SharePanelSlide::show(ShareView, this, QRectF(0, 20, W, H - SharePanelSlide::kPanelHeight), this,
                                       [this] { HideShare(); }, submitView);
}

void PartnerInvitationPlanView::HideShare()
{
    // Closing twice is harmless: the second call stops here. The flag is set only after
    // shareClicked has found a panel, so ShareView is not null below.
    if (!ShareViewShow)
        return;
    ShareViewShow = false;
    SharePanelSlide::hide(ShareView, submitView, SharePanelSlide::MaskRemoval::AtOnce);
}
