/*
 * Shows the shop link in a web view that fills the page below the top bar.
 */
#include "Shop/Setup/ShopPreviewView.h"

#include "Kit/ImageView.h"
#include "Kit/Toast.h"

ShopPreviewView::ShopPreviewView(const QRectF &frame, const QVariantList &data)
    : ShareView(frame, data)
{
    setTitleName(QStringLiteral("店铺预览"));
    setIsBackBtn(true);
    const double top = topImageView->frame().bottom();
    mWebView = new Kit::WebView(QRectF(0, top, frame.width(), frame.height() - top), this);
    mWebView->setBackgroundColor(Qt::white);
    // Set before the first load so that its failure is reported too.
    mWebView->setDelegate(this);
    mWebView->show();
    // value(2) on a shorter list gives an invalid variant, hence an empty address, not an
    // out-of-range access.
    mWebView->loadRequest(QUrl(data.value(2).toString()));
}

bool ShopPreviewView::shouldStartLoadWithRequest(Kit::WebView *, const QUrl &, Kit::NavigationType)
{
    return true;
}

void ShopPreviewView::didFailLoadWithError(Kit::WebView *, const Kit::WebError &)
{
    Kit::Toast::show(QStringLiteral("数据获取失败!"));
}
