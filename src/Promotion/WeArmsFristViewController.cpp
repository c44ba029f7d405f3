/*
 * Lays two full-screen pictures side by side in a paging scroll view; when paging comes to rest on
 * the second one, the delegate method leaves for the material page.
 */
#include "Promotion/WeArmsFristViewController.h"

#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/UserDefaults.h"
#include "Promotion/WeArmsViewController.h"

void WeArmsFristViewController::viewDidLoad()
{
    SuperVC::viewDidLoad();
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    isOut = false;
    scrollView = new Kit::ScrollView(Kit::Screen::bounds(), this);
    scrollView->setContentSize(QSizeF(2 * W, H));
    scrollView->setPagingEnabled(true);
    scrollView->setDelegate(this);
    for (int i = 1; i <= 2; ++i) {
        auto *image = new Kit::ImageView(QRectF((i - 1) * W, 0, W, H));
        image->setImageNamed(QStringLiteral("WeAres0%1.jpg").arg(i));
        scrollView->addSubview(image);
    }
    scrollView->show();
}

// On a 375-wide screen the pages rest at 0, which returns early, and at 375, which goes on.
void WeArmsFristViewController::scrollViewDidEndDecelerating(Kit::ScrollView *pager)
{
    // Its last page finishes it (once).
    if (isOut || pager->contentOffset().x() < Kit::Screen::width())
        return;
    isOut = true;
    // Stored before the presentation, because the material page's viewDidLoad reads this key and
    // would otherwise start its own intro.
    Kit::UserDefaults::standardUserDefaults().setObject(true, QStringLiteral("everLaunched"));
    (new WeArmsViewController())->present();
}
