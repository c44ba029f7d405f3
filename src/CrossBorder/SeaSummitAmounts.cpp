/*
 * Turns the order's lines and the later replies into amounts and row texts. The tax is fixed on
 * construction; postage, account, coupon, switches and typed deductions are applied afterwards,
 * and amountToPay() is worked out afresh on each call from what is stored. A switch takes its
 * amount from what is left at that moment and keeps it, so the order of the calls decides which
 * deduction gets the remainder. Server amounts that cannot be read count as 0.
 */
#include "CrossBorder/SeaSummitAmounts.h"

namespace {

Money seaMoney(const QVariant &value)
{
    return Money::fromVariant(value).value_or(Money());
}

Money seaMoney(double yuan)
{
    return Money::fromDouble(yuan).value_or(Money());
}

QString seaPoints(const QVariant &points)
{
    // Format 'f' keeps large points in plain digits: 1234567 would print as 1.23457e+06 in the
    // default format.
    return QString::number(points.toDouble(), 'f', 0);
}

} // namespace

SeaSummitAmounts::SeaSummitAmounts(QList<SubProductInfo> lines, int buyType, bool fromScoreMall)
    : m_lines(std::move(lines))
    , m_buyType(buyType)
    , m_fromScoreMall(fromScoreMall)
{
    // Works on m_lines, since the parameter has been moved from. m_tax stays zero when the tax is
    // waived, which is what taxText() tests.
    const Money tax = orderTax();
    // Exactly 50.00 is waived; above it the whole tax is charged.
    if (tax > Money::fromFen(5000))
        m_tax = tax;
}

Money SeaSummitAmounts::goodsAmount() const
{
    Money sum;
    for (const auto &line : m_lines)
        sum += line.lineAmount();
    return sum;
}

Money SeaSummitAmounts::orderTax() const
{
    Money sum;
    for (const auto &line : m_lines)
        sum += seaMoney(line.Rate_Amount) * line.goods_nums;
    return sum;
}

QString SeaSummitAmounts::taxText() const
{
    if (m_tax.isZero())
        return QStringLiteral("关税≤50，免征");
    return QStringLiteral("+%1元").arg(m_tax.toString());
}

// A line with 2 pieces, 10.00 of CashDough and 3.00 of tax per unit adds 20.00 + 6.00 = 26.00;
// lines without IsCashDough add nothing.
Money SeaSummitAmounts::maxCashDough() const
{
    Money sum;
    for (const auto &line : m_lines) {
        if (line.IsCashDough)
            sum += line.CashDough * line.goods_nums + seaMoney(line.Rate_Amount) * line.goods_nums;
    }
    return sum;
}

// One such line is enough to treat the whole order as payable in pocket money.
bool SeaSummitAmounts::isAllDough() const
{
    return std::any_of(m_lines.begin(), m_lines.end(), [](const SubProductInfo &l) { return l.IsAllCashDough; });
}

bool SeaSummitAmounts::hasSpecialGoods() const
{
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [](const SubProductInfo &l) { return l.IsSpecialPrice || l.isCX; });
}

QString SeaSummitAmounts::goodsAmountText() const
{
    if (!m_fromScoreMall)
        return QStringLiteral("人民币：%1元").arg(goodsAmount().toString());
    QString text;
    // Every line writes its own text; the last line's stays.
    for (const auto &line : m_lines) {
        switch (line.integral_type.toInt()) {
        case 3:
            text = seaMoney(line.zmoney).toString();
            break;
        case 2:
            text = QStringLiteral("人民币：%1元\n积分：%2")
                       .arg(seaMoney(line.zmoney_integral).toString(), seaPoints(line.zintegral_money));
            break;
        case 1:
            text = QStringLiteral("积分：%1").arg(seaPoints(line.zintegral));
            break;
        default:
            break;
        }
    }
    return text;
}

void SeaSummitAmounts::applyPostage(const QVariant &data)
{
    const auto postage = Money::fromVariant(data);
    m_postage = postage && *postage > Money() ? *postage : Money();
}

QString SeaSummitAmounts::postageText() const
{
    if (m_postage.isZero())
        return QStringLiteral("免运费");
    return QStringLiteral("￥%1").arg(m_postage.toString());
}

std::optional<QString> SeaSummitAmounts::couponCountText(const QVariant &data)
{
    bool ok = false;
    const qlonglong count = data.toLongLong(&ok);
    // A bool converts to 0 or 1 without an error, so it is ruled out by type; otherwise true would
    // read as one coupon.
    if (!ok || count < 0 || data.typeId() == QMetaType::Bool)
        return std::nullopt;
    if (count == 0)
        return QStringLiteral("无优惠券可用");
    return QStringLiteral("%1张优惠券可用").arg(count);
}

void SeaSummitAmounts::applyAccount(const std::optional<HBCountModel> &account)
{
    m_account = account;
    // A line payable only in pocket money: the switch is turned on for good.
    if (isAllDough()) {
        // Must come before m_pocketForced is set, because setPocketOn() returns at once when that
        // flag is on.
        setPocketOn(true);
        m_pocketForced = true;
    }
}

// A negative balance counts as 0; taken as it is, it would raise the amount to pay when
// subtracted.
Money SeaSummitAmounts::balanceUsable() const
{
    return m_account ? std::max(Money(), seaMoney(m_account->account_balance)) : Money();
}

Money SeaSummitAmounts::pocketAvailable() const
{
    return m_account ? std::max(Money(), seaMoney(m_account->CashDough())) : Money();
}

