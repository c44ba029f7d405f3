#pragma once

#include "Common/Money.h"
#include "GoodsDetail/Models/ProductInfo.h"
#include "GoodsDetail/Models/ProductorPropertyShow.h"
#include "GoodsDetail/SpecSheetState.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class PMInfo;

// The buy panel's rules that touch no widget: spec groups, the selection key, prices, the
// product of a choice, the quantity field, the activity and limit windows and the confirm
// checks.
namespace BuyViewRules {

inline constexpr int kValueTagBase = SpecSheetState::kValueTagBase;
inline constexpr int kSalesChannelGroup = 9;
inline constexpr int kMaxQuantity = SpecSheetState::kMaxQuantity;

// ---- Spec groups and prices
// The spec groups of a loaded goods: one per element of "spec" of `show`, only when the goods
// has at least one product.
ProductorPropertyShowList properties(const QVariant &show, const ProductInfoList &products);
// "price" of `show` (selection key to unit price); empty when there is none.
QVariantMap priceDic(const QVariant &show);
// The selection key: for each group in order the 1-based position of its chosen value (a
// negative position is a group without a choice and adds nothing), joined without separators.
QString selectionKey(const QList<int> &chosenPositions);
// Every group chosen: the key has exactly one character per group.
bool isAllSelected(const QString &key, int groupCount);
// The unit price of a key; nothing when "price" lacks the key or its value is no amount.
std::optional<Money> priceOf(const QVariantMap &priceDic, const QString &key);
// The first product whose every spec entry agrees with the chosen title of its group
// (`chosen`: group id to chosen title; a group missing there rejects nothing). Null when every
// product is rejected.
std::shared_ptr<ProductInfo> matchProduct(const ProductInfoList &products,
                                          const QHash<int, QString> &chosen);
// A product's stock, or any text meant as a whole number: its leading whole number, 0 for none.
int wholeNumber(const QString &text);

// ---- Price lines
QString unitPriceText(Money price); // "单价：¥%.2f"
QString totalText(Money price, int count); // "¥%.2f" of price × count
QString goldBackText(const QVariant &goldPrice); // "返%@元"; empty for no return
bool showsGold(const QVariant &goldPrice); // a return whose whole-number value is not 0

// ---- The confirm button by the chosen product and the activity window
using ButtonState = SpecSheetState::ButtonState;
// `modeTitle`: "确定加入购物车" (type 1), "确定" (type 0), empty otherwise.
QString modeTitle(int type);
// The state after a priced choice (`product` may be null), before the quantity check.
ButtonState pricedState(const PMInfo &goods, const std::shared_ptr<ProductInfo> &product,
                        int type, const QDateTime &now);
// Today (by calendar day) inside the limit window; empty dates count as inside.
bool insideLimitWindow(const PMInfo &goods, const QDateTime &now);
// "限购%d台" when the limit line shows, an empty text when it hides, nothing when it keeps
// what it showed.
std::optional<QString> limitLine(const PMInfo &goods, const std::shared_ptr<ProductInfo> &product,
                                 const QDateTime &now);

// ---- Quantity
// "-" lowers above 1, "+" raises up to 999.
int stepped(int count, bool plus);
enum class Typing { Accept, Refuse, Alert };
// A change of the quantity field: refused beyond three characters or a "0" typed at the start;
// refused with the alert "请输入数字" for anything but digits and line feeds.
Typing typing(const QString &current, int location, int length, const QString &replacement);
// The field's text after an accepted change.
QString edited(const QString &current, int location, int length, const QString &replacement);

using QuantityCheck = SpecSheetState::QuantityCheck;
// The end-of-editing and "+"/"-" check of the field's text against 999, the product's stock
// and its purchase limit. The quantity never falls below 1.
QuantityCheck checkQuantity(const QString &fieldText, const QStringList &history, int count,
                            const std::shared_ptr<ProductInfo> &product, bool limited);

// ---- Confirm
// Whether pocket money pays price × count: equal to the balance passes.
bool pocketMoneyEnough(Money price, int count, const QVariant &balance);
// "vendor_id" of an add to cart: 1 for "平台自营" in the sales-channel group, else 2.
int vendorId(const QString &versionString);

// ---- The ticket card's image in the panel, by edition name; empty for no edition
QString ticketImage(const QString &editionName);

} // namespace BuyViewRules
