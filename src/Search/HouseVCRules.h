#pragma once

#include "Common/Models/PMInfo.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <functional>

// What a goods result row shows of a goods: its layout and reuse, the tag line, the corner mark,
// the price line and the buttons, for the page choices of each page that uses the rows.
namespace HouseVCRules {

// The seller as login stored it ("seller_type", "is_pass").
struct Seller
{
    int sellerType = -1;
    int isPass = 0;

    static Seller stored();
    bool merchantLayout() const { return sellerType == 3; }
    bool uncertifiedMerchant() const { return sellerType == 1 && isPass == 0; }
};

enum class PriceRule { Plain, Certification };
enum class CartRule {
    HiddenForUncertified, // the goods search page
    HiddenForUncertifiedUnlessShowPrice, // the result lists under the certification rule
};

// The picture a row shows until the goods' own arrives.
enum class Placeholder {
    Edition, // the edition's goods picture
    LauncherInMerchantLayout, // "ic_launcherback" in the merchant layout, none in the buyer layout
    Launcher, // "ic_launcherback" in both layouts
    LauncherInMerchantLayoutElseEdition, // "ic_launcherback" in the merchant layout, the edition's in the buyer layout
};

// What a page decides for its rows.
struct PageChoices
{
    PriceRule priceRule = PriceRule::Plain;
    bool markupShown = true;
    bool shelfShown = false;
    CartRule cartRule = CartRule::HiddenForUncertified;
    Placeholder placeholder = Placeholder::Edition;

    static PageChoices goodsSearchPage();
    static PageChoices overseasResults();
    static PageChoices searchResultList();
    static PageChoices sellerAndBrandResults();
    // The catalogue: the result list's rules with the launcher picture in the merchant layout.
    static PageChoices catalogue();
};

// "HouseVCShopTJ", "HouseVCTJ", "HouseVCShop" or "HouseVC".
QString reuseIdentifier(const PMInfo &goods, bool merchantLayout);

struct TagLine
{
    QRectF special, closing, limit, cashDough, cashBackTitle, cashBack, gold;
    bool specialShown = false, closingShown = false, limitShown = false, cashDoughShown = false,
         cashBackShown = false, goldShown = false;
    QString specialText; // "特价" or "促销"
    QColor tagColor;
    QString closingText; // "MM-dd截止"; empty when the closing date does not read
    QString cashBackText; // "12"
};

// The tag line of a goods; `measure` gives the width of the cash-back text in its font (bold 12).
TagLine tagLine(const PMInfo &goods, bool buyerLayout,
                const std::function<double(const QString &)> &measure);

struct Mark
{
    bool shown = false;
    QString image; // "mark-sold out" or "mark-new"
};
Mark mark(const PMInfo &goods);

struct PriceLine
{
    QString price; // JYJLabel
    QString market; // SHJLabel
    QString markup; // PJLabel
    bool strikeShown = true;
};
PriceLine priceLine(const PMInfo &goods, const Seller &seller, PriceRule rule);
// The merchant layout's member and merchant prices.
QString yuanText(const QString &amount);
QString marketText(const QString &marketPrice);

bool cartHidden(const PageChoices &choices, const Seller &seller, const PMInfo &goods);

// The placeholder of the row's picture for the running edition.
QString picturePlaceholder();
// The placeholder a page's rows show in a layout; empty for none.
QString picturePlaceholder(const PageChoices &choices, bool merchantLayout);

} // namespace HouseVCRules
