/*
 * Formats the records of several statement lists into plain text rows, so that cells need not know
 * the record classes. The amount helpers build on one another: yuan converts through Money, and
 * the two prefixed forms add the currency sign. The flowRow and recordRow overloads are chosen by
 * record type and fill their structs by position, so the order of the values must follow the order
 * of the fields.
 */
#include "Wallet/StatementRowRules.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Money.h"
#include "Wallet/Models/Case_CoughListModel.h"
#include "Wallet/Models/DepositInfo.h"
#include "Wallet/Models/IncomeInfo.h"
#include "Wallet/Models/MineDetailInfo.h"
#include "Wallet/Models/RevenueInfo.h"
#include "Wallet/Models/SubsidyInfo.h"
#include "Wallet/Models/commissionInfo.h"

#include <QStringList>

namespace StatementRowRules {

QString yuan(double amount)
{
    // What Money cannot take becomes a zero amount instead of an error.
    return Money::fromDouble(amount).value_or(Money()).toString();
}

QString yuan(const QVariant &amount)
{
    return Money::fromVariant(amount).value_or(Money()).toString();
}

QString rowAmount(double amount)
{
    // With a space after the sign, unlike listAmount: 12.5 gives "￥ 12.50" here and "￥12.50"
    // there.
    return QStringLiteral("￥ ") + yuan(amount);
}

QString listAmount(double amount)
{
    return QStringLiteral("￥") + yuan(amount);
}

QString flowTime(const QString &serverDate)
{
    return ShareMethod::GetHBUseDate(serverDate, QStringLiteral("yyyy.MM.dd HH:mm:ss"));
}

FlowRow flowRow(const RevenueInfo &info)
{
    return { flowTime(info.create_time), rowAmount(info.zorder_profits), info.statetxt, info.goods_array };
}

FlowRow flowRow(const SubsidyInfo &info)
{
    // Both values go into a single arg call, so a "%2" inside the note is left as it is and not
    // replaced by the member's name.
    return { flowTime(info.createtime), rowAmount(info.transaction_amount), info.statetxt,
             QStringLiteral("来自%1:%2").arg(info.note_text, info.downname) };
}

FlowRow flowRow(const Case_CoughListModel &info)
{
    return { flowTime(info.create_date), QStringLiteral("￥ ") + yuan(info.amount), info.note, info.type_txt };
}

RecordRow recordRow(const MineDetailInfo &info)
{
    // Both conditions are needed: kind 21 with an empty order number gets no arrow, and neither
    // does kind 31 with a number.
    const bool kindWithOrder = info.type == 11 || info.type == 21 || info.type == 41;
    return { info.typetxt + info.txt, info.ctime, listAmount(info.money), info.statetxt,
             kindWithOrder && !info.order_no.isEmpty() };
}

RecordRow recordRow(const IncomeInfo &info)
{
    return { info.goods_array, info.create_time, listAmount(info.zorder_profits), info.statetxt, false };
}

RecordRow recordRow(const commissionInfo &info)
{
    // The time is converted from the record's value here, whereas the two overloads above pass
    // theirs on as it stands.
    return { info.name, ShareMethod::stringFromInterval(info.createtime), listAmount(info.transaction_amount),
             info.statetxt, false };
}

RecordRow recordRow(const DepositInfo &info)
{
    return { info.typdidname + u' ' + info.account_no, ShareMethod::stringFromInterval(info.createtime),
             listAmount(info.amount), info.statetxt, true };
}

QStringList depositDetail(const DepositInfo &info, const QString &sellerName)
{
    // Position is the only link between a value and its caption: the order here and in
    // depositDetailCaptions must change together.
    return { listAmount(info.amount),
             info.typdidname,
             info.account_no,
             info.statetxt,
             ShareMethod::stringFromInterval(info.createtime),
             sellerName,
             QString::number(info.Id),
             ShareMethod::stringFromInterval(info.updatetime) };
}

QStringList depositDetailCaptions()
{
    // The sixth caption, the applicant, belongs to the sellerName argument of depositDetail.
    return { QStringLiteral("提现金额"), QStringLiteral("提现方式"), QStringLiteral("账户名称"), QStringLiteral("当前状态"),
             QStringLiteral("申请时间"), QStringLiteral("申请人"), QStringLiteral("提现单号"), QStringLiteral("处理时间") };
}

} // namespace StatementRowRules
