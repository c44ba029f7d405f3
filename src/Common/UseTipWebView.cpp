#include "Common/UseTipWebView.h"

#include "Activities/PlayEarn/Models/PlayAndEarnModel.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/Singleton.h"
#include "Kit/ImageView.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/WebAddress.h"

UseTipWebView::UseTipWebView(const QRectF &frame, const QString &address, const QString &title)
    : ::ShareView(frame, qint64(1))
    , url(address)
    , titile(title)
{
    build();
}

UseTipWebView::UseTipWebView(const QRectF &frame, const QString &address, const QString &title,
                             std::shared_ptr<PlayAndEarnModel> item)
    : ::ShareView(frame, qint64(1))
    , url(address)
    , titile(title)
    , info(std::move(item))
    , isHaveShare(true)
{
    build();
}

UseTipWebView::~UseTipWebView() = default;

QString UseTipWebView::displayTitle(const QString &title)
{
    if (title == QStringLiteral("广告4"))
        return QStringLiteral("Tovima--做中国最靠谱的云商平台");
    return title;
}

void UseTipWebView::build()
{
    const double w = Kit::Screen::width();
    const double h = Kit::Screen::height();

    auto *back = new Kit::Button(QRectF(5, 5, 30, 30));
    back->setTitleColor(Qt::black);
    back->setImage(QStringLiteral("ic_menu_back"));
    back->addTarget(this, [this] { ViewBack(); });
    topImageView->addSubview(back);

    // A null title (from a JSON null) gives no title label; an empty one an empty label.
    if (!titile.isNull())
        setTitleName(displayTitle(titile));

    m_webView = new Kit::WebView(QRectF(0, 60, w, h - 60));
    m_webView->setBackgroundColor(Qt::white);
    m_webView->setDelegate(this);
    addSubview(m_webView);
    load();

    if (isHaveShare) {
        auto *share = new Kit::Button(QRectF(w - 50, 10, 40, 20));
        share->setTitle(QStringLiteral("分享"));
        share->setTitleColor(Qt::black);
        share->titleLabel()->setFont(Kit::fontWithName(QStringLiteral("Helvetica-Bold"), 15));
        share->addTarget(this, [this] { ShareShow(); });
        topImageView->addSubview(share);

        ShareView = new ShopAndGoodsShareView(QRectF(0, h + SharePanelSlide::kPanelHeight, w, SharePanelSlide::kPanelHeight));
        QPointer<UseTipWebView> self(this);
        ShareView->HideShareViewBlock = [self](Kit::Button *) {
            if (self)
                self->ShareHide();
        };
        if (info) {
            ShareView->IMGUrl = info->share_img;
            ShareView->url = info->share_url;
            ShareView->Name = info->note;
            ShareView->title = info->title;
        }
        addSubview(ShareView);
    }
}

void UseTipWebView::ViewBack()
{
    // There is no status bar here; isNeedChangeColor only records the opener's wish.
    m_loading.release();
    ::ShareView::back();
}

void UseTipWebView::ShareShow()
{
    if (!ShareView)
        return;
    // A new tap catcher over the rest of the page at every raise.
    const double w = Kit::Screen::width();
    const double h = Kit::Screen::height();
    MaskView = SharePanelSlide::show(ShareView, this, QRectF(0, 0, w, h - SharePanelSlide::kPanelHeight),
                                     this, [this] { ShareHide(); }, MaskView);
}

void UseTipWebView::ShareHide()
{
    if (!ShareView)
        return;
    SharePanelSlide::hide(ShareView, MaskView, SharePanelSlide::MaskRemoval::AfterSlide);
}

void UseTipWebView::load()
{
    // The address is taken as it is, without escaping: one that is no valid web address
    // (spaces, Chinese characters, a script, data) loads nothing and the page stays blank.
    const QUrl address(url, QUrl::StrictMode);
    if (!Kit::WebAddress::isWebAddress(address))
        return;
    m_webView->loadRequest(address);
}

void UseTipWebView::webViewDidStartLoad(Kit::WebView *)
{
    m_loading.hold();
}

void UseTipWebView::webViewDidFinishLoad(Kit::WebView *)
{
    m_loading.release();
}

void UseTipWebView::didFailLoadWithError(Kit::WebView *, const Kit::WebError &)
{
    // The failure is not shown: the page stays blank.
    m_loading.release();
}
