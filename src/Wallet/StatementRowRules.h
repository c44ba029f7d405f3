#pragma once

#include <QString>
#include <QVariant>

class RevenueInfo;
class SubsidyInfo;
class Case_CoughListModel;
class MineDetailInfo;
class IncomeInfo;
class commissionInfo;
class DepositInfo;

// The texts of the statement rows: the money-flow row of the revenue, subsidy and pocket-money
// lists, the rows of the income and cash-out records, and the cash-out detail. Amounts come
// as floating yuan from the records and are shown exactly (through Money), never through a
// single-precision value.
namespace StatementRowRules {

// "12.50" of a yuan amount; "0.00" for what is no amount.
QString yuan(double amount);
QString yuan(const QVariant &amount);
// "￥ 12.50", the money-flow row's amount.
QString rowAmount(double amount);
// "￥12.50", the lists' and headers' amount.
QString listAmount(double amount);

// The four texts of the money-flow row.
struct FlowRow
{
    QString time;
    QString amount;
    QString state;
    QString connect;
};
// The row's time: "yyyy.MM.dd HH:mm:ss" in the device's zone; "" for a text without a date.
QString flowTime(const QString &serverDate);
FlowRow flowRow(const RevenueInfo &info);
// "来自<note>:<down-line member>"; a missing part is left empty.
FlowRow flowRow(const SubsidyInfo &info);
FlowRow flowRow(const Case_CoughListModel &info);

// A row of the income and cash-out records: title, time, amount, state and the arrow.
struct RecordRow
{
    QString title;
    QString time;
    QString amount;
    QString state;
    bool arrow = false;
};
// Money-flow entries: the arrow for kinds 11, 21 and 41 that name an order.
RecordRow recordRow(const MineDetailInfo &info);
RecordRow recordRow(const IncomeInfo &info);
RecordRow recordRow(const commissionInfo &info);
// Cash-out records always carry the arrow.
RecordRow recordRow(const DepositInfo &info);

// The eight values of the cash-out detail, in row order; the applicant is the logged-in
// seller's name, not a field of the record.
QStringList depositDetail(const DepositInfo &info, const QString &sellerName);
// Its captions, in the same order.
QStringList depositDetailCaptions();

} // namespace StatementRowRules
