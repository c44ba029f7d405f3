/*
 * Builds the views of a prize row once and refills them for each prize the row is given. The
 * constructor lays out fixed frames from the screen width and wires both buttons;
 * fillCellWithModel then stores the prize and writes its texts, pictures and colours. A tap hands
 * the stored prize to BackBlock, so the owner must set that callback for taps to have an effect.
 */
#include "Activities/Lottery/MyEarnTableViewCell.h"

#include "Activities/Lottery/MyEarnRules.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

#include <QUrl>

namespace {

Kit::Label *myEarnLabel(Kit::View *parent, const QRectF &frame, const QFont &font, const QColor &color)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(font);
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

MyEarnTableViewCell::MyEarnTableViewCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    const double W = Kit::Screen::width();
    setBackgroundColor(Qt::white);
    Kit::View *content = contentView();
    SourceIcon = new Kit::ImageView(QRectF(10, 5, 30, 30), content);
    SourceLab = myEarnLabel(content, QRectF(45, 5, W - 130, 30), Kit::systemFont(14), Kit::RGBColor(43, 43, 43));
    StateLab = myEarnLabel(content, QRectF(W - 70, 8, 60, 24), Kit::boldSystemFont(14), Qt::black);
    StateLab->setTextAlignment(Qt::AlignCenter);
    auto *body = new Kit::View(QRectF(0, 40, W, 80), content);
    body->setBackgroundColor(Qt::transparent);
    PrizeImg = new Kit::ImageView(QRectF(10, 0, 80, 80), body);
    PrizeImg->setBackgroundColor(Qt::white);
    NameLab = myEarnLabel(body, QRectF(100, 0, W / 2, 40), Kit::boldSystemFont(15), Qt::black);
    NameLab->setNumberOfLines(0);
    AmountLab = myEarnLabel(body, QRectF(W / 2 + 100, 10, W / 2 - 110, 16), Kit::systemFont(12), Qt::black);
    AmountLab->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DateLab = myEarnLabel(body, QRectF(100, 50, W - 110, 16), Kit::systemFont(12), Qt::lightGray);
    auto *rule = new Kit::View(QRectF(100, 72, W - 110, 0.5), body);
    rule->setBackgroundColor(Kit::RGBColor(220, 220, 220));
    // For a width of 360 this gives 70, so the share button starts at 280 and the delivery button,
    // 100 wide with a gap of 10, at 170.
    const double shareW = (2 * W / 3 - 30) / 3;
    ShareBtn = new Kit::Button(QRectF(W - 10 - shareW, 125, shareW, 30), content);
    ShareBtn->setTitle(QStringLiteral("晒单"));
    ShareBtn->setTitleColor(Qt::white);
    ShareBtn->titleLabel()->setFont(Kit::boldSystemFont(15));
    ShareBtn->setBackgroundColor(Kit::RGBColor(255, 61, 0));
    ShareBtn->setCornerRadius(5);
    DeliveryBtn = new Kit::Button(QRectF(ShareBtn->frame().x() - 110, 125, 100, 30), content);
    DeliveryBtn->setTitleColor(Qt::white);
    DeliveryBtn->titleLabel()->setFont(Kit::boldSystemFont(14));
    DeliveryBtn->setCornerRadius(5);
    auto *band = new Kit::View(QRectF(0, 160, W, 10), content);
    band->setBackgroundColor(Kit::RGBColor(238, 238, 238));
    // model and BackBlock are read at the tap, not captured here, so a reused row reports the
    // prize it shows now.
    ShareBtn->addTarget(this, [this] {
        if (BackBlock && model)
            BackBlock(ShareAction, model);
    });
    DeliveryBtn->addTarget(this, [this] {
        if (BackBlock && model)
            BackBlock(DeliveryAction, model);
    });
}

void MyEarnTableViewCell::fillCellWithModel(const std::shared_ptr<MyPrizeModel> &prize)
{
    model = prize;
    // Used for a null prize, so the row is filled from default fields instead of dereferencing
    // null. It must outlive p, which refers to it without a copy.
    const MyPrizeModel empty;
    const MyPrizeModel &p = prize ? *prize : empty;
    SourceIcon->setImageWithURL(QUrl(p.source_ico));
    PrizeImg->setImageWithURL(QUrl(p.img));
    SourceLab->setText(p.source);
    StateLab->setText(p.state_txt);
    NameLab->setText(p.name);
    DateLab->setText(MyEarnRules::dateText(p.datetime));
    const MyEarnRules::CellLook look = MyEarnRules::cellLook(p);
    AmountLab->setText(look.amountText);
    StateLab->setBorderWidth(look.stateBorder);
    StateLab->setBorderColor(look.stateColor);
    StateLab->setTextColor(look.stateColor);
    DeliveryBtn->setHidden(!look.deliveryShown);
    DeliveryBtn->setTitle(look.deliveryTitle);
    DeliveryBtn->setBackgroundColor(look.deliveryColor);
}
