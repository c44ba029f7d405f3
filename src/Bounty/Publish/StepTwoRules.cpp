/*
 * Holds the decisions behind the reward settings: which edits the shares and reward fields take,
 * which rows and boxes are selected at the start, and which deadline is shown. Amounts are
 * compared through Money in whole fen and dates are formed in Beijing time, so neither depends on
 * floating point or the device's zone. While typing, the change functions answer yes or no;
 * rewardAfterEditing corrects the reward afterwards, and goOn moves the values into the draft.
 */
#include "Bounty/Publish/StepTwoRules.h"

#include "Bounty/Publish/InputText.h"
#include "Bounty/Publish/Models/MoneyRewardAddModel.h"
#include "Common/Money.h"

#include <QTimeZone>
#include <algorithm>

namespace StepTwoRules {

namespace {

using InputText::changed;
using InputText::isDigits;

// Digits after the ".", none without one.
int decimalsOf(const QString &text)
{
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? 0 : int(text.size() - point - 1);
}

bool unset(const QVariant &value)
{
    // Zero is not unset, which matters because 0 is a real choice for both client_type and
    // is_auto.
    return !value.isValid() || value.isNull() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

QTimeZone beijing()
{
    // A fixed offset of eight hours, so the same moment gives the same day on every device.
    return QTimeZone(8 * 3600);
}

} // namespace

Options readOptions(const QVariant &data)
{
    Options out;
    if (data.typeId() != QMetaType::QVariantMap || data.toMap().isEmpty())
        return out;
    const QVariantMap lists = data.toMap();
    out.build = true;
    out.taskTypes = MoneyRewardTypeModel::listFrom(lists.value(QStringLiteral("REWARD_TASK_TYPE")));
    out.rewardTypes = MoneyRewardTypeModel::listFrom(lists.value(QStringLiteral("REWARD_TYPE")));
    return out;
}

bool sharesChange(const QString &text, int location, int length, const QString &replacement)
{
    if (replacement.isEmpty())
        return true;
    if (!isDigits(replacement))
        return false;
    const QString after = changed(text, location, length, replacement);
    // Five digits are enough for 10000 and keep toInt far from overflow. "1000" with "0" added
    // passes, while "1000" with "1" added makes 10001 and is refused below.
    if (after.startsWith(u'0') || after.size() > 5)
        return false;
    const int value = after.toInt();
    return value >= 1 && value <= sharesMax;
}

bool rewardChange(const QString &text, int location, int length, const QString &replacement)
{
    if (replacement.isEmpty())
        return true;
    const QString after = changed(text, location, length, replacement);
    if (replacement == u".") {
        // More than two parts means a second ".", and an empty first part means a "." in front. A
        // point set inside "1234" may still leave three decimals; rewardInFen rounds those later.
        const QStringList parts = after.split(u'.');
        return parts.size() <= 2 && !parts.first().isEmpty();
    }
    if (!isDigits(replacement))
        return false;
    // The fen is the last digit: no third decimal (a text that already had more gets no more).
    const int decimals = decimalsOf(after);
    // The second condition lets digits be typed before the point of a text that already has too
    // many decimals: "1.234" may become "11.234".
    return decimals <= 2 || decimals <= decimalsOf(text);
}

QString rewardInFen(const QString &text)
{
    if (decimalsOf(text.trimmed()) <= 2)
        return text;
    // Text that Money cannot read comes back unchanged, so callers can't take the result to be a
    // number.
    const auto reward = Money::fromText(text.trimmed());
    return reward ? reward->toString() : text;
}

QString rewardAfterEditing(const QString &text)
{
    QString number = text.trimmed();
    // A final "." is left out of the number that is compared with the bounds.
    if (number.endsWith(u'.'))
        number.chop(1);
    // Rounded toward each bound so that 0.099 counts as below and 1000.001 as above.
    const auto low = Money::fromText(number, Money::Rounding::Down);
    if (!low || *low < Money::fromFen(10))
        return QStringLiteral("0.1");
    if (Money::fromText(number, Money::Rounding::Up).value_or(Money()) > Money::fromFen(100000))
        return QStringLiteral("1000");
    return rewardInFen(text);
}

Platforms settle(Platforms boxes)
{
    // At least one platform must stay on, since clientType has no value for none and would answer
    // 1.
    if (!boxes.ios && !boxes.android)
        boxes.ios = true;
    return boxes;
}

Platforms initialPlatforms(const QVariant &clientType)
{
    if (unset(clientType))
        return { true, true };
    bool ok = false;
    const int value = clientType.toInt(&ok);
    if (ok && value == 0)
        return { false, true };
    if (ok && value == 1)
        return { true, false };
    return { true, true };
}

int initialIndex(const MoneyRewardTypeModelList &options, const QVariant &stored)
{
    if (options.isEmpty())
        return -1;
    if (unset(stored))
        return 0;
    for (int i = 0; i < options.size(); ++i) {
        const QVariant type = options.at(i)->TYPE;
        // Text is compared first, then numbers, so a stored "1.0" still finds a TYPE of 1. A
        // stored value that matches no row gives -1 rather than the first row.
        if (type.toString() == stored.toString())
            return i;
        bool a = false;
        bool b = false;
        const double x = type.toDouble(&a);
        const double y = stored.toDouble(&b);
        if (a && b && x == y)
            return i;
    }
    return -1;
}

int initialOnlineTag(const QVariant &isAuto)
{
    bool ok = false;
    const double value = isAuto.toDouble(&ok);
    // A missing value selects 3001; 3002 needs a readable 0.
    return !unset(isAuto) && ok && value == 0 ? 3002 : 3001;
}

QString deadlineText(const QDateTime &moment)
{
    return moment.toTimeZone(beijing()).toString(QStringLiteral("yyyy-MM-dd"));
}

QString earliestDeadline(const QDateTime &now)
{
    return deadlineText(now.addSecs(deadlineLeadSeconds));
}

QString CompareTime(const QString &stored, const QDateTime &now)
{
    const QDate day = QDate::fromString(stored.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return stored;
    // The stored day counts from its midnight, while the limit is 72 hours from now to the second.
    // At 10:00 on 1 May the limit is 10:00 on 4 May: a stored 4 May is earlier and is replaced by
    // the same date, 3 May moves to 4 May, and 5 May is kept.
    const QDateTime moment(day, QTime(0, 0), beijing());
    if (moment >= now.addSecs(deadlineLeadSeconds))
        return stored;
    return earliestDeadline(now);
}

Step goOn(const QString &shares, const QString &reward, MoneyRewardAddModel &draft)
{
    // Missing choices end in Nothing, which has no message, so the caller must look at the Step
    // and not at the text.
    if (unset(draft.task_type) || unset(draft.reward_type))
        return Step::Nothing;
    if (shares.isEmpty())
        return Step::SharesEmpty;
    draft.task_number = shares;
    if (reward.isEmpty())
        return Step::RewardEmpty;
    // Rounds to the fen but does not apply the bounds of 0.1 and 1000; rewardAfterEditing must
    // have run on the text for those.
    draft.amount = rewardInFen(reward);
    if (draft.end_time.trimmed().isEmpty())
        return Step::NoDeadline;
    if (unset(draft.is_auto) || unset(draft.client_type))
        return Step::Nothing;
    return Step::Open;
}

QString stepMessage(Step step)
{
    switch (step) {
    case Step::SharesEmpty: return QStringLiteral("请填写任务份数");
    case Step::RewardEmpty: return QStringLiteral("请填写每份奖金");
    case Step::NoDeadline: return QStringLiteral("请选择任务有效时间");
    case Step::Nothing:
    case Step::Open: break;
    }
    return QString();
}

} // namespace StepTwoRules
