/*
 * Shows the draw pages in a web view and decides on each address the view asks about. An ordinary
 * address is recorded in UrlDataSource and loaded; a pay link is stopped and opens the native pay
 * page, whose result text then sends the web view to the result address. The back button works on
 * the same history, so it relies on loads passing through shouldStartLoadWithRequest. With sharing
 * on, a panel waits below the screen until it is shown over a mask.
 */
#include "Activities/Lottery/OneIndianaView.h"

#include "Activities/Lottery/OneIndianaPayOrderView.h"
#include "Activities/Lottery/OneIndianaRules.h"
#include "Activities/PlayEarn/Models/PlayAndEarnModel.h"
#include "Common/Community/ShareMethod.h"
#include "Common/MJDIYHeader.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/WebHosts.h"
#include "Home/TopicLinkRules.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/WebAddress.h"

// The base is written ::ShareView because the member pointer of the same name hides the class name
// inside this class.
OneIndianaView::OneIndianaView(const QRectF &frame, const QString &url, const QString &title)
    : ::ShareView(frame, qint64(1))
    , Url(url)
    , Title(title)
{
    build();
}

// The share button is offered even when shareModel is null; build() then leaves the panel's fields
// unset.
OneIndianaView::OneIndianaView(const QRectF &frame, const QString &url, const QString &title,
                               const std::shared_ptr<PlayAndEarnModel> &shareModel)
    : ::ShareView(frame, qint64(1))
    , Url(url)
    , Title(title)
    , info(shareModel)
    , isHaveShare(true)
{
    build();
}

void OneIndianaView::build()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setBackgroundColor(Qt::white);
    auto *backButton = new Kit::Button(QRectF(5, 5, 30, 30));
    backButton->setImage(QStringLiteral("ic_menu_back"));
    backButton->addTarget(this, [this] { ViewBack(); });
    topImageView->addSubview(backButton);
    setTitleName(OneIndianaRules::displayTitle(Title));

    web = new Kit::WebView(QRectF(0, 60, W, H - 60));
    web->setBackgroundColor(Qt::white);
    // Set before the first load, so that the opening address can be recorded as the first history
    // entry.
    web->setDelegate(this);
    addSubview(web);
    // The refresh block holds a guarded pointer, so it does nothing once the web view is gone.
    QPointer<Kit::WebView> page(web);
    web->scrollView()->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([page] {
        if (page)
            page->reload();
    }));
    // Only a web address the opener was given; any other text leaves the page blank.
    if (Kit::WebAddress::isWebAddress(Url))
        web->loadRequest(QUrl(Url.trimmed()));

    if (!isHaveShare)
        return;
    auto *share = new Kit::Button(QRectF(W - 50, 10, 40, 20));
    share->setTitle(QStringLiteral("分享"));
    share->setTitleColor(Qt::black);
    share->titleLabel()->setFont(Kit::fontWithName(QStringLiteral("Helvetica-Bold"), 15));
    share->addTarget(this, [this] { ShareShow(); });
    topImageView->addSubview(share);
    // Placed a full panel height below the screen's bottom edge, out of sight until ShareShow.
    ShareView = new ShopAndGoodsShareView(QRectF(0, H + SharePanelSlide::kPanelHeight, W, SharePanelSlide::kPanelHeight));
    QPointer<OneIndianaView> self(this);
    ShareView->HideShareViewBlock = [self](Kit::Button *) {
        if (self)
            self->ShareHide();
    };
    if (info) {
        ShareView->IMGUrl = info->share_img;
        ShareView->url = info->share_url;
        ShareView->Name = info->title;
        ShareView->title = info->note;
    }
    addSubview(ShareView);
}

void OneIndianaView::ViewBack()
{
    // With just the opening page recorded there is nothing to step back to, so the first press
    // closes the page.
    const auto previous = OneIndianaRules::back(UrlDataSource);
    if (!previous) {
        back();
        return;
    }
    web->loadRequest(QUrl(*previous));
}

void OneIndianaView::ShareShow()
{
    if (!ShareView)
        return;
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    ShareView->raise();
    // The mask stops a panel's height above the bottom edge and so leaves the panel's place free.
    // The old mask is passed in and the returned one is kept for ShareHide.
    MaskView = SharePanelSlide::show(ShareView, this, QRectF(0, 0, W, H - SharePanelSlide::kPanelHeight), this,
                                     [this] { ShareHide(); }, MaskView);
}

void OneIndianaView::ShareHide()
{
    SharePanelSlide::hide(ShareView, MaskView, SharePanelSlide::MaskRemoval::AfterSlide);
}

void OneIndianaView::webViewDidStartLoad(Kit::WebView *)
{
    // The pull-down indicator goes as soon as a load starts, not when the page has arrived.
    if (Kit::RefreshHeader *header = web->scrollView()->refreshHeader())
        header->endRefreshing();
}

bool OneIndianaView::shouldStartLoadWithRequest(Kit::WebView *view, const QUrl &url, Kit::NavigationType)
{
    const QString address = url.toString();
    if (!OneIndianaRules::isPayLink(address)) {
        OneIndianaRules::record(UrlDataSource, address);
        return true;
    }
    // A pay link is not recorded, so the back button does not lead to it again. The id is 0 when
    // the link holds no readable number.
    const qint64 orderId = OneIndianaRules::payOrderId(address);
    auto *pay = new OneIndianaPayOrderView(Kit::Screen::bounds(), 1, orderId);
    // The web view may be gone by the time the payment is answered, so the block checks this
    // pointer first.
    QPointer<Kit::WebView> target(view);
    pay->setPayBackBlock([target, orderId](const QString &result) {
        // A result outside the pay clients' tables loads no result page.
        if (target && !result.isNull())
            target->loadRequest(QUrl(TopicLinkRules::payResultAddress(WebHosts::mobileWebHost(), orderId, result)));
    });
    pay->present(ShareMethod::getRootView());
    // Refusing the load keeps the current draw page in the web view while the pay page is open.
    return false;
}
