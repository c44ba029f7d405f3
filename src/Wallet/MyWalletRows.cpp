/*
 * Maps the wallet reply to table rows through one fixed table of icon, title, field and format.
 * fromReply decides whether the reply counts at all, and fromData then builds the rows in table
 * order.
 */
#include "Wallet/MyWalletRows.h"

#include "Common/Money.h"

namespace MyWalletRows {

namespace {

Money amountOf(const QVariant &value)
{
    return Money::fromVariant(value).value_or(Money());
}

// Holds plain literals so that the table can be constexpr; the QStrings are made in fromData.
struct WalletRowKind
{
    const char16_t *icon;
    const char16_t *title;
    const char *field;
    bool count;
};

// In table order: section 0 is the first row alone.
constexpr WalletRowKind walletRowKinds[] = {
    { u"ico_balance", u"余额", "balance_amount", false },
    { u"ico_Revenue", u"营收", "revenue_amount", false },
    { u"ico_allowance", u"补贴", "subsidies_amount", false },
    { u"ico_give", u"赠送", "giving_amount", false },
    { u"ico_egg-money", u"私房钱", "virtual_amount", false },
    { u"ico_hb", u"红包", "red_amount", false },
    { u"ico_coupon", u"优惠劵", "coupons_count", true },
    { u"ico_golden", u"金票", "gold_amount", false },
};

} // namespace

QString moneyText(const QVariant &value)
{
    return QStringLiteral("￥") + amountOf(value).toString();
}

QString countText(const QVariant &value)
{
    // Half to even at no decimals: 2.5 gives "2张" and 3.5 gives "4张".
    return amountOf(value).toString(0, Money::Rounding::HalfEven) + QStringLiteral("张");
}

Sections fromData(const QVariantMap &data)
{
    // Both sections exist from the start, so the appends below can index them. Table entry i after
    // the first becomes row i - 1 of section 1, and MyWalletView::openAccountPage relies on that:
    // the coupons, entry 6, are row 5 there. A change of order here needs the same change there.
    Sections sections(2);
    bool first = true;
    for (const WalletRowKind &kind : walletRowKinds) {
        const QVariant value = data.value(QString::fromLatin1(kind.field));
        MyWalletModel row;
        row.IconIMG = QString::fromUtf16(kind.icon);
        row.Title = QString::fromUtf16(kind.title);
        row.Amount = kind.count ? countText(value) : moneyText(value);
        sections[first ? 0 : 1].append(row);
        first = false;
    }
    return sections;
}

std::optional<Sections> fromReply(const QVariant &reply)
{
    const QVariantMap map = reply.toMap();
    // Compared as text, so a numeric 0 reads as "0" and is refused.
    if (map.value(QStringLiteral("Code")).toString() != u"0000")
        return std::nullopt;
    const QVariant data = map.value(QStringLiteral("Data"));
    if (data.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return fromData(data.toMap());
}

} // namespace MyWalletRows
