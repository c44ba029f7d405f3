/*
 * Decides whether a purchase may go ahead and builds the order it leads to. The two checks and
 * limitMessage share one convention: a text is the reason to stop, an empty optional means go on.
 * Server texts are parsed here, and one that cannot be read turns into an open window side, an
 * unknown count or a failed balance test, depending on the rule. The functions keep no state, so
 * callers can run them in any order.
 */
#include "GoodsDetail/GoodsDetailBuyingRules.h"

#include "Common/Models/PMInfo.h"
#include "GoodsDetail/GoodsDetailSizeRules.h"
#include "GoodsDetail/SpecSheetState.h"
#include "GoodsDetail/Models/GoodsDetailProductsModel.h"
#include "GoodsDetail/Models/GoodsStageModel.h"

#include <QDateTime>

#include <limits>

namespace GoodsDetailBuyingRules {

namespace {

// The text must match the full format after trimming; a day without a time of day is unreadable
// too.
std::optional<QDate> buyingDay(const QString &text)
{
    const QDateTime moment = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!moment.isValid())
        return std::nullopt;
    return moment.date();
}

} // namespace

std::optional<QString> buyCheck(const GoodsDetailProductsModel *product, int quantity)
{
    if (!product)
        return QStringLiteral("请选择规格");
    // Stock equal to the quantity passes: 3 in stock lets 3 be bought and stops 4.
    if (GoodsDetailSizeRules::wholeNumber(product->store_nums) < quantity)
        return QStringLiteral("库存商品不足");
    return std::nullopt;
}

std::optional<QString> cartCheck(const GoodsDetailProductsModel *product, int quantity, bool pocketMoneyOnly)
{
    // The shared check runs first, so a missing product or short stock is reported ahead of the
    // pocket-money rule.
    if (auto stop = buyCheck(product, quantity))
        return stop;
    if (pocketMoneyOnly)
        return QStringLiteral("全部私房钱购买商品无法加入购物车购买。");
    return std::nullopt;
}

bool limitWindowHolds(const QString &begin, const QString &end, const QDate &today)
{
    const auto from = buyingDay(begin);
    const auto to = buyingDay(end);
    // Both border days belong to the window, because only a begin after today or an end before
    // today closes it.
    if (from && *from > today)
        return false;
    if (to && today > *to)
        return false;
    return true;
}

std::optional<int> boughtCount(const std::optional<QString> &answer)
{
    if (!answer)
        return std::nullopt;
    const QString t = answer->trimmed();
    // isDigit() also accepts digits of other scripts; the bound of 128 keeps to ASCII, on which
    // the subtraction of '0' below relies.
    if (t.isEmpty() || !t.at(0).isDigit() || t.at(0).unicode() >= 128)
        return std::nullopt;
    // Its leading whole number, as the server's text is read.
    qint64 value = 0;
    for (qsizetype i = 0; i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128; ++i) {
        value = value * 10 + (t.at(i).unicode() - '0');
        // Testing after each digit caps a long number at the int maximum before the qint64 can
        // overflow.
        if (value > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
    }
    return int(value);
}

std::optional<QString> limitMessage(int bought, int xgnum, int quantity)
{
    // The sum is made in 64 bits because bought may already be the int maximum. With a limit of 5
    // and 3 bought, 2 more pass (5 >= 5) and 3 more get the message.
    if (qint64(xgnum) >= qint64(quantity) + bought)
        return std::nullopt;
    if (bought <= 0)
        return QStringLiteral("购买数量超过了最大限购数量%1!").arg(xgnum);
    return QStringLiteral("您已购数量%1,购买数量超过了最大限购数量%2!").arg(QString::number(bought), QString::number(xgnum));
}

bool pocketMoneyEnough(const QVariant &price, int quantity, const QVariant &balance)
{
    const auto each = Money::fromVariant(price);
    const auto have = Money::fromVariant(balance);
    if (!each || !have)
        return false;
    const auto total = each->multipliedBy(quantity);
    // A product that could not be computed counts as not enough.
    return total && *total <= *have;
}

QString ticketImage(Kit::Bundle::Edition edition)
{
    switch (edition) {
    case Kit::Bundle::Edition::Tovima:
    case Kit::Bundle::Edition::Q7R2:
        return QStringLiteral("tkt");
    case Kit::Bundle::Edition::Lunebra:
    case Kit::Bundle::Edition::Velhar:
        return QStringLiteral("Lp_bg");
    // With no default label, the compiler can warn when an edition is added without a picture.
    case Kit::Bundle::Edition::None:
        break;
    }
    return QString();
}

std::shared_ptr<MyAllShopChatModel> orderLine(const PMInfo &info, const GoodsDetailProductsModel &product,
                                              int quantity, const std::shared_ptr<GoodsStageModel> &stage)
{
    auto line = SpecSheetState::summaryLine(info, quantity);
    line->products_id = qint64(product.id.toDouble());
    line->cost_price = product.cost_price;
    line->name = info.good_name;
    line->spec_array = product.spec_array;
    line->img = info.img_url;
    line->Rate_Amount = 0;
    line->virtual_amount = product.virtual_amount;
    line->vendor_id = product.vendor_id;
    auto group = SpecSheetState::oneLineGroup(line, product);
    group->StageModel = stage;
    return group;
}

} // namespace GoodsDetailBuyingRules
