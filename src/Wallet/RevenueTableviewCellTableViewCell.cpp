/*
 * Lays out four labels once in the constructor and afterwards only changes their texts. Each of
 * the three fill methods has StatementRowRules turn its kind of record into the same four-text
 * row, then passes that to one shared setter, so formatting stays out of the cell.
 */
#include "Wallet/RevenueTableviewCellTableViewCell.h"

#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Wallet/StatementRowRules.h"
#include "Wallet/WalletViews.h"

RevenueTableviewCellTableViewCell::RevenueTableviewCellTableViewCell(Kit::TableViewCellStyle style,
                                                                     const QString &reuseIdentifier, QWidget *parent)
    : Kit::TableViewCell(style, reuseIdentifier, parent)
{
    // Positions come from the screen's width when the cell is made, not from the cell's own size,
    // and are not recalculated here later.
    const double w = Kit::Screen::width();
    const QColor text = Qt::black;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The right column starts at mid-screen and ends 40 before the edge: at a width of 375 it runs
    // from 187.5 to 335.
    GetMoney = WalletViews::label(contentView(), QRectF(w / 2, 20, w / 2 - 40, 20), QString(), 14, text, right);
    GetTypeName = WalletViews::label(contentView(), QRectF(w / 2, 40, w / 2 - 40, 20), QString(), 14, text, right);
    // 20 points above the bottom of a row as first made (44 high).
    ConnectLab = WalletViews::label(contentView(), QRectF(10, 24, w / 2 - 10, 20), QString(), 12, text);
    // Starts at 44, exactly where the label above it ends (24 + 20).
    GetTime = WalletViews::label(contentView(), QRectF(10, 44, w / 2, 20), QString(), 14, text);
}

void RevenueTableviewCellTableViewCell::showTexts(const QString &time, const QString &money, const QString &state,
                                             const QString &connect)
{
    GetTime->setText(time);
    GetMoney->setText(money);
    GetTypeName->setText(state);
    ConnectLab->setText(connect);
}

void RevenueTableviewCellTableViewCell::fillcellWithModel(const RevenueInfo &model)
{
    // The model's type picks the flowRow overload, here and in the two methods below.
    const auto row = StatementRowRules::flowRow(model);
    showTexts(row.time, row.amount, row.state, row.connect);
}

void RevenueTableviewCellTableViewCell::fillcellWithInfo(const SubsidyInfo &info)
{
    const auto row = StatementRowRules::flowRow(info);
    showTexts(row.time, row.amount, row.state, row.connect);
}

void RevenueTableviewCellTableViewCell::FillCellWithCaseModel(const Case_CoughListModel &model)
{
    const auto row = StatementRowRules::flowRow(model);
    showTexts(row.time, row.amount, row.state, row.connect);
}
