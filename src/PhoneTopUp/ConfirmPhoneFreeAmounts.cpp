/*
 * Works out how a top-up price is split between coupon, balance, pocket money, gold tickets and
 * the amount left to pay. The constructor reads the price and the goods' limits, applyAccount adds
 * what the account holds, and the choosing, switching and typing methods each set one deduction
 * within the room the other three leave. Because of that the four deductions together do not
 * exceed the price, in whatever order they are chosen. orderParams finally turns this state into
 * the request.
 */
#include "PhoneTopUp/ConfirmPhoneFreeAmounts.h"

#include "PhoneTopUp/TelephoneFeeRules.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// An amount that cannot be read or is negative counts as 0, so the price and the limits start at 0
// or above.
Money amountOf(const QVariant &value)
{
    return std::max(Money(), Money::fromVariant(value).value_or(Money()));
}

// The outer max wins over a negative limit: 30 against a limit of -5 gives 0, not -5.
Money clampedTo(Money value, Money limit)
{
    return std::max(Money(), std::min(value, limit));
}

} // namespace

ConfirmPhoneFreeAmounts::ConfirmPhoneFreeAmounts(const QVariantMap &dataDict)
    : m_dict(dataDict)
    , m_price(amountOf(dataDict.value(QStringLiteral("phonePayMoney"))))
    , m_face(amountOf(dataDict.value(QStringLiteral("phoneFeeMoney"))))
    , m_pocketCapOfGoods(amountOf(dataDict.value(QStringLiteral("maxCaseDoughMoney"))))
    , m_goldCapOfGoods(amountOf(dataDict.value(QStringLiteral("maxGoldTicketMoney"))))
{
}

QVariantMap ConfirmPhoneFreeAmounts::accountParams(const QVariant &sellerId) const
{
    return { { QStringLiteral("orderAction"), QStringLiteral("get_order_account") },
             { QStringLiteral("seller_id"), sellerId.toLongLong() },
             { QStringLiteral("amount"), m_price.toDouble() },
             { QStringLiteral("product_list"), QVariantList { m_dict.value(QStringLiteral("product_Id")) } } };
}

// Sets limits and texts only; deductions already chosen stay as they are. An empty map changes
// nothing, and before the first filled one the caps are 0.
void ConfirmPhoneFreeAmounts::applyAccount(const QVariantMap &data)
{
    if (data.isEmpty())
        return;
    const QVariant coupons = data.value(QStringLiteral("coupons_count"));
    m_couponCountText = coupons.toInt() == 0 ? QStringLiteral("无优惠劵可用")
                                             : QStringLiteral("%1张优惠券可用").arg(coupons.toInt());
    const Money balance = amountOf(data.value(QStringLiteral("new_balance")));
    m_balanceText = QStringLiteral("可用余额%1元").arg(balance.toString());
    m_balanceCap = std::min(balance, m_price);
    m_pocketHeld = amountOf(data.value(QStringLiteral("virtual_amount")));
    m_pocketCap = m_pocketCapOfGoods;
    m_pocketText = QStringLiteral("私房钱%1元,商品可用%2元").arg(m_pocketHeld.toString(), m_pocketCapOfGoods.toString());
    m_goldCap = m_goldCapOfGoods;
    const int goldCount = data.value(QStringLiteral("gold_count")).toInt();
    // The fallback text also serves as the flag that goldTicketRowActive tests, so the two
    // literals have to stay equal.
    m_goldText = goldCount >= 1 && m_goldCap > Money()
        ? QStringLiteral("可用金票%1张,商品可用%2元").arg(goldCount).arg(m_goldCap.toString())
        : QStringLiteral("无可用");
}

// A room leaves out its own deduction, so working one out again does not count it against itself.
// A price of 99.80 with coupon 10 and pocket money 5 leaves the balance a room of 84.80.
Money ConfirmPhoneFreeAmounts::roomForCoupon() const { return m_price - m_balance - m_pocket - m_gold; }
Money ConfirmPhoneFreeAmounts::roomForBalance() const { return m_price - m_coupon - m_pocket - m_gold; }
Money ConfirmPhoneFreeAmounts::roomForPocketMoney() const { return m_price - m_coupon - m_balance - m_gold; }
Money ConfirmPhoneFreeAmounts::roomForGoldTickets() const { return m_price - m_coupon - m_pocket - m_balance; }

Money ConfirmPhoneFreeAmounts::amountToPay() const
{
    return std::max(Money(), m_price - m_coupon - m_balance - m_pocket - m_gold);
}

// The amount counts whatever the id is, so dropping a coupon takes an amount of 0 along with an id
// below 1.
void ConfirmPhoneFreeAmounts::chooseCoupon(int couponId, Money amount)
{
    m_couponId = couponId;
    m_coupon = clampedTo(amount, roomForCoupon());
}

QString ConfirmPhoneFreeAmounts::couponText() const
{
    if (roomForCoupon().isZero())
        return QStringLiteral("无优惠劵可用");
    if (m_couponId >= 1)
        return QStringLiteral("已抵扣%1").arg(m_coupon.toString());
    return m_couponCountText;
}

bool ConfirmPhoneFreeAmounts::balanceOffered() const
{
    return m_balanceCap > Money() && roomForBalance() > Money();
}

