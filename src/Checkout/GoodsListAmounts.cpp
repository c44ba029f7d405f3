#include "Checkout/GoodsListAmounts.h"

#include "Common/Models/HBCountModel.h"

#include <utility>

namespace {

QString goodsListYuan(Money amount)
{
    return QStringLiteral("人民币：%1元").arg(amount.toString());
}

// A points count with no decimals; a share of a line is rounded as printed.
QString goodsListPoints(const QVariant &value, int parts = 1)
{
    const double points = value.toDouble() / double(qMax(1, parts));
    return QString::number(points, 'f', 0);
}

int goodsListKind(const SubProductInfo &line)
{
    return line.integral_type.toInt();
}

} // namespace

GoodsListAmounts::GoodsListAmounts(QList<SubProductInfo> goods, bool fromScoreMall)
    : lines(std::move(goods))
    , IsFromScoreMall(fromScoreMall)
{
}

GoodsListAmounts::Account GoodsListAmounts::accountOf(const HBCountModel &record)
{
    Account a;
    a.use_amount = Money::fromDouble(record.use_amount).value_or(Money());
    a.new_balance = Money::fromDouble(record.new_balance).value_or(Money());
    a.CashDough = Money::fromDouble(record.CashDough()).value_or(Money());
    a.gold_count = record.gold_count;
    return a;
}

Money GoodsListAmounts::available(Money Account::*field) const
{
    return hb ? (*hb).*field : Money();
}

Money GoodsListAmounts::getGoodsSumoney() const
{
    Money sum;
    for (const SubProductInfo &line : lines)
        sum += line.lineAmount();
    return sum;
}

Money GoodsListAmounts::deductions() const
{
    return hbMoney + yeMoney + yhMoney + doughMoney + totalGoldenMoney;
}

Money GoodsListAmounts::getSumoney() const
{
    return qMax(Money(), getGoodsSumoney() + yfMoney - deductions());
}

bool GoodsListAmounts::isPayGreate() const
{
    return (getGoodsSumoney() + yfMoney - deductions()).isNegative();
}

Money GoodsListAmounts::getMaxCashDough() const
{
    Money sum;
    for (const SubProductInfo &line : lines) {
        if (line.IsCashDough)
            sum += line.CashDough * line.goods_nums;
    }
    return sum;
}

bool GoodsListAmounts::isAllDough() const
{
    return std::any_of(lines.begin(), lines.end(), [](const SubProductInfo &l) { return l.IsAllCashDough; });
}

bool GoodsListAmounts::HasSpecilGoods() const
{
    return std::any_of(lines.begin(), lines.end(), [](const SubProductInfo &l) { return l.IsSpecialPrice || l.isCX; });
}

int GoodsListAmounts::BuyType() const
{
    return lines.isEmpty() ? 0 : goodsListKind(lines.last());
}

void GoodsListAmounts::balanceSwitched(bool on)
{
    yeMoney = Money();
    if (on)
        yeMoney = qMin(getSumoney(), available(&Account::new_balance));
}

bool GoodsListAmounts::pocketSwitched(bool on)
{
    doughMoney = Money();
    if (!on)
        return false;
    const Money toPay = getSumoney();
    const Money held = available(&Account::CashDough);
    if (isAllDough()) {
        // Paid wholly with pocket money: what is left to pay, when the account holds it.
        doughMoney = toPay;
        return held < toPay;
    }
    doughMoney = qMin(toPay, qMin(getMaxCashDough(), held));
    return false;
}

void GoodsListAmounts::hbSwitch(bool on)
{
    hbMoney = Money();
    if (on)
        hbMoney = qMin(getSumoney(), available(&Account::use_amount));
}

Money GoodsListAmounts::pocketFieldAmount() const
{
    return isAllDough() ? available(&Account::CashDough) : doughMoney;
}

GoodsListAmounts::Typed GoodsListAmounts::balanceTyped(Money typed)
{
    const Money balance = available(&Account::new_balance);
    if (typed > balance) {
        yeMoney = balance;
        return { yeMoney, QStringLiteral("使用额不能超过最大可用余额!") };
    }
    yeMoney = qMax(Money(), typed);
    if (getGoodsSumoney() + yfMoney < deductions())
        goldenMoneyUser({});
    return { yeMoney, QString() };
}

GoodsListAmounts::Typed GoodsListAmounts::pocketTyped(Money typed)
{
    const Money most = getMaxCashDough();
    const Money held = available(&Account::CashDough);
    if (typed > most && most <= held) {
        doughMoney = most;
        return { doughMoney, QStringLiteral("使用额不能超过最大抵用私房钱!") };
    }
    if (most > held && typed > held) {
        doughMoney = held;
        return { doughMoney, QStringLiteral("使用额不能超过最大可用私房钱!") };
    }
    doughMoney = qMax(Money(), typed);
    return { doughMoney, QString() };
}

void GoodsListAmounts::goldenMoneyUser(const QList<Money> &tickets)
{
    totalGoldenMoney = Money();
    const Money owed = getGoodsSumoney() + yfMoney;
    for (Money ticket : tickets) {
        totalGoldenMoney += ticket;
        if (owed < deductions())
            totalGoldenMoney = owed - yhMoney - yeMoney - hbMoney - doughMoney;
    }
}

QString GoodsListAmounts::RealPayMoney() const
{
    const QString cash = QStringLiteral("实付人民币：%1元").arg(getSumoney().toString());
    if (!IsFromScoreMall)
        return cash;
    for (const SubProductInfo &line : lines) {
        switch (goodsListKind(line)) {
        case 3:
            return cash;
        case 2:
            return cash + QStringLiteral("\n积分：") + goodsListPoints(line.zintegral_money);
        case 1:
            return QStringLiteral("实付:积分：") + goodsListPoints(line.zintegral);
        default:
            break;
        }
    }
    return QString();
}

QString GoodsListAmounts::summoneyText() const
{
    if (!IsFromScoreMall)
        return goodsListYuan(getGoodsSumoney());
    QString text;
    for (const SubProductInfo &line : lines) {
        switch (goodsListKind(line)) {
        case 3:
            text = Money::fromVariant(line.zmoney).value_or(Money()).toString();
            break;
        case 2:
            text = goodsListYuan(Money::fromVariant(line.zmoney_integral).value_or(Money()))
                + QStringLiteral("\n积分：") + goodsListPoints(line.zintegral_money);
            break;
        case 1:
            text = QStringLiteral("积分：") + goodsListPoints(line.zintegral);
            break;
        default:
            break;
        }
    }
    return text;
}

QString GoodsListAmounts::priceText(const SubProductInfo &line, bool fromScoreMall)
{
    if (!fromScoreMall)
        return goodsListYuan(line.real_price);
    const int parts = qMax(1, line.goods_nums);
    const auto share = [parts](const QVariant &v) {
        return Money::fromVariant(v).value_or(Money()).dividedBy(parts).value_or(Money());
    };
    switch (goodsListKind(line)) {
    case 3:
        return goodsListYuan(share(line.zmoney));
    case 2:
        return goodsListYuan(share(line.zmoney_integral)) + QStringLiteral("\n积分：")
            + goodsListPoints(line.zintegral_money, parts);
    case 1:
        return QStringLiteral("积分：") + goodsListPoints(line.zintegral, parts);
    default:
        return QString();
    }
}
