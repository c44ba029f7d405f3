#include "Messages/MyMessageListView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Community/ShareMethodGoods.h"
#include "Common/Singleton.h"
#include "Common/UseTipWebView.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Messages/MessageLinkRules.h"
#include "Messages/MessageRequestParams.h"
#include "Messages/Models/MyMessageListModel.h"
#include "Network/X_Net.h"
#include "Orders/Models/OrderInfo.h"
#include "Orders/OrderActions.h"
#include "Wallet/MyWalletView.h"

MyMessageListView::MyMessageListView(const QRectF &frame, const QString &url, const QString &title, int)
    : ShareView(frame, qint64(1))
    , LinkUrl(url)
    , Titile(title)
{
    setTitleName(Titile);
    setIsBackBtn(true);
    const double top = topImageView->frame().bottom();
    webView = new Kit::WebView(QRectF(0, top, Kit::Screen::width(), Kit::Screen::height() - top));
    webView->setBackgroundColor(Qt::white);
    webView->setDelegate(this);
    addSubview(webView);
    // The first load meets the link rule too.
    webView->loadRequest(QUrl(LinkUrl));
}

bool MyMessageListView::shouldStartLoadWithRequest(Kit::WebView *, const QUrl &url, Kit::NavigationType)
{
    const MessageLinkRules::Link link = MessageLinkRules::classify(url.toString());
    if (link.message)
        GOView(link.message->gid, link.message->type);
    return link.load;
}

void MyMessageListView::GOView(const QString &gid, const QString &type)
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &reply, bool, bool) {
        const MessageLinkRules::TargetReply read = MessageLinkRules::readTarget(reply);
        if (read.kind == MessageLinkRules::TargetReply::Refused && !read.message.isEmpty())
            Kit::Toast::show(read.message);
        else if (read.kind == MessageLinkRules::TargetReply::Target)
            Jump(*read.target);
    };
    // Both as texts, the empty id included.
    QVariantMap params { { QStringLiteral("FAction"), QStringLiteral("GetMsgInfo") } };
    params.insert(QStringLiteral("gid"), gid.isNull() ? QString(QLatin1String("")) : gid);
    params.insert(QStringLiteral("type"), type.isNull() ? QString(QLatin1String("")) : type);
    net->RequestData(117, params);
}

void MyMessageListView::Jump(const MyMessageListModel &target)
{
    const MessageLinkRules::Jump jump = MessageLinkRules::jumpOf(target);
    switch (jump.kind) {
    case MessageLinkRules::Jump::WebPage:
        (new UseTipWebView(Kit::Screen::bounds(), jump.link, QString(QLatin1String(""))))
            ->present(ShareMethod::getRootView());
        return;
    case MessageLinkRules::Jump::Goods:
        CollectViewClickWithGoodsID(jump.goodsId, true);
        return;
    case MessageLinkRules::Jump::Order:
        ShowOrderDetailWithOrderNo(jump.orderNo);
        return;
    case MessageLinkRules::Jump::Wallet:
        ShareView::open<MyWalletView>(Kit::Screen::bounds(), qint64(1));
        return;
    case MessageLinkRules::Jump::Nothing:
        return;
    }
}

void MyMessageListView::ShowOrderDetailWithOrderNo(const QString &orderNo)
{
    auto *net = new X_Net(this);
    net->completion = [](const QVariant &data, bool succ, bool) {
        const OrderInfoList orders = data.value<OrderInfoList>();
        if (!succ || orders.isEmpty() || !orders.first())
            return;
        OrderActions::openDetail(orders.first()->order_no, orders.first()->type);
    };
    net->RequestData(0, MessageLinkRules::orderLookup(Singleton::shareInstance()->sellerId(), orderNo));
}

void MyMessageListView::CollectViewClickWithGoodsID(qint64 goodsId, bool isDetail)
{
    // Mall goods wait for the goods-page address, pass the merchant gate and are reported;
    // points goods open their page from the address.
    ShareMethodGoods::openGoods(goodsId, ShareMethodGoods::hotGoodsOpening(isDetail), this);
}
