/*
 * Builds a page with one picture and a share button, and parks a share panel below the bottom edge
 * of the screen. The panel takes its texts and links from the record once, during construction, so
 * later changes to the record do not reach it. Showing stores the view that hiding needs again, so
 * both go through the same member.
 */
#include "Promotion/LoadShareView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"

LoadShareView::LoadShareView(const QRectF &frame, const QVariantMap &dic)
    : ::ShareView(frame, qint64(1))
    , Dic(dic)
{
    setTitleName(QStringLiteral("App分享"));
    setIsBackBtn(true);
    // Reads the record, so it must run after the initialiser list has stored it.
    CreatUI();
}

void LoadShareView::CreatUI()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    auto *picture = new Kit::ImageView(QRectF(0, 60, W, H));
    picture->setImageNamed(QStringLiteral("商户下载_1"));
    addSubview(picture);
    Btn = new Kit::Button(QRectF(0, H - 40, W, 40));
    Btn->setBackgroundColor(QColor(0xFF, 0x3D, 0x00));
    Btn->setTitle(QStringLiteral("分享App下载地址"));
    Btn->setTitleColor(Qt::white);
    Btn->addTarget(this, [this] { ShareShow(); });
    addSubview(Btn);
    // Starts one panel height below the screen's bottom edge, so nothing of it shows before the
    // first tap.
    ShareView = new ShopAndGoodsShareView(QRectF(0, H + SharePanelSlide::kPanelHeight, W, SharePanelSlide::kPanelHeight));
    ShareView->url = Dic.value(QStringLiteral("downUrl")).toString();
    ShareView->IMGUrl = Dic.value(QStringLiteral("logo")).toString();
    ShareView->title = Dic.value(QStringLiteral("title")).toString();
    ShareView->Name = Dic.value(QStringLiteral("text")).toString();
    // The panel keeps this callback; the guarded pointer turns it into a no-op once the page is
    // destroyed.
    QPointer<LoadShareView> page(this);
    ShareView->HideShareViewBlock = [page](Kit::Button *) {
        if (page)
            page->HideShare();
    };
    ShareView->setUserInteractionEnabled(true);
    addSubview(ShareView);
}

void LoadShareView::ShareShow()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    bringSubviewToFront(ShareView);
    // The previous result goes back in as the last argument, and the new one is kept for hiding.
    submitView = SharePanelSlide::show(ShareView, ShareMethod::getRootView(), QRectF(0, 20, W, H - SharePanelSlide::kPanelHeight),
                                       this, [this] { HideShare(); }, submitView);
}

void LoadShareView::HideShare()
{
    SharePanelSlide::hide(ShareView, submitView, SharePanelSlide::MaskRemoval::AtOnce);
}
