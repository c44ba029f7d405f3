/*
 * Shows a web page under a top bar and takes over some of the links followed in it. Both
 * constructors fill the members first and then call build, which reads them to load the page and
 * lay out the buttons. shouldStartLoadWithRequest sorts the requests the web view asks about:
 * goods links go to getData, pay links open a pay view, the rest load. The pages so opened are
 * presented on the root view rather than inside this one.
 */
#include "Home/TopicWebView.h"

#include "Activities/Lottery/OneIndianaPayOrderView.h"
#include "Activities/PlayEarn/Models/PlayAndEarnModel.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "Common/MJDIYHeader.h"
#include "Common/Models/ScrollGoodsModel.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/Singleton.h"
#include "Common/WebHosts.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Home/TopicLinkRules.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/RefreshHeader.h"
#include "Kit/ScrollView.h"
#include "Kit/Screen.h"
#include "Kit/WebAddress.h"
#include "Network/JsonRecordMapper.h"
#include "Network/X_Net.h"
#include "Points/ScoreGoodsInfo.h"

#include <QJsonValue>

// The base class is written ::ShareView because the member ShareView hides the plain name inside
// this class. A null model is allowed: title and address then stay empty.
TopicWebView::TopicWebView(const QRectF &frame, std::shared_ptr<PlayAndEarnModel> model,
                           const QString &templateUrl)
    : ::ShareView(frame, qint64(1))
    , strUrl(templateUrl)
    , playModel(std::move(model))
{
    if (playModel) {
        titleString = playModel->title;
        webUrl = playModel->url_address;
    }
    build();
}

TopicWebView::TopicWebView(const QRectF &frame, const QString &templateUrl, const QString &address,
                           const QString &title)
    : ::ShareView(frame, qint64(1))
    , strUrl(templateUrl)
    , webUrl(address)
    , titleString(title)
{
    build();
}

// Runs once from each constructor, after webUrl, titleString and playModel are set. The share
// button and its panel are made only for a model whose share_url isn't blank; otherwise ShareView
// stays null, which ShareShow tests for.
void TopicWebView::build()
{
    const double w = Kit::Screen::width();
    const double h = Kit::Screen::height();
    webView = new Kit::WebView(QRectF(0, 60, w, h - 60));
    webView->setBackgroundColor(Qt::white);
    webView->setDelegate(this);
    addSubview(webView);
    // Pulling the page down reloads it.
    QPointer<Kit::WebView> page(webView);
    // The block holds a weak pointer, so a refresh after the web view is gone does nothing.
    webView->scrollView()->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([page] {
        if (page)
            page->reload();
    }));
    // An address of an unreadable form, or no web address, loads nothing.
    const QUrl address(webUrl, QUrl::StrictMode);
    if (Kit::WebAddress::isWebAddress(address))
        webView->loadRequest(address);

    if (playModel && !playModel->share_url.trimmed().isEmpty()) {
        shareButton = new Kit::Button(QRectF(w - 50, 10, 40, 20));
        shareButton->setTitle(QStringLiteral("分享"));
        shareButton->setTitleColor(Qt::black);
        shareButton->titleLabel()->setFont(Kit::fontWithName(QStringLiteral("Helvetica-Bold"), 15));
        shareButton->addTarget(this, [this] { ShareShow(); });
        topImageView->addSubview(shareButton);
        // The panel starts one panel height below the screen's bottom edge, out of sight until
        // ShareShow is called.
        ShareView = new ShopAndGoodsShareView(
            QRectF(0, h + SharePanelSlide::kPanelHeight, w, SharePanelSlide::kPanelHeight));
        ShareView->IMGUrl = playModel->share_img;
        ShareView->url = playModel->share_url;
        ShareView->Name = playModel->note;
        ShareView->title = playModel->title;
        QPointer<TopicWebView> self(this);
        ShareView->HideShareViewBlock = [self](Kit::Button *) {
            if (self)
                self->ShareHide();
        };
        addSubview(ShareView);
    }

    setTitleName(titleString);
    auto *back = new Kit::Button(QRectF(5, 5, 30, 30));
    back->setImage(QStringLiteral("ic_menu_back"));
    back->addTarget(this, [this] { ViewBack(); });
    topImageView->addSubview(back);
}

void TopicWebView::ShareShow()
{
    if (!ShareView)
        return;
    // The current mask goes in and the returned one is kept, so that ShareHide can hand it on. It
    // covers only the part of the screen above the panel.
    MaskView = SharePanelSlide::show(ShareView, this,
                                     QRectF(0, 0, Kit::Screen::width(),
                                            Kit::Screen::height() - SharePanelSlide::kPanelHeight),
                                     this, [this] { ShareHide(); }, MaskView);
}

