/*
 * Lays out four labels once in the constructor and refills them for each entry; the date text and
 * the disclosure are decided by MyScoreRules.
 */
#include "Points/MyScoreCell.h"

#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Network/ReplyValue.h"
#include "Points/MyScoreRules.h"

MyScoreCell::MyScoreCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : Kit::TableViewCell(style, reuseIdentifier, parent)
{
    const double W = Kit::Screen::bounds().width();
    contentView()->setBackgroundColor(Qt::white);
    auto label = [this](const QRectF &frame, double size, const QColor &color, Qt::Alignment align) {
        auto *l = new Kit::Label(frame, contentView());
        l->setFont(Kit::systemFont(size));
        l->setTextColor(color);
        l->setTextAlignment(align);
        return l;
    };
    const QColor light = QColor(170, 170, 170);
    TitleLab = label(QRectF(10, 5, W / 2 + 50, 20), 15, Qt::black, Qt::AlignLeft | Qt::AlignVCenter);
    DateLab = label(QRectF(10, 40, W, 20), 12, light, Qt::AlignLeft | Qt::AlignVCenter);
    // Overlaps the title's frame and relies on right alignment to keep the texts apart. It ends at
    // W - 30, which leaves 30 free at the right edge for the disclosure.
    NumLab = label(QRectF(10, 5, W - 40, 20), 15, Qt::black, Qt::AlignRight | Qt::AlignVCenter);
    StateLab = label(QRectF(10, 40, W - 40, 20), 12, light, Qt::AlignRight | Qt::AlignVCenter);
}

void MyScoreCell::fillCellWithModel(const ScoreModel &model)
{
    // Every label and the accessory are set on each call, including None for an entry without an
    // order, so a reused cell shows nothing of its previous entry.
    TitleLab->setText(model.txt);
    DateLab->setText(GetHBUseDate(model.createtime));
    NumLab->setText(ReplyValue::text(model.num));
    StateLab->setText(model.state_txt);
    setAccessoryType(MyScoreRules::hasOrder(model) ? Kit::TableViewCellAccessoryType::DisclosureIndicator
                                                   : Kit::TableViewCellAccessoryType::None);
}

QString MyScoreCell::GetHBUseDate(const QString &createtime)
{
    // No zone is passed, so the rule's default applies and the text is in Beijing time.
    return MyScoreRules::GetHBUseDate(createtime);
}
