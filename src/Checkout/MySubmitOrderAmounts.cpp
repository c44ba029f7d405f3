/*
 * Builds the order total from the shop groups' lines and takes four deductions off it: coupon,
 * balance, pocket money and gold tickets. Construction fixes the freight; the account reply then
 * brings the cross-border tax and the caps for balance and pocket money, which are zero until it
 * is applied. Each deduction is capped when it is set, against the total less the other three, so
 * what is chosen first takes first and setting a later one does not change it. Turning
 * installments on clears all four.
 */
#include "Checkout/MySubmitOrderAmounts.h"

#include "GoodsDetail/GoodsStageRules.h"

#include <QRegularExpression>

MySubmitOrderAmounts::MySubmitOrderAmounts(MyAllShopChatModelList groups, int orderType)
    : m_groups(std::move(groups))
    , m_orderType(orderType)
{
    m_freight = computeFreight();
    if (m_orderType == 3) {
        // Each line overwrites the values of the one before, so with several lines the last one
        // decides.
        forEachLine([this](const MyShoppingCartModel &line) {
            m_payType = line.PayType.toInt();
            m_integral = line.Integral_Amount;
        });
    }
}

// Rounding happens per unit, before the quantity is applied: a price of 1.231 is read as 1.24, so
// three pieces cost 3.72.
Money MySubmitOrderAmounts::readAmount(const QVariant &value)
{
    // Ceiling: an amount with a third decimal goes up to the next fen, as the order is sent.
    return Money::fromVariant(value, Money::Rounding::Ceiling).value_or(Money());
}

qint64 MySubmitOrderAmounts::quantityOf(const MyShoppingCartModel &line)
{
    bool ok = false;
    const qint64 number = line.number.toLongLong(&ok);
    // A quantity that is unreadable, zero or negative counts as 0, so the line adds nothing to any
    // sum and cannot lower the total.
    return ok && number > 0 ? number : 0;
}

Money MySubmitOrderAmounts::groupGoodsAmount(int group) const
{
    Money sum;
    if (group < 0 || group >= m_groups.size() || !m_groups.at(group))
        return sum;
    for (const auto &line : std::as_const(m_groups.at(group)->ProductCartInfo)) {
        if (line)
            sum += readAmount(line->cost_price) * quantityOf(*line);
    }
    return sum;
}

Money MySubmitOrderAmounts::goodsAmount() const
{
    return sumOverLines([](const MyShoppingCartModel &line) { return line.cost_price; });
}

Money MySubmitOrderAmounts::computeFreight() const
{
    Money freight;
    for (int i = 0; i < m_groups.size(); ++i) {
        const auto &group = m_groups.at(i);
        if (!group)
            continue;
        const Money subtotal = groupGoodsAmount(i);
        const auto &postage = group->PostageInfo;
        // A shop without a threshold never charges postage.
        const Money threshold = postage ? readAmount(postage->free_postage) : Money();
        // Reaching the threshold exactly is enough for free postage. A missing postage record
        // gives a threshold of 0 and so ends here too.
        if (subtotal >= threshold)
            continue;
        Money largestLine;
        for (const auto &line : std::as_const(group->ProductCartInfo)) {
            if (line)
                largestLine = std::max(largestLine, readAmount(line->product_postage));
        }
        // The shop pays one postage, the larger of its own and its dearest line's, not their sum
        // and not times the quantity. With a shop postage of 10 and lines at 6 and 12, the freight
        // grows by 12.
        freight += std::max(postage ? readAmount(postage->vendor_postage) : Money(), largestLine);
    }
    return freight;
}

void MySubmitOrderAmounts::computeRate()
{
    m_rate = Money();
    if (m_orderType != 2)
        return;
    const Money sum = sumOverLines([](const MyShoppingCartModel &line) { return line.Rate_Amount; });
    // The tax is charged in full once it exceeds 50.00 and not at all up to that: 50.00 gives 0,
    // 50.01 gives 50.01.
    if (sum > Money::fromFen(5000))
        m_rate = sum;
}

Money MySubmitOrderAmounts::orderTotal() const
{
    return goodsAmount() + m_freight + m_rate + m_planCharge;
}

qint64 MySubmitOrderAmounts::totalQuantity() const
{
    qint64 total = 0;
    forEachLine([&total](const MyShoppingCartModel &line) { total += quantityOf(line); });
    return total;
}

bool MySubmitOrderAmounts::isAllDough() const
{
    // One line that must be paid with pocket money is enough to make the whole order count as
    // such; an order without lines does not.
    bool any = false;
    forEachLine([&any](const MyShoppingCartModel &line) { any = any || line.isAllCaswDough(); });
    return any;
}

bool MySubmitOrderAmounts::checkCanUseCoupons() const
{
    bool usable = true;
    forEachLine([&usable](const MyShoppingCartModel &line) {
        const int kind = line.zis_special_price.toInt();
        if (kind == 1 || kind == 2 || line.isAllCaswDough())
            usable = false;
    });
    return usable;
}

