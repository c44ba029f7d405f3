/*
 * Shows a web page under a title bar and steers its links. Each request passes
 * shouldStartLoadWithRequest, which either opens a native lottery page and cancels the load or
 * lets it go on and notes the address in UrlDataSource. ViewBack takes addresses off that same
 * list, so the two must agree on its contents. The share button and panel exist only when a share
 * record with a picture was given.
 */
#include "Activities/Lottery/SpringPartyWebView.h"

#include "Activities/Lottery/SpringCaseGoldenView.h"
#include "Activities/Lottery/SpringPartyRules.h"
#include "Activities/Lottery/SpringSharkViewController.h"
#include "Activities/Lottery/TxtFileObject.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Models/ShareInfo.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/UserDefaults.h"
#include "Kit/WebAddress.h"

SpringPartyWebView::SpringPartyWebView(const QRectF &frame, qint64 showType, const QString &url,
                                       std::shared_ptr<ShareInfo> share)
    : ::ShareView(frame, showType)
    , webUrl(url)
    , shareModel(std::move(share))
{
    TxtFileObject::UpdateFileName();
    build();
}

QString SpringPartyWebView::GetNowData()
{
    return TxtFileObject::GetNowData();
}

void SpringPartyWebView::build()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setBackgroundColor(Qt::white);
    webView = new Kit::WebView(QRectF(0, 60, W, H - 60));
    webView->setBackgroundColor(Qt::white);
    webView->setDelegate(this);
    addSubview(webView);
    // Only a web address the ad or notice gave; any other text leaves the page blank.
    if (Kit::WebAddress::isWebAddress(webUrl))
        webView->loadRequest(QUrl(webUrl.trimmed()));

    backButton = new Kit::Button(QRectF(5, 5, 30, 30));
    backButton->setImage(QStringLiteral("ic_menu_back"));
    backButton->addTarget(this, [this] { ViewBack(); });
    topImageView->addSubview(backButton);

    // ShareView and shareButton stay null on this path, which is why ShareShow and ShareHide test
    // the panel first.
    if (!shareModel || shareModel->imgurl.isEmpty())
        return;
    shareButton = new Kit::Button(QRectF(W - 50, 10, 40, 20));
    shareButton->setTitle(QStringLiteral("分享"));
    shareButton->setTitleColor(Qt::black);
    shareButton->titleLabel()->setFont(Kit::boldSystemFont(15));
    shareButton->addTarget(this, [this] { ShareShow(); });
    topImageView->addSubview(shareButton);
    // The panel starts at y = H, just below the screen, until ShareShow slides it up.
    ShareView = new ::ShopAndGoodsShareView(QRectF(0, H, W, SharePanelSlide::kPanelHeight));
    QPointer<SpringPartyWebView> self(this);
    ShareView->HideShareViewBlock = [self](Kit::Button *) {
        if (self)
            self->ShareHide();
    };
    ShareView->IMGUrl = shareModel->imgurl;
    ShareView->url = shareModel->shareUrl;
    ShareView->Name = shareModel->content;
    ShareView->title = shareModel->title;
    addSubview(ShareView);
}

void SpringPartyWebView::ViewBack()
{
    // With A, B, C in the list, B is returned and only A stays; loading B appends it again, giving
    // A, B. The next press then finds fewer than three entries and closes the page.
    const auto previous = SpringPartyRules::back(UrlDataSource);
    if (!previous) {
        // This is the inherited back(), not the rule function above. The steps after it use no
        // member of this page.
        back();
        Kit::UserDefaults::standardUserDefaults().setInteger(0, QStringLiteral("SpringBtnIsShow"));
        ShareMethod::UpdateSpringInfo();
        return;
    }
    webView->loadRequest(QUrl(*previous));
}

void SpringPartyWebView::ShareShow()
{
    if (!ShareView)
        return;
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    ShareView->raise();
    // The previous mask is handed in and the returned one is kept for ShareHide.
    MaskView = SharePanelSlide::show(ShareView, this, QRectF(0, 0, W, H - SharePanelSlide::kPanelHeight), this,
                                     [this] { ShareHide(); }, MaskView);
}

void SpringPartyWebView::ShareHide()
{
    if (ShareView)
        SharePanelSlide::hide(ShareView, MaskView, SharePanelSlide::MaskRemoval::AfterSlide);
}

bool SpringPartyWebView::shouldStartLoadWithRequest(Kit::WebView *, const QUrl &url, Kit::NavigationType)
{
    const QString address = url.toString();
    const SpringPartyRules::LinkRoute route = SpringPartyRules::route(address);
    const QRectF screen = Kit::Screen::bounds();
    switch (route.kind) {
    case SpringPartyRules::LinkRoute::Kind::Rain: {
        // Seller details can be absent; the rain page then gets empty texts.
        const auto &info = Singleton::shareInstance()->sellerInfo;
        auto *rain = new SpringCaseGoldenView(screen, info ? info->logo_url : QString(),
                                              info ? info->seller_name : QString(), route.number);
        rain->present(ShareMethod::getRootView());
        // Returning false keeps the web view on its page, and the address never enters the back
        // list.
        return false;
    }
    case SpringPartyRules::LinkRoute::Kind::Shake:
        (new SpringSharkViewController(route.number))->present(ShareMethod::getRootView(), true);
        return false;
    case SpringPartyRules::LinkRoute::Kind::Load:
        break;
    }
    // Each address is listed once, so reloading a page adds no extra back step.
    if (!UrlDataSource.contains(address))
        UrlDataSource.append(address);
    return true;
}

void SpringPartyWebView::webViewDidFinishLoad(Kit::WebView *view)
{
    // The title arrives through a callback, perhaps after the page is gone, hence the guarded
    // pointer.
    QPointer<SpringPartyWebView> self(this);
    view->evaluateJavaScript(QStringLiteral("document.title"), [self](const QVariant &title) {
        if (self)
            self->setTitleName(title.toString());
    });
}
