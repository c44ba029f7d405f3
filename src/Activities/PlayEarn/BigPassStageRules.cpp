/*
 * Decides what a stage page shows and what its buttons do, from the stage's state, type and
 * current mark, without touching a view or the network. The page asks bar for button titles
 * together with an Act for each button, then maps that Act to one of its own methods. Reply values
 * pass through wholeNumber, so an unreadable state matches no case and takes the fallback. The
 * remaining functions build labels, dialog texts and the day count.
 */
#include "Activities/PlayEarn/BigPassStageRules.h"

#include "Activities/PlayEarn/BigPassListRules.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Money.h"

namespace BigPassStageRules {

using BigPassListRules::wholeNumber;

Bar bar(const QVariant &stateValue, const QVariant &typeValue, bool isShow, const QVariant &isCanTake)
{
    Bar b;
    const auto state = wholeNumber(stateValue);
    const auto type = wholeNumber(typeValue).value_or(0);
    if (state == 0 || state == 2) {
        b.shown = true;
        // Type 7 draws a card in place, so its button leads to GetMoney and not through goTarget,
        // which has no target for 7.
        b.right = type == 7 ? QStringLiteral("马上抽奖") : type == 4 ? QStringLiteral("立刻分享") : QStringLiteral("前往");
        b.rightAct = type == 7 ? Act::GetMoney : Act::Go;
        b.left = type == 3 ? QStringLiteral("跳过") : QStringLiteral("放弃");
        b.leftAct = type == 3 ? Act::Skip : Act::GiveUp;
        return b;
    }
    if (state == 1 || state == 3 || state == 8) {
        // A cleared stage that is no longer the current one has nothing left to do and gets no
        // bar.
        if (!isShow)
            return b;
        b.shown = true;
        if (wholeNumber(isCanTake) == 1) {
            b.left = QStringLiteral("不继续");
            b.leftAct = Act::NoGo;
        } else {
            b.leftHidden = true;
            b.rightFull = true;
        }
        // The last stage overrides the choice above: even with isCanTake 1 the stop button is
        // hidden and the final notice takes the full width.
        if (type == 11) {
            b.leftHidden = true;
            b.rightFull = true;
            b.right = QStringLiteral("闯关成功");
            b.rightAct = Act::AllSuccess;
        } else {
            b.right = QStringLiteral("继续下一关GO");
            b.rightAct = Act::Next;
        }
        return b;
    }
    if (state == 4 || state == 5 || state == 6 || state == 9 || state == -1)
        return b;
    // Any other state: both buttons, bare.
    b.shown = true;
    // An unreadable state ends here too. Titles are empty and both acts are None, so the buttons
    // do nothing.
    return b;
}

QString stageLabel(const QVariant &typeId)
{
    static const QStringList numbers { QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                       QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                       QStringLiteral("七"), QStringLiteral("八"), QStringLiteral("九"),
                                       QStringLiteral("十"), QStringLiteral("十一") };
    const auto type = wholeNumber(typeId);
    // The range check guards the list access below: type 1 reads index 0 and type 11 reads index
    // 10.
    if (!type || *type < 1 || *type > 11)
        return QString();
    return QStringLiteral("大闯关：第%1关卡").arg(numbers.at(int(*type) - 1));
}

StateView stateView(const QVariant &stateValue)
{
    StateView v;
    const auto state = wholeNumber(stateValue);
    // The default for running stages; states 0, 2, 4 and 8 and an unreadable state keep it.
    v.badge = QStringLiteral("任务中");
    if (!state)
        return v;
    switch (*state) {
    case 1:
    case 3:
        v.badge = QStringLiteral("任务完成");
        v.badgeOrange = true;
        v.stamp = QStringLiteral("dcg_yiwancheng");
        break;
    case 5:
        v.badge.clear();
        v.stamp = QStringLiteral("dcg_tiaoguo");
        break;
    case 6:
        v.badge.clear();
        v.stamp = QStringLiteral("dcg_yiguoqi");
        v.daysShown = false;
        break;
    case 9:
        v.badge.clear();
        v.stamp = QStringLiteral("dcg_fangqi");
        v.daysShown = false;
        break;
    case -1:
        v.badge.clear();
        break;
    default:
        break;
    }
    return v;
}

Go goTarget(const QVariant &typeId)
{
    switch (wholeNumber(typeId).value_or(0)) {
    case 1:
        return Go::Withdrawal;
    case 2: case 5: case 8: case 9:
        return Go::Partner;
    case 3: case 6: case 10: case 11:
        return Go::Home;
    case 4:
        return Go::Share;
    default:
        return Go::Nothing;
    }
}

QVariant rulesType(const BigPassListModel &stage)
{
    return wholeNumber(stage.type_id) == 6 ? stage.no : stage.type_id;
}

int daysLeft(const QString &endTime, qint64 nowSeconds)
{
    const auto ms = ShareMethod::millisecondsFromServerDate(endTime);
    if (!ms)
        return 1;
    // The division drops part days: 200000 seconds left give 2 days. 50000 seconds, or an end
    // already past, give 0 or less and are raised to 1.
    const qint64 days = (*ms / 1000 - nowSeconds) / 86400;
    return days < 1 ? 1 : int(qMin<qint64>(days, INT_MAX));
}

QString daysText(int days)
{
    return QStringLiteral("剩余 %1 天").arg(days);
}

QString wholeYuan(const QVariant &amount)
{
    return BigPassListRules::wholeYuan(amount);
}

bool wholePartIsZero(const QVariant &amount)
{
    const auto money = Money::fromVariant(amount);
    // Rounds down, unlike wholeYuan: 0.60 has a whole part of 0 here, though wholeYuan would show
    // it as 1. An unreadable amount counts as 0.
    return !money || money->toString(0, Money::Rounding::Down) == u"0";
}

QString giveUpMessage(const QVariant &amount, const QVariant &giveAmount)
{
    return QStringLiteral("您已获得了%1元奖金，\n很遗憾，放弃就只能获得%2元。\n您确认要放弃“任务大闯关”吗？")
        .arg(wholeYuan(amount), wholeYuan(giveAmount));
}

QString stopMessage(const QVariant &willGet)
{
    return QStringLiteral("您已获得了%1元奖金，\n不继续，将失去冲击更多奖金的机会。\n您确认不继续“任务大闯关”吗？")
        .arg(wholeYuan(willGet));
}

QString cashOutMessage(const QVariant &amount)
{
    return QStringLiteral("恭喜您，您已获得了%1元奖金！\n稍后将会发放到您的红包账户，请注意查看，谢谢！").arg(wholeYuan(amount));
}

QString finalMessage(const QVariant &willGet)
{
    return QStringLiteral("闯通关，您已获得%1元终极奖！\n稍后将会发放到您的红包账户，请注意查看，谢谢！").arg(wholeYuan(willGet));
}

QString cardText(const QVariant &fold)
{
    const auto value = Money::fromVariant(fold);
    return QStringLiteral("恭喜你！\n获得倍数卡，奖金 %1 倍").arg(value ? value->toString(2) : QStringLiteral("0.00"));
}

} // namespace BigPassStageRules
