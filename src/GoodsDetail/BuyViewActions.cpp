// The buy panel's confirm button: its checks in order, the pocket-money ticket card, the claim
// and the buying (add to cart or the one-line order).
#include "Account/LoginView.h"
#include "Cart/Models/MyShoppingCartModel.h"
#include "Checkout/Models/MyAllShopChatModel.h"
#include "Checkout/Models/PostageModel.h"
#include "Checkout/MySubmitOrderView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "GoodsDetail/BuyView.h"
#include "GoodsDetail/BuyViewRules.h"
#include "GoodsDetail/GoodsDetailBuyingRules.h"
#include "GoodsDetail/PurchaseLimitCheck.h"
#include "GoodsDetail/TuoTicketCard.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Timer.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Network/X_Net.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The product's spec entries as the JSON list the order confirmation reads.
QString buyActionsSpecJson(const ProductInfo &product)
{
    QJsonArray entries;
    for (const auto &spec : product.spec_array) {
        entries.append(QJsonObject { { QStringLiteral("id"), spec->speInfoId },
                                     { QStringLiteral("type"), spec->type },
                                     { QStringLiteral("name"), spec->name },
                                     { QStringLiteral("value"), spec->value } });
    }
    return QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact));
}

} // namespace

bool BuyView::isGuest() const
{
    return Kit::defaults().integerForKey(QStringLiteral("Sellerid")) == 10;
}

void BuyView::showLogin()
{
    auto *login = new LoginView(Kit::Screen::bounds(), 0);
    QPointer<BuyView> self(this);
    login->setLoginViewBackBlock([self](int result) {
        if (self && result == 1)
            self->buyGoods();
    });
    login->present(Singleton::getRootView());
}

void BuyView::BtnClicked()
{
    if (buyCountText && buyCountText->isEditing())
        buyCountText->resignFirstResponder(); // its end of editing checks the quantity
    const QString text = buyCountText ? buyCountText->text() : QString();
    if (text.isEmpty() || text == u"0") {
        Kit::Toast::show(QStringLiteral("请输入您需要购买的数量!"));
        return;
    }
    if (!ValidProperty())
        return;
    productInfo = MatchProduct();
    if (!productInfo) {
        Kit::Toast::show(QStringLiteral("请选择产品!"));
        return;
    }
    if (BuyViewRules::wholeNumber(productInfo->store_nums) < count) {
        // Back to the last typed quantity, never below 1.
        const int last = mutArray.isEmpty() ? 1 : BuyViewRules::wholeNumber(mutArray.last());
        count = qMax(1, last);
        buyCountText->setText(QString::number(count));
        updatePriceLines();
        return;
    }
    if (mpInfo->isXG() && BuyViewRules::insideLimitWindow(*mpInfo, Kit::Clock::now())) {
        // A second press while asking, or the panel gone meanwhile, stops here too.
        if (!PurchaseLimitCheck::passes(this, mpInfo->good_id, productInfo->productid, count, productInfo->xgnum))
            return;
    }
    if (mpInfo->isAllCaswDough()) {
        // The balance, then the ticket card; the cart's refusal comes after the claim.
        const auto &seller = Singleton::shareInstance()->sellerInfo;
        if (BuyViewRules::pocketMoneyEnough(selectPrice, count, seller ? seller->all_virtual_amount : QVariant()))
            ShowTuoTicketView();
        else
            Kit::Toast::show(QStringLiteral("私房钱不足"));
        return;
    }
    buyGoods();
}

void BuyView::ShowTuoTicketView()
{
    if (!AllUseCaushView)
        AllUseCaushView = TuoTicketCard::forHost(this, 60, BuyViewRules::ticketImage(Kit::Bundle::editionName()));
    AllUseCaushView->showOn(this);
    MaskView = AllUseCaushView->mask();
}

void BuyView::AllUseCaushViewRemove()
{
    // Off the screen only: the card and its mask are kept for the next time.
    if (AllUseCaushView)
        AllUseCaushView->dismiss();
}

void BuyView::BuyGoodsFormTuoPiao()
{
    QPointer<BuyView> self(this);
    TuoTicketCard::claim(AllUseCaushView, this, [self] {
        if (self)
            self->buyGoods();
    });
}

void BuyView::buyGoods()
{
    if (type != 0 && type != 1)
        return;
    if (type == 1 && mpInfo->isAllCaswDough()) {
        Kit::Toast::show(QStringLiteral("全部私房钱购买商品无法加入购物车购买。"));
        return;
    }
    if (isGuest()) {
        showLogin();
        return;
    }
    if (type == 1)
        addToCart();
    else
        buyNow();
}

void BuyView::addToCart()
{
    if (!productInfo)
        return;
    auto *net = new X_Net(this);
    QPointer<BuyView> self(this);
    net->completion = [self](const QVariant &data, bool, bool) {
        if (!self || ShareMethod::isEmpty(data) || data.typeId() != QMetaType::QVariantMap)
            return;
        const QString message = data.toMap().value(QStringLiteral("Message")).toString();
        if (message != u"成功") {
            if (!message.isEmpty())
                Kit::Toast::show(message);
            return;
        }
        Kit::Toast::show(QStringLiteral("加入购物车成功"));
        if (auto *d = self->delegate())
            d->searchGouWuChe();
        Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("MyShopCartRefresh"));
        self->back();
    };
    net->RequestData(7, { { QStringLiteral("orderAction"), QStringLiteral("addcart_info") },
                          { QStringLiteral("user_id"), Singleton::shareInstance()->sellerIdText() },
                          { QStringLiteral("products_id"), productInfo->productid },
                          { QStringLiteral("goods_id"), mpInfo->good_id },
                          { QStringLiteral("goods_nums"), count },
                          { QStringLiteral("vendor_id"), BuyViewRules::vendorId(versionString) } });
}

void BuyView::buyNow()
{
    if (!productInfo || !putawayInfo)
        return;
    auto line = std::make_shared<MyShoppingCartModel>();
    line->products_id = BuyViewRules::wholeNumber(productInfo->productid);
    line->goods_id = mpInfo->good_id;
    line->cost_price = selectPrice.toString();
    line->number = count;
    line->name = putawayInfo->name;
    line->spec_array = buyActionsSpecJson(*productInfo);
    line->img = putawayInfo->img;
    line->Rate_Amount = 0;
    line->zis_special_price = mpInfo->zis_special_price;
    line->is_virtual = mpInfo->is_virtual;
    line->virtual_amount = productInfo->virtual_amount;
    line->product_postage = 0;
    line->vendor_id = productInfo->vendor_id;
    line->xg_begindate = mpInfo->xg_begindate;
    line->xg_enddate = mpInfo->xg_enddate;
    line->zbegin_date = mpInfo->zbegin_date;
    line->zend_date = mpInfo->zend_date;
    line->is_xg = mpInfo->is_xg;

    auto postage = std::make_shared<PostageModel>();
    postage->vendor_postage = productInfo->postage_amount;
    postage->free_postage = productInfo->free_amount;
    postage->postage_desc = productInfo->postage_desc;
    postage->vendor_name = productInfo->vendor_name;
    postage->vendor_logo = productInfo->vendor_logo;
    postage->vendor_id = productInfo->vendor_id;

    auto group = std::make_shared<MyAllShopChatModel>();
    group->ProductCartInfo = { line };
    group->PostageInfo = postage;

    auto *order = new MySubmitOrderView(Kit::Screen::bounds(), { group }, 1);
    order->setIsFromGouWuChe(false);
    order->present(Singleton::getRootView());
}
