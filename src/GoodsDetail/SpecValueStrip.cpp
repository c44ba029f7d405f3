/*
 * Builds one spec row inside a table cell: the group's name on the left, then a sideways strip of
 * value buttons. The name's measured width decides where the strip starts, and a running x places
 * the buttons in value order. The returned list holds weak pointers, so entries turn null when
 * their buttons are deleted.
 */
#include "GoodsDetail/SpecValueStrip.h"

#include "Common/ShareButton.h"
#include "GoodsDetail/BuyViewRules.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/TableViewCell.h"

namespace SpecValueStrip {

QList<QPointer<ShareButton>> fill(Kit::TableViewCell *cell, const ProductorPropertyShow &group, const Look &look,
                                  std::function<void(ShareButton *)> tapped)
{
    const double W = Kit::Screen::width();
    const QFont font = Kit::systemFont(15);
    const double headingWidth = Kit::Label::textSize(group.name, font, QSizeF(1000, 40)).width();
    auto *heading = new Kit::Label(QRectF(10, look.headingTop, headingWidth, look.headingHeight));
    heading->setText(group.name);
    heading->setFont(font);
    heading->setTextColor(look.heading);
    cell->contentView()->addSubview(heading);
    // The strip takes what the name leaves, with 10 points at each side: a 30-point name on a
    // 375-point screen gives x 50 and width 315.
    const double stripX = 10 + headingWidth + 10;
    auto *strip = new Kit::ScrollView(QRectF(stripX, 5, W - stripX - 10, 40));
    strip->setShowsHorizontalScrollIndicator(false);
    cell->contentView()->addSubview(strip);
    QList<QPointer<ShareButton>> buttons;
    double x = 0;
    for (int position = 0; position < group.value.size(); ++position) {
        const QString &title = group.value.at(position);
        // Measured in the regular font but drawn bold, so the 20 extra points must also cover the
        // difference.
        const double width = Kit::Label::textSize(title, font, QSizeF(1000, 40)).width() + 20;
        auto *button = new ShareButton(QRectF(x, 0, width, 40));
        button->setTitle(title);
        button->titleLabel()->setFont(Kit::boldSystemFont(15));
        button->setTitleColor(look.value);
        button->setBorderWidth(1);
        button->setBorderColor(look.value);
        button->m_tag = position;
        button->setTag(BuyViewRules::kValueTagBase + group.speInfoId + position);
        QPointer<ShareButton> weak(button);
        button->addTarget(button, [weak, tapped] {
            if (weak && tapped)
                tapped(weak);
        });
        strip->addSubview(button);
        buttons.append(button);
        x += width + 5;
    }
    // x includes the gap after the last button: widths 50 and 60 give 120.
    strip->setContentSize(QSizeF(x, 40));
    return buttons;
}

} // namespace SpecValueStrip
