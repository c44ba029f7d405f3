/*
 * Lays out one row of the red-packet lists once, then refills it for each packet it shows. The
 * constructor fixes the frames and the hint text; fillcellwithmodel asks HBListRules::row what to
 * show and copies the answer into the widgets. It writes each varying text and hidden flag on
 * every call, so a reused cell keeps nothing from its previous packet.
 */
#include "Activities/PlayEarn/HBTableViewCell.h"

#include "Activities/PlayEarn/HBListRules.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

namespace {

Kit::Label *hbRowLabel(const QRectF &frame, QWidget *parent, double size, const QColor &color,
                       Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(Kit::systemFont(size));
    label->setTextColor(color);
    label->setTextAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

HBTableViewCell::HBTableViewCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : Kit::TableViewCell(style, reuseIdentifier, parent)
{
    const double W = Kit::Screen::width();
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    QWidget *content = contentView();
    HBIMGView = new Kit::ImageView(QRectF(10, 10, 40, 50), content);
    // The icon ends at 50, so the text column starts at 60.
    const double left = HBIMGView->frame().right() + 10;
    HBBMLab = hbRowLabel(QRectF(left, 10, W / 2, 20), content, 13, Qt::black);
    // The comparison is exact: heights of 667 and 736 get a 200 wide name on one line, and any
    // other height, even a larger one, gets 100.
    const bool wide = Kit::Screen::height() == 667 || Kit::Screen::height() == 736;
    HBTypeLab = hbRowLabel(QRectF(left, 30, wide ? 200 : 100, 20), content, 13, QColor(116, 116, 116));
    HBTypeLab->setNumberOfLines(wide ? 1 : 0);
    // Centred in its full-width frame, clear of the name on the left and the hint on the right.
    HBMoneyLab = hbRowLabel(QRectF(0, 20, W - 10, 20), content, 15, QColor(255, 61, 0), Qt::AlignHCenter);
    CYCLab = hbRowLabel(QRectF(W - 100, 15, 100, 30), content, 13, QColor(255, 61, 0), Qt::AlignCenter);
    CYCLab->setText(QStringLiteral("点击拆开"));
    // The hint ends at 45, and both time labels start there and end 10 short of the right edge.
    // They overlap, so the row rules' two flags decide which one is seen.
    const double below = CYCLab->frame().bottom();
    HBJZTimeLab = hbRowLabel(QRectF(W - 250, below, 240, 20), content, 11, QColor(116, 116, 116), Qt::AlignRight);
    HBUserTimeLab = hbRowLabel(QRectF(W - 150, below, 140, 20), content, 11, QColor(116, 116, 116), Qt::AlignRight);
}

void HBTableViewCell::fillcellwithmodel(const HBModel &model, const QDate &today)
{
    const HBListRules::Row row = HBListRules::row(model, today);
    HBIMGView->setImageNamed(row.icon);
    // The object name repeats the icon name, so the current picture can be read back from the
    // widget.
    HBIMGView->setObjectName(row.icon);
    HBBMLab->setText(row.code);
    HBTypeLab->setText(model.name);
    HBMoneyLab->setText(row.amount);
    CYCLab->setHidden(!row.showsHint);
    HBJZTimeLab->setText(row.period);
    HBJZTimeLab->setHidden(!row.showsPeriod);
    HBUserTimeLab->setText(row.openTime);
    HBUserTimeLab->setHidden(!row.showsOpenTime);
}

QString HBTableViewCell::GetHBUseDate(const QString &serverDate)
{
    return HBListRules::beijingDay(serverDate);
}

QString HBTableViewCell::GetHBOpenDate(const QString &serverDate)
{
    return HBListRules::beijingMoment(serverDate);
}
