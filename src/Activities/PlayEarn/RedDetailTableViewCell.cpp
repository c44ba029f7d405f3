/*
 * Shows one statement line in four bold labels on two rows. The constructor creates the labels
 * once; fillwithmodel gets the texts from RedDetailRowRules and replaces all four, so a reused
 * cell keeps no text of its former line. Set dayZone before calling fillwithmodel, because a later
 * change does not touch the day already shown.
 */
#include "Activities/PlayEarn/RedDetailTableViewCell.h"

#include "Activities/PlayEarn/RedDetailRowRules.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

namespace {

Kit::Label *redDetailLabel(Kit::View *parent, const QRectF &frame, Qt::Alignment alignment)
{
    auto *label = new Kit::Label(frame);
    label->setFont(Kit::fontWithName(QStringLiteral("Helvetica-Bold"), 12));
    label->setTextAlignment(alignment | Qt::AlignVCenter);
    parent->addSubview(label);
    return label;
}

} // namespace

RedDetailTableViewCell::RedDetailTableViewCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier,
                                               QWidget *parent)
    : Kit::TableViewCell(style, reuseIdentifier, parent)
{
    // Frames follow the screen width at construction: at 360 points the state label runs from 10
    // to 240, and the amount from 180 to 350, leaving a 10-point margin.
    const double w = Kit::Screen::width();
    RedStatesLab = redDetailLabel(contentView(), QRectF(10, 10, w / 2 + 50, 20), Qt::AlignLeft);
    RedGetTimeLab = redDetailLabel(contentView(), QRectF(10, 30, w / 2, 20), Qt::AlignLeft);
    RedMoneyLab = redDetailLabel(contentView(), QRectF(w / 2, 10, w / 2 - 10, 20), Qt::AlignRight);
    RedUseLab = redDetailLabel(contentView(), QRectF(w / 2, 30, w / 2 - 10, 20), Qt::AlignRight);
}

void RedDetailTableViewCell::fillwithmodel(const RedDetailInfo &info)
{
    const RedDetailRowRules::Row row = RedDetailRowRules::row(info, dayZone);
    RedStatesLab->setText(row.state);
    RedGetTimeLab->setText(row.day);
    RedMoneyLab->setText(row.amount);
    RedUseLab->setText(row.use);
}

// Being static, it cannot see a cell's dayZone and uses the default zone, Beijing.
QString RedDetailTableViewCell::GetHBUseDate(const QString &text)
{
    return RedDetailRowRules::GetHBUseDate(text);
}
