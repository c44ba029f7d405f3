/*
 * Keeps the figures behind a withdrawal and decides what may be done with them. The parsers read
 * no members and turn a reply into an Overview, a flag or an id; a present Overview is then handed
 * to apply. apply and toggleGift keep the amount in step with the gift tick, and the remaining
 * instance methods derive texts and permissions from that state. Until an Overview is applied, the
 * header and button texts are empty and withdrawing is not allowed.
 */
#include "Wallet/DepositRules.h"

#include "Common/Community/ShareMethod.h"
#include "Common/ListLoadRules.h"

namespace {

Money moneyField(const QVariantMap &data, const char *key)
{
    // A missing or unreadable field becomes zero, so one bad field does not discard the whole
    // overview.
    return Money::fromVariant(data.value(QString::fromLatin1(key))).value_or(Money());
}

std::optional<int> integerOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool || ShareMethod::isEmpty(value))
        return std::nullopt;
    bool ok = false;
    // Parsed by way of text, so 2, "2" and " 2 " all give 2; the cast below cuts a fraction,
    // turning "2.7" into 2.
    const double number = value.toString().trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return int(number);
}

} // namespace

bool DepositRules::hasData(const QVariant &reply)
{
    return !ShareMethod::isEmpty(reply) && !ShareMethod::isEmpty(reply.toMap().value(QStringLiteral("Data")));
}

std::optional<DepositRules::Overview> DepositRules::overviewFromReply(const QVariant &reply)
{
    if (!hasData(reply))
        return std::nullopt;
    const QVariant data = reply.toMap().value(QStringLiteral("Data"));
    // A filled list passes hasData, but as a map it would be empty and would yield an overview of
    // zeros that looks like a real one.
    if (data.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap d = data.toMap();
    Overview o;
    o.can_total_amount = moneyField(d, "can_total_amount");
    o.shop_clearing_amount = moneyField(d, "shop_clearing_amount");
    o.clearing_commission = moneyField(d, "clearing_commission");
    o.can_virtual_amount = moneyField(d, "can_virtual_amount");
    o.red_amount = moneyField(d, "red_amount");
    o.limit_amount = moneyField(d, "limit_amount");
    o.giving_amount = moneyField(d, "giving_amount");
    o.withdrawal_amount = moneyField(d, "withdrawal_amount");
    o.mention_amount = moneyField(d, "mention_amount");
    return o;
}

void DepositRules::apply(const Overview &overview)
{
    m_overview = overview;
    m_loadFailed = false;
    // A reload keeps the tick, and the amount follows it: the quota is added again while
    // ticked, so that unticking can never take the amount below the total.
    m_amount = overview.can_total_amount;
    if (m_ticked) {
        // With no quota toggleGift refuses to act, so a tick left on here could not be taken off
        // by the user.
        if (overview.limit_amount.isZero())
            m_ticked = false;
        else
            m_amount += overview.limit_amount;
    }
}

bool DepositRules::giftUsable() const
{
    // Before the first overview the gift counts as usable, so a tick can be set early; apply then
    // adds the quota or drops the tick.
    return !m_overview || !m_overview->limit_amount.isZero();
}

void DepositRules::toggleGift()
{
    if (!giftUsable())
        return;
    // Without an overview the quota is zero and just the tick changes. With a total of 100.00 and
    // a quota of 20.00, ticking gives 120.00 and unticking 100.00 again; if a reload brings a
    // total of 80.00 while ticked, apply sets 100.00 and unticking gives 80.00.
    const Money quota = m_overview ? m_overview->limit_amount : Money();
    m_ticked = !m_ticked;
    m_amount = m_ticked ? m_amount + quota : m_amount - quota;
}

QString DepositRules::headerText() const
{
    return m_overview ? yuanText(m_amount) : QString();
}

bool DepositRules::isfirst() const
{
    // False until an overview is there, so an unknown withdrawn total is not taken for a first
    // withdrawal.
    return m_overview && m_overview->mention_amount.isZero();
}

bool DepositRules::withdrawing() const
{
    return m_overview && m_overview->withdrawal_amount > Money();
}

QString DepositRules::buttonTitle() const
{
    if (!m_overview)
        return QString();
    return withdrawing() ? QStringLiteral("提现中...") : QStringLiteral("立刻提现");
}

bool DepositRules::mayWithdraw() const
{
    // Judged by the total without the gift quota: a total of 0.00 with a ticked quota of 20.00
    // makes the amount 20.00, yet withdrawing stays refused.
    return m_overview && !m_overview->can_total_amount.isZero();
}

QString DepositRules::refusalText() const
{
    return ListLoadRules::emptyText(!needsReload(), nothingToWithdrawText());
}

QString DepositRules::stripText(const std::optional<Overview> &overview)
{
    if (!overview)
        return QStringLiteral("        提现中(元):0.00        已提现总额(元):0.00");
    return QStringLiteral("        提现中(元):%1        已提现总额(元):%2")
        .arg(yuanText(overview->withdrawal_amount), yuanText(overview->mention_amount));
}

QString DepositRules::giftQuotaText(Money quota)
{
    return QStringLiteral("可用提现额度（元）\n%1").arg(quota.toString());
}

QString DepositRules::giftAccountText(Money giving)
{
    return QStringLiteral("赠送账户额度（元）\n%1").arg(giving.toString());
}

std::optional<int> DepositRules::authFlag(const QVariant &reply)
{
    if (!hasData(reply))
        return std::nullopt;
    const QVariantMap data = reply.toMap().value(QStringLiteral("Data")).toMap();
    // Keeps two failures apart: no data gives no value, while data without a readable flag gives
    // -1, for which authStateText returns empty text. A flag of "1" gives 1 and reads "已认证".
    return integerOf(data.value(QStringLiteral("flag"))).value_or(-1);
}

QString DepositRules::authStateText(int flag)
{
    switch (flag) {
    case 0:
        return QStringLiteral("未认证");
    case 1:
        return QStringLiteral("已认证");
    case 2:
        return QStringLiteral("认证中");
    case 3:
        return QStringLiteral("认证失败");
    default:
        return QString();
    }
}

int DepositRules::setid(const QVariant &data)
{
    // Expects the map that holds setid directly and does not step into "Data" as authFlag does; a
    // missing or unreadable id gives 0.
    return integerOf(data.toMap().value(QStringLiteral("setid"))).value_or(0);
}

QString DepositRules::pendingAlertTitle()
{
    return QStringLiteral("如您已完成实名认证支付，请耐心等待认证结果；如未完成认证支付，请继续前往完成实名认证！");
}

QString DepositRules::failedAlertTitle()
{
    return QStringLiteral("您当前实名认证失败，请重新选择其他银行卡后认证，已支付金额将退回红包账户，请选择重新实名认证！");
}
