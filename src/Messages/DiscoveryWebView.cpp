/*
 * Shows a web page under a title bar and takes pay links out of its navigation. Both constructors
 * end in build(), which creates the web view, adds the share button and panel when there is an
 * item, and loads the address last. shouldStartLoadWithRequest() passes pay links to openPay(),
 * whose callback loads the result page into the same web view.
 */
#include "Messages/DiscoveryWebView.h"

#include "Activities/Lottery/OneIndianaPayOrderView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/WebHosts.h"
#include "Home/Models/DiscoveryItem.h"
#include "Home/TopicLinkRules.h"
#include "Kit/ImageView.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/WebAddress.h"

// The leading :: is needed: the class has a member named ShareView, which hides the base class's
// name inside it.
DiscoveryWebView::DiscoveryWebView(const QRectF &frame, const QString &address, const QString &activityName)
    : ::ShareView(frame, qint64(1))
    , url(address)
{
    build(activityName);
}

DiscoveryWebView::DiscoveryWebView(const QRectF &frame, const QString &address, const QString &activityName,
                                   std::shared_ptr<DiscoveryItem> item)
    : ::ShareView(frame, qint64(1))
    , url(address)
    , m_item(std::move(item))
{
    // build() tests m_item to decide about sharing, so the item has to be stored before this call.
    build(activityName);
}

void DiscoveryWebView::build(const QString &title)
{
    const double w = Kit::Screen::width();
    const double h = Kit::Screen::height();
    setTitleName(title);
    setIsBackBtn(true);
    const double top = topImageView->frame().bottom();
    webView = new Kit::WebView(QRectF(0, top, w, h - top));
    webView->setBackgroundColor(Qt::white);
    // Set before the first load, so that the first request can already be checked for a pay link.
    webView->setDelegate(this);
    addSubview(webView);

    if (m_item) {
        shareButton = new Kit::Button(QRectF(w - 50, 10, 40, 20));
        shareButton->setTitle(QStringLiteral("分享"));
        shareButton->setTitleColor(Qt::black);
        shareButton->titleLabel()->setFont(Kit::fontWithName(QStringLiteral("Helvetica-Bold"), 15));
        shareButton->addTarget(this, [this] { ShareShow(); });
        topImageView->addSubview(shareButton);

        // The panel starts one panel height below the screen's bottom edge, out of sight until
        // ShareShow() slides it in.
        ShareView = new ShopAndGoodsShareView(QRectF(0, h + SharePanelSlide::kPanelHeight, w, SharePanelSlide::kPanelHeight));
        ShareView->IMGUrl = m_item->share_imgurl;
        ShareView->url = m_item->ShareUrl;
        ShareView->Name = m_item->desc;
        ShareView->title = title;
        // The panel's block may run when the page is already gone; the QPointer is null then and
        // the call is skipped.
        QPointer<DiscoveryWebView> self(this);
        ShareView->HideShareViewBlock = [self](Kit::Button *) {
            if (self)
                self->ShareHide();
        };
        addSubview(ShareView);
    }
    loadAndRefreshData();
}

void DiscoveryWebView::loadAndRefreshData()
{
    // Only a web address the message or item gave; any other text leaves the page blank.
    if (Kit::WebAddress::isWebAddress(url))
        webView->loadRequest(QUrl(url.trimmed()));
}

void DiscoveryWebView::ShareShow()
{
    // A page made without an item has no panel to show.
    if (!ShareView)
        return;
    // The current mask is handed in and the returned one kept, so ShareHide() works on the mask
    // that is on screen. The mask's area leaves the lowest kPanelHeight points free for the panel.
    MaskView = SharePanelSlide::show(ShareView, this,
                                     QRectF(0, 0, Kit::Screen::width(), Kit::Screen::height() - SharePanelSlide::kPanelHeight),
                                     this, [this] { ShareHide(); }, MaskView);
}

void DiscoveryWebView::ShareHide()
{
    SharePanelSlide::hide(ShareView, MaskView, SharePanelSlide::MaskRemoval::AfterSlide);
}

bool DiscoveryWebView::shouldStartLoadWithRequest(Kit::WebView *, const QUrl &link, Kit::NavigationType)
{
    // Two optionals are nested here. An empty outer one is an ordinary link, which loads; a filled
    // one is a pay link and stops the load, even when its inner payId is empty.
    const std::optional<TopicLinkRules::PayLink> pay = TopicLinkRules::payLink(link.toString());
    if (!pay)
        return true;
    // A pay id too long for a number names no order: nothing opens.
    if (pay->payId)
        openPay(*pay->payId);
    return false;
}

void DiscoveryWebView::openPay(qint64 payId)
{
    auto *pay = new OneIndianaPayOrderView(Kit::Screen::bounds(), 1, payId);
    // The pay page is presented on the root view and can outlive this one. If the web view is gone
    // when the result arrives, the result is dropped.
    QPointer<Kit::WebView> target(webView);
    pay->setPayBackBlock([target, payId](const QString &result) {
        if (target)
            target->loadRequest(QUrl(TopicLinkRules::payResultAddress(WebHosts::mobileWebHost(), payId, result)));
    });
    pay->present(ShareMethod::getRootView());
}
