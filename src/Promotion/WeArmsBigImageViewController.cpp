/*
 * Lines the pictures up side by side in a paging scroll view, each page one screen wide, and keeps
 * page in step once a swipe comes to rest. arrayImageUrl and tag have to be set before
 * viewDidLoad, which reads them once.
 */
#include "Promotion/WeArmsBigImageViewController.h"

#include "Kit/Control.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"

void WeArmsBigImageViewController::viewDidLoad()
{
    SuperVC::viewDidLoad();
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setBackgroundColor(Qt::black);
    page = tag;
    scrollView = new Kit::ScrollView(QRectF(0, 20, W, H - 60), this);
    scrollView->setContentSize(QSizeF(W * arrayImageUrl.size(), H - 60));
    scrollView->setPagingEnabled(true);
    scrollView->setDelegate(this);
    for (int i = 0; i < arrayImageUrl.size(); ++i) {
        // Inside the pager its own top is 0; the pager itself stands 20 below the view's top.
        auto *image = new Kit::ImageView(QRectF(i * W, 0, W, H - 60));
        image->setContentMode(Kit::ContentMode::ScaleAspectFit);
        image->setUserInteractionEnabled(true);
        image->setImageWithURL(QUrl(arrayImageUrl.at(i)));
        // Fills the whole page, so the black bars around a fitted picture close the view as well.
        auto *tap = new Kit::Control(QRectF(0, 0, W, H - 60), image);
        tap->addTarget(this, [this] { dismissViewControllerAnimated(false); });
        scrollView->addSubview(image);
        imageViews << image;
    }
    scrollView->setContentOffset(QPointF(W * tag, 0));
    scrollView->show();
    // The pager starts 20 down, so this strip needs a control of its own to close on a tap.
    auto *closeArea = new Kit::Control(QRectF(0, 0, W, 20), this);
    closeArea->addTarget(this, [this] { dismissViewControllerAnimated(false); });
    closeArea->show();
}

void WeArmsBigImageViewController::scrollViewDidEndDecelerating(Kit::ScrollView *pager)
{
    const double W = Kit::Screen::width();
    // Rounds to the nearest page: with W = 375 an offset of 740 gives 1.97 + 0.5, cut to 2.
    if (W > 0)
        page = int(pager->contentOffset().x() / W + 0.5);
}
