/*
 * Shows one goods page in a web view and offers two ways on from it: customer service and buying.
 * The constructor builds all views and starts the page load, and the two buttons then call GoKeFu
 * and BuyNow. The goods summary given at construction supplies the title and is handed on to the
 * buy panel.
 */
#include "Points/ScoreGoodsInfo.h"

#include "Common/Models/ScrollGoodsModel.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/WebAddress.h"
#include "Messages/KeFuOpener.h"
#include "Points/ScoreGoodsBuy.h"

#include <QUrl>

// `model` is copied from `goods` before `info` moves it away. Members are initialized in the order
// the class declares them, so declaring `info` ahead of `model` would leave `model` null.
ScoreGoodsInfo::ScoreGoodsInfo(const QRectF &frame, const QString &address,
                               std::shared_ptr<ScrollGoodsModel> goods)
    : ShareView(frame, 1)
    , url(address)
    , model(goods)
    , info(std::move(goods))
{
    setTitleName(model ? model->good_name : QString());
    setIsBackBtn(true);
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();

    // The page fills what the 60 high top bar and the 50 high bottom bar leave: a screen height of
    // 800 gives it 690.
    webview = new Kit::WebView(QRectF(0, 60, W, H - 60 - 50));
    webview->setDelegate(this);
    addSubview(webview);
    // An address that is no web address loads nothing; the bar still works.
    if (Kit::WebAddress::isWebAddress(url))
        webview->loadRequest(QUrl(url.trimmed()));

    auto *box = new Kit::View(QRectF(0, H - 50, 50, 50));
    box->setBackgroundColor(Qt::white);
    box->setBorderWidth(0.5);
    box->setBorderColor(QColor(247, 247, 247));
    addSubview(box);
    keFuButton = new Kit::Button(QRectF(5, 10, 30, 30));
    keFuButton->setImage(QStringLiteral("ico_customer-service"));
    keFuButton->setBackgroundColor(Qt::transparent);
    keFuButton->setCornerRadius(5);
    keFuButton->addTarget(this, [this] { GoKeFu(); });
    box->addSubview(keFuButton);

    buyButton = new Kit::Button(QRectF(50, H - 50, W - 50, 50));
    buyButton->setTitle(QStringLiteral("立即购买"));
    buyButton->setTitleColor(Qt::white);
    buyButton->titleLabel()->setFont(Kit::fontWithName(QStringLiteral("Helvetica-Bold"), 17));
    buyButton->setBackgroundColor(QColor(255, 61, 0));
    buyButton->addTarget(this, [this] { BuyNow(); });
    addSubview(buyButton);
}

void ScoreGoodsInfo::GoKeFu()
{
    KeFuOpener::open(this);
}

// The panel gets the same summary that gave the page its title, and its data load is started
// before it is presented.
void ScoreGoodsInfo::BuyNow()
{
    auto *panel = new ScoreGoodsBuy(Kit::Screen::bounds(), model, 0);
    panel->loadAndRefreshData();
    panel->present();
}

// Neither load event changes anything on the page, so both overrides are empty.
void ScoreGoodsInfo::webViewDidStartLoad(Kit::WebView *) { }

void ScoreGoodsInfo::webViewDidFinishLoad(Kit::WebView *) { }