// This and the three methods below leave out their own deduction, so setting one again replaces
// its old amount instead of competing with it. The result can be negative, hence the clamping in
// the callers.
Money MySubmitOrderAmounts::roomForCoupon() const
{
    return orderTotal() - m_balance - m_pocket - m_gold;
}

Money MySubmitOrderAmounts::roomForBalance() const
{
    return orderTotal() - m_coupon - m_pocket - m_gold;
}

Money MySubmitOrderAmounts::roomForPocketMoney() const
{
    return orderTotal() - m_coupon - m_balance - m_gold;
}

Money MySubmitOrderAmounts::roomForGoldTickets() const
{
    return orderTotal() - m_coupon - m_pocket - m_balance;
}

void MySubmitOrderAmounts::applyAccount(const QVariantMap &data)
{
    m_accountArrived = true;
    // The goods are checked first: with a special-price line the coupon count is not shown,
    // whatever the reply says.
    if (!checkCanUseCoupons())
        m_couponText = QStringLiteral("特价/促销商品暂不可使用");
    else if (data.value(QStringLiteral("coupons_count")).toInt() == 0)
        m_couponText = QStringLiteral("无优惠劵可用");
    else
        m_couponText = QStringLiteral("%1张优惠券可用").arg(data.value(QStringLiteral("coupons_count")).toInt());

    const Money total = orderTotal();
    const Money balance = Money::fromVariant(data.value(QStringLiteral("new_balance"))).value_or(Money());
    m_balanceText = QStringLiteral("可用余额%1元").arg(balance.toString());
    m_canUseBalance = std::max(Money(), std::min(balance, total));

    m_needVendors = data.value(QStringLiteral("vendor_id")).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);

    m_goldCount = data.value(QStringLiteral("gold_count")).toInt();
    m_goldText = m_goldCount < 1 ? QStringLiteral("无可用") : QStringLiteral("可用金票%1张").arg(m_goldCount);

    // The tax has to be set before the pocket money below, because allDoughDeduction works from an
    // order total that includes it.
    if (m_orderType == 2)
        computeRate();

    m_accountPocket = Money::fromVariant(data.value(QStringLiteral("virtual_amount"))).value_or(Money());
    if (isAllDough()) {
        // The pocket money pays the whole order: what is used is the order total, never more
        // than the account holds (too little is refused at submission).
        m_canUsePocket = m_accountPocket;
        m_pocket = allDoughDeduction();
        m_goldText = QStringLiteral("无可用");
        m_canUseBalance = Money();
        m_balanceText = QStringLiteral("可用余额%1元").arg(Money().toString());
    } else {
        // The goods' allowance, never more than the account holds; the same however often applied.
        const Money allowance = sumOverLines([](const MyShoppingCartModel &line) { return line.virtual_amount; });
        m_canUsePocket = std::max(Money(), std::min(allowance, m_accountPocket));
    }
    m_pocketText = QStringLiteral("私房钱%1元,当前商品可用%2").arg(m_accountPocket.toString(), m_canUsePocket.toString());
}

void MySubmitOrderAmounts::chooseCoupon(int couponId, Money amount)
{
    m_couponId = couponId;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. With a total of 30 and 10 of balance in use, a coupon of 50 counts as 20.
    m_coupon = std::clamp(amount, Money(), std::max(Money(), roomForCoupon()));
    m_couponText = QStringLiteral("已抵扣%1").arg(m_coupon.toString());
}

bool MySubmitOrderAmounts::couponRowUnavailable() const
{
    return roomForCoupon().isZero() || isAllDough() || m_orderType == 3;
}

bool MySubmitOrderAmounts::balanceOffered() const
{
    // The room does not subtract the balance itself, so a balance that already covers the rest
    // does not withdraw its own switch.
    return m_canUseBalance > Money() && roomForBalance() > Money() && !m_installments
        && !(isAllDough() && m_orderType == 3);
}

void MySubmitOrderAmounts::setBalanceOn(bool on)
{
    m_balanceOn = on;
    // With a total of 100, a usable balance of 80 and 50 of usable pocket money, switching the
    // balance on first takes 80 and leaves 20 for the pocket money; the other way round it is 50
    // and 50.
    m_balance = on ? std::max(Money(), std::min(roomForBalance(), m_canUseBalance)) : Money();
}

Money MySubmitOrderAmounts::typedAmount(const QString &text, Money room, Money cap)
{
    // Text that cannot be read as an amount counts as 0. An entry over either limit becomes the
    // smaller one: 30 typed with a room of 40 and a cap of 25 gives 25.
    const Money typed = Money::fromText(text.trimmed()).value_or(Money());
    if (typed > room || typed > cap)
        return std::max(Money(), std::min(room, cap));
    return std::max(Money(), typed);
}

void MySubmitOrderAmounts::typeBalance(const QString &text)
{
    m_balance = typedAmount(text, roomForBalance(), m_canUseBalance);
}

bool MySubmitOrderAmounts::pocketMoneyOffered() const
{
    return m_canUsePocket > Money() && roomForPocketMoney() > Money() && !isAllDough() && !m_installments;
}

void MySubmitOrderAmounts::setPocketMoneyOn(bool on)
{
    m_pocketOn = on;
    m_pocket = on ? std::max(Money(), std::min(roomForPocketMoney(), m_canUsePocket)) : Money();
}