QString SeaSummitAmounts::balanceText() const
{
    if (m_buyType == 1)
        return QStringLiteral("余额暂不可用");
    return QStringLiteral("可用余额%1元").arg(m_account ? seaMoney(m_account->new_balance).toString() : QStringLiteral("0.00"));
}

std::optional<QString> SeaSummitAmounts::pocketText() const
{
    if (!m_account)
        return std::nullopt;
    const Money pocket = seaMoney(m_account->CashDough());
    if (pocket <= Money())
        return QStringLiteral("无私房钱可用");
    if (isAllDough())
        return QStringLiteral("余额%1元").arg(pocket.toString());
    return QStringLiteral("余额%1元,当前商品最高使用%2元").arg(pocket.toString(), maxCashDough().toString());
}

QString SeaSummitAmounts::goldText() const
{
    // goldTextRed() is true only with an account, so m_account is read just when it holds a value.
    return QStringLiteral("可用金票%1张").arg(goldTextRed() ? m_account->gold_count : 0);
}

bool SeaSummitAmounts::goldTextRed() const
{
    return m_account && m_account->gold_count >= 1;
}

bool SeaSummitAmounts::balanceSwitchShown() const
{
    return m_account && balanceUsable() > Money() && m_buyType != 1;
}

bool SeaSummitAmounts::pocketSwitchShown() const
{
    return m_account && pocketAvailable() > Money() && !isAllDough() && maxCashDough() > Money();
}

void SeaSummitAmounts::setBalanceOn(bool on)
{
    if (on == m_balanceOn)
        return;
    m_balanceOn = on;
    // The old amount is cleared first, so that amountToPay() gives what is left without this
    // deduction. With 80.00 left and 100.00 in the account, 80.00 is taken.
    m_balance = Money();
    if (on)
        m_balance = std::min(amountToPay(), balanceUsable());
}

void SeaSummitAmounts::setPocketOn(bool on)
{
    if (on == m_pocketOn || m_pocketForced)
        return;
    m_pocketOn = on;
    m_pocket = Money();
    if (!on)
        return;
    // With 120.00 left, 30.00 accepted by the lines and 25.00 in the account, 25.00 is used. An
    // all-pocket-money order skips both caps, which is how pocketShort() can notice that the
    // account does not cover it.
    const Money left = amountToPay();
    // An all-pocket-money order uses what it costs, never the account's whole pocket money.
    m_pocket = isAllDough() ? left : std::min({left, maxCashDough(), pocketAvailable()});
}

QString SeaSummitAmounts::pocketFieldText() const
{
    return (isAllDough() ? pocketAvailable() : m_pocket).toString();
}

bool SeaSummitAmounts::pocketShort() const
{
    return isAllDough() && m_pocketOn && m_pocket > pocketAvailable();
}

Money SeaSummitAmounts::typedAmount(const QString &text)
{
    // Further decimals are cut, so 12.999 counts as 12.99 and not as more than was typed;
    // unreadable or negative text counts as 0.
    const auto amount = Money::fromText(text, Money::Rounding::Down);
    return amount && !amount->isNegative() ? *amount : Money();
}

SeaSummitAmounts::Typed SeaSummitAmounts::typeBalance(const QString &text)
{
    Typed typed{typedAmount(text), {}, false};
    // Capped by the account alone: an amount above what is left to pay is stored and shows up in
    // isPayGreater().
    const Money cap = balanceUsable();
    if (typed.amount > cap)
        typed = {cap, QStringLiteral("使用额不能超过最大可用余额!"), true};
    m_balance = typed.amount;
    return typed;
}

SeaSummitAmounts::Typed SeaSummitAmounts::typePocketMoney(const QString &text)
{
    Typed typed{typedAmount(text), {}, false};
    // The smaller limit sets both the cap and the toast. For 40.00 typed, limits of 30.00 accepted
    // and 50.00 available give 30.00 with the first toast; swapped, they give 30.00 with the
    // second.
    const Money most = maxCashDough();
    const Money available = pocketAvailable();
    if (typed.amount > most && most <= available)
        typed = {most, QStringLiteral("使用额不能超过最大抵用私房钱!"), true};
    else if (most > available && typed.amount > available)
        typed = {available, QStringLiteral("使用额不能超过最大可用私房钱!"), true};
    m_pocket = typed.amount;
    return typed;
}

void SeaSummitAmounts::chooseCoupon(int couponId, Money amount)
{
    m_couponId = couponId;
    m_coupon = amount;
}

// Left unclamped so that isPayGreater() can see deductions that exceed the order; amountToPay()
// cuts the same figure at 0.
Money SeaSummitAmounts::rawAmountToPay() const
{
    return goodsAmount() + m_postage + m_tax - m_balance - m_coupon - m_pocket - goldUsed();
}

Money SeaSummitAmounts::amountToPay() const
{
    return std::max(Money(), rawAmountToPay());
}

QString SeaSummitAmounts::realPayText() const
{
    const QString money = QStringLiteral("实付人民币：%1元").arg(amountToPay().toString());
    if (!m_fromScoreMall)
        return money;
    // The first line with a known points kind decides.
    for (const auto &line : m_lines) {
        switch (line.integral_type.toInt()) {
        case 3:
            return money;
        case 2:
            return money + QStringLiteral("\n积分：%1").arg(seaPoints(line.zintegral_money));
        case 1:
            return QStringLiteral("实付:积分：%1").arg(seaPoints(line.zintegral));
        default:
            break;
        }
    }
    return {};
}

QString SeaSummitAmounts::doughTip(Money amount)
{
    return QStringLiteral("元私房钱，使用%1元").arg(amount.toString());
}
