#include "Messages/PlatformDetailView.h"

#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/WebAddress.h"
#include "Kit/WebView.h"

#include <QUrl>

PlatformDetailView::PlatformDetailView(const QRectF &frame, const QString &data)
    : ShareView(frame)
{
    showType = -1; // no slide: its maker lays it where it wants
    const double W = Kit::Screen::width();
    auto *bar = new Kit::ImageView(QRectF(0, 20, W, 40));
    bar->setUserInteractionEnabled(true);
    bar->setBackgroundColor(QColor(255, 61, 0));
    addSubview(bar);
    topImageView = bar;
    setAccentTopBar(QColor(255, 61, 0));
    dataFrom = 1;
    dataLength = 10;
    webView = new Kit::WebView(QRectF(0, bar->frame().bottom(), W, Kit::Screen::height() - 40));
    addSubview(webView);
    // Only web addresses: a notice's address must not open local files.
    if (Kit::WebAddress::isWebAddress(data)) {
        address = QUrl(data.trimmed());
        webView->loadRequest(address);
    }
}
