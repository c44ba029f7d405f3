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
#include "GoodsDetail/TuoTicketCard.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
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
    const Refusal refusal = confirmRefusal(buyCountText ? buyCountText->text() : QString());
    if (refusal == Refusal::GroupMissing) {
        ValidProperty(); // "请先选择…" over the panel
        return;
    }
    productInfo = MatchProduct();
    if (refusal != Refusal::None) {
        Kit::Toast::show(refusalText(refusal));
        return;
    }
    const int stock = BuyViewRules::wholeNumber(productInfo->store_nums);
    if (stock < count) {
        // Back to the last typed quantity, within the stock and never below 1.
        count = stockFallback(mutArray, stock);
        buyCountText->setText(QString::number(count));
        refreshAmounts();
        return;
    }
    // The purchase-limit count is waited for, and the user may leave the panel meanwhile: after
    // the wait the panel is reached only through `self`.
    QPointer<BuyView> self(this);
    const bool goesOn = passesLimitAndPocketMoney(*mpInfo, BuyViewRules::ticketImage(Kit::Bundle::editionName()));
    if (!self)
        return;
    if (!goesOn) {
        self->MaskView = self->AllUseCaushView ? self->AllUseCaushView->mask() : nullptr;
        return;
    }
    self->buyGoods();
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
    QPointer<BuyView> self(this);
    addProductToCart(mpInfo->good_id, BuyViewRules::vendorId(versionString), [self] {
        if (auto *d = self ? self->delegate() : nullptr)
            d->searchGouWuChe();
        // The cart tab refreshes too.
        Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("MyShopCartRefresh"));
    });
}

void BuyView::buyNow()
{
    if (!productInfo || !putawayInfo)
        return;
    auto line = SpecSheetState::summaryLine(*mpInfo, count);
    line->products_id = BuyViewRules::wholeNumber(productInfo->productid);
    line->cost_price = selectPrice.toString();
    line->name = putawayInfo->name;
    line->spec_array = buyActionsSpecJson(*productInfo);
    line->img = putawayInfo->img;
    line->Rate_Amount = 0;
    line->virtual_amount = productInfo->virtual_amount;
    line->vendor_id = productInfo->vendor_id;
    auto *order = new MySubmitOrderView(Kit::Screen::bounds(), { SpecSheetState::oneLineGroup(line, *productInfo) }, 1);
    order->setIsFromGouWuChe(false);
    order->present(Singleton::getRootView());
}