void MySubmitOrderAmounts::typePocketMoney(const QString &text)
{
    m_pocket = typedAmount(text, roomForPocketMoney(), m_canUsePocket);
}

bool MySubmitOrderAmounts::acceptsAmountText(const QString &replacement)
{
    static const QRegularExpression wholeInteger(QStringLiteral("^\\s*[+-]?\\d+$"));
    // The point passes only by itself: "12" is accepted, while "1.5" inserted in one piece is not.
    return replacement.isEmpty() || replacement == QLatin1String(".") || wholeInteger.match(replacement).hasMatch();
}

void MySubmitOrderAmounts::setGoldTickets(const QList<GoldTicket> &tickets)
{
    // The tickets are kept with their full amounts and only the sum is capped;
    // allocatedGoldTickets splits it when they are sent.
    m_tickets = tickets;
    m_gold = Money();
    for (const GoldTicket &ticket : tickets)
        m_gold += ticket.amount.value_or(Money());
    m_gold = std::clamp(m_gold, Money(), std::max(Money(), roomForGoldTickets()));
}

bool MySubmitOrderAmounts::goldTicketRowActive() const
{
    return m_goldCount >= 1 && roomForGoldTickets() > Money() && !isAllDough() && !m_installments;
}

QList<MySubmitOrderAmounts::GoldTicket> MySubmitOrderAmounts::allocatedGoldTickets() const
{
    QList<GoldTicket> sent;
    const Money total = orderTotal();
    const Money others = m_coupon + m_balance + m_pocket;
    Money running;
    for (GoldTicket ticket : m_tickets) {
        if (!ticket.amount)
            continue;
        // With a total of 100 and 60 from other deductions, tickets of 30, 20 and 10 go out as 30,
        // 10 and 0.
        if (running + *ticket.amount + others > total)
            ticket.amount = std::max(Money(), total - others - running);
        running += *ticket.amount;
        sent.append(ticket);
    }
    return sent;
}

void MySubmitOrderAmounts::setPlan(int stageNum, Money allCharge, bool noCanStage)
{
    m_stageNum = stageNum;
    m_planCharge = allCharge;
    // Must be stored before the check below, since installmentEligible reads it.
    m_noCanStage = noCanStage;
    // A chosen plan turns installments on only for an order that may be paid so.
    if (m_stageNum >= 1 && installmentEligible())
        m_installments = true;
}

Money MySubmitOrderAmounts::allDoughDeduction() const
{
    return std::max(Money(), std::min(m_accountPocket, orderTotal()));
}

bool MySubmitOrderAmounts::installmentEligible() const
{
    const Money goods = goodsAmount();
    // Pocket money pays an all-pocket-money order whole: nothing is left to pay in installments.
    return GoodsStageRules::withinLimits(goods) && totalQuantity() == 1 && !m_noCanStage
        && !isAllDough();
}

QString MySubmitOrderAmounts::installmentRefusal() const
{
    if (installmentEligible())
        return QString();
    // Quantity is tested first, so two pieces of goods that also refuse installments get the
    // quantity text.
    if (totalQuantity() >= 2)
        return QStringLiteral("购买多件商品不支持分期");
    if (m_noCanStage || isAllDough())
        return QStringLiteral("当前商品暂不支持分期");
    return QStringLiteral("商品金额≥600.00元才能使用分期");
}

void MySubmitOrderAmounts::setInstallmentsOn(bool on)
{
    m_installments = on;
    if (on) {
        m_coupon = m_balance = m_pocket = m_gold = Money();
        m_balanceOn = m_pocketOn = false;
        m_couponId = 0;
        m_tickets.clear();
    } else {
        m_stageNum = 0;
        // The charge is cleared before the pocket money is restored, because the restored amount
        // is capped at a total that includes the charge.
        m_planCharge = Money();
        // The pocket money that pays an all-pocket-money order comes back with installments off.
        if (isAllDough())
            m_pocket = allDoughDeduction();
    }
}

Money MySubmitOrderAmounts::installmentBase() const
{
    return goodsAmount() + m_freight + m_rate;
}

// Left unclamped so that submitRefusal can still see a negative result, which amountToPay turns
// into 0.
Money MySubmitOrderAmounts::rawAmountToPay() const
{
    return orderTotal() - m_coupon - m_balance - m_pocket - m_gold;
}

Money MySubmitOrderAmounts::amountToPay() const
{
    if (isAllDough())
        return Money();
    return std::max(Money(), rawAmountToPay());
}

QString MySubmitOrderAmounts::submitRefusal() const
{
    if (isAllDough()) {
        // Compares what the account holds, not the capped deduction: 50 held against a total of 80
        // is refused. Until the account reply is applied the held amount is 0, so a total above 0
        // is refused as well.
        if (m_accountPocket < orderTotal())
            return QStringLiteral("私房钱不足");
        return QString();
    }
    const Money raw = rawAmountToPay();
    if (raw > orderTotal() || raw.isNegative())
        return QStringLiteral("无法提交订单,实际支付金额大于货款总额");
    return QString();
}
