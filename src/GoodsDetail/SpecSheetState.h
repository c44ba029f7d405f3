#pragma once

#include "Cart/Models/MyShoppingCartModel.h"
#include "Checkout/Models/MyAllShopChatModel.h"
#include "Checkout/Models/PostageModel.h"
#include "Common/Money.h"
#include "GoodsDetail/Models/ProductInfo.h"
#include "GoodsDetail/Models/ProductorPropertyShow.h"
#include "GoodsDetail/Models/PutawayInfo.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

class PMInfo;

// What a buy sheet knows and decides without a widget: the loaded goods with its spec groups,
// products and "price" table, the chosen value of each group, the product and price of the
// choice (a goods without groups is its first product at that product's price), the quantity
// with its history, and the checks of a typed or stepped quantity and of a confirm. The buy
// panel, the points buy panel and the cross-border sheet keep their choice here; each adds the
// rules of its own.
class SpecSheetState
{
public:
    static constexpr int kValueTagBase = 11000; // a value button's tag: base + group id + position
    static constexpr int kMaxQuantity = 999;

    // ---- Loading
    // Keeps the goods; false when its "show" is empty (the sheet shows its header only). The
    // groups come only with products: without one nothing can be chosen.
    bool takeGoods(const std::shared_ptr<PutawayInfo> &goods);
    // Products but no groups: no row to choose in, the first product is the choice.
    bool withoutGroups() const;

    // ---- The choice: one position per group id, replaced by the next, never cleared
    void choose(int specId, int position);
    int chosenPosition(int specId) const; // -1 when none
    // The 1-based positions in group order, joined ("13"); a group without a choice adds nothing.
    QString getSelectID() const;
    // Every group chosen by the key: one character per group (a tenth value never completes).
    bool IsAllSelected() const;
    // Every group has a chosen value, whatever its position.
    bool everyGroupChosen() const;
    std::optional<QString> firstUnchosen() const;
    // Group id to the chosen value text.
    QHash<int, QString> chosenTitles() const;
    // The chosen value texts in group order, joined without separators.
    QString getSelectName() const;
    // The first product each of whose spec values agrees with the chosen value of its group.
    std::shared_ptr<ProductInfo> MatchProduct() const;
    // The unit price of a complete choice: the "price" entry of its key, or without groups the
    // product's own price; nothing when there is none.
    std::optional<Money> choicePrice() const;

    // ---- Quantity
    // The goods amount of one purchase may reach `most`, never more.
    struct AmountCap
    {
        Money unitPrice;
        Money most;
        bool holds(int count) const { return unitPrice * count <= most; }
        // The most pieces within it (0 when one piece is above it), at most 999.
        int largestCount() const;
    };
    struct QuantityRules
    {
        bool limited = false; // the goods' per-buyer limit holds against the bought pieces
        bool zeroShowsOne = false; // a field reading 0 shows "1"
        std::optional<AmountCap> amountCap;
    };
    struct QuantityCheck
    {
        QString fieldText;
        QStringList history;
        int count = 1;
        QString toast; // empty: none
        bool changed = false; // false: the check stopped at once (an empty or 0 field)
        bool customsAlert = false; // the goods amount was above the amount cap
    };
    // The check of the field's text against 999, the product's stock (falling back to the
    // history within the stock, then within the amount cap), the amount cap (falling back to
    // the history, within the cap) and the purchase limit. The quantity never falls below 1.
    static QuantityCheck checkQuantity(const QString &fieldText, const QStringList &history, int count,
                                       const std::shared_ptr<ProductInfo> &product, const QuantityRules &rules);
    // What a quantity above the stock falls back to: the history's last entry, at most the
    // stock and never below 1 (also for an empty history).
    static int stockFallback(const QStringList &history, int stock);
    // "-" lowers above 1, "+" raises up to 999.
    static int stepped(int count, bool plus);

    // ---- Confirm
    enum class Refusal { None, NoQuantity, GroupMissing, NoProduct };
    // The first checks of every confirm, in order: a quantity, a value in every group, a product.
    Refusal confirmRefusal(const QString &fieldText) const;
    // The refusal's toast; "请先选择<group>" for a missing group.
    QString refusalText(Refusal refusal) const;

    // The confirm button by the product's stock: "有货" and enabled with the mode's title, or
    // "已售罄" and disabled with "该规格没有库存" (also when there is no product).
    struct ButtonState
    {
        bool enabled = false;
        QString title;
        QString stockText;
        QString notice; // the notice line; empty: hidden
    };
    static ButtonState stockState(const std::shared_ptr<ProductInfo> &product, const QString &modeTitle);

    // ---- The order of a buy now
    // A line of `count` pieces carrying the goods summary's id, special-price and limit windows
    // and pocket-money kind, without postage of its own; the caller adds the product's fields.
    static std::shared_ptr<MyShoppingCartModel> summaryLine(const PMInfo &goods, int count);
    // The product's vendor postage (a product of the buy panels or of the goods page).
    template <class Product>
    static std::shared_ptr<PostageModel> postageOf(const Product &product)
    {
        auto postage = std::make_shared<PostageModel>();
        postage->vendor_postage = product.postage_amount;
        postage->free_postage = product.free_amount;
        postage->postage_desc = product.postage_desc;
        postage->vendor_name = product.vendor_name;
        postage->vendor_logo = product.vendor_logo;
        postage->vendor_id = product.vendor_id;
        return postage;
    }
    // The shop group of one line with the product's vendor postage.
    template <class Product>
    static std::shared_ptr<MyAllShopChatModel> oneLineGroup(const std::shared_ptr<MyShoppingCartModel> &line,
                                                            const Product &product)
    {
        auto group = std::make_shared<MyAllShopChatModel>();
        group->ProductCartInfo = { line };
        group->PostageInfo = postageOf(product);
        return group;
    }

    // Loaded data and the choice, under the names the sheets use.
    std::shared_ptr<PutawayInfo> putawayInfo;
    QVariantMap priceDic;
    ProductorPropertyShowList properties;
    std::shared_ptr<ProductInfo> productInfo;
    Money selectPrice;
    int count = 1;
    QStringList mutArray; // the quantity history

private:
    QHash<int, int> m_chosen; // group id to position
};
