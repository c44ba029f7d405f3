#pragma once

#include "Common/Money.h"

#include <QString>
#include <QVariant>
#include <optional>

// The withdrawal page's amounts and gates, kept in exact fen. The overview reply is read field
// by field; a missing, null or unreadable amount counts as 0.
class DepositRules
{
public:
    struct Overview
    {
        Money can_total_amount;
        Money shop_clearing_amount;
        Money clearing_commission;
        Money can_virtual_amount;
        Money red_amount;
        Money limit_amount;
        Money giving_amount;
        Money withdrawal_amount;
        Money mention_amount;
    };

    // The overview of a reply whose reply and "Data" are not empty; nothing otherwise (the page
    // then keeps what it shows).
    static std::optional<Overview> overviewFromReply(const QVariant &reply);
    // Whether the page's replies count: reply and "Data" both non-empty.
    static bool hasData(const QVariant &reply);

    // Applies an overview: the withdrawable total, and the amount to hand on (the total, plus
    // the gift quota while the gift check stays ticked).
    void apply(const Overview &overview);
    // Toggles the gift check: ticking adds the quota to the amount, unticking takes it off.
    // Does nothing while the quota is 0 (the check takes no taps then).
    void toggleGift();

    bool hasOverview() const { return m_overview.has_value(); }
    const std::optional<Overview> &overview() const { return m_overview; }
    bool giftTicked() const { return m_ticked; }
    bool giftUsable() const;
    // The amount handed to the withdrawal with two decimals ("120.00").
    Money amount() const { return m_amount; }
    QString amountText() const { return m_amount.toString(); }
    // The header: "￥%.2f" of the amount; empty before the first overview.
    QString headerText() const;
    // The first withdrawal: nothing withdrawn yet.
    bool isfirst() const;
    // A withdrawal runs: the button reads "提现中..." and takes no taps.
    bool withdrawing() const;
    // The button's title: empty before the first overview.
    QString buttonTitle() const;
    // Only a withdrawable total of 0 (or none known yet) is refused; the quota alone opens
    // nothing.
    bool mayWithdraw() const;
    // The overview could not be loaded (no overview came before); the next one clears it.
    void loadFailed() { m_loadFailed = true; }
    // Whether a tap should ask for the overview again: it never came, and its load failed.
    bool needsReload() const { return m_loadFailed && !m_overview; }
    // What a refused tap says: that there is nothing to withdraw, or "网络异常" when the
    // overview that would tell never came, so that a failure never reads as "you have none".
    QString refusalText() const;

    static QString yuanText(Money m) { return QStringLiteral("￥") + m.toString(); }
    // "        提现中(元):%@        已提现总额(元):%@"
    static QString stripText(const std::optional<Overview> &overview);
    static QString giftQuotaText(Money quota);
    static QString giftAccountText(Money giving);

    // The real-name state of "get_auth_state" ("Data"."flag"): nothing for an empty reply.
    static std::optional<int> authFlag(const QVariant &reply);
    // "未认证", "已认证", "认证中", "认证失败", or "" for other values.
    static QString authStateText(int flag);
    // "Data"."setid" read as an integer (a numeric text too); 0 when unreadable.
    static int setid(const QVariant &data);

    static QString nothingToWithdrawText() { return QStringLiteral("亲, 你还没有可提现金额"); }
    static QString serverTroubleText() { return QStringLiteral("服务器请求异常，请稍后再试"); }
    static QString certifiedText() { return QStringLiteral("已完成实名认证"); }
    static QString pendingAlertTitle();
    static QString failedAlertTitle();

private:
    std::optional<Overview> m_overview;
    Money m_amount;
    bool m_ticked = false;
    bool m_loadFailed = false;
};