// Switching on takes as much as possible: a room of 84.80 and a cap of 50 give 50. Switching off
// leaves the 0 set first.
void ConfirmPhoneFreeAmounts::setBalanceOn(bool on)
{
    m_balanceOn = on;
    m_balance = Money();
    if (on)
        m_balance = clampedTo(roomForBalance(), m_balanceCap);
}

void ConfirmPhoneFreeAmounts::typeBalance(const QString &text)
{
    m_balance = Money();
    m_balance = typed(text, roomForBalance(), m_balanceCap);
}

bool ConfirmPhoneFreeAmounts::pocketMoneyOffered() const
{
    return m_pocketCap > Money() && roomForPocketMoney() > Money();
}

void ConfirmPhoneFreeAmounts::setPocketMoneyOn(bool on)
{
    m_pocketOn = on;
    m_pocket = Money();
    // Three limits apply, the room, the goods' cap and the sum held: 40, 5 and 3 give 3.
    if (on)
        m_pocket = std::min(clampedTo(roomForPocketMoney(), m_pocketCap), m_pocketHeld);
}

void ConfirmPhoneFreeAmounts::typePocketMoney(const QString &text)
{
    m_pocket = Money();
    m_pocket = std::min(typed(text, roomForPocketMoney(), m_pocketCap), m_pocketHeld);
}

bool ConfirmPhoneFreeAmounts::goldTicketRowActive() const
{
    return m_goldText != QStringLiteral("无可用") && roomForGoldTickets() > Money();
}

QString ConfirmPhoneFreeAmounts::goldTicketUsedText() const
{
    return m_gold.isZero() ? QStringLiteral("未使用") : QStringLiteral("已抵扣￥%1").arg(m_gold.toString());
}

void ConfirmPhoneFreeAmounts::setGoldTickets(const QList<GoldTicket> &tickets)
{
    m_tickets = tickets;
    m_gold = Money();
    Money sum;
    for (const GoldTicket &ticket : tickets)
        sum += std::max(Money(), ticket.amount);
    // Tickets of 20 and 30 with a room of 45 and a cap of 40 give 40; goldSplit then sends 20 and
    // 20.
    m_gold = clampedTo(std::min(sum, roomForGoldTickets()), m_goldCap);
}

QList<ConfirmPhoneFreeAmounts::GoldTicket> ConfirmPhoneFreeAmounts::goldSplit() const
{
    QList<GoldTicket> sent;
    Money rest = m_gold;
    for (GoldTicket ticket : m_tickets) {
        if (rest <= Money())
            break;
        // setGoldTickets counted such tickets as 0, so they must not touch the rest here; a
        // negative one would raise it.
        if (ticket.amount <= Money())
            continue;
        ticket.amount = std::min(ticket.amount, rest);
        rest -= ticket.amount;
        sent.append(ticket);
    }
    return sent;
}

// Reads "12.5x" as 12.5 and "12." as 12; "-5" and "abc" match nothing and give 0.
Money ConfirmPhoneFreeAmounts::leadingAmount(const QString &text)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*\\d+(\\.\\d*)?|^\\s*\\.\\d+"));
    const auto match = leading.match(text);
    if (!match.hasMatch())
        return Money();
    QString number = match.captured().trimmed();
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    return Money::fromText(number, Money::Rounding::Down).value_or(Money());
}

// An entry over either limit becomes the highest amount possible instead of being refused: 80 with
// a room of 60 and a cap of 50 gives 50.
Money ConfirmPhoneFreeAmounts::typed(const QString &text, Money room, Money cap)
{
    const Money value = leadingAmount(text);
    if (value <= room && value <= cap)
        return value;
    return clampedTo(room, cap);
}

// The stamps come from goldSplit, so together they equal the gold amount that amountToPay
// subtracted; the chosen tickets' full amounts could be more. A coupon id below 1 sends an empty
// coupon map.
QVariantMap ConfirmPhoneFreeAmounts::orderParams(const QVariant &sellerId) const
{
    QVariantMap coupon;
    if (m_couponId >= 1) {
        coupon = { { QStringLiteral("coupon_id"), m_couponId },
                   { QStringLiteral("coupon_amount"), m_coupon.toDouble() } };
    }
    QVariantList stamps;
    for (const GoldTicket &ticket : goldSplit()) {
        stamps.append(QVariantMap { { QStringLiteral("stamp_id"), ticket.goldID },
                                    { QStringLiteral("stamp_amount"), ticket.amount.toDouble() } });
    }
    const QVariantMap pay { { QStringLiteral("balance_amount"), m_balance.toDouble() },
                            { QStringLiteral("coupon"), coupon },
                            { QStringLiteral("goldstamp"), stamps },
                            { QStringLiteral("virtual_amount"), m_pocket.toDouble() } };
    return { { QStringLiteral("VexoRechargeAction"), QStringLiteral("set_vexorecharge_order") },
             { QStringLiteral("seller_id"), sellerId.toString() },
             { QStringLiteral("mobilephone"), TelephoneFeeRules::digitsOf(m_dict.value(QStringLiteral("phoneNum")).toString()) },
             { QStringLiteral("total_amount"), m_face.toDouble() },
             { QStringLiteral("real_amount"), m_price.toDouble() },
             { QStringLiteral("pay_amount"), amountToPay().toDouble() },
             { QStringLiteral("pay"), pay } };
}
