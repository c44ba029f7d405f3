/*
 * Puts a task's page below a title bar 60 high, with a share button floating over its lower edge
 * and a share panel waiting below the screen. The constructor builds all of it at once: the page
 * loads the address passed in, while the panel takes its link, icon and title from the task model.
 * ShareShow raises the panel and keeps the mask it gets back in MaskView; a tap on that mask and
 * the panel's own close callback both end in ShareHide.
 */
#include "Promotion/ShareTaskWebView.h"

#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Promotion/Models/ShareTaskModel.h"

ShareTaskWebView::ShareTaskWebView(const QRectF &frame, const QString &address, const QString &title,
                                   std::shared_ptr<ShareTaskModel> model)
    : ::ShareView(frame, qint64(1))
    , url(address)
    , titile(title)
    , info(std::move(model))
{
    build();
}

void ShareTaskWebView::build()
{
    const double w = Kit::Screen::width();
    const double h = Kit::Screen::height();
    setTitleName(titile);
    setIsBackBtn(true);

    webView = new Kit::WebView(QRectF(0, 60, w, h - 60));
    webView->setBackgroundColor(Qt::white);
    webView->setDelegate(this);
    addSubview(webView);
    webView->loadRequest(QUrl(url));

    RefreshBtn = new Kit::Button(QRectF(w - 30, 10, 20, 20));
    RefreshBtn->setImage(QStringLiteral("ico_renew"));
    RefreshBtn->addTarget(this, [this] { RefreshView(); });
    topImageView->addSubview(RefreshBtn);

    // Lies over the web view, which runs down to the screen's bottom: with h = 667 the page spans
    // 60 to 667 and the button 607 to 647. It is added after the web view so that it stays on top.
    Btn = new Kit::Button(QRectF(40, h - 60, w - 80, 40));
    Btn->setTitle(QStringLiteral("立刻分享"));
    Btn->setTitleColor(Qt::white);
    Btn->setBackgroundColor(Kit::RGBColor(0xFF, 0x3D, 0x00, 0.6));
    Btn->setCornerRadius(5);
    Btn->setClipsToBounds(true);
    Btn->addTarget(this, [this] { ShareShow(); });
    addSubview(Btn);

    const double panelHeight = SharePanelSlide::kPanelHeight;
    // Parked a whole panel height below the screen's bottom edge until ShareShow. A null info is
    // allowed: the panel then gets an invalid id and the block below leaves its fields as they
    // are.
    ShareView = new ShopAndGoodsShareView(QRectF(0, h + panelHeight, w, panelHeight), QVariant(),
                                          info ? info->sid : QVariant());
    if (info) {
        ShareView->IMGUrl = info->icon;
        ShareView->url = info->share_url;
        ShareView->Name = info->title;
    }
    QPointer<ShareTaskWebView> self(this);
    ShareView->HideShareViewBlock = [self](Kit::Button *) {
        if (self)
            self->ShareHide();
    };
    addSubview(ShareView);
}

void ShareTaskWebView::ShareShow()
{
    const double w = Kit::Screen::width();
    const double h = Kit::Screen::height();
    // The mask covers just the part above the panel. The previous mask is handed in and the result
    // replaces it, so MaskView refers to the one ShareHide has to remove.
    MaskView = SharePanelSlide::show(ShareView, this, QRectF(0, 0, w, h - SharePanelSlide::kPanelHeight), this,
                                     [this] { ShareHide(); }, MaskView);
}

void ShareTaskWebView::ShareHide()
{
    SharePanelSlide::hide(ShareView, MaskView, SharePanelSlide::MaskRemoval::AfterSlide);
}

void ShareTaskWebView::RefreshView()
{
    // Also while a load runs: the page starts again (from its address when nothing has shown yet).
    if (webView->url().isEmpty())
        webView->loadRequest(QUrl(url));
    else
        webView->reload();
}

void ShareTaskWebView::didFailLoadWithError(Kit::WebView *, const Kit::WebError &)
{
    // Not reported: the page stays as the web view left it, the share button still works.
}
