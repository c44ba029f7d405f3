/*
 * Shows the web page of one goods item above a bottom bar with a customer-service and a buy
 * button. The constructor starts loading the given address at once and takes the title and goods
 * id from pmInfo, which becomes an empty record if null is passed. Customer service goes through
 * the login gate first; buying hands the same record to a sheet over the root view. Of the web
 * view's callbacks only a failed load has an effect, a toast.
 */
#include "CrossBorder/SeaGoodShowView.h"

#include "Account/LoginGate.h"
#include "Common/Singleton.h"
#include "CrossBorder/SeaSelectGoods.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Messages/KeFuOpener.h"

SeaGoodShowView::SeaGoodShowView(const QRectF &frame, const QString &url, std::shared_ptr<PMInfo> info)
    : ShareView(frame, 1)
    , pmInfo(info ? std::move(info) : std::make_shared<PMInfo>())
    , Url(url)
{
    const double W = frame.width();
    const double H = frame.height();
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    setTitleName(pmInfo->good_name);

    const double top = topImageView->frame().bottom();
    // Leaves 50 points for the bottom bar: with H 667 and top 60 the web view is 667 - 60 - 50 =
    // 557 points high.
    mWebView = new Kit::WebView(QRectF(0, top, W, H - top - 50), this);
    mWebView->setBackgroundColor(Qt::white);
    mWebView->setDelegate(this);
    mWebView->show();
    mWebView->loadRequest(QUrl(Url));

    auto *square = new Kit::View(QRectF(0, H - 50, 50, 50), this);
    square->setBackgroundColor(Qt::white);
    square->setBorderWidth(0.5);
    square->setBorderColor(QColor(247, 247, 247));
    square->show();
    keFuButton = new Kit::Button(QRectF(10, 10, 30, 30), square);
    keFuButton->setImage(QStringLiteral("ico_customer-service"));
    keFuButton->setCornerRadius(5);
    keFuButton->addTarget(this, [this] { GoKeFu(); });
    keFuButton->show();

    buyButton = new Kit::Button(QRectF(50, H - 50, W - 50, 50), this);
    buyButton->setTag(1603);
    buyButton->setTitle(QStringLiteral("立即购买"));
    buyButton->setTitleColor(Qt::white);
    buyButton->titleLabel()->setFont(Kit::systemFont(14));
    buyButton->setBackgroundColor(QColor(255, 61, 0));
    buyButton->addTarget(this, [this] { BtnClicked(buyButton); });
    buyButton->show();

    GoodID = goodIdOf(*pmInfo);
}

// Goods with onseller set are identified by goods_bid, the others by good_id. goods_bid is text: "
// 42 " gives 42, and text that is no number gives 0.
qint64 SeaGoodShowView::goodIdOf(const PMInfo &info)
{
    if (info.onseller.toBool())
        return info.goods_bid.trimmed().toLongLong();
    return info.good_id;
}

void SeaGoodShowView::GoKeFu()
{
    // The guest logs in first and then taps again: nothing is retried for them.
    const QVariant seller = Kit::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("Sellerid"));
    // True means that the gate has stepped in; the chat opens only on false.
    if (LoginGate::ask(seller, this, {}))
        return;
    KeFuOpener::open(this);
}

void SeaGoodShowView::BtnClicked(Kit::Button *button)
{
    // The tag ties the buy sheet to the buy button: a null button or one with another tag does
    // nothing.
    if (!button || button->tag() != 1603)
        return;
    auto *sheet = new SeaSelectGoods(Kit::Screen::bounds(), pmInfo, 0);
    sheet->loadAndRefreshData();
    sheet->present(Singleton::getRootView());
}

// Empty on purpose of the interface: the start of a load changes nothing on this page, and neither
// does its end.
void SeaGoodShowView::webViewDidStartLoad(Kit::WebView *)
{
}

void SeaGoodShowView::webViewDidFinishLoad(Kit::WebView *)
{
}

void SeaGoodShowView::didFailLoadWithError(Kit::WebView *, const Kit::WebError &)
{
    Kit::Toast::show(QStringLiteral("数据获取失败!"));
}