void TopicWebView::ShareHide()
{
    SharePanelSlide::hide(ShareView, MaskView, SharePanelSlide::MaskRemoval::AfterSlide);
}

void TopicWebView::ViewBack()
{
    // There is no status bar here; isNeedChangeColor only records the opener's wish.
    ::ShareView::back();
}

void TopicWebView::webViewDidStartLoad(Kit::WebView *)
{
    // The refresh header ends as the load begins, not when it finishes, so a page that fails to
    // load can't leave it turning.
    if (Kit::RefreshHeader *header = webView->scrollView()->refreshHeader())
        header->endRefreshing();
}

// Returning false keeps the page where it is. A goods link without a readable id therefore neither
// loads nor opens anything.
bool TopicWebView::shouldStartLoadWithRequest(Kit::WebView *view, const QUrl &url, Kit::NavigationType)
{
    const TopicLinkRules::Link link = TopicLinkRules::classify(url.toString());
    switch (link.kind) {
    case TopicLinkRules::Kind::Goods:
        if (link.goodsId)
            getData(*link.goodsId);
        return false;
    case TopicLinkRules::Kind::Pay: {
        // The id is 0 when the link has no digits or too large a number; the pay view opens even
        // then.
        auto *pay = new OneIndianaPayOrderView(Kit::Screen::bounds(), 1, link.payId);
        // The block holds the web view: it reloads even when this page closed meanwhile.
        QPointer<Kit::WebView> target(view);
        // Copied out because link is gone by the time the result comes.
        const qint64 payId = link.payId;
        pay->setPayBackBlock([target, payId](const QString &result) {
            if (target)
                target->loadRequest(QUrl(TopicLinkRules::payResultAddress(WebHosts::mobileWebHost(),
                                                                          payId, result)));
        });
        pay->present(ShareMethod::getRootView());
        return false;
    }
    case TopicLinkRules::Kind::Load:
        return true;
    }
    return true;
}

// Asks for the goods and opens the page that good_type calls for: 0 a GoodsDetailView, 1 a
// ScoreGoodsInfo, other numbers nothing. The block is set before RequestData so that it is in
// place when the reply comes.
void TopicWebView::getData(qint64 goodsId)
{
    const auto &seller = Singleton::shareInstance()->sellerInfo;
    const QString templateUrl = strUrl;
    auto *net = new X_Net(this);
    // The block captures a copy of the template and not this, so it reads no member of the page.
    // The two flags it is handed are ignored; the reply's content alone decides.
    net->completion = [templateUrl](const QVariant &reply, bool, bool) {
        const QVariant dataValue = reply.toMap().value(QStringLiteral("Data"));
        // Data must be a map: a null, a text or a list opens nothing, and neither does a reply
        // that comes when there is no root view.
        if (dataValue.typeId() != QMetaType::QVariantMap || !ShareMethod::getRootView())
            return;
        const QVariantMap data = dataValue.toMap();
        const QJsonValue model = QJsonValue::fromVariant(data.value(QStringLiteral("good_model")));
        const QVariant type = data.value(QStringLiteral("good_type"));
        // A missing or null good_type counts as 0, and so does a text that is no number, since
        // toInt gives 0 for it.
        const int goodType = type.isNull() ? 0 : type.toInt();
        if (goodType == 0) {
            auto info = JsonRecordMapper::map<PMInfo>(model);
            if (info)
                (new GoodsDetailView(Kit::Screen::bounds(), info))->present(ShareMethod::getRootView());
            return;
        }
        if (goodType != 1)
            return;
        auto info = JsonRecordMapper::map<ScrollGoodsModel>(model);
        if (!info)
            return;
        QString address = templateUrl;
        // A template "/g?id={pid}" with good_id 7 becomes "/g?id=7"; one without {pid} is used as
        // it stands.
        address.replace(QStringLiteral("{pid}"), info->good_id);
        (new ScoreGoodsInfo(Kit::Screen::bounds(), address, info))->present(ShareMethod::getRootView());
    };
    // Without a seller the request still goes out, with an empty variant as seller_id.
    net->RequestData(26, { { QStringLiteral("goodAction"), QStringLiteral("get_good_showmodel") },
                           { QStringLiteral("seller_id"), seller ? seller->seller_id : QVariant() },
                           { QStringLiteral("good_id"), goodsId } });
}
