/*
 * Builds the fixed layout of a share task's row in the constructor and fills it from a model each
 * time FillCellWithMode runs. Wording, amounts and the counter's visibility come from
 * ShareTaskRules, so this class only places and colours the results. ShareTaskView registers the
 * class with its table and hands each cell its task.
 */
#include "Promotion/ShareTaskCellTableViewCell.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Promotion/Models/ShareTaskModel.h"
#include "Promotion/ShareTaskRules.h"

namespace {

Kit::Label *shareTaskCellLabel(const QRectF &frame, double fontSize, const QColor &color)
{
    auto *label = new Kit::Label(frame);
    label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(Kit::systemFont(fontSize));
    label->setTextColor(color);
    return label;
}

} // namespace

ShareTaskCellTableViewCell::ShareTaskCellTableViewCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    const double w = Kit::Screen::width();
    const QColor grey = Kit::RGBColor(0x74, 0x74, 0x74);
    Kit::View *content = contentView();

    IconIMG = new Kit::ImageView(QRectF(10, 5, 40, 40));
    IconIMG->setBackgroundColor(Qt::transparent);
    IconIMG->setCornerRadius(5);
    // Rounding alone does not cut the picture; clipping keeps its square corners from showing past
    // the rounded ones.
    IconIMG->setClipsToBounds(true);
    content->addSubview(IconIMG);

    TitleLab = shareTaskCellLabel(QRectF(60, 5, w, 20), 12, Qt::black);
    content->addSubview(TitleLab);
    DesLab = shareTaskCellLabel(QRectF(60, 25, w, 20), 10, grey);
    content->addSubview(DesLab);

    // Splits the 80 high row: icon and texts end at y 45 above it, time and count run from 56 to
    // 76 below it.
    auto *line = new Kit::View(QRectF(0, 50, w, 1));
    line->setBackgroundColor(Kit::RGBColor(0xF7, 0xF7, 0xF7));
    content->addSubview(line);

    NoticeIMG = new Kit::ImageView(QRectF(10, 56, 20, 20));
    NoticeIMG->setImageNamed(QStringLiteral("ico_time"));
    content->addSubview(NoticeIMG);
    TimeLab = shareTaskCellLabel(QRectF(35, 56, w / 3, 20), 10, grey);
    content->addSubview(TimeLab);

    // On a 360 wide screen this icon starts at 180 and its text at 205, clear of the time label,
    // which ends at 155.
    ConutIMG = new Kit::ImageView(QRectF(w / 2, 56, 20, 20));
    ConutIMG->setImageNamed(QStringLiteral("ico_count"));
    content->addSubview(ConutIMG);
    CountLab = shareTaskCellLabel(QRectF(w / 2 + 25, 56, w / 3, 20), 10, grey);
    content->addSubview(CountLab);

    // Which state it would show is not known: it stays empty.
    StatsIMG = new Kit::ImageView(QRectF(w - 40, 0, 40, 40));
    content->addSubview(StatsIMG);
}

QString ShareTaskCellTableViewCell::GetHBUseDate(const QString &text)
{
    return ShareTaskRules::endTimeText(text);
}

void ShareTaskCellTableViewCell::FillCellWithMode(const std::shared_ptr<ShareTaskModel> &model)
{
    // A null model is drawn as a default-constructed task. The local object lives to the end of
    // the method, so the reference below stays valid.
    const ShareTaskModel empty;
    const ShareTaskModel &task = model ? *model : empty;
    IconIMG->setImageWithURL(QUrl(task.icon));
    TitleLab->setText(task.title);

    const QString reward = ShareTaskRules::rewardText(task);
    const QString figure = ShareTaskRules::highlightFigure(task);
    // The figure is coloured only when it occurs literally in the sentence: "5.00" is found in
    // "5.00元" but not in "6.00元", and then the sentence is shown plain.
    if (!figure.isEmpty() && reward.contains(figure))
        DesLab->setAttributedText(ShareMethod::SetStrColorWithKeyWord(figure, reward, Qt::red, Kit::systemFont(10)));
    else
        DesLab->setText(reward);

    TimeLab->setText(GetHBUseDate(task.end_time));
    // Icon and text follow one flag, so neither is left standing alone.
    const bool hidden = ShareTaskRules::counterHidden(task);
    ConutIMG->setHidden(hidden);
    CountLab->setHidden(hidden);
    CountLab->setText(ShareTaskRules::countText(task));
    StatsIMG->setImage(QPixmap());
}
