/*
 * Works out what a goods row shows as plain values, without touching a view. The stored seller and
 * a page's choices go in with the goods; texts, colours, frames and flags come out, and the row
 * copies them to its labels. The functions keep no state of their own, so the same input gives the
 * same tag line, mark and price line. Numbers that arrive as loose variants are read through one
 * helper with a fallback.
 */
#include "Search/HouseVCRules.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Money.h"
#include "GoodsDetail/GuessLikeCell.h"
#include "Kit/Bundle.h"
#include "Kit/UserDefaults.h"

namespace {

// Reads by way of double and cuts the fraction, so "3.0" gives 3 and "1.9" gives 1. A missing or
// unreadable value gives the fallback.
int houseVCWhole(const QVariant &value, int fallback)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? int(number) : fallback;
}

} // namespace

namespace HouseVCRules {

Seller Seller::stored()
{
    auto &defaults = Kit::UserDefaults::standardUserDefaults();
    Seller seller;
    // A missing type becomes -1, which is neither 1 nor 3, so such a seller gets the buyer layout
    // and the sell price.
    seller.sellerType = houseVCWhole(defaults.objectForKey(QStringLiteral("seller_type")), -1);
    seller.isPass = houseVCWhole(defaults.objectForKey(QStringLiteral("is_pass")), 0);
    return seller;
}

PageChoices PageChoices::goodsSearchPage()
{
    // The values follow the field order of PageChoices: price rule, markup, shelf, cart. A
    // placeholder left out keeps its default, Edition.
    return { PriceRule::Plain, true, false, CartRule::HiddenForUncertified };
}

PageChoices PageChoices::overseasResults()
{
    return { PriceRule::Certification, false, false, CartRule::HiddenForUncertifiedUnlessShowPrice };
}

PageChoices PageChoices::searchResultList()
{
    return { PriceRule::Certification, true, false, CartRule::HiddenForUncertifiedUnlessShowPrice };
}

PageChoices PageChoices::sellerAndBrandResults()
{
    return { PriceRule::Certification, false, false, CartRule::HiddenForUncertifiedUnlessShowPrice,
             Placeholder::LauncherInMerchantLayoutElseEdition };
}

PageChoices PageChoices::catalogue()
{
    // Starts from a copy, so a change to the result list's rules reaches the catalogue too.
    PageChoices choices = searchResultList();
    choices.placeholder = Placeholder::LauncherInMerchantLayout;
    return choices;
}

QString reuseIdentifier(const PMInfo &goods, bool merchantLayout)
{
    if (goods.ISSpecialPrice())
        return merchantLayout ? QStringLiteral("HouseVCShopTJ") : QStringLiteral("HouseVCTJ");
    return merchantLayout ? QStringLiteral("HouseVCShop") : QStringLiteral("HouseVC");
}

// Runs from left to right, with each frame starting at the right edge of an earlier one, so the
// order of the steps matters. Special goods with a limit get 0 to 30, 30 to 90, then the limit
// from 95 to 115. A hidden tag has width 0, but the gaps of 5 remain.
TagLine tagLine(const PMInfo &goods, bool buyerLayout,
                const std::function<double(const QString &)> &measure)
{
    TagLine line;
    line.special = QRectF(0, 0, 0, 15);
    line.closing = QRectF(line.special.right(), 0, 0, 15);
    const bool special = goods.ISSpecialPrice();
    if (special || goods.isCX()) {
        // Special price wins when the goods are also on promotion.
        line.specialText = special ? QStringLiteral("特价") : QStringLiteral("促销");
        line.tagColor = special ? QColor(255, 61, 0) : QColor(0, 147, 252);
        const QString day = ShareMethod::stringFromString(goods.zend_date);
        if (!day.isEmpty())
            line.closingText = day + QStringLiteral("截止");
        line.special = QRectF(0, 0, 30, 15);
        line.closing = QRectF(30, 0, 60, 15);
        line.specialShown = line.closingShown = true;
    }
    line.limitShown = goods.isXG();
    line.limit = QRectF(line.closing.right() + 5, 0, line.limitShown ? 20 : 0, 15);
    line.cashDoughShown = goods.isCaswDough() || goods.isAllCaswDough();
    line.cashDough = QRectF(line.limit.right() + 5, 0, line.cashDoughShown ? 20 : 0, 15);
    // The amount is cut to a whole number for this test, so 0.5 counts as no cash back, while the
    // text is rounded: 12.6 reads "13".
    const int cashBack = houseVCWhole(goods.cash_back, 0);
    if (cashBack != 0) {
        line.cashBackText = QString::number(goods.cash_back.toDouble(), 'f', 0);
        line.cashBackTitle = QRectF(line.cashDough.right(), 0, 30, 15);
        const double width = measure ? measure(line.cashBackText) : 0;
        line.cashBack = QRectF(line.cashBackTitle.right(), 0, width, 15);
        line.cashBackShown = true;
    } else {
        line.cashBackTitle = QRectF(line.limit.right(), 0, 0, 15);
        line.cashBack = QRectF(line.cashBackTitle.right(), 0, 0, 15);
    }
    line.gold = QRectF(0, 0, 0, 15);
    if (buyerLayout) {
        line.goldShown = houseVCWhole(goods.is_gold, 0) == 1;
        line.gold = QRectF(line.cashBackTitle.right() + 5, 0, line.goldShown ? 40 : 0, 15);
    }
    return line;
}

Mark mark(const PMInfo &goods)
{
    Mark out;
    // Only this exact text counts as in stock; an empty one gives the sold-out mark.
    if (goods.good_store != QStringLiteral("有库存")) {
        out.shown = true;
        out.image = QStringLiteral("mark-sold out");
    }
    // Tested second on purpose of order: when both conditions hold, the new mark replaces the
    // sold-out one.
    if (houseVCWhole(goods.zis_special_price, 0) == 3) {
        out.shown = true;
        out.image = QStringLiteral("mark-new");
    }
    return out;
}

// Text that is no amount gives an empty string instead of a lone currency sign.
QString yuanText(const QString &amount)
{
    const auto money = Money::fromText(amount.trimmed());
    return money ? QStringLiteral("¥") + money->toString() : QString();
}

// The market price is appended as it stands, without being read as an amount.
QString marketText(const QString &marketPrice)
{
    return QStringLiteral("市场价：¥") + marketPrice;
}

PriceLine priceLine(const PMInfo &goods, const Seller &seller, PriceRule rule)
{
    PriceLine line;
    line.market = marketText(goods.market_price);
    line.markup = yuanText(goods.avg_profits);
    if (rule == PriceRule::Plain) {
        line.price = yuanText(seller.sellerType == 1 ? goods.shops_price : goods.sell_price);
        return line;
    }
    if (seller.sellerType != 1) {
        line.price = yuanText(goods.sell_price);
    } else if (seller.isPass != 1 && houseVCWhole(goods.is_show_price, 0) == 0) {
        const QString masked = QStringLiteral("*****");
        line.price = line.market = line.markup = masked;
        line.strikeShown = false;
    } else {
        line.price = yuanText(goods.shops_price);
    }
    return line;
}

// Only a type 1 seller with isPass 0 can lose the cart. Under the second cart rule is_show_price
// has to be exactly 1 to bring it back.
bool cartHidden(const PageChoices &choices, const Seller &seller, const PMInfo &goods)
{
    if (!seller.uncertifiedMerchant())
        return false;
    if (choices.cartRule == CartRule::HiddenForUncertified)
        return true;
    return houseVCWhole(goods.is_show_price, 0) != 1;
}

QString picturePlaceholder()
{
    // The same edition picture as the goods grids.
    return GuessLikeCell::placeholderName();
}

QString picturePlaceholder(const PageChoices &choices, bool merchantLayout)
{
    if (choices.placeholder == Placeholder::Edition)
        return picturePlaceholder();
    if (choices.placeholder == Placeholder::Launcher || merchantLayout)
        return QStringLiteral("ic_launcherback");
    // The two choices that depend on the layout get here only in the buyer layout, the one place
    // where they differ.
    return choices.placeholder == Placeholder::LauncherInMerchantLayout ? QString() : picturePlaceholder();
}

} // namespace HouseVCRules
