/*
 * Turns the loosely typed fields of a share task and of the list reply into what the page shows.
 * Two field readers carry most of it: shareTaskWhole gives type codes and counts and may give
 * nothing, while shareTaskAmount gives money and falls back to zero. rewardText and
 * highlightFigure both format through Money, which lets the cell look for the figure inside the
 * sentence. No state is kept here, and only unescapeAddresses changes its argument.
 */
#include "Promotion/ShareTaskRules.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Money.h"
#include "Promotion/Models/ShareTaskModel.h"

#include <QVariantMap>

#include <cmath>
#include <optional>

namespace {

// A whole number of a field (fractions cut, as the phone's intValue); nothing for no number.
std::optional<qint64> shareTaskWhole(const QVariant &value)
{
    // A null value of a number type would otherwise convert to 0 and pass for a real number.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // NaN and infinity have to stop here, because casting them to qint64 is undefined.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    // Cut by hand because QVariant's own conversion of a double to an integer rounds: 2.7 must
    // give 2, not 3.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return qint64(std::trunc(number));
    // Integers and digit texts keep every digit this way, even beyond 2^53, where a double loses
    // some. A text such as "2.7" fails toLongLong, and the double read above is cut to 2 instead.
    const qint64 whole = value.toLongLong(&ok);
    return ok ? std::optional<qint64>(whole) : std::optional<qint64>(qint64(std::trunc(number)));
}

// An amount of a field, exact to the fen; an absent or unreadable one counts as 0.
Money shareTaskAmount(const QVariant &value)
{
    return Money::fromVariant(value).value_or(Money());
}

QString yuan(const QVariant &value)
{
    return shareTaskAmount(value).toString();
}

// Points are whole: "%.f" rounds a half to the even neighbour.
QString points(const QVariant &value)
{
    return shareTaskAmount(value).toString(0, Money::Rounding::HalfEven);
}

} // namespace

namespace ShareTaskRules {

ListReply readListReply(const QVariant &reply)
{
    // A default ListReply asks for no change, so each early return below leaves the present list
    // alone.
    ListReply out;
    const QVariantMap map = reply.toMap();
    if (map.isEmpty())
        return out;
    if (map.value(QStringLiteral("Code")).toString() != u"0000") {
        const QVariant message = map.value(QStringLiteral("Message"));
        // Only a text becomes a toast; a number or a map under "Message" shows nothing.
        if (!ShareMethod::isEmpty(message) && message.typeId() == QMetaType::QString)
            out.toast = message.toString();
        return out;
    }
    // Tests for the key, not its value: a "Data" that holds null still goes on and replaces the
    // list.
    if (!map.contains(QStringLiteral("Data")))
        return out;
    out.replacesList = true;
    out.tasks = ShareTaskModel::listFromData(map.value(QStringLiteral("Data"))).value_or(QList<std::shared_ptr<ShareTaskModel>>());
    const QVariant content = map.value(QStringLiteral("Content"));
    if (content.typeId() == QMetaType::QString)
        out.notice = content.toString();
    return out;
}

QString rewardText(const ShareTaskModel &task)
{
    const auto amountType = shareTaskWhole(task.amount_type);
    const auto rewardType = shareTaskWhole(task.reward_type);
    if (!amountType || !rewardType)
        return QString();
    // Joins both codes into one number, amount type as tens and reward type as units: 2 and 1 give
    // case 21. The scheme relies on reward types of one digit.
    switch (*amountType * 10 + *rewardType) {
    case 11: return QStringLiteral("分享奖励%1元红包").arg(yuan(task.red_amount));
    case 12:
        return QStringLiteral("分享奖励%1元红包（好友首次打开奖励%2元红包）")
            .arg(yuan(task.reward_total), yuan(task.red_amount));
    case 21: return QStringLiteral("分享奖励%1元私房钱").arg(yuan(task.red_amount));
    case 22:
        return QStringLiteral("分享奖励%1元私房钱（好友首次打开奖励%2元私房钱）")
            .arg(yuan(task.reward_total), yuan(task.virtual_amount));
    case 31: return QStringLiteral("分享奖励%1积分").arg(points(task.red_amount));
    case 32:
        return QStringLiteral("分享奖励%1积分（好友首次打开奖励%2元积分）")
            .arg(points(task.reward_total), yuan(task.integral_amount));
    default: return QString();
    }
}

QString highlightFigure(const ShareTaskModel &task)
{
    // An optional without a value differs from 2, so an absent or unreadable reward type ends here
    // as well.
    if (shareTaskWhole(task.reward_type) != 2)
        return QString();
    const auto amountType = shareTaskWhole(task.amount_type);
    const QVariant figure = amountType == 1 ? task.red_total
        : amountType == 2                   ? task.virtual_total
        : amountType == 3                   ? task.integral_total
                                            : QVariant();
    // Unlike shareTaskAmount this has no fallback to zero: an absent field must give "", not a
    // zero figure that the cell would then look for in the sentence.
    const auto amount = Money::fromVariant(figure);
    return amount ? amount->toString() : QString();
}

bool counterHidden(const ShareTaskModel &task)
{
    // Amounts are compared as Money, not as texts, so 10 and "10.00" count as equal. Two absent
    // amounts are both 0 and hide the counter too, even with 4 shares left.
    return shareTaskWhole(task.surplus_number).value_or(0) == 0
        || shareTaskAmount(task.share_total) == shareTaskAmount(task.reward_total);
}

QString countText(const ShareTaskModel &task)
{
    return QStringLiteral("剩余次数：%1").arg(shareTaskWhole(task.surplus_number).value_or(0));
}

QString endTimeText(const QString &endTime)
{
    return ShareMethod::GetHBUseDate(endTime, QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("zh-cn"));
}

void unescapeAddresses(ShareTaskModel &task)
{
    // Null addresses are passed over and stay null.
    if (!task.link_url.isNull())
        task.link_url = ShareMethod::unescapedAddress(task.link_url);
    if (!task.share_url.isNull())
        task.share_url = ShareMethod::unescapedAddress(task.share_url);
}

} // namespace ShareTaskRules
