/*
 * Turns the fields of a partner record and the loosely typed values of a reply into the Chinese
 * texts and icon names the partner pages draw. Nothing here changes state, so the functions can be
 * called in any order. The icon names rest on the base-4 split of the level, the count and
 * contribution texts share one number formatter, and the page title uses the same name fallback as
 * the rows.
 */
#include "Promotion/PartnerRules.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Money.h"

namespace PartnerRules {

std::array<qint64, 4> getLevel(qint64 level)
{
    if (level < 1)
        return { 0, 0, 0, 0 };
    // Level 100 gives 1, 2, 1, 0, since 100 = 64 + 2 * 16 + 4. The last three stay within 0 to 3,
    // while the first has no upper bound.
    return { level / 64, (level % 64) / 16, (level % 16) / 4, level % 4 };
}

QStringList levelIcons(qint64 level, int perKind)
{
    // Same order as the counts of getLevel, because one index reads both.
    static const char *const names[] = { "xx_dj4", "xx_dj3", "xx_dj2", "xx_dj1" };
    const auto counts = getLevel(level);
    QStringList icons;
    for (int kind = 0; kind < 4; ++kind) {
        // With the default cap of 8 only the highest kind can be cut: level 640 counts 10 of it
        // and yields 8 icons.
        for (qint64 i = 0; i < qMin<qint64>(counts[kind], perKind); ++i)
            icons << QString::fromLatin1(names[kind]);
    }
    return icons;
}

QString displayName(const PartnerInfo &info)
{
    return info.seller_name.isEmpty() ? info.mobile : info.seller_name;
}

QString title(const PartnerInfo *partner)
{
    if (!partner)
        return QStringLiteral("我的伙伴");
    return QStringLiteral("%1的伙伴").arg(displayName(*partner));
}

namespace {

// A count or points value as the server sent it ("%@"): numbers without a fraction, texts as they are.
QString plain(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("0");
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        // 12.0 becomes "12", while 12.5 falls through to its own text.
        if (d == qint64(d))
            return QString::number(qint64(d));
    }
    return value.toString();
}

} // namespace

QString closeCountText(const QVariant &count)
{
    return QStringLiteral("我的亲密伙伴:%1人").arg(plain(count));
}

QString ordinaryCountText(const QVariant &count)
{
    return QStringLiteral("我的普通伙伴:%1人").arg(plain(count));
}

QString contributionText(const QVariant &commis, const QVariant &integral)
{
    const Money amount = Money::fromVariant(commis).value_or(Money());
    return QStringLiteral("补贴:%1元,积分:%2分").arg(amount.toString(), plain(integral));
}

QString rankText(const PartnerInfo &info)
{
    return QStringLiteral("排名:%1").arg(info.rank);
}

QString shopText(const PartnerInfo &info)
{
    return QStringLiteral("店铺名:%1").arg(info.shopName.isEmpty() ? info.mobile : info.shopName);
}

QString phoneText(const PartnerInfo &info)
{
    return QStringLiteral("手机号:%1").arg(info.mobile);
}

QString registeredText(const PartnerInfo &info)
{
    return QStringLiteral("%1注册").arg(ShareMethod::stringFromInterval(info.reg_time));
}

QString withdrawalText(const PartnerInfo &info)
{
    // A missing value or a text that is no number converts to 0 and so reads as pending.
    return info.is_Withdrawal.toInt() == 1 && !info.is_Withdrawal.isNull() ? QStringLiteral("已提现")
                                                                           : QStringLiteral("待提现");
}

bool isEmptyData(const QVariant &data)
{
    return ShareMethod::isEmpty(data);
}

} // namespace PartnerRules
