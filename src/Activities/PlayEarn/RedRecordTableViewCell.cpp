/*
 * Lays out a white card with an icon, four text lines, a narrow state strip and a count, then
 * fills it from one record. The constructor fixes the geometry from the screen size, and fill
 * passes the record's raw values through RedRecordRules for their texts and colours. Cells are
 * reused, so fill writes each varying label on each call and leaves nothing of the row shown
 * before.
 */
#include "Activities/PlayEarn/RedRecordTableViewCell.h"

#include "Activities/PlayEarn/Models/RedRecordModel.h"
#include "Activities/PlayEarn/RedRecordRules.h"
#include "Activities/PlayEarn/ShareRedRules.h"
#include "Common/Community/ShareMethod.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

namespace {

Kit::Label *recordRowLabel(const QRectF &frame, QWidget *parent, double size)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(Kit::systemFont(size));
    return label;
}

} // namespace

RedRecordTableViewCell::RedRecordTableViewCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier,
                                               QWidget *parent)
    : Kit::TableViewCell(style, reuseIdentifier, parent)
{
    const double W = Kit::Screen::width();
    const bool plus = Kit::Screen::height() == 736;
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    setAccessoryType(Kit::TableViewCellAccessoryType::DisclosureIndicator);
    auto *card = new Kit::View(QRectF(0, 10, W, 90), contentView());
    card->setBackgroundColor(Qt::white);
    iconImageView = new Kit::ImageView(QRectF(0, 5, 60, 70), card);
    iconImageView->setImageNamed(QStringLiteral("发红包"));
    // The text column starts at 60, right of the icon, and ends at 2W/3 + 5: on a 375 wide screen
    // it is 195 wide and ends at 255.
    const double width = 2 * W / 3 + 5 - 60;
    BMLabel = recordRowLabel(QRectF(60, 5, width, 15), card, 11);
    moneyLabel = recordRowLabel(QRectF(60, 20, width, 30), card, 17);
    moneyLabel->setTextColor(Qt::red);
    contentsLabel = recordRowLabel(QRectF(60, 50, width, 15), card, 11);
    timeLabel = recordRowLabel(QRectF(60, 65, width, 20), card, 11);
    typeLabel = recordRowLabel(QRectF(2 * W / 3 - 10, 0, 18, 90), card, 11);
    typeLabel->setNumberOfLines(0);
    typeLabel->setTextColor(Qt::white);
    typeLabel->setTextAlignment(Qt::AlignCenter);
    // The width leaves room for the disclosure arrow: the label ends 27 short of the right edge,
    // or 40 short on a 736 high screen.
    countLabel = recordRowLabel(QRectF(typeLabel->frame().right() + (plus ? 2 : 0), 15, plus ? W / 3 - 50 : W / 3 - 35, 20),
                             card, 11);
    countLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void RedRecordTableViewCell::fill(const RedRecordModel &model)
{
    BMLabel->setText(RedRecordRules::codeText(model.red_coding));
    moneyLabel->setText(RedRecordRules::amountText(model.amount));
    contentsLabel->setText(RedRecordRules::phraseText(model.contents));
    timeLabel->setText(RedRecordRules::deadlineText(model.endtime));
    const RedRecordRules::State state = RedRecordRules::state(model.type);
    typeLabel->setText(state.text);
    // A state without a colour must write transparent, or a reused cell would keep the strip of
    // its former record.
    typeLabel->setBackgroundColor(state.background.isValid() ? state.background : QColor(Qt::transparent));
    const QString count = RedRecordRules::countText(model.receive_count, model.total_count);
    if (state.countInRed)
        countLabel->setAttributedText(ShareMethod::SetStrColorWithKeyWord(
            ShareRedRules::numberText(model.receive_count), count, Qt::red, Kit::systemFont(12)));
    else
        countLabel->setText(count);
}
