/*
 * Lays out one stage row and fills it from a model. The constructor builds the views at fixed
 * places from the screen width, and fillCellwithModel sets their texts, pictures and visibility by
 * the answers of BigPassListRules. A tap on the status button goes through StatsLabTap to the
 * callback, with the id stored at the last fill.
 */
#include "Activities/PlayEarn/BIgPassListCell.h"

#include "Activities/PlayEarn/BigPassListRules.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

#include <QFontMetricsF>

namespace {

const QColor cellRed(255, 61, 0);

Kit::Label *bigPassCellLabel(Kit::View *parent, const QRectF &frame, const QFont &font, const QColor &color)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(font);
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

BIgPassListCell::BIgPassListCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    const double W = Kit::Screen::width();
    setBackgroundColor(Qt::white);
    Kit::View *content = contentView();
    IconIMG = new Kit::ImageView(QRectF(10, 10, 80, 80), content);
    TitleLab = bigPassCellLabel(content, QRectF(100, 10, W - 200, 22), Kit::boldSystemFont(16), Qt::black);
    ContentLab = bigPassCellLabel(content, QRectF(100, 34, W - 190, 32), Kit::systemFont(12), Qt::darkGray);
    ContentLab->setNumberOfLines(2);
    JLLab = bigPassCellLabel(content, QRectF(100, 70, 36, 20), Kit::systemFont(12), Qt::darkGray);
    JLLab->setText(QStringLiteral("奖励:"));
    RMBIMG = new Kit::ImageView(QRectF(136, 72, 16, 16), content);
    RMBIMG->setImageNamed(QStringLiteral("dcg_chaopiao"));
    MoneyLab = bigPassCellLabel(content, QRectF(156, 70, 110, 20), Kit::boldSystemFont(16), cellRed);
    XIanJinLab = bigPassCellLabel(content, QRectF(266, 70, 1, 20), Kit::systemFont(12), Qt::black);
    TImeLab = bigPassCellLabel(content, QRectF(W - 60, 10, 50, 20), Kit::boldSystemFont(18), cellRed);
    TImeLab->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    OverIMG = new Kit::ImageView(QRectF(W - 72, 36, 58, 50), content);
    StatsLab = bigPassCellLabel(content, QRectF(W - 90, 50, 80, 30), Kit::boldSystemFont(14), cellRed);
    StatsLab->setTextAlignment(Qt::AlignCenter);
    // The button has the label's frame and is created after it, so it lies on top and takes the
    // touches. Being transparent, it lets the status text show through.
    StatsTap = new Kit::Button(StatsLab->frame(), content);
    StatsTap->setBackgroundColor(Qt::transparent);
    StatsTap->addTarget(this, [this] { StatsLabTap(); });
}

// The font must stay the one TImeLab uses, since the result becomes that label's width. The 3000
// points leave room for the text on one line.
QSizeF BIgPassListCell::sizeWithString(const QString &text)
{
    const QFontMetricsF metrics(Kit::boldSystemFont(18));
    const QRectF rect = metrics.boundingRect(QRectF(0, 0, 3000, 20), Qt::AlignLeft | Qt::TextSingleLine, text);
    return rect.size();
}

void BIgPassListCell::fillCellwithModel(const std::shared_ptr<BigPassListModel> &model)
{
    using namespace BigPassListRules;
    // Without a model the row is left untouched.
    if (!model)
        return;
    const double W = Kit::Screen::width();
    IconIMG->setImageNamed(model->imgurl);
    TitleLab->setText(model->detal_name);
    const QString progress = QStringLiteral("%1/%2").arg(model->finishedcount.toString(), model->totalcount.toString());
    const double progressWidth = sizeWithString(progress).width();
    // The right edge stays 10 points from the screen's edge and the label grows to the left: at
    // width 320, a text 30 wide starts at x 280.
    TImeLab->setFrame(QRectF(W - 10 - progressWidth, 10, progressWidth, 20));
    TImeLab->setText(progress);

    const QString prefix = requirementPrefix(*model);
    Kit::AttributedText requirement;
    if (!prefix.isEmpty())
        requirement.append(prefix, Kit::systemFont(12), cellRed);
    requirement.append(model->detal_request, Kit::systemFont(12), Qt::darkGray);
    ContentLab->setAttributedText(requirement);

    const QString reward = rewardText(model->amount);
    Kit::AttributedText money;
    // The word is two characters long, so chopped(2) leaves the part before it: "50元现金" becomes a
    // large red "50元" and a small black "现金".
    if (reward.endsWith(QStringLiteral("现金"))) {
        money.append(reward.chopped(2), Kit::boldSystemFont(16), cellRed);
        money.append(QStringLiteral("现金"), Kit::systemFont(12), Qt::black);
    } else {
        money.append(reward, Kit::boldSystemFont(16), cellRed);
    }
    MoneyLab->setAttributedText(money);
    XIanJinLab->setText(QString());

    const RowState row = rowState(*model);
    StatsLab->setText(row.status);
    // The font is set in both cases because a reused row may still carry the other size.
    StatsLab->setFont(row.statusBold12 ? Kit::boldSystemFont(12) : Kit::boldSystemFont(14));
    StatsLab->setHidden(row.status.isEmpty());
    StatsTap->setHidden(!row.tappable);
    // Picture and visibility both follow the stamp name: an empty name hides the view.
    OverIMG->setImageNamed(row.stamp);
    OverIMG->setHidden(row.stamp.isEmpty());
    TImeLab->setHidden(row.progressHidden);
    // An id that is no whole number is stored as 0, and the callback would then receive 0.
    BigPassId = wholeNumber(model->Id).value_or(0);
    // Locked rows (mystery and preview stages) take no touches at all.
    setUserInteractionEnabled(rowOpens(*model) || row.tappable);
}

// Calling an empty std::function throws, so a row without a callback ignores the tap.
void BIgPassListCell::StatsLabTap()
{
    if (CallBack)
        CallBack(BigPassId);
}
