/*
 * Lays out the closing page of the red-packet rain from two finished figures, the number of
 * packets won and their total. All the work is done in the constructor, so changing count or
 * totalMoney later does not alter the labels.
 */
#include "Activities/Lottery/SpringCaseColdenResultView.h"

#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

SpringCaseColdenResultView::SpringCaseColdenResultView(const QRectF &frame, qint64 showType, qint64 won, Money total)
    : ShareView(frame, showType)
    , count(won)
    , totalMoney(total)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setTitleName(QStringLiteral("抢红包结果"));
    setIsBackBtn(true);
    bgImageView = new Kit::ImageView(QRectF(0, 60, W, H), this);
    // The leading space is part of the name that is looked up;
    // SpringCaseResultRules::wonBackground() has it too.
    bgImageView->setImageNamed(QStringLiteral(" show_money_bg.jpg"));
    bgImageView->setUserInteractionEnabled(true);

    // Both labels are centred across the screen. At 320 by 480 this one spans x 35 to 285 and y
    // 160 to 210, and the money label starts at y 290.
    countLabel = new Kit::Label(QRectF(W / 2 - 125, H / 4 + 65 - 25, 250, 50), this);
    countLabel->setTextColor(Qt::white);
    countLabel->setFont(Kit::boldSystemFont(20));
    countLabel->setTextAlignment(Qt::AlignCenter);
    countLabel->setNumberOfLines(0);
    countLabel->setLineBreakMode(Kit::LineBreakMode::WordWrap);
    countLabel->setText(QStringLiteral("恭喜您！共抢到%1个红包,共").arg(count));

    moneyLabel = new Kit::Label(QRectF(W / 2 - 75, H / 2 + 80 - 30, 150, 60), this);
    moneyLabel->setTextColor(Qt::yellow);
    moneyLabel->setFont(Kit::boldSystemFont(20));
    moneyLabel->setTextAlignment(Qt::AlignCenter);
    moneyLabel->setText(QStringLiteral("￥%1元").arg(totalMoney.toString(2)));
}
