/*
 * Turns a challenge summary into what the list draws: header text, padded rows, row status and
 * rules text. The rows function must run before rowState and rowOpens, because it writes the
 * picture and the current mark into the summary's own stage objects, and those two read them back.
 * A locked row is known by its picture and a mystery row by its name, so these strings act as
 * flags as well as display values.
 */
#include "Activities/PlayEarn/BigPassListRules.h"

#include "Common/Money.h"

namespace BigPassListRules {

namespace {

constexpr int bigPassIcons = 11;
constexpr int bigPassLeastRows = 6;
// Also the lock mark: rowOpens refuses a row with this picture.
const QString bigPassLocked = QStringLiteral("dcg_wks_bx");

// Makes a new object per call, so a change to one filler row leaves the others alone. Its state
// stays unset; rowState knows it by its name.
std::shared_ptr<BigPassListModel> bigPassMystery()
{
    auto stage = std::make_shared<BigPassListModel>();
    stage->imgurl = bigPassLocked;
    stage->amount = 0;
    stage->detal_name = QStringLiteral("神秘任务");
    stage->detal_request = QStringLiteral("待解锁");
    return stage;
}

} // namespace

std::optional<qint64> wholeNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double: {
        const double d = value.toDouble();
        // A fraction is refused, not cut: 3.0 gives 3, 3.5 gives nothing.
        if (d != qint64(d))
            return std::nullopt;
        return qint64(d);
    }
    case QMetaType::QString: {
        bool ok = false;
        // Spaces around the digits are dropped, so " 3 " gives 3, but "3.0" gives nothing.
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QString wholeYuan(const QVariant &amount)
{
    const auto money = Money::fromVariant(amount);
    return money ? money->toString(0) : QStringLiteral("0");
}

Header header(const BigPassModel &summary)
{
    Header h;
    const auto start = wholeNumber(summary.isStart);
    h.levelName = summary.levelName;
    h.amountText = wholeYuan(summary.willGet_Amount);
    if (start == 0) {
        h.message = QStringLiteral("您还未参加任务大闯关\n赶快来挑战一下吧！");
        h.button = QStringLiteral("挑战一下");
        h.levelName.clear();
        h.amountText.clear();
        return h;
    }
    // State 9 on the main task wins over isStart, so a given-up challenge can be started again
    // even if isStart still says running.
    const bool givenUp = summary.mastTask && wholeNumber(summary.mastTask->state) == 9;
    if (givenUp || start == 2) {
        // Both values go in with one call, so a percent sign in the level name is not taken for a
        // placeholder.
        h.message = QStringLiteral("您上次，挑战到%1\n累计获得 %2元现金").arg(summary.levelName, h.amountText);
        h.button = QStringLiteral("再次挑战");
        return h;
    }
    h.message = QStringLiteral("恭喜您，已晋升%1\n累计将获得 %2元 现金").arg(summary.levelName, h.amountText);
    h.button = QStringLiteral("挑战中");
    h.enabled = false;
    h.running = true;
    return h;
}

Rows rows(const BigPassModel &summary)
{
    Rows out;
    for (int i = 0; i < summary.ListArr.size(); ++i) {
        const auto &stage = summary.ListArr.at(i);
        if (!stage)
            continue;
        // Past the eleventh stage there is no icon of its own.
        stage->imgurl = i < bigPassIcons ? QStringLiteral("dcg_%1").arg(i + 1) : QString();
        stage->IsShow = i == summary.ListArr.size() - 1;
        out.rows.append(stage);
    }
    BigPassListModelList previews;
    for (const QVariant &object : summary.show_detal) {
        if (object.typeId() == QMetaType::QVariantMap)
            previews.append(BigPassListModel::fromMap(object.toMap(), false));
    }
    if (out.rows.size() > bigPassIcons) {
        out.reload = false;
        return out;
    }
    // Counted before the filling, which would lift it to six. Two stages give rows 0 and 1,
    // mysteries in 2, 4 and 5, and the preview in 3.
    const qsizetype stages = out.rows.size();
    while (out.rows.size() < bigPassLeastRows)
        out.rows.append(bigPassMystery());
    // Three stages or fewer: the next stage shows through, bigPassLocked, in fourth place.
    if (stages <= 3 && !previews.isEmpty()) {
        // The preview keeps its own texts but takes the locked picture, so it cannot be opened.
        previews.first()->imgurl = bigPassLocked;
        out.rows[3] = previews.first();
    }
    return out;
}

RowState rowState(const BigPassListModel &stage)
{
    RowState r;
    // Tested before the state, which a mystery stage lacks.
    if (stage.detal_name == u"神秘任务") {
        r.progressHidden = true;
        return r;
    }
    const auto state = wholeNumber(stage.state);
    if (!state)
        return r;
    switch (*state) {
    case 0:
    case 2:
        r.status = QStringLiteral("查看任务");
        break;
    case 1:
    case 3:
        // The last stage offers the way on; an earlier cleared one just gets the stamp.
        if (stage.IsShow) {
            r.status = QStringLiteral("继续下一关");
            r.statusBold12 = true;
            r.tappable = true;
        } else {
            r.stamp = QStringLiteral("dcg_yiwancheng");
        }
        break;
    case 4:
    case 8:
        r.stamp = QStringLiteral("dcg_yiwancheng");
        break;
    case 5:
        r.stamp = QStringLiteral("dcg_tiaoguo(1)");
        break;
    case 6:
        r.stamp = QStringLiteral("dcg_yiguoqi");
        break;
    case 9:
        r.stamp = QStringLiteral("dcg_fangqi");
        break;
    case -1:
        r.progressHidden = true;
        break;
    default:
        break;
    }
    return r;
}

QString rewardText(const QVariant &amount)
{
    const auto money = Money::fromVariant(amount);
    if (!money || money->isZero())
        return QStringLiteral("待解锁");
    return QStringLiteral("￥%1现金").arg(money->toString(0));
}

QString requirementPrefix(const BigPassListModel &stage)
{
    return wholeNumber(stage.is_take) == 1 ? QStringLiteral("【提现关卡】") : QString();
}

bool rowOpens(const BigPassListModel &stage)
{
    return stage.imgurl != bigPassLocked;
}

QString disclaimer(Kit::Bundle::Edition edition)
{
    const QString name = Kit::Bundle::nameForEdition(edition);
    if (name.isEmpty())
        return QString();
    return QStringLiteral("声明:本活动由“%1”主办，苹果公司与本应用相关的任何活动无关，不对抽奖或活动承担任何法律责任。").arg(name);
}

QString rulesText(Kit::Bundle::Edition edition, const QString &rules)
{
    const QString notice = disclaimer(edition);
    if (notice.isEmpty())
        return rules;
    // The notice goes in unchanged, so the result of disclaimer can be found in this text and
    // coloured.
    return QStringLiteral("\n%1\n\n%2").arg(rules, notice);
}

} // namespace BigPassListRules
