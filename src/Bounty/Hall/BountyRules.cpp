/*
 * Turns a task's raw fields into what the hall's rows and detail pages display: texts, picture
 * names, widths and the state button. The functions keep no state and touch no widgets; loosely
 * typed values are read through MoneyRewardModel's whole and text helpers. The two label functions
 * work as a pair, one choosing the kind and the other wording it.
 */
#include "Bounty/Hall/BountyRules.h"

#include "Bounty/Hall/Models/MoneyRewardModel.h"

#include <algorithm>
#include <cmath>

namespace BountyRules {

RewardLine splitRewardLine(const QString &rewardStr)
{
    const qsizetype open = rewardStr.indexOf(QLatin1Char('<'));
    // The search for ">" begins after the "<", so an earlier ">" stays in the head: "a>b<c>d"
    // splits into "a>b", "c" and "d".
    const qsizetype close = open < 0 ? -1 : rewardStr.indexOf(QLatin1Char('>'), open + 1);
    if (open < 0 || close < 0)
        return { rewardStr, QString(), QString() };
    RewardLine line;
    line.head = rewardStr.left(open);
    line.key = rewardStr.mid(open + 1, close - open - 1);
    // The tail runs to the next mark of either kind; anything after it is dropped.
    qsizetype end = close + 1;
    // In "Get <5> now <x>" the tail stops before the second "<" and is " now ".
    while (end < rewardStr.size() && rewardStr.at(end) != QLatin1Char('<') && rewardStr.at(end) != QLatin1Char('>'))
        ++end;
    line.tail = rewardStr.mid(close + 1, end - close - 1);
    return line;
}

QString badgeImage(const QVariant &taskState)
{
    // State 0 has a badge of its own, so an absent state is turned away before it is read as a
    // number.
    if (!taskState.isValid() || taskState.isNull())
        return QString();
    switch (MoneyRewardModel::whole(taskState, -1)) {
    case 0: return QStringLiteral("pic_new");
    case 5: return QStringLiteral("image_BountyMissions_reward");
    case 7: return QStringLiteral("image_BountyMissions_end");
    case 10: return QStringLiteral("pic_end");
    default: return QString();
    }
}

RowLabel rowLabel(const MoneyRewardModel &model)
{
    // The promoter mark is tested first and wins when a task is also a repeat task.
    if (MoneyRewardModel::whole(model.is_sales) != 0)
        return RowLabel::Promoter;
    if (MoneyRewardModel::whole(model.t_type) != 0)
        return RowLabel::Repeat;
    return RowLabel::None;
}

QString rowLabelText(const MoneyRewardModel &model)
{
    switch (rowLabel(model)) {
    case RowLabel::Promoter: return QStringLiteral("促销员提报任务");
    case RowLabel::Repeat:
        return QStringLiteral("多次任务：%1次/人").arg(MoneyRewardModel::text(model.p_count));
    case RowLabel::None: break;
    }
    return QString();
}

int avatarCount(double stripWidth, int entries)
{
    // The negated comparison also catches a NaN width, which must not reach the conversion to int.
    // A strip of 100 has 3 places, so 2 entries show 2 and 8 entries show 3.
    if (entries <= 0 || !(stripWidth >= 30))
        return 0;
    const int places = int(std::floor(stripWidth / 30));
    return std::min(places, entries);
}

double starWidth(double heat, double fullWidth)
{
    // Infinity counts as 0 here too, not as 5, and NaN would otherwise pass through the clamp. A
    // heat of 2.5 lights 45 of 90.
    if (!std::isfinite(heat))
        heat = 0;
    return std::clamp(heat, 0.0, 5.0) / 5.0 * fullWidth;
}

double progressWidth(double total, double part, double trackWidth)
{
    // Written so that a NaN total also gives an empty bar. A part of 50 in a total of 200 fills 30
    // of a 120 track.
    if (!(total > 0) || !std::isfinite(part) || part <= 0)
        return 0;
    return std::min(part / total, 1.0) * trackWidth;
}

namespace {

const QColor orange(0xFB, 0x41, 0x00);
const QColor blue(0x2B, 0x85, 0xF5);
const QColor amber(0xF0, 0xB6, 0x0A);
const QColor red(0xFF, 0x00, 0x00);
const QColor grey(0xAA, 0xAA, 0xAA);

StateButton refused(const QString &text)
{
    return { text, grey, false, StateTarget::Nothing };
}

} // namespace

StateButton stateButton(const QVariant &tType, int joinType, const QVariant &taskState,
                        const QVariant &joinState, bool repeatablePage)
{
    const bool repeatable = MoneyRewardModel::whole(tType) != 0;
    const qint64 state = MoneyRewardModel::whole(taskState, -1);
    // In this branch only states 9, 10 and, on the repeatable page, 7 refuse. Every other state, 2
    // and 4 included, leads to Submit, with the wording chosen by the join count, so the switch
    // below is never reached.
    if (repeatable && joinType == 0) {
        if (state == 9)
            return refused(QStringLiteral("您当前参与任务次数已经达到上限!"));
        if (state == 10)
            return refused(QStringLiteral("任务已领完"));
        if (state == 7 && repeatablePage)
            return refused(QStringLiteral("任务结束"));
        const qint64 joined = MoneyRewardModel::whole(joinState);
        if (joined != 0)
            return { QStringLiteral("继续参与任务X%1").arg(MoneyRewardModel::text(joinState)), orange, true,
                     StateTarget::Submit };
        return { QStringLiteral("开始任务"), orange, true, StateTarget::Submit };
    }
    switch (state) {
    case 8: return { QStringLiteral("开始任务"), repeatable ? blue : orange, true, StateTarget::Submit };
    case 2: return { QStringLiteral("审核中..."), blue, true, StateTarget::Review };
    case 4: return { QStringLiteral("被驳回，查看原因"), amber, true, StateTarget::Review };
    case 5: return { QStringLiteral("任务完成"), red, true, StateTarget::Finished };
    case 7: return refused(QStringLiteral("任务结束"));
    case 10: return refused(QStringLiteral("任务已领完"));
    // An unlisted state gives the struct's defaults: no text, no colour, and a button that is
    // enabled but opens nothing.
    default: return {};
    }
}

QList<std::shared_ptr<MoneyRewardModel>> taskRecords(const QVariant &data)
{
    QList<std::shared_ptr<MoneyRewardModel>> out;
    if (data.typeId() != QMetaType::QVariantList)
        return out;
    for (const QVariant &item : data.toList())
        if (auto model = MoneyRewardModel::fromJson(item))
            out.append(std::move(model));
    return out;
}

QString totalRewardText(const Money &total)
{
    return QStringLiteral("累计奖金:%1元").arg(total.toString());
}

QString joinCountBadge(const QVariant &joinCount)
{
    if (MoneyRewardModel::whole(joinCount) < 2)
        return QString();
    return QStringLiteral("已参与x%1").arg(MoneyRewardModel::text(joinCount));
}

} // namespace BountyRules
