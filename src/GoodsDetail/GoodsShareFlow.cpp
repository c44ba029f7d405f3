/*
 * Runs the two requests of a goods share one after the other and fills the panel from their
 * replies. askPrice hands the price to its callback, and the page then calls show with it; show
 * turns the configured address into the link and brings the panel up. A reply that does not fit,
 * or a view that has gone, ends the chain without a panel.
 */
#include "GoodsDetail/GoodsShareFlow.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/Singleton.h"
#include "GoodsDetail/GoodsDetailRules.h"
#include "Kit/Bundle.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/WebAddress.h"
#include "Network/X_Net.h"

void GoodsShareFlow::askPrice(const Page &page, std::function<void(const QString &prize)> priced)
{
    if (!page.view)
        return;
    auto *net = new X_Net(page.view);
    QPointer<Kit::View> view = page.view;
    // Read before the request is sent, so the reply needs no goods info of its own.
    const bool special = page.info && page.info->ISSpecialPrice();
    net->completion = [view, special, priced](const QVariant &data, bool, bool) {
        if (!view || data.typeId() != QMetaType::QVariantMap || ShareMethod::isEmpty(data))
            return;
        const QVariantMap reply = data.toMap();
        // A reply without a Code reads as empty text and so counts as a refusal too.
        if (reply.value(QStringLiteral("Code")).toString() != u"0000") {
            Kit::Toast::show(reply.value(QStringLiteral("Message")).toString());
            return;
        }
        // No share price: nothing to share.
        if (const auto prize = GoodsDetailRules::sharePrize(reply.value(QStringLiteral("Data")), special))
            priced(*prize);
    };
    net->RequestData(144, { { QStringLiteral("goodAction"), QStringLiteral("get_share_price") },
                            { QStringLiteral("goods_id"), page.goodId },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText() } });
}

void GoodsShareFlow::show(const Page &page, const QString &prize)
{
    if (!page.view)
        return;
    auto *net = new X_Net(page.view);
    // The page is captured by value: its weak pointers tell the reply whether view and panel still
    // exist, and the shared info stays alive until then.
    net->completion = [page, prize](const QVariant &data, bool, bool) {
        if (!page.view || !page.panel || !page.info || data.typeId() != QMetaType::QString)
            return;
        // An empty or garbled answer shares nothing.
        const QString address = data.toString().trimmed();
        if (!Kit::WebAddress::isWebAddress(address))
            return;
        const auto &seller = Singleton::shareInstance()->sellerInfo;
        ShopAndGoodsShareView *panel = page.panel.data();
        panel->IMGUrl = page.info->img_url;
        panel->Name = QStringLiteral("%1\n%2").arg(page.info->good_name, prize);
        const QString edition = Kit::Bundle::editionName();
        // With neither a goods_bid nor an edition name, the panel keeps the title it already had.
        if (!ShareMethod::isEmpty(page.info->goods_bid) || !edition.isEmpty())
            panel->title = GoodsDetailRules::shareTitle(*page.info, seller ? seller->shop_name : QString(), edition);
        panel->url = page.link(address);
        // A panel already on the page is only raised; one that sits elsewhere is added first.
        if (panel->parent() != page.view)
            page.view->addSubview(panel);
        page.view->bringSubviewToFront(panel);
        Kit::View *root = Singleton::getRootView();
        // The mask pointer leads into the page, hence the view check above. The old mask is passed
        // to the slide and the returned one stored in its place, where the page's hide step finds
        // it.
        if (!root || !page.mask)
            return;
        const double W = Kit::Screen::width();
        const double H = Kit::Screen::height();
        *page.mask = SharePanelSlide::show(panel, root, QRectF(0, 20, W, H - 230), page.view, page.hide, *page.mask);
    };
    net->RequestData(48, { { QStringLiteral("key"), QStringLiteral("producturl") } });
}
